// The five-target drop on a page movie started by its content page: hit1 to hit5 tested in that order,
// names compared as text, one channel for praise and blame, clear, and a press whose release never came.
#include "exercises/drop/Custom11.h"

#include "exercises/DropPages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// Targets of 100 by 100 from y 100: hit1 at x 100 and hit2 at x 150 overlap (hit2 above), hit3 at 350,
// hit4 at 500, hit5 at 650, each with frames 1 to 6. Pieces of 60 by 60 along y 450, 100 apart from x 0,
// each above the one before.
const std::vector<std::string> kPieces = {"photo1", "photo2", "photo3", "photo01", "photo6"};
rt::Point pieceAt(int i) {
    return {30 + 100.0 * i, 480};
}
constexpr rt::Point kOnHit1{110, 150}, kOnHit1And2{190, 150}, kOnHit3{400, 150}, kOnHit5{700, 150},
    kNowhere{400, 320}, kClear{740, 540};

class FiveTargetDropTest : public DropPageTest {
  protected:
    void start(bool withHit4 = true, std::set<std::string> sounds = {"sound_good", "sound_bad"}) {
        DropPageBuilder b("custom11");
        b.target("hit1", 100, 100, 6).target("hit2", 150, 100, 6).target("hit3", 350, 100, 6);
        if (withHit4) b.target("hit4", 500, 100, 6);
        b.target("hit5", 650, 100, 6).animation("ani2", 150, 220, 10);
        for (std::size_t i = 0; i < kPieces.size(); ++i) b.box(kPieces[i], 100.0 * i, 450, 60, 60);
        b.button("clearBtn", 700, 520).sounds(sounds);
        load(b);
        ASSERT_NE(component<textbook::Custom11>(), nullptr);
    }
};

}  // namespace

TEST_F(FiveTargetDropTest, OnlyPieceNIsRightOnTargetNTestedFromHit1) {
    start();
    EXPECT_EQ(frame("ani2"), 1);
    EXPECT_FALSE(clip("ani2")->isPlaying());
    struct Step {
        int piece;  // index in kPieces
        rt::Point to;
        std::string target;  // that shows the piece afterwards, or ""
        std::string sound;
        const char* why;
    };
    const std::vector<Step> steps = {
        {1, kOnHit1And2, "", "sound_bad", "hit1 is tested first, even for piece 2"},
        {2, kOnHit3, "hit3", "sound_good", "piece 3 on hit3"},
        {3, kOnHit1, "", "sound_bad", "photo01 is not photo1"},
        {4, kOnHit5, "", "sound_bad", "photo6 has no target"},
        {0, kNowhere, "", "", "over no target nothing sounds"},
        {0, kOnHit3, "", "sound_bad", "a filled target only gets wrong pieces"},
        {0, kOnHit1, "hit1", "sound_good", "piece 1 on hit1"},
    };
    for (const auto& s : steps) {
        const std::string name = kPieces[s.piece];
        const rt::Point home{100.0 * s.piece, 450};
        drag(pieceAt(s.piece), s.to);
        EXPECT_EQ(heard(), s.sound) << s.why;
        EXPECT_EQ(shown(name), s.target.empty()) << s.why;
        expectAt(at(name), home, s.why);
        if (!s.target.empty()) {
            const int n = s.target.back() - '0';
            EXPECT_EQ(frame(s.target), n + 1) << s.why;
        }
    }
    EXPECT_EQ(frame("hit3"), 4) << "a wrong piece leaves the target's piece";
    EXPECT_EQ(frame("hit2"), 1);

    drag(pieceAt(1), kOnHit1And2);
    h.advance(200);
    drag(pieceAt(3), kOnHit1);
    EXPECT_EQ(voices(), 1u) << "blame cuts the blame before it short";

    click(kClear);
    for (const char* t : {"hit1", "hit2", "hit3", "hit4", "hit5"}) EXPECT_EQ(frame(t), 1) << t;
    for (const auto& p : kPieces) EXPECT_TRUE(shown(p)) << p;
}

TEST_F(FiveTargetDropTest, APressWhoseReleaseNeverCameEndsThatDragBeforeTheNextPress) {
    start();
    press(pieceAt(0));
    move(pieceAt(1));   // photo1 now lies under photo2
    press(pieceAt(1));  // the lost release is delivered first, where the pointer was: nothing there
    EXPECT_EQ(dragged(), clip("photo2").get());
    expectAt(at("photo1"), {0, 450}, "the first piece went home at its release");
    move({190, 150});
    release({190, 150});
    expectAt(at("photo2"), {100, 450}, "back at its own home");
    expectAt(at("photo1"), {0, 450}, "not stranded");
}

TEST_F(FiveTargetDropTest, AMissingTargetOrSoundIsSkippedAndThePageWorksOn) {
    start(false, {"sound_good"});
    EXPECT_EQ(traced(pageHasNo("custom11", "hit4")), 1);
    drag(pieceAt(1), kOnHit1And2);
    EXPECT_EQ(traced(noPasteWithout("sound_bad")), 1);
    EXPECT_EQ(voices(), 0u);
    drag(pieceAt(2), kOnHit3);
    EXPECT_EQ(frame("hit3"), 4);
    EXPECT_EQ(heard(), "sound_good");
}

TEST_F(FiveTargetDropTest, TheApplicationGoingAwayCutsTheFeedbackForGood) {
    start();
    drag(pieceAt(2), kOnHit3);
    ASSERT_EQ(voices(), 1u);
    h.player().deactivate();
    EXPECT_EQ(voices(), 0u);
    h.player().activate();
    EXPECT_EQ(voices(), 0u);
}
