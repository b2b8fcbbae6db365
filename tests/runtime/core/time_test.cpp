// Timers, the queue, tweens, drags and domains on the virtual clock.
#include <gtest/gtest.h>

#include "rt/Domain.h"
#include "rt/Tween.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

TEST(Time, TimersFireInOrderAndCancelledOnesNever) {
    Harness h;
    std::vector<std::string> log;
    h.player().setTimeout(30, [&] { log.push_back("30"); });
    auto cancelled = h.player().setTimeout(20, [&] { log.push_back("20"); });
    h.player().setTimeout(10, [&] { log.push_back("10"); });
    int ticks = 0;
    auto every = h.player().setInterval(15, [&] { ++ticks; });
    cancelled.cancel();
    h.advance(29);
    EXPECT_EQ(log, (std::vector<std::string>{"10"}));
    h.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"10", "30"}));
    EXPECT_EQ(ticks, 2);
    every.cancel();
    h.advance(100);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(h.player().getTimer(), 130);
}

TEST(Time, PostedTasksRunOnALaterTurn) {
    Harness h;
    bool ran = false;
    h.player().post([&] { ran = true; });
    EXPECT_FALSE(ran);
    h.turn();
    EXPECT_TRUE(ran);
}

TEST(Time, EnterFrameEveryTickAndEpochIsInjectable) {
    Harness h;
    auto s = make<Sprite>();
    int frames = 0;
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
    EXPECT_NEAR(s->x(), 50, 5) << "tweens step with the frames";
    tween(s, TweenProperty::X, s->x(), 0, 200, easing::strongOut, [&] { ++secondDone; });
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
        DomainScope scope(domain);
        h.stage().addEventListener(ev::mouseDown, [&](Event&) { ++heard; });
        h.player().setTimeout(100, [&] { ++fired; });
        h.player().setInterval(10, [&] { ++fired; });
        tween(page, TweenProperty::Alpha, 1, 0, 500, easing::linear, [&] { ++completed; });
        h.player().post([&] { ++fired; });
        page->startDrag();
    }
    domain->unload();
    h.press(10, 10);
    h.release(10, 10);
    h.move(50, 50);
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
        h.player().setTimeout(10, [&] {
            // registered from inside the callback: belongs to the same domain
            h.stage().addEventListener(ev::mouseDown, [&](Event&) { ++late; });
        });
    }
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
    knob->startDrag(false, Rect{0, 50, 200, 0});
    std::vector<double> seenAtMove;
    h.stage().addEventListener(ev::mouseMove, [&](Event&) { seenAtMove.push_back(knob->x()); });
    h.move(185, 90);
    EXPECT_DOUBLE_EQ(knob->x(), 80);
    EXPECT_DOUBLE_EQ(knob->y(), 50);
    ASSERT_FALSE(seenAtMove.empty());
    EXPECT_DOUBLE_EQ(seenAtMove.back(), 80) << "the position is updated before move listeners run";
    h.move(1000, 0);
    EXPECT_DOUBLE_EQ(knob->x(), 200);
    h.move(-50, 0);
    EXPECT_DOUBLE_EQ(knob->x(), 0);
    // Negative sizes are turned around.
    knob->startDrag(true, Rect{100, 50, -100, 0});
    h.move(150, 0);
    EXPECT_DOUBLE_EQ(knob->x(), 50);
    // stopDrag on any object ends whichever drag is under way.
    parent->stopDrag();
    h.move(170, 0);
    EXPECT_DOUBLE_EQ(knob->x(), 50);
}

TEST(Drag, StartingADragEndsTheOtherOne) {
    Harness h;
    auto a = box("a", 0, 0, 10, 10), b = box("b", 0, 0, 10, 10);
    h.stage().addChild(a);
    h.stage().addChild(b);
    a->startDrag(true);
    b->startDrag(true);
    h.move(40, 40);
    EXPECT_DOUBLE_EQ(a->x(), 0);
    EXPECT_DOUBLE_EQ(b->x(), 40);
    EXPECT_EQ(h.player().dragTarget(), b.get());
}
