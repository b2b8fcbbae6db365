// Display list: child order, geometry, bounds and bounding-box tests.
#include <gtest/gtest.h>

#include "rt/MovieClip.h"
#include "rt/TextForm.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

TEST(DisplayList, ChildOrderAndLookups) {
    auto c = make<Sprite>();
    auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), d = box("a", 0, 0, 1, 1);
    c->addChild(a);
    c->addChild(b);
    c->addChildAt(d, 0);
    EXPECT_EQ(c->getChildByName("a"), d) << "first match in child order";
    EXPECT_EQ(c->getChildIndex(b.get()), 2);
    c->setChildIndex(d.get(), 99);
    EXPECT_EQ(c->getChildAt(c->numChildren() - 1), d) << "index clamped to the top";
    EXPECT_EQ(c->getChildAt(5), nullptr);
    EXPECT_EQ(c->getChildAt(-1), nullptr);
    EXPECT_EQ(c->removeChild(box("x", 0, 0, 1, 1).get()), nullptr);
    auto other = make<Sprite>();
    other->addChild(a);
    EXPECT_EQ(a->parent(), other.get()) << "adding moves the child";
    EXPECT_EQ(c->numChildren(), 2);
    EXPECT_EQ(a->addChild(other), nullptr) << "no cycles";
    EXPECT_TRUE(other->contains(a.get()));
}

TEST(DisplayList, RotationIsNormalised) {
    auto s = make<Sprite>();
    struct Case {
        double in, out;
    };
    for (Case c : {Case{190, -170}, Case{-180, 180}, Case{540, 180}, Case{45, 45}, Case{-190, 170}}) {
        s->setRotation(c.in);
        EXPECT_DOUBLE_EQ(s->rotation(), c.out) << c.in;
    }
}

TEST(DisplayList, WidthAndHeightAreParentSpaceBoundsAndTheSettersScale) {
    auto outer = make<Sprite>();
    auto inner = box("i", 10, 20, 100, 50);
    outer->addChild(inner);
    outer->setScaleX(2);
    EXPECT_DOUBLE_EQ(outer->width(), 200);
    EXPECT_DOUBLE_EQ(outer->height(), 50);
    inner->setWidth(25);
    EXPECT_DOUBLE_EQ(inner->scaleX(), 0.25);
    Rect r = inner->getBounds(outer.get());
    EXPECT_DOUBLE_EQ(r.x, 10);
    EXPECT_DOUBLE_EQ(r.width, 25);
    auto empty = make<Sprite>();
    empty->setWidth(100);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1) << "empty content cannot be scaled to a width";
    EXPECT_DOUBLE_EQ(empty->width(), 0);
}

TEST(DisplayList, StrokeWidensBoundsAndNegativeThicknessIsAHairline) {
    auto s = make<Shape>();
    s->graphics().lineStyle(10);
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(100, 0);
    Rect r = s->getBounds(s.get());
    EXPECT_DOUBLE_EQ(r.y, -5);
    EXPECT_DOUBLE_EQ(r.height, 10);
    EXPECT_DOUBLE_EQ(r.width, 110);
    s->graphics().clear();
    s->graphics().lineStyle(-3);
    s->graphics().lineTo(50, 0);
    EXPECT_DOUBLE_EQ(s->getBounds(s.get()).width, 50);
}

TEST(DisplayList, LocalGlobalRoundTripThroughNestedTransforms) {
    Harness h;
    auto a = make<Sprite>(), b = make<Sprite>();
    a->setX(100);
    a->setScaleX(2);
    b->setY(10);
    b->setRotation(90);
    a->addChild(b);
    h.stage().addChild(a);
    Point g = b->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 15, 1e-9);
    Point back = b->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayList, HitTestObjectNeedsPositiveOverlapOnTheDisplayList) {
    Harness h;
    auto a = box("a", 0, 0, 50, 50), b = box("b", 50, 0, 50, 50), c = box("c", 40, 40, 50, 50);
    h.stage().addChild(a);
    h.stage().addChild(b);
    EXPECT_FALSE(a->hitTestObject(*b)) << "touching edges have no area";
    EXPECT_FALSE(a->hitTestObject(*c)) << "c is off the list";
    h.stage().addChild(c);
    EXPECT_TRUE(a->hitTestObject(*c));
    EXPECT_TRUE(a->hitTestPoint(25, 25));
    EXPECT_FALSE(a->hitTestPoint(60, 25));
}

TEST(DisplayList, TextFormNamesTheMostDerivedClass) {
    EXPECT_EQ(textForm(*make<MovieClip>()), "[object MovieClip]");
    EXPECT_EQ(textForm(*make<Shape>()), "[object Shape]");
    Harness h;
    EXPECT_EQ(textForm(h.stage()), "[object Stage]");
}
