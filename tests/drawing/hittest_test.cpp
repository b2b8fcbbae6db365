// The pixel-accurate overlap test: shared drawn pixels, not bounding boxes, decide; faintness does not
// matter; the scratch picture covers whole pixels of the box overlap.
#include "drawing/HitTest2.h"

#include <gtest/gtest.h>

#include "rt/Shape.h"
#include "rt/Sprite.h"
#include "support/Harness.h"

using testsupport::box;
using textbook::HitTest2;

namespace {

std::shared_ptr<rt::Sprite> line(double x0, double y0, double x1, double y1, double width = 4,
                                 double alpha = 1) {
    auto s = rt::make<rt::Sprite>();
    s->setName("dmc");
    s->graphics().lineStyle(width, 0x000000, alpha);
    s->graphics().moveTo(x0, y0);
    s->graphics().lineTo(x1, y1);
    return s;
}

// A sprite whose box runs from x -5 to 30 (and y 0 to 20) but that draws in the middle only a sliver
// from x `from` to `from` + 0.4.
std::shared_ptr<rt::Sprite> sliver(double from) {
    auto s = rt::make<rt::Sprite>();
    auto& g = s->graphics();
    g.beginFill(0x000000);
    g.drawRect(-5, 0, 1, 1);
    g.drawRect(29, 19, 1, 1);
    g.drawRect(from, 5, 0.4, 10);
    g.endFill();
    return s;
}

struct Case {
    const char* what;
    std::function<std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>()> make;
    bool onList2;  // the second object is on the display list
    bool expected;
};

}  // namespace

TEST(HitTest2, SharedDrawnPixelsDecide) {
    const Case cases[] = {
        {"crossing strokes", [] { return std::make_pair(line(0, 0, 60, 60), line(0, 60, 60, 0)); }, true,
         true},
        {"boxes overlap, lines apart", [] { return std::make_pair(line(0, 0, 60, 60), line(20, 0, 60, 40)); },
         true, false},
        {"a faint fill at 0.2 over a faint object",
         [] {
             auto faint = box("immage1", 30, 30, 40, 40, 0xFFFFFF);
             faint->graphics().clear();
             faint->graphics().beginFill(0xFFFFFF, 0.02);
             faint->graphics().drawRect(0, 0, 40, 40);
             faint->graphics().endFill();
             faint->setAlpha(0.2);
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("r", 0, 0, 40, 40)),
                                   std::shared_ptr<rt::DisplayObject>(faint));
         },
         true, true},
        {"an empty stroke",
         [] {
             auto empty = rt::make<rt::Sprite>();
             empty->graphics().lineStyle(5, 0);
             empty->graphics().moveTo(10, 10);
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("r", 0, 0, 40, 40)),
                                   std::shared_ptr<rt::DisplayObject>(empty));
         },
         true, false},
        {"an object off the display list",
         [] { return std::make_pair(line(0, 0, 60, 60), line(0, 60, 60, 0)); }, false, false},
        {"a box overlap thinner than one unit",
         [] {
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("a", 0, 0, 10, 10)),
                                   std::shared_ptr<rt::DisplayObject>(box("b", 9.5, 0, 10, 10)));
         },
         true, false},
        {"10.6 wide: the common pixels lie in column 10, past the 10 examined",
         [] {
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("a", 0, 0, 10.6, 20)),
                                   std::shared_ptr<rt::DisplayObject>(sliver(10.1)));
         },
         true, false},
        {"10.6 wide: common pixels in column 9",
         [] {
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("a", 0, 0, 10.6, 20)),
                                   std::shared_ptr<rt::DisplayObject>(sliver(9.1)));
         },
         true, true},
    };
    for (const auto& c : cases) {
        testsupport::Harness h;
        auto page = rt::make<rt::Sprite>();
        h.stage().addChild(page);
        auto [first, second] = c.make();
        for (auto* o : {first.get(), second.get()}) {
            o->setX(o->x() + 100);
            o->setY(o->y() + 100);
        }
        page->addChild(first);
        if (c.onList2) page->addChild(second);
        EXPECT_EQ(HitTest2::complexHitTestObject(*first, *second), c.expected) << c.what;
        EXPECT_EQ(HitTest2::complexHitTestObject(*second, *first), c.expected) << c.what << ", turned round";
    }
}

TEST(HitTest2, RectanglesAreInRootCoordinatesAndEveryBoxTestIsTraced) {
    testsupport::Harness h;
    auto page = rt::make<rt::Sprite>();
    h.stage().addChild(page);
    auto a = line(0, 0, 60, 60), b = line(0, 60, 60, 0);
    a->setX(100);
    b->setX(100);
    page->addChild(a);
    page->addChild(b);
    rt::Rect boxes = HitTest2::intersectionRectangle(*a, *b);
    EXPECT_NEAR(boxes.x, 98, 1e-9) << "the boxes take the line's width";
    EXPECT_NEAR(boxes.width, 64, 1e-9);
    EXPECT_EQ(h.traces().lines(), (std::vector<std::string>{"[object Sprite] [object Sprite]", "true"}));

    rt::Rect shared = HitTest2::complexIntersectionRectangle(*a, *b);
    EXPECT_NEAR(shared.x + shared.width / 2, 130, 1.5) << "around the crossing";
    EXPECT_NEAR(shared.y + shared.height / 2, 30, 1.5);
    EXPECT_LT(shared.width, 10);

    auto apart = line(300, 300, 320, 320);
    page->addChild(apart);
    const std::size_t before = h.traces().lines().size();
    EXPECT_EQ(HitTest2::complexIntersectionRectangle(*a, *apart).width, 0);
    EXPECT_EQ(h.traces().lines().size(), before) << "boxes apart end the test before any trace";
    EXPECT_EQ(HitTest2::intersectionRectangle(*a, *apart).width, 0);
    EXPECT_EQ(h.traces().lines().back(), "false");
}
