// The circle-the-answer and pair-matching games on pages shown by the shell: the explanation first, a pause
// during it, right and wrong answers, the end sound, clear and the answer button.
#include "exercises/games/CircleGame.h"
#include "exercises/games/WaterGame.h"

#include "exercises/GamePages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using exercisetest::GamePageTest;

namespace {

// The lengths differ so that a test can wait one sound out while a longer one plays on, and so
// that the end sound can be told by its length.
constexpr double kExplainMs = 2000, kRightMs = 300, kWrongMs = 500, kEndMs = 3000;
const std::string kMissing = noPasteWithout("sound_explain");

// The show helpers build a page, show it and return its game component, which tests check for null
// before use. Pieces then stay inert until the explanation has run out, so a test that wants a
// live game calls explain() before its first press.
class GamesTest : public GamePageTest {
  protected:
    // Builds what both games share and leaves the pieces to the caller. Without explain the page
    // has no sound_explain to look up, so no explanation can end and wire the game.
    testsupport::MovieBuilder page(const std::string& kind, bool explain = true) {
        auto m = gamePage(kind);
        if (explain) sound(m, "sound_explain", kExplainMs);
        sound(m, "sound_right", kRightMs);
        sound(m, "sound_wrong", kWrongMs);
        sound(m, "sound_end", kEndMs);
        m.place("frames1", "clearBtn", 50, 400);
        return m;
    }
    // Right places 1 to 3 at y 100 with their circles over them, two wrong places at y 250, btn_ans.
    CircleGame* showCircle(bool explain = true) {
        auto m = page("CircleGame", explain);
        for (int i = 1; i <= 3; ++i) {
            const double x = 100 * i;
            // The place goes in before its circle at the same point, so the circle lies on top and
            // a press there has to pass through it.
            m.place("frames1", "rightAns" + std::to_string(i), x, 100);
            m.place("frames1", "ans" + std::to_string(i), x, 100);  // above its place, taking no presses
        }
        // Both wrong places share one name, so tests press them by position to be sure of reaching
        // each.
        m.place("frames1", "wrongAns", 100, 250).place("frames1", "wrongAns", 200, 250);
        m.place("frames2", "btn_ans", 150, 400);
        show(m);
        return component<CircleGame>();
    }
    // Items wate1, wate2 at y 100 and their partners pool1, pool2 at y 250.
    WaterGame* showWater(bool explain = true, bool strayPartner = false) {
        auto m = page("WaterGame", explain);
        for (int i = 1; i <= 2; ++i) {
            // An item needs three frames (idle, selected, matched), while its partner has only
            // idle and selected.
            m.place("frames3", "wate" + std::to_string(i), 100 * i, 100);
            m.place("frames2", "pool" + std::to_string(i), 100 * i, 250);
        }
        // There is no wate9, so this partner can be selected but has nothing to match.
        if (strayPartner) m.place("frames2", "pool9", 300, 250);
        show(m);
        return component<WaterGame>();
    }
    // The extra 10 ms carries the clock past the end of the explanation, whose end wires the game.
    void explain() { b.h.advance(kExplainMs + 10); }
    bool circleShown(int i) { return clip("ans" + std::to_string(i)).visible(); }
    // Tests also ask this before the end sound has been started, so a missing channel counts as
    // not playing.
    bool endPlaying(const ExplanationFirstGame& g) {
        const auto& ch = g.endChannel().channel();
        return ch && ch->isPlaying();
    }
};

TEST_F(GamesTest, NothingReactsDuringTheExplanationAndTheGameIsWiredAtItsEnd) {
    auto* game = showCircle();
    ASSERT_TRUE(game);
    EXPECT_FALSE(circleShown(1)) << "circles are hidden from the start";
    pressOn("rightAns1");
    pressOn("btn_ans");
    EXPECT_FALSE(circleShown(1));
    EXPECT_EQ(voices(), 1u) << "only the explanation sounds";
    explain();
    EXPECT_TRUE(game->isWired());
    // One request for each of the three right places; the two wrong ones add nothing.
    EXPECT_EQ(game->requestCount(), 3);
    pressOn("rightAns1");
    EXPECT_TRUE(circleShown(1));
    // The explanation has run out by now, so the single voice can only come from this press.
    EXPECT_EQ(voices(), 1u) << "sound_right";
    EXPECT_TRUE(clip("rightAns1").buttonMode());
}

// Both games run through the same steps, since the pause has to work the same way whichever of
// them waits for the explanation.
TEST_F(GamesTest, APauseDuringTheExplanationKeepsItsPlaceAndItsEndStillWiresTheGame) {
    for (const std::string kind : {"CircleGame", "WaterGame"}) {
        // The cast gives both branches of the conditional a common pointer type; the two game
        // classes would not convert to each other.
        ExplanationFirstGame* game =
            kind == "CircleGame" ? static_cast<ExplanationFirstGame*>(showCircle()) : showWater();
        ASSERT_TRUE(game) << kind;
        b.h.advance(800);
        b.h.player().deactivate();
        EXPECT_EQ(voices(), 0u) << kind;
        // This is longer than the whole explanation, so a clock that ran on during the pause would
        // have wired the game.
        b.h.advance(5000);
        EXPECT_FALSE(game->isWired()) << kind << ": a stopped explanation does not end";
        b.h.player().activate();
        EXPECT_EQ(voices(), 1u) << kind;
        // 800 ms were heard before the pause, so another 1150 ms reach 1950 of 2000, just short of
        // the end. The 100 ms after that cross it.
        b.h.advance(kExplainMs - 800 - 50);
        EXPECT_FALSE(game->isWired()) << kind << ": it plays on from 800 ms";
        b.h.advance(100);
        EXPECT_TRUE(game->isWired()) << kind << ": the resumed explanation's end wires the game";
        // Taken before a second pause, so that wiring again on return would show as a changed
        // count.
        const int needed = game->requestCount();
        b.h.player().deactivate();
        b.h.player().activate();
        EXPECT_EQ(voices(), 0u) << kind << ": an ended explanation is not heard again";
        EXPECT_EQ(game->requestCount(), needed) << kind << ": the wiring runs once";
    }
}

TEST_F(GamesTest, WithoutTheExplanationOnlyTheLookupTracesAndTheGameNeverReacts) {
    int shown = 0;
    for (const std::string kind : {"CircleGame", "WaterGame"}) {
        // Traces pile up over both pages, so the mark separates this page's lines from those of
        // the page before. The total of missing-sound lines is 1 after the first page and 2 after
        // the second.
        const std::size_t mark = b.h.traces().lines().size();
        ExplanationFirstGame* game =
            kind == "CircleGame" ? static_cast<ExplanationFirstGame*>(showCircle(false)) : showWater(false);
        ASSERT_TRUE(game) << kind;
        EXPECT_EQ(traced(kMissing), ++shown) << kind;
        const std::vector<std::string> since(b.h.traces().lines().begin() + static_cast<long>(mark),
                                             b.h.traces().lines().end());
        const auto missing = std::find(since.begin(), since.end(), kMissing);
        ASSERT_NE(missing, since.end()) << kind;
        // Compares everything from the missing-sound line to the end, so an additional trace from
        // the game after the failed lookup would fail here.
        EXPECT_EQ(std::vector<std::string>(missing, since.end()),
                  (std::vector<std::string>{kMissing, "kind:0"}))
            << kind << ": the lookup's line alone, then the page's own";
        // Five times the length of the explanation, which shows that the game is not merely wired
        // late.
        b.h.advance(10000);
        pressOn(kind == "CircleGame" ? "rightAns1" : "wate1");
        pressOn("clearBtn");
        EXPECT_FALSE(game->isWired()) << kind;
        EXPECT_EQ(voices(), 0u) << kind;
        EXPECT_FALSE(clip(kind == "CircleGame" ? "rightAns1" : "wate1").buttonMode()) << kind;
    }
}

TEST_F(GamesTest, CircleGameCountsEachRightPlaceOnceAndEndsAtTheLast) {
    auto* game = showCircle();
    ASSERT_TRUE(game);
    explain();
    pressOn("rightAns1");
    pressOn("rightAns1");
    EXPECT_EQ(game->nowCount(), 1) << "a found place does not count again";
    EXPECT_EQ(voices(), 1u) << "and plays nothing";
    // Lets sound_right run out, so that the two voices counted below are both sound_wrong,
    // overlapping.
    b.h.advance(kRightMs + 10);
    pressAt(100, 250);
    pressAt(200, 250);
    EXPECT_EQ(voices(), 2u) << "each wrongAns clip plays sound_wrong";
    EXPECT_EQ(game->nowCount(), 1);
    pressOn("rightAns2");
    EXPECT_FALSE(endPlaying(*game));
    pressOn("rightAns3");
    EXPECT_TRUE(endPlaying(*game)) << "the last right place plays the end sound";
    // The length identifies the sound: of the page's four, only sound_end lasts 3000 ms.
    EXPECT_EQ(game->endChannel().current()->length(), kEndMs);

    pressOn("clearBtn");
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(circleShown(i)) << i;
    EXPECT_EQ(game->nowCount(), 0);
    // The first end sound must run out here, or the check below could be met by it instead of by a
    // new one.
    b.h.advance(kEndMs);
    // Reverse order shows that the end depends on how many places are found, not on which is found
    // last.
    for (const char* name : {"rightAns3", "rightAns2", "rightAns1"}) pressOn(name);
    EXPECT_TRUE(endPlaying(*game)) << "after clear the end comes again at the last find";
}

TEST_F(GamesTest, TheAnswerButtonShowsAndHidesEveryCircleWithSoundRight) {
    auto* game = showCircle();
    ASSERT_TRUE(game);
    explain();
    pressOn("rightAns1");
    b.h.advance(kRightMs + 10);
    pressOn("btn_ans");
    EXPECT_EQ(clip("btn_ans").currentFrame(), 2);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(circleShown(i)) << i;
    // Showing the answers drops the pupil's one find, so the count goes from 1 back to 0.
    EXPECT_EQ(game->nowCount(), 0);
    EXPECT_EQ(voices(), 1u) << "sound_right on showing";
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u) << "it is the game's latest answer sound: a pause stops it for good";
    pressOn("rightAns2");
    EXPECT_EQ(voices(), 0u) << "a place whose circle shows does nothing";

    // Clear hides the circles but leaves the button on frame 2: its next press only goes back to frame 1.
    pressOn("clearBtn");
    EXPECT_EQ(clip("btn_ans").currentFrame(), 2);
    pressOn("btn_ans");
    EXPECT_EQ(clip("btn_ans").currentFrame(), 1);
    EXPECT_EQ(voices(), 1u) << "sound_right on hiding too";
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(circleShown(i)) << i;
    pressOn("btn_ans");
    EXPECT_TRUE(circleShown(2)) << "the press after that shows them";
    // Hides the circles again, because a place whose circle shows ignores presses and the three
    // finds below need all of them hidden.
    pressOn("btn_ans");
    for (const char* name : {"rightAns1", "rightAns2", "rightAns3"}) pressOn(name);
    EXPECT_TRUE(endPlaying(*game)) << "after the circles are hidden again the pupil starts from zero";
}

// Each case plays its presses on a fresh page, then compares the frames of the named pieces and
// the number of pairs. An item ends on frame 3 when matched, but its partner keeps the frame it
// had: 2 if it was pressed first and so selected, 1 if it was pressed second.
TEST_F(GamesTest, WaterGameMatchesPairsEitherWayRound) {
    struct Case {
        std::vector<std::string> presses;
        std::map<std::string, int> frames;
        int count;
        std::string why;
    };
    const Case cases[] = {
        {{"wate1"}, {{"wate1", 2}}, 0, "a first press selects"},
        {{"wate1", "wate1"}, {{"wate1", 1}}, 0, "the selection pressed again lets it go"},
        {{"wate1", "pool1"}, {{"wate1", 3}, {"pool1", 1}}, 1, "item first: the partner stays on frame 1"},
        {{"pool1", "wate1"}, {{"wate1", 3}, {"pool1", 2}}, 1, "partner first: it stays on frame 2"},
        {{"wate1", "pool2"}, {{"wate1", 1}, {"pool2", 1}}, 0, "a wrong pair returns the first to frame 1"},
        {{"pool2", "wate1"}, {{"pool2", 1}, {"wate1", 1}}, 0, "the second pressed is left as it is"},
        {{"wate1", "wate2"}, {{"wate1", 1}, {"wate2", 1}}, 0, "two items in a row are a wrong pair"},
        {{"wate1", "pool1", "wate1", "pool1"}, {{"wate1", 3}, {"pool1", 1}}, 1, "a matched pair is inert"},
    };
    for (const auto& c : cases) {
        // A new page for each case keeps a selection or a matched pair from leaking into the next
        // one.
        auto* game = showWater();
        ASSERT_TRUE(game);
        explain();
        for (const auto& p : c.presses) pressOn(p);
        for (const auto& [name, frame] : c.frames) EXPECT_EQ(clip(name).currentFrame(), frame) << c.why;
        EXPECT_EQ(game->nowCount(), c.count) << c.why;
    }
}

TEST_F(GamesTest, WaterGameSoundsEachPairAndEndsAtTheLastThenClearStartsOver) {
    auto* game = showWater(true, /*strayPartner=*/true);
    ASSERT_TRUE(game);
    explain();
    EXPECT_EQ(game->requestCount(), 2) << "partners are not counted";
    pressOn("wate1");
    pressOn("pool2");
    EXPECT_EQ(voices(), 1u) << "sound_wrong";
    // Waiting out sound_wrong keeps the voices of the earlier pairs from mixing with later ones.
    b.h.advance(kWrongMs + 10);
    pressOn("wate2");
    pressOn("pool9");
    b.h.advance(kWrongMs + 10);
    EXPECT_EQ(game->nowCount(), 0) << "a partner without an item never matches";
    pressOn("wate1");
    pressOn("pool1");
    EXPECT_FALSE(endPlaying(*game));
    // The second pair is made partner first, so both directions count towards the end. It also
    // leaves pool2 on frame 2, which gives the clear below something to reset on a partner.
    pressOn("pool2");
    pressOn("wate2");
    EXPECT_TRUE(endPlaying(*game));

    pressOn("clearBtn");
    EXPECT_EQ(clip("wate1").currentFrame(), 1);
    EXPECT_EQ(clip("pool2").currentFrame(), 1);
    EXPECT_EQ(game->nowCount(), 0);
    EXPECT_FALSE(game->selected());
    // wate1 was inert on frame 3 after its match; being selectable again shows that clear undoes
    // more than the picture.
    pressOn("wate1");
    EXPECT_EQ(clip("wate1").currentFrame(), 2) << "matched pieces answer presses again";
}

TEST_F(GamesTest, AnEndSoundPausedPlaysOnAndOneThatHadFinishedStaysSilent) {
    auto* game = showWater();
    ASSERT_TRUE(game);
    explain();
    for (const char* name : {"wate1", "pool1", "wate2", "pool2"}) pressOn(name);
    ASSERT_TRUE(endPlaying(*game));
    // Stops the end sound a third of the way in, at 1000 of 3000 ms, the position it has to resume
    // from.
    b.h.advance(1000);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u) << "the last right sound and the end sound stop";
    b.h.player().activate();
    EXPECT_EQ(voices(), 1u) << "only the end sound comes back";
    EXPECT_NEAR(game->endChannel().channel()->position(), 1000, 1);

    // Only 2000 ms were left, so the end sound has finished before this second pause.
    b.h.advance(kEndMs);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u) << "a finished end sound resumes at its end: nothing is heard";
    // Still the two items of the page: neither pause has wired the game a second time.
    EXPECT_EQ(game->requestCount(), 2);
}

}  // namespace
