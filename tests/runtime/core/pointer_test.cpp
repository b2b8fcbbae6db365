// The pointer through the player's own hit testing: targets, hover, clicks, focus and the hand cursor.
#include <gtest/gtest.h>

#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {
std::string pressedName(Harness& h, double x, double y) {
    std::string name = "<none>";
    auto l = h.stage().addEventListener(ev::mouseDown, [&](Event& e) { name = e.targetObject()->name(); });
    h.press(x, y);
    h.release(x, y);
    // The listener writes to a local variable, so it has to go before the function returns.
    l.remove();
    return name;
}
}  // namespace

TEST(Pointer, TargetRules) {
    struct Case {
        const char* what;
        std::function<void(Sprite& below, Sprite& above)> setup;
        const char* expected;
    };
    std::vector<Case> cases = {
        {"topmost wins", [](Sprite&, Sprite&) {}, "above"},
        {"hidden objects take no presses", [](Sprite&, Sprite& a) { a.setVisible(false); }, "below"},
        {"alpha 0 objects still do", [](Sprite&, Sprite& a) { a.setAlpha(0); }, "above"},
        {"a mouse-disabled overlay lets the press through",
         [](Sprite&, Sprite& a) { a.setMouseEnabled(false); }, "below"},
        {"nothing enabled: the stage",
         [](Sprite& b, Sprite& a) {
             a.setMouseEnabled(false);
             b.setMouseEnabled(false);
         },
         "stage"},
        {"one brought to the top is the topmost", [](Sprite& b, Sprite&) { b.bringToTop(); }, "below"},
        {"one that takes no presses lets them through its children too",
         [](Sprite&, Sprite& a) {
             // The child covers the pressed point, which is (25, 25) inside above, so it would be
             // the target if the setting below did not change that.
             a.addChild(box("inside", 0, 0, 50, 50));
             a.takeNoPresses();
         },
         "below"},
        {"one that takes presses as a whole is the target over its children",
         [](Sprite&, Sprite& a) {
             a.addChild(box("inside", 0, 0, 50, 50));
             a.takePressesAsWhole();
         },
         "above"},
    };
    for (auto& c : cases) {
        // A new player for each case, so that no setting carries over to the next.
        Harness h;
        // The boxes overlap from 50 to 100 both ways, and the press at (75, 75) falls on both;
        // what setup changes decides which one gets it.
        auto below = box("below", 0, 0, 100, 100), above = box("above", 50, 50, 100, 100);
        h.stage().addChild(below);
        h.stage().addChild(above);
        c.setup(*below, *above);
        EXPECT_EQ(pressedName(h, 75, 75), c.expected) << c.what;
    }
}

TEST(Pointer, InnermostTargetAndMouseChildrenOffNamesTheContainer) {
    Harness h;
    auto clip = make<Sprite>();
    clip->setName("clip");
    auto inner = box("inner", 0, 0, 40, 40);
    auto shapeOnly = make<Shape>();
    shapeOnly->graphics().beginFill(0);
    // Covers x from 50 to 90, clear of inner, so the press at (60, 10) meets the shape alone.
    shapeOnly->graphics().drawRect(50, 0, 40, 40);
    clip->addChild(inner);
    clip->addChild(shapeOnly);
    h.stage().addChild(clip);
    EXPECT_EQ(pressedName(h, 10, 10), "inner");
    EXPECT_EQ(pressedName(h, 60, 10), "clip") << "a shape is never a target; its container is";
    clip->setMouseChildren(false);
    EXPECT_EQ(pressedName(h, 10, 10), "clip");
}

TEST(Pointer, StrokeOnlyShapeIsHitOnItsLineOnly) {
    Harness h;
    auto s = make<Sprite>();
    s->setName("ring");
    s->graphics().lineStyle(4, 0xFF0000);
    // The line of 4 reaches 2 to either side of the outline. The left edge covers x from 8 to 12,
    // so 11 hits, and the bottom edge covers y from 108 to 112, so 111.5 hits. With no fill, the
    // middle lets the press through to the stage.
    s->graphics().drawRect(10, 10, 100, 100);
    h.stage().addChild(s);
    EXPECT_EQ(pressedName(h, 60, 60), "stage") << "inside the outline, off the line";
    EXPECT_EQ(pressedName(h, 11, 60), "ring");
    EXPECT_EQ(pressedName(h, 60, 111.5), "ring");
}

TEST(Pointer, MaskClipsHits) {
    Harness h;
    auto b = box("b", 0, 0, 100, 100);
    auto m = make<Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawRect(0, 0, 50, 50);
    h.stage().addChild(b);
    h.stage().addChild(m);
    // Just the part of b under the mask, 0 to 50 both ways, can be hit now. The mask lies above b
    // in the list, yet it does not take the press at (25, 25) away from it.
    b->setMask(m);
    EXPECT_EQ(pressedName(h, 25, 25), "b");
    EXPECT_EQ(pressedName(h, 75, 75), "stage");
}

TEST(Pointer, OverAndOutFollowTheInnermostTarget) {
    Harness h;
    auto page = make<Sprite>();
    page->setName("page");
    auto a = box("a", 0, 0, 50, 50), b = box("b", 60, 0, 50, 50);
    page->addChild(a);
    page->addChild(b);
    h.stage().addChild(page);
    std::vector<std::string> log;
    // The page listens for both children, as the events travel up from them with the child as
    // target.
    page->addEventListener(ev::mouseOver,
                           [&](Event& e) { log.push_back("over " + e.targetObject()->name()); });
    page->addEventListener(ev::mouseOut, [&](Event& e) { log.push_back("out " + e.targetObject()->name()); });
    h.move(10, 10);
    // Still inside a, so this move adds nothing to the log. The next goes straight to b and logs
    // an out before an over.
    h.move(20, 20);
    h.move(70, 10);
    h.move(200, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"over a", "out a", "over b", "out b"}));
}

TEST(Pointer, AMoveGoesToWhatLiesUnderThePointerOnceTheHoverHandlersRan) {
    // An object that covers itself with another when the pointer comes over it: the move that brought the
    // pointer there goes to the cover, and so does the next.
    Harness h;
    auto a = box("a", 0, 0, 50, 50);
    h.stage().addChild(a);
    auto cover = box("cover", 0, 0, 50, 50);
    // The cover arrives while the first move is being handled, so its target has to be looked up
    // again after the hover handlers; otherwise the log would begin with "a".
    a->addEventListener(ev::mouseOver, [&](Event&) { h.stage().addChild(cover); });
    std::vector<std::string> moved;
    h.stage().addEventListener(ev::mouseMove, [&](Event& e) { moved.push_back(e.targetObject()->name()); });
    h.move(10, 10);
    h.move(12, 12);
    EXPECT_EQ(moved, (std::vector<std::string>{"cover", "cover"}));
}

TEST(Pointer, ClickNeedsPressAndReleaseOnTheSameObjectAndReleaseOutsideReachesTheStage) {
    Harness h;
    auto a = box("a", 0, 0, 50, 50);
    h.stage().addChild(a);
    int clicks = 0, stageReleases = 0;
    a->addEventListener(ev::click, [&](Event&) { ++clicks; });
    h.stage().addEventListener(ev::mouseUp, [&](Event&) { ++stageReleases; });
    h.click(10, 10);
    // Pressed on a but released over the empty stage: the click count stays at 1, while the stage
    // hears this release as well as the one from the full click.
    h.press(10, 10);
    h.release(300, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stageReleases, 2);
}

TEST(Pointer, HandCursorOverButtonModeAndPointerVisibility) {
    Harness h;
    auto a = box("a", 0, 0, 50, 50);
    a->setButtonMode(true);
    h.stage().addChild(a);
    h.move(10, 10);
    EXPECT_TRUE(h.player().handCursor());
    h.move(100, 100);
    EXPECT_FALSE(h.player().handCursor());
    h.player().hidePointer();
    EXPECT_FALSE(h.player().pointerShown());
    h.player().showPointer();
    EXPECT_TRUE(h.player().pointerShown());
}

namespace {
// An object that takes focus, standing in for an input field.
class Focusable : public Sprite {
  public:
    // Accepting focus is what lets a click on this object make it the stage's focus.
    bool acceptsFocus() const override { return true; }
};
}  // namespace

TEST(Pointer, FocusOutComesBeforeThePressThatMovedTheFocus) {
    Harness h;
    auto field = make<Focusable>();
    field->setName("field");
    field->graphics().beginFill(0);
    field->graphics().drawRect(0, 0, 50, 50);
    auto other = box("other", 100, 0, 50, 50);
    h.stage().addChild(field);
    h.stage().addChild(other);
    std::vector<std::string> log;
    field->addEventListener(ev::focusOut, [&](Event&) { log.push_back("focusOut"); });
    other->addEventListener(ev::mouseDown, [&](Event&) { log.push_back("press other"); });
    h.click(10, 10);
    EXPECT_EQ(h.stage().focus(), field.get());
    // The field has the focus from the first click. other does not accept it, so this press takes
    // the focus away and leaves none, and the field hears of that before other hears the press.
    h.click(110, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"focusOut", "press other"}));
    EXPECT_EQ(h.stage().focus(), nullptr);
}
