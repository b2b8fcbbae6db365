// The pixel-accurate overlap test: shared drawn pixels, not bounding boxes, decide; faintness does not
// matter; the scratch picture covers whole pixels of the box overlap.
#include "drawing/HitTest2.h"

#include <gtest/gtest.h>

#include "drawing/Figures.h"
#include "drawing/GraphObject.h"

#include "rt/Shape.h"
#include "rt/Sprite.h"
#include "support/Harness.h"

using testsupport::box;
using textbook::HitTest2;

namespace {

// The path stays in the sprite's own coordinates, so a test can place the stroke again with setX
// and setY. The width widens the box: the default 4 adds 2 on each side of the end points.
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
    // The two corner marks fix the box without taking part in the overlap: against an object from
    // x 0 to 10.6 they lie at -5 to -4 and 29 to 30, so only the sliver can share pixels with it.
    g.drawRect(-5, 0, 1, 1);
    g.drawRect(29, 19, 1, 1);
    g.drawRect(from, 5, 0.4, 10);
    g.endFill();
    return s;
}

// The objects come from a function, not ready made, so that each round of the loop builds fresh
// ones after its own Harness exists.
struct Case {
    const char* what;
    std::function<std::pair<std::shared_ptr<rt::DisplayObject>, std::shared_ptr<rt::DisplayObject>>()> make;
    bool onList2;  // the second object is on the display list
    // Holds for both orders of the arguments.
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
             // The box is emptied and filled again at 0.02, and the object's own alpha of 0.2
             // multiplies that to 0.004, yet the shared corner from 30 to 40 must still count as
             // drawn.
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
             // A moveTo with no lineTo after it draws no pixel, so there is nothing to share even
             // though the point 10,10 lies inside the other box.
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
             // The boxes share x 9.5 to 10, a width of 0.5, which holds no whole pixel; nothing is
             // examined and the answer is false although both are filled there.
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("a", 0, 0, 10, 10)),
                                   std::shared_ptr<rt::DisplayObject>(box("b", 9.5, 0, 10, 10)));
         },
         true, false},
        {"10.6 wide: the common pixels lie in column 10, past the 10 examined",
         [] {
             // The overlap is 10.6 wide and cut to 10 whole columns, 0 to 9. The sliver fills 10.1
             // to 10.5, in column 10, so it is drawn in both objects but never looked at.
             return std::make_pair(std::shared_ptr<rt::DisplayObject>(box("a", 0, 0, 10.6, 20)),
                                   std::shared_ptr<rt::DisplayObject>(sliver(10.1)));
         },
         true, false},
        {"10.6 wide: common pixels in column 9",
         [] {
             // One unit further left the sliver fills 9.1 to 9.5, in column 9, the last one
             // examined.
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
        // After the shift, root coordinates differ from the objects' own. A whole 100 keeps the
        // fractions, so an edge at 10.6 becomes 110.6 and the column counts of the cases still
        // hold.
        for (auto* o : {first.get(), second.get()}) {
            o->setX(o->x() + 100);
            o->setY(o->y() + 100);
        }
        page->addChild(first);
        if (c.onList2) page->addChild(second);
        EXPECT_EQ(HitTest2::complexHitTestObject(*first, *second), c.expected) << c.what;
        // The box overlap is the same whichever object comes first, so the answer must not depend
        // on the order.
        EXPECT_EQ(HitTest2::complexHitTestObject(*second, *first), c.expected) << c.what << ", turned round";
    }
}

TEST(HitTest2, RectanglesAreInRootCoordinatesAndEveryBoxTestIsTraced) {
    testsupport::Harness h;
    auto page = rt::make<rt::Sprite>();
    h.stage().addChild(page);
    // Moved by 100, the strokes run from 100,0 to 160,60 and from 100,60 to 160,0, so they cross
    // at 130,30 and their boxes coincide.
    auto a = line(0, 0, 60, 60), b = line(0, 60, 60, 0);
    a->setX(100);
    b->setX(100);
    page->addChild(a);
    page->addChild(b);
    rt::Rect boxes = HitTest2::intersectionRectangle(*a, *b);
    // 100 less half the width of 4 is 98, and 60 plus 2 at both ends is 64.
    EXPECT_NEAR(boxes.x, 98, 1e-9) << "the boxes take the line's width";
    EXPECT_NEAR(boxes.width, 64, 1e-9);
    EXPECT_EQ(h.traces().lines(), (std::vector<std::string>{"[object Sprite] [object Sprite]", "true"}));

    rt::Rect shared = HitTest2::complexIntersectionRectangle(*a, *b);
    EXPECT_NEAR(shared.x + shared.width / 2, 130, 1.5) << "around the crossing";
    EXPECT_NEAR(shared.y + shared.height / 2, 30, 1.5);
    // Two strokes 4 wide crossing at right angles share a square standing on its corner, about 5.7
    // across (4 times the root of 2), far less than the box overlap of 64.
    EXPECT_LT(shared.width, 10);

    auto apart = line(300, 300, 320, 320);
    page->addChild(apart);
    // Counted after the calls above, which may have traced lines of their own.
    const std::size_t before = h.traces().lines().size();
    EXPECT_EQ(HitTest2::complexIntersectionRectangle(*a, *apart).width, 0);
    EXPECT_EQ(h.traces().lines().size(), before) << "boxes apart end the test before any trace";
    // Unlike the pixel test, the plain box test traces its result even when the boxes are apart.
    EXPECT_EQ(HitTest2::intersectionRectangle(*a, *apart).width, 0);
    EXPECT_EQ(h.traces().lines().back(), "false");
}

TEST(KeptCoverage, AnswersAsTheOverlapTestForEveryKindOfObjectAndEveryRectangle) {
    // The eraser's rectangle stretched from four corners to ends on a fine, off-pixel grid, over a stroke, a
    // shape, a sticker and turned and scaled objects: one kept coverage for each gesture answers every
    // rectangle as the overlap test does, and traces the same lines.
    testsupport::Harness h;
    auto page = rt::make<rt::Sprite>();
    page->setName("page");
    h.stage().addChild(page);
    std::vector<std::pair<const char*, std::shared_ptr<rt::DisplayObject>>> objects;
    auto stroke = line(40.3, 40.7, 70.2, 52.9, 3);
    stroke->graphics().lineTo(52.5, 75.1);
    objects.emplace_back("a stroke", stroke);
    // The draw function is handed nothing but the object, so colour and end point have to be set
    // before it is called.
    auto figure = [](void (*draw)(textbook::GraphObject&), double x, double y, double endX, double endY) {
        auto f = textbook::GraphObject::create("immage");
        f->colour(0, 1, 0x3366CC, 1);
        f->setX(x);
        f->setY(y);
        f->endX = endX;
        f->endY = endY;
        draw(*f);
        return f;
    };
    objects.emplace_back("a circle", figure(textbook::forCircle, 100.4, 55.6, 11.3, 0));
    objects.emplace_back("a triangle", figure(textbook::forTriangl, 60.2, 110.5, 14, 3));
    // A sticker: a clip whose face lies around its origin, with a hole in the middle.
    auto sticker = rt::make<rt::Sprite>();
    sticker->setName("immage2");
    auto face = box("", -20, -20, 40, 40, 0x00AA00);
    face->graphics().beginFill(0x000000);
    face->graphics().drawRect(10, 10, 20, 20);
    face->graphics().endFill();
    sticker->addChild(face);
    sticker->setX(130.5);
    sticker->setY(120.25);
    objects.emplace_back("a sticker with a hole", sticker);
    auto turned = line(0, 0, 30, 0, 4);
    turned->setX(150.1);
    turned->setY(40.6);
    turned->setRotation(35);
    objects.emplace_back("a turned stroke", turned);
    // Scaling acts on the sliver inside: 0.4 wide becomes 0.68, from x 41.04 to 41.72, so it stays
    // thinner than a pixel while the box around it is 59.5 wide.
    auto scaled = rt::make<rt::Sprite>();
    scaled->setName("immage3");
    scaled->addChild(sliver(0.2));
    scaled->setX(40.7);
    scaled->setY(140.3);
    scaled->setScaleX(1.7);
    scaled->setScaleY(0.6);
    objects.emplace_back("a scaled sliver", scaled);
    for (auto& [what, o] : objects) page->addChild(o);

    const rt::Point starts[] = {{35.5, 35.25}, {185.3, 178.6}, {36.2, 180.1}, {181.75, 30.4}};
    int hits = 0, misses = 0;
    for (const rt::Point start : starts) {
        auto rect = textbook::GraphObject::create("immage");
        rect->colour(0x999999, 1, 0x000000, 0.2);
        rect->setX(start.x);
        rect->setY(start.y);
        page->addChild(rect);
        // One per starting corner, kept while the same rectangle object is stretched, so what it
        // keeps has to stay right over all the sizes below.
        textbook::KeptCoverage kept;
        // 48 heights by 52 widths, negative ones included, give 2496 rectangles from each start.
        // The steps are not whole, so the edges fall on many different fractions of a pixel.
        for (double dy = -150; dy <= 150; dy += 6.35)
            for (double dx = -150; dx <= 150; dx += 5.85) {
                rect->endX = dx;
                rect->endY = dy;
                textbook::forSquare(*rect);
                for (auto& [what, o] : objects) {
                    const std::size_t mark = h.traces().lines().size();
                    const bool expected = HitTest2::complexHitTestObject(*rect, *o);
                    // Copied at once, because the kept coverage adds its own lines to the same
                    // list; those begin at mark plus the number copied here.
                    const std::vector<std::string> lines(h.traces().lines().begin() + long(mark),
                                                         h.traces().lines().end());
                    ASSERT_EQ(kept.touches(*rect, *o), expected)
                        << what << ", the rectangle from " << start.x << "," << start.y << " by " << dx << ","
                        << dy;
                    ASSERT_EQ(std::vector<std::string>(h.traces().lines().begin() + long(mark + lines.size()),
                                                       h.traces().lines().end()),
                              lines)
                        << what << ": the same trace lines";
                    (expected ? hits : misses)++;
                }
            }
        page->removeChild(rect.get());
    }
    // Both answers must come up often, or a coverage that gave the same one each time could pass
    // unnoticed.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
}

TEST(KeptCoverage, DrawsAnObjectAgainOnceItChanged) {
    testsupport::Harness h;
    auto page = rt::make<rt::Sprite>();
    h.stage().addChild(page);
    auto stroke = line(10, 10, 20, 10, 2);
    page->addChild(stroke);
    auto rect = textbook::GraphObject::create("immage");
    rect->colour(0x999999, 1, 0x000000, 0.2);
    rect->setX(40);
    rect->setY(5);
    rect->endX = 20;
    rect->endY = 10;
    // The rectangle covers x 40 to 60 and y 5 to 15, while the stroke, 2 wide, ends near x 21.
    textbook::forSquare(*rect);
    page->addChild(rect);
    textbook::KeptCoverage kept;
    // This first question makes the coverage meet the stroke in its short form; the later ones
    // show that it does not go on answering from that.
    EXPECT_FALSE(kept.touches(*rect, *stroke));
    stroke->graphics().lineTo(45, 10);
    EXPECT_TRUE(kept.touches(*rect, *stroke)) << "a stroke grown into the rectangle";
    stroke->graphics().clear();
    stroke->graphics().lineStyle(2, 0);
    stroke->graphics().moveTo(10, 10);
    stroke->graphics().lineTo(20, 10);
    EXPECT_FALSE(kept.touches(*rect, *stroke));
    // Only the position changes here, not the graphics: the line now runs from x 40 to 50, so a
    // move alone must also make the old coverage invalid.
    stroke->setX(30);
    EXPECT_TRUE(kept.touches(*rect, *stroke)) << "a stroke moved under it";
}
