// The three-column connecting exercise on a page shown by the shell: items pressed with the pointer, the
// feedback animation run by frame ticks.
#include <set>

#include "TimedPagesFixture.h"
#include "exercises/Custom10.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using namespace timedpages;

namespace {

// The points at which the tests tap the two buttons; showConnect places each button 50 left of and
// 20 above its point, so both move together.
constexpr double kModeX = 700, kModeY = 120;   // btn_mouse
constexpr double kClearX = 700, kClearY = 190;  // clearBtn
constexpr int kAniFrames = 5;

// Items are 60 by 40: columns a, b, c from x 100, 300, 500, rows 1 to 4 from y 100, 170, 240, 310.
rt::Point at(const std::string& item) {
    // The letter gives the column and the digit the row, and 30 and 20 lead to the middle of the
    // item: b3 is column 1, row 3, so x is 100 + 200 + 30 = 330 and y is 100 + 140 + 20 = 260.
    const int col = item[0] - 'a';
    const int row = item[1] - '0';
    return {100 + col * 200 + 30.0, 100 + (row - 1) * 70 + 20.0};
}

const std::vector<std::string> kLines = {"line1", "line2", "line3", "line4",
                                         "line11", "line22", "line33", "line44"};

class ConnectingTest : public PageTest {
  protected:
    // Builds the page without the children named in `omit`, shows it and keeps its component. The
    // pointer mode is off afterwards, so a test must call pointerMode() before presses on items
    // count.
    void showConnect(const std::set<std::string>& omit = {}) {
        auto m = contentPage("custom10");
        m.rect("normal", 60, 40, 0x4477AA).rect("picked", 60, 40, 0xFFAA00).rect("bar", 130, 10, 0x22AA22);
        m.rect("frameArt", 40, 40, 0xCC3333);
        m.shape("cursorArt", {mv::shape::BeginFill{0x000000, 1}, mv::shape::DrawRect{-10, -10, 20, 20},
                              mv::shape::EndFill{}});
        // The selected look is frame 1 and the normal look frame 2, so throughout these tests
        // frame 2 means an item that is not selected.
        m.clip("itemClip", timeline(2, {placement("picked", "", 0, 0, 1, 1), placement("normal", "", 0, 0, 2, 2)}));
        m.clip("lineClip", timeline(1, {placement("bar")}));
        m.clip("cursorClip", timeline(1, {placement("cursorArt")}));
        // Each animation loops by its author's action on its last frame, which the exercise's hook replaces.
        for (const std::string id : {"aniRight", "aniWrong"})
            m.clip(id, timeline(kAniFrames, {placement("frameArt")}, {{kAniFrames, {mv::action::GotoAndPlay{2}}}}));
        // Both animations carry the name `ani`, one on each frame. Changing the frame of ansAni
        // swaps the clip, so one taken from ani() earlier may no longer be the one on show.
        m.clip("feedback", timeline(2, {placement("aniRight", "ani", 0, 0, 1, 1), placement("aniWrong", "ani", 0, 0, 2, 2)},
                                    {{1, {mv::action::Stop{}}}}));
        auto put = [&](const std::string& sym, const std::string& name, double x, double y) {
            if (!omit.count(name)) m.place(sym, name, x, y);
        };
        for (int row = 1; row <= 4; ++row) {
            const double y = 100 + (row - 1) * 70;
            for (char c : {'a', 'b', 'c'}) {
                const std::string name = std::string(1, c) + std::to_string(row);
                put("itemClip", name, 100 + (c - 'a') * 200, y);
            }
            // A bar 130 wide from x 165 ends at 295, inside the gap between column a, which ends
            // at 160, and column b, which starts at 300. The bars between b and c fit in the same
            // way, so no line lies over an item and gets in the way of its press.
            put("lineClip", "line" + std::to_string(row), 165, y + 15);
            put("lineClip", "line" + std::to_string(row) + std::to_string(row), 365, y + 15);
        }
        put("navClip", "btn_mouse", kModeX - 50, kModeY - 20);
        put("navClip", "clearBtn", kClearX - 50, kClearY - 20);
        put("feedback", "ansAni", 650, 300);
        // Topmost, its art over the pointer: it must take no presses.
        put("cursorClip", "mouseCursor", 0, 0);
        ASSERT_TRUE(show(m));
        c10 = component<Custom10>();
        ASSERT_TRUE(c10);
    }
    void pressItem(const std::string& name) {
        auto p = at(name);
        tap(p.x, p.y);
    }
    // A toggle, as it taps btn_mouse: a second call undoes the first. The method of the same name
    // on c10 reads the state.
    void pointerMode() { tap(kModeX, kModeY); }
    std::shared_ptr<rt::MovieClip> ani() { return clip("ansAni")->childAs<rt::MovieClip>("ani"); }
    std::vector<std::string> shownLines() {
        std::vector<std::string> out;
        // The child is looked up first because shown() dereferences what it finds, and showConnect
        // may have left the line out.
        for (const auto& l : kLines)
            if (child(l) && shown(l)) out.push_back(l);
        return out;
    }
    Custom10* c10 = nullptr;
};

TEST_F(ConnectingTest, PairsAreJudgedByColumnAndRow) {
    enum Result { Nothing, Right, Wrong };
    struct Case {
        const char* first;
        const char* second;
        Result result;
        const char* line;
    };
    // A pair is right when the items share a row and stand in neighbouring columns, whichever is
    // pressed first. Joining a and b shows the line with the row's digit once, joining b and c the
    // one with it doubled. a1 with c1 is wrong although they share a row, and two presses in one
    // column give no feedback at all.
    const Case cases[] = {
        {"a1", "b1", Right, "line1"},   {"b3", "a3", Right, "line3"},   {"b2", "c2", Right, "line22"},
        {"c4", "b4", Right, "line44"},  {"a1", "c1", Wrong, ""},        {"c2", "a2", Wrong, ""},
        {"a1", "b2", Wrong, ""},        {"c3", "b1", Wrong, ""},        {"a1", "a2", Nothing, ""},
        {"b2", "b2", Nothing, ""},      {"c1", "c4", Nothing, ""},
    };
    showConnect();
    pointerMode();
    int judged = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // Lines of earlier cases stay until they are cleared; without this shownLines would report
        // them too, and the check below expects this case's line alone.
        tap(kClearX, kClearY);
        pressItem(c.first);
        EXPECT_EQ(frameOf(c.first), 1) << "the first item shows its selected look";
        EXPECT_EQ(c10->selection(), c.first);
        pressItem(c.second);
        EXPECT_EQ(traced("! ! !"), ++judged) << "every second press is traced";
        EXPECT_EQ(c10->selection(), "") << "the selection ends; the second item is not selected";
        EXPECT_EQ(frameOf(c.first), 2);
        EXPECT_EQ(frameOf(c.second), 2);
        EXPECT_EQ(shown("ansAni"), c.result != Nothing);
        if (c.result != Nothing) {
            EXPECT_EQ(frameOf("ansAni"), c.result == Right ? 1 : 2);
        }
        std::vector<std::string> lines;
        if (c.result == Right) lines.push_back(c.line);
        EXPECT_EQ(shownLines(), lines);
        b.h.ticks(kAniFrames);
        EXPECT_FALSE(shown("ansAni")) << "the animation has ended";
    }
}

TEST_F(ConnectingTest, ARightPairWhoseLineShowsGivesNoFeedback) {
    showConnect();
    pointerMode();
    pressItem("a2");
    pressItem("b2");
    // Without these ticks the items would still be disarmed and the second pair would not be
    // judged; the trace count of 2 below shows that it was.
    b.h.ticks(kAniFrames);
    pressItem("b2");
    pressItem("a2");
    EXPECT_FALSE(shown("ansAni"));
    EXPECT_TRUE(c10->itemsArmed());
    EXPECT_EQ(traced("! ! !"), 2);
    EXPECT_EQ(c10->selection(), "");
}

TEST_F(ConnectingTest, TheAnimationDisarmsTheItemsUntilItsLastFrame) {
    showConnect();
    pointerMode();
    pressItem("a2");
    pressItem("b2");
    // Holding this pointer keeps the first clip alive, so a later clip can't be given its address
    // and the comparisons with `right` stay meaningful.
    auto right = ani();
    ASSERT_TRUE(right);
    EXPECT_EQ(right->currentFrame(), 2) << "the animation plays from its frame 2";
    EXPECT_TRUE(shown("line2")) << "the line shows while the animation plays";
    pressItem("c3");
    EXPECT_EQ(c10->selection(), "") << "items take no presses while it plays";
    EXPECT_EQ(frameOf("c3"), 2);
    tap(kClearX, kClearY);
    EXPECT_FALSE(shown("line2")) << "clearBtn still works";
    EXPECT_TRUE(shown("ansAni")) << "and the animation plays on";
    // Toggled off here and on again below, because the item presses further down need the mode on.
    pointerMode();
    EXPECT_FALSE(c10->pointerMode()) << "btn_mouse still works";
    pointerMode();
    // Two ticks take the clip from frame 2 to frame 4, one short of the last; the single tick
    // after that reaches 5 and ends it.
    b.h.ticks(kAniFrames - 3);
    EXPECT_TRUE(shown("ansAni"));
    b.h.ticks(1);
    EXPECT_EQ(right->currentFrame(), kAniFrames);
    EXPECT_FALSE(shown("ansAni")) << "its last frame ends it";
    b.h.ticks(3);
    EXPECT_EQ(right->currentFrame(), kAniFrames) << "stopped there: the author's loop is replaced";
    pressItem("c3");
    EXPECT_EQ(c10->selection(), "c3") << "the items are armed again";

    // The wrong animation is another clip, on the other frame of ansAni; the right one is made afresh.
    pressItem("a3");
    auto wrong = ani();
    EXPECT_EQ(frameOf("ansAni"), 2);
    EXPECT_NE(wrong, right);
    b.h.ticks(kAniFrames);
    EXPECT_FALSE(shown("ansAni"));
    pressItem("a4");
    pressItem("b4");
    EXPECT_NE(ani(), right);
    // The fresh clip needs a hook of its own on its last frame; one set on the first clip alone
    // would leave ansAni showing and the items disarmed.
    b.h.ticks(kAniFrames);
    EXPECT_FALSE(shown("ansAni"));
    EXPECT_TRUE(c10->itemsArmed());
    pressItem("a1");
    EXPECT_EQ(c10->selection(), "a1");
}

TEST_F(ConnectingTest, ThePointerModeGatesThePressesAndKeepsTheSelection) {
    showConnect();
    auto cursor = child("mouseCursor");
    const int depth = b.page()->getChildIndex(cursor.get());
    pressItem("a1");
    EXPECT_EQ(frameOf("a1"), 2) << "with the pointer mode off a press selects nothing";
    EXPECT_FALSE(cursor->visible());

    pointerMode();
    EXPECT_TRUE(cursor->visible());
    EXPECT_DOUBLE_EQ(cursor->x(), kModeX);
    EXPECT_DOUBLE_EQ(cursor->y(), kModeY);
    EXPECT_FALSE(pointerShown()) << "the cursor clip stands in for the pointer";
    b.h.move(420, 380);
    EXPECT_DOUBLE_EQ(cursor->x(), 420);
    EXPECT_DOUBLE_EQ(cursor->y(), 380);
    EXPECT_EQ(b.page()->getChildIndex(cursor.get()), depth) << "the cursor keeps the author's depth";
    pressItem("a3");
    EXPECT_EQ(c10->selection(), "a3") << "the cursor over the item takes no press";

    pointerMode();
    EXPECT_FALSE(cursor->visible());
    EXPECT_DOUBLE_EQ(cursor->x(), 0);
    EXPECT_DOUBLE_EQ(cursor->y(), 0);
    EXPECT_TRUE(pointerShown());
    b.h.move(300, 300);
    EXPECT_DOUBLE_EQ(cursor->x(), 0) << "the cursor no longer follows";
    pressItem("b3");
    EXPECT_EQ(c10->selection(), "a3") << "switching the mode off keeps the selection";
    EXPECT_EQ(frameOf("a3"), 1);

    pointerMode();
    tap(kClearX, kClearY);
    EXPECT_EQ(frameOf("a3"), 2) << "clearing shows the normal look";
    EXPECT_EQ(c10->selection(), "a3") << "but keeps the selection";
    pressItem("b3");
    EXPECT_EQ(shownLines(), std::vector<std::string>{"line3"}) << "judged against the kept selection";

    // The mode is still on here and the pointer hidden, so leaving the page has to bring the
    // pointer back.
    leave();
    EXPECT_TRUE(pointerShown());
}

TEST_F(ConnectingTest, APageWithoutSomeChildrenKeepsTheRestWorking) {
    showConnect({"ansAni", "line2", "a4"});
    for (const char* name : {"ansAni", "line2", "a4"}) EXPECT_EQ(traced(pageHasNo("custom10", name)), 1);
    pointerMode();
    // A right pair with neither a line nor a feedback clip to show for it: it is still judged and
    // traced, and the next pair is taken with no ticks in between.
    pressItem("a2");
    pressItem("b2");
    EXPECT_EQ(traced("! ! !"), 1);
    EXPECT_TRUE(c10->itemsArmed()) << "without a feedback clip nothing would arm them again";
    pressItem("a1");
    pressItem("b1");
    EXPECT_EQ(shownLines(), std::vector<std::string>{"line1"});
    pressItem("b4");
    EXPECT_EQ(c10->selection(), "b4");
}

TEST_F(ConnectingTest, TheBackgroundStopsSoundsOnlyAndAnAnimationLeftRunningEndsWithThePage) {
    showConnect();
    pointerMode();
    pressItem("a1");
    pressItem("b1");
    b.h.move(100, 520);  // the hover sound of a back button
    ASSERT_GE(voices(), 1u);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u);
    // One tick takes the animation from frame 2 to 3, so deactivating has stopped the sounds but
    // not the timeline.
    b.h.ticks(1);
    EXPECT_EQ(ani()->currentFrame(), 3) << "the animation plays on";
    b.h.player().activate();
    // Once the page has gone ani() has no ansAni to look in, so the clip is kept here to be read
    // afterwards.
    auto running = ani();
    leave();
    b.h.ticks(2 * kAniFrames);  // its last frame comes after the page has gone
    EXPECT_EQ(running->currentFrame(), 3) << "a clip of the unloaded page runs nothing";
}

}  // namespace
