// Timelines: frames, ranges, actions, hooks and the order of one tick.
#include <gtest/gtest.h>

#include "rt/MovieClip.h"
#include "rt/SimpleButton.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {

// Both ends of the range count: from 1 to 2 shows the child on frames 1 and 2. create builds a new
// unnamed box at 0, 0 on each call, and the child's name comes from the placement.
TimelinePlacement placed(const std::string& name, int from, int to) {
    TimelinePlacement p;
    p.name = name;
    p.from = from;
    p.to = to;
    p.create = [] { return box("", 0, 0, 10, 10); };
    return p;
}

// Frames count from 1, and actions maps a frame to the list run there. The order of the placements
// is their depth, lowest first. The clip starts playing on frame 1, so tests that need it to hold
// still call stop.
std::shared_ptr<MovieClip> clip(int frames, std::vector<TimelinePlacement> placements = {},
                                std::map<int, std::vector<FrameAction>> actions = {}) {
    auto def = std::make_shared<TimelineDef>();
    def->frames = frames;
    def->placements = std::move(placements);
    def->actions = std::move(actions);
    auto mc = make<MovieClip>();
    mc->initTimeline(def);
    return mc;
}

// frame is the target of a goto; Stop and Dispatch leave it at 1.
FrameAction act(FrameAction::Kind k, int frame = 1) {
    FrameAction a;
    a.kind = k;
    a.frame = frame;
    return a;
}

}  // namespace

TEST(MovieClip, PlayingWrapsAndGotoClamps) {
    Harness h;
    auto mc = clip(3);
    h.stage().addChild(mc);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        // The clip starts on frame 1, so the first tick already shows 2 and the third wraps from 3
        // to 1.
        h.ticks(1);
        frames.push_back(mc->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
    struct Case {
        int to, shown;
    };
    // The order matters: the last case leaves the clip on frame 2, from where the first nextFrame
    // reaches 3 and the second has nowhere to go.
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{99, 3}, Case{2, 2}}) {
        mc->gotoAndStop(c.to);
        EXPECT_EQ(mc->currentFrame(), c.shown) << c.to;
    }
    mc->nextFrame();
    EXPECT_EQ(mc->currentFrame(), 3);
    mc->nextFrame();
    EXPECT_EQ(mc->currentFrame(), 3) << "next frame stops at the last";
    EXPECT_FALSE(mc->isPlaying());
}

TEST(MovieClip, RangeChildrenKeepIdentityInsideAndAreMadeAfreshOnReentry) {
    Harness h;
    auto mc = clip(4, {placed("a", 1, 2), placed("b", 2, 4)});
    mc->stop();
    h.stage().addChild(mc);
    auto a1 = mc->getChildByName("a");
    ASSERT_TRUE(a1);
    EXPECT_FALSE(mc->getChildByName("b"));
    // The moved position marks this instance. It must survive frame 2, and the box made on
    // re-entry must be back at 0.
    a1->setX(42);
    mc->gotoAndStop(2);
    EXPECT_EQ(mc->getChildByName("a"), a1) << "same instance within the range";
    EXPECT_DOUBLE_EQ(a1->x(), 42);
    ASSERT_TRUE(mc->getChildByName("b")) << "found by name right after the goto";
    EXPECT_EQ(mc->getChildIndex(mc->getChildByName("b").get()), 1) << "placed above a";
    mc->gotoAndStop(3);
    EXPECT_FALSE(mc->getChildByName("a"));
    EXPECT_EQ(a1->parent(), nullptr);
    mc->gotoAndStop(1);
    auto a2 = mc->getChildByName("a");
    ASSERT_TRUE(a2);
    EXPECT_NE(a2, a1) << "a fresh instance on re-entry";
    EXPECT_DOUBLE_EQ(a2->x(), 0);
}

TEST(MovieClip, CodeChildrenStayAboveTimelineChildren) {
    Harness h;
    auto mc = clip(2, {placed("a", 2, 2)});
    mc->stop();
    auto mine = box("mine", 0, 0, 1, 1);
    // Frame 1 has no timeline child, so this box is alone at first. When "a" enters on frame 2 it
    // must go below, although it was added later.
    mc->addChild(mine);
    mc->gotoAndStop(2);
    EXPECT_EQ(mc->getChildAt(mc->numChildren() - 1), mine);
}

// Children entering on later frames slot in at their placement depth among the live ones, below the code's.
TEST(MovieClip, EnteringChildrenTakeTheirPlacementDepth) {
    Harness h;
    // Depth follows the list, not the time of entry: "d" enters last, on frame 3, yet belongs
    // between "c" and "e".
    auto mc = clip(
        4, {placed("a", 1, 3), placed("b", 2, 3), placed("c", 1, 3), placed("d", 3, 3), placed("e", 2, 4)});
    mc->stop();
    h.stage().addChild(mc);
    mc->addChild(box("mine", 0, 0, 1, 1));
    // Reads the children from bottom to top and checks on the way that getChildIndex agrees with
    // getChildAt.
    auto order = [&] {
        std::string names;
        for (int i = 0; i < mc->numChildren(); ++i) {
            auto child = mc->getChildAt(i);
            EXPECT_EQ(mc->getChildIndex(child.get()), i) << child->name();
            names += (names.empty() ? "" : " ") + child->name();
        }
        return names;
    };
    EXPECT_EQ(order(), "a c mine");
    mc->gotoAndStop(2);
    EXPECT_EQ(order(), "a b c e mine");
    mc->gotoAndStop(3);
    EXPECT_EQ(order(), "a b c d e mine");
    mc->gotoAndStop(4);
    EXPECT_EQ(order(), "e mine");
    // Coming back from frame 4, only "e" and the code's box are live, so "a", "b" and "c" must all
    // slot in below "e" without remaking it.
    mc->gotoAndStop(2);
    EXPECT_EQ(order(), "a b c e mine") << "the kept child above tells where the others go";
}

TEST(MovieClip, HookRunsInsideGotoAndReplacesTheAuthorsAction) {
    Harness h;
    auto mc = clip(3, {}, {{3, {act(FrameAction::GotoAndPlay, 1)}}});
    h.stage().addChild(mc);
    std::vector<std::string> log;
    mc->addFrameScript(3, [&] { log.push_back("first"); });
    // A second script on the same frame replaces the first, which is why "first" is missing from
    // the expected log.
    mc->addFrameScript(3, [&] {
        log.push_back("hook at " + std::to_string(mc->currentFrame()));
        mc->gotoAndStop(1);  // re-entrant jump from inside the hook
    });
    // The hook runs before this call returns, and its own jump wins: the clip ends on frame 1, not
    // 3.
    mc->gotoAndStop(3);
    log.push_back("after goto");
    EXPECT_EQ(log, (std::vector<std::string>{"hook at 3", "after goto"}));
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(mc->isPlaying()) << "the author's gotoAndPlay was replaced";
}

TEST(MovieClip, LastFrameHookRunsOnEveryArrivalButNotForTheFrameItStandsOn) {
    Harness h;
    auto mc = clip(3);
    h.stage().addChild(mc);
    mc->gotoAndStop(3);
    int runs = 0;
    // Registered while the clip already stands on frame 3, so nothing runs until the playhead
    // leaves and comes back.
    onLastFrame(*mc, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    mc->gotoAndStop(3);
    EXPECT_EQ(runs, 0) << "a goto to the frame it stands on is no arrival";
    mc->gotoAndPlay(1);
    // Two ticks go 1, 2, 3 and arrive once. The next three go 1, 2, 3 and arrive again through the
    // wrap.
    h.ticks(2);
    EXPECT_EQ(runs, 1);
    h.ticks(3);
    EXPECT_EQ(runs, 2);
}

TEST(MovieClip, TickOrderAdvanceThenEnterFrameThenActionsThenTimers) {
    Harness h;
    // The author loops the last frame back to 1: a per-frame handler still sees the last frame.
    auto mc = clip(2, {}, {{2, {act(FrameAction::GotoAndPlay, 1)}}});
    h.stage().addChild(mc);
    std::vector<std::string> log;
    mc->addEventListener(ev::enterFrame,
                         [&](Event&) { log.push_back("enterFrame " + std::to_string(mc->currentFrame())); });
    // A delay of exactly one frame interval makes the timer fall due in the same tick as the frame
    // change.
    h.player().setTimeout(h.player().frameInterval(),
                          [&] { log.push_back("timer " + std::to_string(mc->currentFrame())); });
    h.ticks(1);
    // The playhead moves to 2 and enterFrame sees it, then the action jumps to 1, so the timer
    // already reads 1.
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame 2", "timer 1"}));
}

TEST(MovieClip, APerFrameHandlerThatMovesThePlayheadSkipsThePendingAction) {
    Harness h;
    auto mc = clip(3, {}, {{2, {act(FrameAction::GotoAndPlay, 3)}}});
    h.stage().addChild(mc);
    // The tick reaches frame 2, whose action would go on to 3. The handler moves the clip to 1
    // before that action's turn, so it is dropped and the clip stays stopped.
    mc->addEventListener(ev::enterFrame, [&](Event&) {
        if (mc->currentFrame() == 2) mc->gotoAndStop(1);
    });
    h.ticks(1);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(mc->isPlaying());
}

TEST(MovieClip, StopOnFrameOneHoldsANewClipAndOffStageClipsRunNothing) {
    Harness h;
    auto mc = clip(3, {}, {{1, {act(FrameAction::Stop)}}});
    // Off the stage neither the playhead nor the frame's action runs: the clip is still on frame 1
    // and still counts as playing.
    h.ticks(2);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_TRUE(mc->isPlaying()) << "off the display list nothing ran yet";
    h.stage().addChild(mc);
    // The stop on frame 1 must run before the first advance; otherwise two ticks would bring the
    // clip to frame 3.
    h.ticks(2);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(mc->isPlaying());
}

TEST(MovieClip, DispatchActionBubblesToThePage) {
    Harness h;
    FrameAction overAni = act(FrameAction::Dispatch);
    overAni.event = "overAni";
    overAni.bubbles = true;
    // Both actions of frame 2 run in list order. The stop keeps the count at one: a looping clip
    // of two frames would reach frame 2 on the first and third tick and be heard twice.
    auto ani = clip(2, {}, {{2, {overAni, act(FrameAction::Stop)}}});
    auto page = make<Sprite>();
    page->addChild(ani);
    h.stage().addChild(page);
    int heard = 0;
    page->addEventListener("overAni", [&](Event& e) {
        ++heard;
        // The listener is on the page, but the target stays the clip that sent the event.
        EXPECT_EQ(e.targetObject(), ani.get());
    });
    h.ticks(3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(ani->currentFrame(), 2);
}

TEST(MovieClip, MotionKeysInterpolate) {
    Harness h;
    TimelinePlacement p = placed("ball", 1, 5);
    // Between the keys on frames 1 and 5, x goes from 0 to 100, y from 0 to 40 and alpha from 1 to
    // 0. Frame 3 is (3 - 1) / (5 - 1) = half way, giving 50, 20 and 0.5.
    p.keys = {PlacementKey{1, 0, 0, 1, 1, 0, 1}, PlacementKey{5, 100, 40, 1, 1, 0, 0}};
    auto mc = clip(5, {p});
    mc->stop();
    // The clip is never on the stage; the goto alone places the child and sets its interpolated
    // values.
    mc->gotoAndStop(3);
    auto ball = mc->getChildByName("ball");
    EXPECT_DOUBLE_EQ(ball->x(), 50);
    EXPECT_DOUBLE_EQ(ball->y(), 20);
    EXPECT_DOUBLE_EQ(ball->alpha(), 0.5);
}

TEST(SimpleButton, ShowsItsLooksAndIsOneTarget) {
    Harness h;
    auto b = make<SimpleButton>();
    b->setName("btn");
    // The hit area is 60 by 30 while the looks are 50 by 20, so the point 55, 25 used below can
    // only be caught by the hit area.
    auto up = box("up", 0, 0, 50, 20, 0x0000FF), over = box("over", 0, 0, 50, 20, 0x00FF00),
         down = box("down", 0, 0, 50, 20, 0xFF0000), hit = box("hit", 0, 0, 60, 30);
    b->setStates(up, over, down, hit);
    h.stage().addChild(b);
    std::string target;
    // Records the target's name, which must be the button's own "btn" and not that of one of the
    // boxes inside it.
    h.stage().addEventListener(ev::mouseDown, [&](Event& e) { target = e.targetObject()->name(); });
    EXPECT_EQ(b->look(), SimpleButton::Look::Up);
    h.move(55, 25);  // outside the up look, inside the hit area
    EXPECT_EQ(b->look(), SimpleButton::Look::Over);
    EXPECT_TRUE(h.player().handCursor());
    h.press(55, 25);
    EXPECT_EQ(b->look(), SimpleButton::Look::Down);
    EXPECT_EQ(target, "btn");
    // Released over the button, it returns to the over look; only moving off the hit area brings
    // back the up look.
    h.release(55, 25);
    EXPECT_EQ(b->look(), SimpleButton::Look::Over);
    h.move(200, 200);
    EXPECT_EQ(b->look(), SimpleButton::Look::Up);
}
