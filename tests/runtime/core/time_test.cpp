// Timers, the queue, tweens, drags and domains on the virtual clock.
#include <gtest/gtest.h>

#include "rt/Domain.h"
#include "rt/Tween.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

// The timers are set out of due order (30, 20, 10), so the log shows that due time decides the
// order and not the order of registration.
TEST(Time, TimersFireInOrderAndCancelledOnesNever) {
    Harness h;
    std::vector<std::string> log;
    h.player().setTimeout(30, [&] { log.push_back("30"); });
    auto cancelled = h.player().setTimeout(20, [&] { log.push_back("20"); });
    h.player().setTimeout(10, [&] { log.push_back("10"); });
    int ticks = 0;
    auto every = h.player().setInterval(15, [&] { ++ticks; });
    cancelled.cancel();
    // Stops one millisecond short of the 30 timer. The next step of 1 shows that a timer fires
    // when the clock reaches its due time and no earlier.
    h.advance(29);
    EXPECT_EQ(log, (std::vector<std::string>{"10"}));
    h.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"10", "30"}));
    // Due at 15 and 30, so the second tick also falls on the very last millisecond advanced.
    EXPECT_EQ(ticks, 2);
    every.cancel();
    h.advance(100);
    EXPECT_EQ(ticks, 2);
    // 29 + 1 + 100: the virtual clock holds exactly what the advances gave it.
    EXPECT_EQ(h.player().getTimer(), 130);
}

TEST(Time, PostedTasksRunOnALaterTurn) {
    Harness h;
    bool ran = false;
    h.player().post([&] { ran = true; });
    // Posting must not run the task inside the call, so that a handler can post work and finish
    // first.
    EXPECT_FALSE(ran);
    h.turn();
    EXPECT_TRUE(ran);
}

TEST(Time, EnterFrameEveryTickAndEpochIsInjectable) {
    Harness h;
    auto s = make<Sprite>();
    int frames = 0;
    // The sprite is never added to the stage, yet it must still get the event.
    s->addEventListener(ev::enterFrame, [&](Event&) { ++frames; });
    h.ticks(3);
    EXPECT_EQ(frames, 3) << "enter-frame reaches objects off the display list too";
    h.player().setEpochSource([] { return 1234.0; });
    EXPECT_EQ(h.player().epochMs(), 1234.0);
}

TEST(Time, TweenRunsWithEasingAndANewerTweenTakesOver) {
    Harness h;
    auto s = box("s", 0, 0, 10, 10);
    h.stage().addChild(s);
    int firstDone = 0, secondDone = 0;
    tween(s, TweenProperty::X, 0, 100, 1000, easing::linear, [&] { ++firstDone; });
    h.advance(500);
    // Linear motion covers 0.1 per millisecond, so the tolerance of 5 lets the last frame lie up
    // to 50 ms before the 500 mark.
    EXPECT_NEAR(s->x(), 50, 5) << "tweens step with the frames";
    // Same object and property, so this one replaces the first. It starts from the current x,
    // which keeps the sprite from jumping.
    tween(s, TweenProperty::X, s->x(), 0, 200, easing::strongOut, [&] { ++secondDone; });
    // Long enough for both: the first would have ended 500 ms into this advance, leaving x at 100
    // and calling its callback. A replaced tween is dropped without its completion being called.
    h.advance(1000);
    EXPECT_DOUBLE_EQ(s->x(), 0);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(h.player().tweens().count(), 0u);
}

TEST(Time, UnloadingADomainEndsItsStageListenerTimerTweenAndDrag) {
    Harness h;
    auto page = box("page", 0, 0, 100, 100);
    h.stage().addChild(page);
    auto domain = Domain::create("page");
    int heard = 0, fired = 0, completed = 0;
    {
        // What is registered while the scope lives belongs to the domain. The page itself was made
        // and put on the stage before it, so it is still there after the unload.
        DomainScope scope(domain);
        h.stage().addEventListener(ev::mouseDown, [&](Event&) { ++heard; });
        h.player().setTimeout(100, [&] { ++fired; });
        h.player().setInterval(10, [&] { ++fired; });
        tween(page, TweenProperty::Alpha, 1, 0, 500, easing::linear, [&] { ++completed; });
        // No turn passes before the unload, so the task is still queued and has to be dropped with
        // the rest.
        h.player().post([&] { ++fired; });
        page->startDrag();
    }
    domain->unload();
    h.press(10, 10);
    h.release(10, 10);
    h.move(50, 50);
    // Outlasts the timeout (100), many rounds of the interval (10) and the tween (500), so any
    // survivor would show in the counters.
    h.advance(1000);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(page->x(), 0) << "the drag ended with its domain";
    EXPECT_FALSE(h.stage().hasEventListener(ev::mouseDown));
}

TEST(Time, CallbacksRunInTheDomainThatRegisteredThem) {
    Harness h;
    auto domain = Domain::create("game");
    int late = 0;
    {
        DomainScope scope(domain);
        // Fires during the advance, when the scope above is long gone. The domain therefore has to
        // be made current again around the callback, or the listener added in it would outlive the
        // unload.
        h.player().setTimeout(10, [&] {
            // registered from inside the callback: belongs to the same domain
            h.stage().addEventListener(ev::mouseDown, [&](Event&) { ++late; });
        });
    }
    // Must come before the unload: the timeout has to run and add its listener for there to be
    // anything to remove.
    h.advance(20);
    domain->unload();
    h.press(1, 1);
    EXPECT_EQ(late, 0);
}

TEST(Drag, BoundsClampAndZeroHeightPinsY) {
    Harness h;
    auto parent = make<Sprite>();
    parent->setX(100);
    h.stage().addChild(parent);
    auto knob = box("knob", 0, 50, 10, 10);
    parent->addChild(knob);
    h.press(105, 55);
    // Bounds are in the parent's coordinates: x 0 to 200, y only 50. The knob stands at stage
    // 100,50 and was pressed at 105,55, so without centring it keeps a grip of 5,5.
    knob->startDrag(false, Rect{0, 50, 200, 0});
    std::vector<double> seenAtMove;
    h.stage().addEventListener(ev::mouseMove, [&](Event&) { seenAtMove.push_back(knob->x()); });
    h.move(185, 90);
    // 185 less the parent's 100 and the grip of 5 gives 80. The y would be 85 but has no room to
    // move.
    EXPECT_DOUBLE_EQ(knob->x(), 80);
    EXPECT_DOUBLE_EQ(knob->y(), 50);
    ASSERT_FALSE(seenAtMove.empty());
    EXPECT_DOUBLE_EQ(seenAtMove.back(), 80) << "the position is updated before move listeners run";
    h.move(1000, 0);
    EXPECT_DOUBLE_EQ(knob->x(), 200);
    h.move(-50, 0);
    // -50 would give -155, which is held at the left bound.
    EXPECT_DOUBLE_EQ(knob->x(), 0);
    // Negative sizes are turned around.
    knob->startDrag(true, Rect{100, 50, -100, 0});
    h.move(150, 0);
    // The rectangle now means x 0 to 100. Centred, the knob has no grip to subtract: 150 - 100 =
    // 50.
    EXPECT_DOUBLE_EQ(knob->x(), 50);
    // stopDrag on any object ends whichever drag is under way.
    parent->stopDrag();
    h.move(170, 0);
    // A live drag would have put it at 70.
    EXPECT_DOUBLE_EQ(knob->x(), 50);
}

TEST(Drag, StartingADragEndsTheOtherOne) {
    Harness h;
    auto a = box("a", 0, 0, 10, 10), b = box("b", 0, 0, 10, 10);
    h.stage().addChild(a);
    h.stage().addChild(b);
    // No press is needed to start a drag from code; it follows the next move.
    a->startDrag(true);
    b->startDrag(true);
    h.move(40, 40);
    EXPECT_DOUBLE_EQ(a->x(), 0);
    EXPECT_DOUBLE_EQ(b->x(), 40);
    EXPECT_EQ(h.player().dragTarget(), b.get());
}

// A page holding a piece and, above the piece, a cover; a press on the piece drags it within y 0..100.
struct DragPage {
    Harness h;
    std::shared_ptr<Sprite> page = make<Sprite>();
    std::shared_ptr<Sprite> piece = box("piece", 100, 100, 50, 50);
    std::shared_ptr<Sprite> cover = box("cover", 300, 100, 100, 100);
    std::vector<std::string> heard;  // listener<target for every release heard

    // The listeners keep `this`, so a DragPage must stay where it was built. Children added later
    // lie on top: back, piece, cover. The back has no listener and so shows up only as a target.
    DragPage() {
        page->setName("page");
        page->addChild(box("back", 0, 0, 800, 600, 0xFFFFFF));
        page->addChild(piece);
        page->addChild(cover);
        h.stage().addChild(page);
        auto label = [this](const DisplayObject* o) {
            return o == &h.stage() ? std::string("stage") : o->name();
        };
        for (DisplayObject* node :
             {static_cast<DisplayObject*>(piece.get()), static_cast<DisplayObject*>(cover.get()),
              static_cast<DisplayObject*>(page.get()), static_cast<DisplayObject*>(&h.stage())})
            node->addEventListener(ev::mouseUp, [this, label](Event& e) {
                heard.push_back(label(e.currentObject()) + "<" + label(e.targetObject()));
            });
        // Started inside the press, so the drag belongs to it and ends with its release. The piece
        // begins at y 100, the lower bound, and can only move up from there.
        piece->addEventListener(ev::mouseDown, [this](Event&) {
            piece->startDrag(false, Rect{0, 0, 400, 100});
        });
    }
};

TEST(Drag, ItsReleaseEndsItWhereverThePointerIsAndTheDraggedObjectHearsIt) {
    struct Case {
        const char* where;
        Point at;
        std::vector<std::string> heard;
        Point piece;  // where the piece stands afterwards
    };
    // The grip is 10,10 in each case. At 320,150 the piece goes to x 310, while y 140 is held at
    // 100; at -50,900 it is held at 0,100.
    const std::vector<Case> cases = {
        {"on the piece", {120, 120}, {"piece<piece", "page<piece", "stage<piece"}, {110, 100}},
        {"over the clip above it",
         {320, 150},
         {"cover<cover", "piece<cover", "page<cover", "stage<cover"},
         {310, 100}},
        {"beyond its bounds, on the page", {120, 400}, {"piece<back", "page<back", "stage<back"}, {110, 100}},
        {"outside the stage", {-50, 900}, {"piece<stage", "page<stage", "stage<stage"}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        DragPage d;
        d.h.press(110, 110);
        ASSERT_EQ(d.h.player().dragTarget(), d.piece.get());
        d.h.move(c.at.x, c.at.y);
        d.h.release(c.at.x, c.at.y);
        EXPECT_EQ(d.heard, c.heard) << "each hears it once, where it happened, the shared ancestors last";
        EXPECT_EQ(d.h.player().dragTarget(), nullptr) << "the drag ended though no listener ended it";
        // A drag still alive would carry the piece to x 400, which none of the cases expects.
        d.h.move(600, 500);
        EXPECT_DOUBLE_EQ(d.piece->x(), c.piece.x);
        EXPECT_DOUBLE_EQ(d.piece->y(), c.piece.y);
    }
}

TEST(Drag, ACursorFollowsAcrossPressesUntilStoppedAndANewDragAtTheReleaseStays) {
    DragPage d;
    auto cursor = box("cursor", 0, 0, 10, 10);
    cursor->setMouseEnabled(false);  // presses go to what lies under it
    d.h.stage().addChild(cursor);
    d.h.press(500, 300);
    // With DragEnd::Stop the drag outlives releases: the one below and the one in the click.
    cursor->startDrag(true, std::nullopt, DragEnd::Stop);
    d.h.release(500, 300);
    d.h.click(520, 320);
    d.h.move(540, 340);
    EXPECT_DOUBLE_EQ(cursor->x(), 540) << "a cursor is no press's drag";
    EXPECT_EQ(d.h.player().dragTarget(), cursor.get());

    // A release listener that starts another drag: that drag goes on.
    Listener again =
        d.piece->addEventListener(ev::mouseUp, [&](Event&) { cursor->startDrag(true, std::nullopt); });
    // The piece's own press handler starts its drag here, which ends the cursor's. The release
    // then ends the piece's drag, and must not take the new cursor drag with it.
    d.h.press(110, 110);
    d.h.release(110, 110);
    EXPECT_EQ(d.h.player().dragTarget(), cursor.get()) << "started at the release, it ends at the next one";
    // With the listener gone nothing starts another drag, so the click's release leaves none.
    again.remove();
    d.h.click(560, 360);
    EXPECT_EQ(d.h.player().dragTarget(), nullptr);
}

TEST(Drag, APressWhileOneIsHeldDeliversTheLostReleaseFirst) {
    DragPage d;
    std::vector<std::string> log;
    d.h.stage().addEventListener(ev::mouseDown, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        log.push_back("down " + std::to_string(int(m.stageX)));
    });
    d.h.stage().addEventListener(ev::mouseUp, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        log.push_back("up " + std::to_string(int(m.stageX)));
    });
    d.h.press(110, 110);
    d.h.move(320, 150);
    // Lands on the back, clear of the piece, so this press starts no drag of its own.
    d.h.press(600, 500);  // the release of the first press never came
    EXPECT_EQ(log, (std::vector<std::string>{"down 110", "up 600", "down 600"}))
        << "the lost release comes where the pointer was at the press";
    EXPECT_EQ(d.h.player().dragTarget(), nullptr);
    d.h.move(200, 200);
    // The move to 320 had put the piece at 310. The lost release first brings the pointer to 600,
    // whose 590 is held at 400; a drag still alive would now give 190.
    EXPECT_DOUBLE_EQ(d.piece->x(), 400) << "the piece stays at its bounds' edge";
}
