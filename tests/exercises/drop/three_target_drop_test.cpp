// The three-target drop on a page movie started by its content page: pieces judged by the pixels they
// draw, hit1 first; the answer button with its rule for a finished exercise; a release over a ring's hole.
#include "exercises/drop/Custom3.h"

#include "exercises/DropPages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// Targets of 100 by 100 from y 100: hit1 at x 100 and hit2 at x 150 overlap, hit3 at 550, each with an
// empty frame 1 and a filled frame 2. Pieces centred on their registration points along y 480: move1 an
// L (a bar down through its centre and a foot to the right), move2 a square (or a hollow ring), move3 a
// square. btn_ans at (700, 500).
constexpr rt::Point kMove1{100, 480}, kMove2{300, 480}, kMove3{500, 480}, kAnswer{740, 520};
constexpr rt::Point kOnHit1And2{200, 150}, kOnHit2{240, 150}, kOnHit3{600, 150}, kNowhere{400, 320};
// move1 here: its box reaches into hit3's corner, its drawn bars do not.
constexpr rt::Point kBoxOnlyOnHit3{530, 195};

std::vector<mv::ShapeCommand> lShape() {
    auto art = filled(-10, -30, 20, 60, 0x884422);
    auto foot = filled(-10, 10, 60, 20, 0x884422);
    art.insert(art.end(), foot.begin(), foot.end());
    return art;
}

struct Options {
    bool ring = false;  // move2 a hollow ring: a release over its hole lands on what lies under it
    bool hit2 = true;
    std::set<std::string> sounds = {"sound_ans", "sound_wrong"};
};

class ThreeTargetDropTest : public DropPageTest {
  protected:
    void start(Options o = {}) {
        DropPageBuilder b("custom3");
        b.target("hit1", 100, 100, 2);
        if (o.hit2) b.target("hit2", 150, 100, 2);
        b.target("hit3", 550, 100, 2);
        b.drawn("move1", kMove1.x, kMove1.y, lShape());
        if (o.ring)
            b.drawn("move2", kMove2.x, kMove2.y,
                    {mv::shape::LineStyle{6, 0x224488, 1}, mv::shape::DrawRect{-30, -30, 60, 60}});
        else
            b.box("move2", kMove2.x, kMove2.y, 60, 60, 0x224488, -30, -30);
        b.box("move3", kMove3.x, kMove3.y, 60, 60, 0x228844, -30, -30);
        b.button("btn_ans", 700, 500, 2).sounds(o.sounds);
        load(b);
        ASSERT_NE(component<textbook::Custom3>(), nullptr);
    }
    void expectStart(const std::string& why) {
        for (const char* t : {"hit1", "hit2", "hit3"}) EXPECT_EQ(frame(t), 1) << why << ": " << t;
        for (const char* p : {"move1", "move2", "move3"}) EXPECT_TRUE(shown(p)) << why << ": " << p;
        EXPECT_EQ(frame("btn_ans"), 1) << why;
    }
};

}  // namespace

TEST_F(ThreeTargetDropTest, TheFirstTargetThatThePieceTouchesDecides) {
    start();
    EXPECT_FALSE(clip("hit1")->mouseEnabled()) << "targets never catch the pointer";
    struct Step {
        std::string piece;
        rt::Point from, to;
        std::string filled;  // the target that shows the piece afterwards, or ""
        std::string sound;
        const char* why;
    };
    const std::vector<Step> steps = {
        {"move3", kMove3, kOnHit1And2, "", "sound_wrong", "touching hit1 and hit2, hit1 decides"},
        {"move1", kMove1, kBoxOnlyOnHit3, "", "", "boxes that meet without pixels are no touch"},
        {"move1", kMove1, kNowhere, "", "", "away from every target"},
        {"move3", kMove3, kOnHit3, "hit3", "sound_ans", "piece 3 on its own target"},
        {"move1", kMove1, kOnHit3, "", "sound_wrong", "a filled target still takes part"},
        {"move1", kMove1, {120, 150}, "hit1", "sound_ans", "piece 1 on hit1, although it touches hit2 too"},
    };
    for (const auto& s : steps) {
        drag(s.from, s.to);
        EXPECT_EQ(heard(), s.sound) << s.why;
        EXPECT_EQ(shown(s.piece), s.filled.empty()) << s.why;
        expectAt(at(s.piece), s.from, s.why);
        if (!s.filled.empty()) {
            EXPECT_EQ(frame(s.filled), 2) << s.why;
        }
        EXPECT_EQ(page->getChildIndex(clip(s.piece).get()), page->numChildren() - 1) << "raised: " << s.why;
    }
    EXPECT_EQ(frame("hit2"), 1);
}

TEST_F(ThreeTargetDropTest, APieceFollowsWithItsCentreOnThePointer) {
    start();
    // Pressed near a corner: the piece's centre jumps to the pointer at once and stays on it.
    press({kMove3.x + 25, kMove3.y - 20});
    expectAt(at("move3"), {kMove3.x + 25, kMove3.y - 20}, "at the press");
    move(kNowhere);
    expectAt(at("move3"), kNowhere, "after a move");
    // Let go where only its centre, not the offset of the press, puts it over hit3.
    release({535, 150});
    EXPECT_EQ(frame("hit3"), 2) << "judged with its centre where it was let go";
    EXPECT_EQ(heard(), "sound_ans");
}

TEST_F(ThreeTargetDropTest, TheAnswerButtonShowsTheAnswersOrPutsEverythingBack) {
    start();
    drag(kMove3, kOnHit3);
    heard();
    click(kAnswer);
    EXPECT_EQ(heard(), "sound_ans");
    EXPECT_TRUE(component<textbook::Custom3>()->answersShown());
    EXPECT_EQ(frame("btn_ans"), 2);
    for (const char* t : {"hit1", "hit2", "hit3"}) EXPECT_EQ(frame(t), 2) << t;
    for (const char* p : {"move1", "move2", "move3"}) EXPECT_FALSE(shown(p)) << p;
    press(kMove1);
    EXPECT_EQ(dragged(), nullptr) << "hidden pieces cannot be picked up";
    release(kMove1);

    click(kAnswer);
    EXPECT_EQ(heard(), "sound_ans");
    expectStart("the second press empties every target, the pupil's own placement too");

    // Every target filled by the pupil: the press puts everything back instead of showing the answers.
    drag(kMove1, {120, 150});
    drag(kMove2, kOnHit2);
    drag(kMove3, kOnHit3);
    for (const char* t : {"hit1", "hit2", "hit3"}) ASSERT_EQ(frame(t), 2) << t;
    heard();
    click(kAnswer);
    EXPECT_EQ(heard(), "sound_ans");
    expectStart("all three done, then the answer button");
}

TEST_F(ThreeTargetDropTest, AReleaseOverTheHoleOfARingEndsItsDragThere) {
    start({.ring = true});
    press({kMove2.x - 29, kMove2.y});  // on the ring's edge; its centre jumps to the pointer
    move(kOnHit3);
    release(kOnHit3);  // over the ring's hole: what lies under it takes the release, and the ring hears it
    EXPECT_EQ(heard(), "sound_wrong") << "judged where it was let go: piece 2 over hit3";
    EXPECT_EQ(dragged(), nullptr);
    expectAt(at("move2"), kMove2, "back at its home");
    EXPECT_TRUE(shown("move2"));
    drag(kMove3, kOnHit3);
    EXPECT_EQ(frame("hit3"), 2) << "the next press reaches the piece under the pointer";
}

TEST_F(ThreeTargetDropTest, AMissingTargetOrSoundIsSkippedAndTheRestWorks) {
    start({.hit2 = false, .sounds = {"sound_wrong"}});
    EXPECT_EQ(traced(pageHasNo("custom3", "hit2")), 1);
    drag(kMove3, kOnHit3);
    EXPECT_EQ(traced(noPasteWithout("sound_ans")), 1);
    EXPECT_EQ(frame("hit3"), 2) << "the placement stands without its sound";
    drag(kMove2, {200, 150});
    EXPECT_EQ(heard(), "sound_wrong") << "piece 2 over hit1: wrong";
    click(kAnswer);
    EXPECT_EQ(traced(noPasteWithout("sound_ans")), 2);
    EXPECT_EQ(frame("btn_ans"), 2) << "the button works on without its sound";
    EXPECT_EQ(frame("hit1"), 2);
    EXPECT_FALSE(shown("move2"));
}

TEST_F(ThreeTargetDropTest, TheApplicationGoingAwayStopsEverySoundForGood) {
    start();
    drag(kMove3, kOnHit1And2);
    drag(kMove1, kOnHit3);
    ASSERT_EQ(voices(), 2u) << "one-shot sounds overlap";
    h.player().deactivate();
    EXPECT_EQ(voices(), 0u);
    h.player().activate();
    EXPECT_EQ(voices(), 0u);
}
