// Display list: child order, geometry, bounds and bounding-box tests; graphics that grow.
#include <gtest/gtest.h>

#include <functional>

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
    // The order is now d, a, b, with d and a sharing the name "a". The lookup therefore finds d,
    // and b has moved up to index 2.
    c->addChildAt(d, 0);
    EXPECT_EQ(c->getChildByName("a"), d) << "first match in child order";
    EXPECT_EQ(c->getChildIndex(b.get()), 2);
    // Index 99 is past the end, so d goes to the last place and the order becomes a, b, d.
    c->setChildIndex(d.get(), 99);
    EXPECT_EQ(c->getChildAt(c->numChildren() - 1), d) << "index clamped to the top";
    EXPECT_EQ(c->getChildAt(5), nullptr);
    EXPECT_EQ(c->getChildAt(-1), nullptr);
    EXPECT_EQ(c->removeChild(box("x", 0, 0, 1, 1).get()), nullptr);
    auto other = make<Sprite>();
    // a leaves c without an explicit removal, which leaves b and d there.
    other->addChild(a);
    EXPECT_EQ(a->parent(), other.get()) << "adding moves the child";
    EXPECT_EQ(c->numChildren(), 2);
    // a is already inside other, so taking other as its child would make a loop of parents.
    EXPECT_EQ(a->addChild(other), nullptr) << "no cycles";
    EXPECT_TRUE(other->contains(a.get()));
}

TEST(DisplayList, RotationIsNormalised) {
    auto s = make<Sprite>();
    struct Case {
        double in, out;
    };
    // Results lie above -180 and up to and including 180, reached by whole turns: 190 - 360 =
    // -170, -190 + 360 = 170. The two ends are the same angle, and 180 is the one kept.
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
    // The setter works in the parent's space, where the unscaled content is 100 wide: 25 / 100 =
    // 0.25. The outer scale of 2 plays no part, so the bounds measured in outer are 25 wide and
    // not 50.
    inner->setWidth(25);
    EXPECT_DOUBLE_EQ(inner->scaleX(), 0.25);
    Rect r = inner->getBounds(outer.get());
    EXPECT_DOUBLE_EQ(r.x, 10);
    EXPECT_DOUBLE_EQ(r.width, 25);
    auto empty = make<Sprite>();
    // Content of width 0 gives no ratio to scale by, so the setter leaves the scale at 1.
    empty->setWidth(100);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1) << "empty content cannot be scaled to a width";
    EXPECT_DOUBLE_EQ(empty->width(), 0);
}

TEST(DisplayList, StrokeWidensBoundsAndNegativeThicknessIsAHairline) {
    auto s = make<Shape>();
    // Half the thickness lies on either side of the path. The line at y = 0 covers -5 to 5, and
    // its ends reach 5 further too: 100 + 5 + 5 = 110.
    s->graphics().lineStyle(10);
    s->graphics().moveTo(0, 0);
    s->graphics().lineTo(100, 0);
    Rect r = s->getBounds(s.get());
    EXPECT_DOUBLE_EQ(r.y, -5);
    EXPECT_DOUBLE_EQ(r.height, 10);
    EXPECT_DOUBLE_EQ(r.width, 110);
    s->graphics().clear();
    s->graphics().lineStyle(-3);
    // There is no moveTo after clear, so the line starts at the origin. A width of exactly 50
    // shows that the hairline adds nothing to the bounds.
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
    // From the inside out: the 90 degree turn takes (5, 0) to (0, 5), b's offset makes it (0, 15),
    // and a's scale and offset give (0 * 2 + 100, 15). The checks allow a tiny error because the
    // sine and cosine of the turn are rounded.
    Point g = b->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 15, 1e-9);
    Point back = b->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayList, HitTestObjectNeedsPositiveOverlapOnTheDisplayList) {
    Harness h;
    // a ends at x = 50, where b begins, so their overlap has no width. c begins at (40, 40) and
    // shares a 10 by 10 corner with a, which counts once c is on the stage.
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

TEST(DisplayList, GraphicsCarriedOnSegmentBySegmentAnswerAsGraphicsDrawnAtOnce) {
    // A pen's long stroke grows a segment at a time between reads of its items, bounds and hits, with
    // moves, curves, style changes and fills among the segments: each read answers as the same commands
    // played into fresh graphics.
    std::vector<std::function<void(Graphics&)>> commands;
    for (int i = 0; i < 240; ++i) {
        // The steps scatter whole-number points over x from 10 to 209 and y from 10 to 159, the
        // same on each run. The probes further down repeat these formulas and must change with
        // them.
        const double x = 10 + (i * 37 % 200), y = 10 + (i * 53 % 150);
        // The fixed indexes come before the modulo tests, so the style changes land where they are
        // meant to: a line of 4 from 0, none from 60, a hairline from 70, a fill from 90 to 100,
        // and the line of 4 again from 120.
        if (i == 0 || i == 120)
            commands.push_back([](Graphics& g) { g.lineStyle(4, 0x336699); });
        else if (i == 60)
            commands.push_back([](Graphics& g) { g.lineStyleNone(); });
        else if (i == 70)
            commands.push_back([](Graphics& g) { g.lineStyle(0, 0x000000); });
        else if (i == 90)
            commands.push_back([](Graphics& g) { g.beginFill(0xFF0000); });
        else if (i == 100)
            commands.push_back([](Graphics& g) { g.endFill(); });
        else if (i % 41 == 0)
            commands.push_back([x, y](Graphics& g) { g.moveTo(x, y); });
        else if (i % 29 == 0)
            commands.push_back([x, y](Graphics& g) { g.curveTo(x + 5, y - 7, x, y); });
        else
            commands.push_back([x, y](Graphics& g) { g.lineTo(x, y); });
    }
    Graphics grown;
    for (std::size_t n = 0; n < commands.size(); ++n) {
        commands[n](grown);
        // Reads follow commands 0, 2, 3, 5, 6 and so on, so the grown graphics take in sometimes
        // one command and sometimes two since the last read.
        if (n % 3 == 1) continue;  // some segments come between two reads
        // Built from nothing and not read until complete, so no result kept from an earlier read
        // can be in it.
        Graphics fresh;
        for (std::size_t k = 0; k <= n; ++k) commands[k](fresh);
        ASSERT_EQ(grown.items().size(), fresh.items().size()) << "after command " << n;
        for (std::size_t k = 0; k < fresh.items().size(); ++k) {
            const GraphicsItem &a = grown.items()[k], &b = fresh.items()[k];
            ASSERT_EQ(a.isFill, b.isFill);
            ASSERT_EQ(a.color, b.color);
            ASSERT_EQ(a.thickness, b.thickness);
            ASSERT_EQ(a.path.size(), b.path.size()) << "item " << k << " after command " << n;
            for (std::size_t j = 0; j < a.path.size(); ++j) {
                ASSERT_EQ(a.path[j].kind, b.path[j].kind);
                // Compared without a tolerance: the same commands must give the very same numbers,
                // however the reads were spread.
                ASSERT_EQ(a.path[j].to.x, b.path[j].to.x);
                ASSERT_EQ(a.path[j].to.y, b.path[j].to.y);
            }
        }
        ASSERT_EQ(grown.hasBounds(), fresh.hasBounds());
        const Rect gb = grown.bounds(), fb = fresh.bounds();
        ASSERT_EQ(gb.x, fb.x) << "after command " << n;
        ASSERT_EQ(gb.y, fb.y);
        ASSERT_EQ(gb.width, fb.width);
        ASSERT_EQ(gb.height, fb.height);
        // The grid reaches past the largest drawn point, and its uneven steps keep most probes off
        // the whole-number coordinates.
        std::vector<Point> probes;
        for (double py = 0; py < 170; py += 3.7)
            for (double px = 0; px < 220; px += 3.3) probes.push_back({px, py});
        // and on every segment, halfway and just off it
        for (std::size_t k = 1; k <= n; ++k) {
            const double x0 = 10 + ((k - 1) * 37 % 200), y0 = 10 + ((k - 1) * 53 % 150);
            const double x1 = 10 + (k * 37 % 200), y1 = 10 + (k * 53 % 150);
            probes.push_back({(x0 + x1) / 2, (y0 + y1) / 2});
            // Moved 1.9 sideways, the probe is at most 1.9 from the segment, just inside the half
            // thickness of 2 that the wide line has, but off a hairline.
            probes.push_back({(x0 + x1) / 2 + 1.9, (y0 + y1) / 2});
        }
        for (const Point p : probes)
            ASSERT_EQ(grown.hitTest(p), fresh.hitTest(p))
                << "at " << p.x << "," << p.y << " after command " << n;
    }
    // A zigzag of 100 segments hits on every one of them, and nowhere between its teeth.
    Graphics zigzag;
    zigzag.lineStyle(2, 0);
    zigzag.moveTo(0, 0);
    for (int i = 1; i <= 100; ++i) {
        // Odd points are at y = 10 and even ones at 0, so the middle of segment i is (10i - 5, 5).
        // It is probed at once, which makes the hit test take in one new segment at a time.
        zigzag.lineTo(i * 10.0, i % 2 ? 10.0 : 0.0);
        EXPECT_TRUE(zigzag.hitTest({i * 10.0 - 5, 5})) << "segment " << i;
    }
    for (int i = 1; i <= 100; ++i) {
        EXPECT_TRUE(zigzag.hitTest({i * 10.0 - 5, 5})) << "segment " << i << ", the whole zigzag drawn";
        // This probe is opposite the tooth's tip. For i = 1 the tip is (10, 10) and the probe (10,
        // 0), about 7.1 from the nearest segment, where the line reaches out by just 1.
        EXPECT_FALSE(zigzag.hitTest({i * 10.0, i % 2 ? 0.0 : 10.0})) << "between teeth " << i;
    }
}
