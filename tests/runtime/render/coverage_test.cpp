// Coverage masks: where an object draws, whatever its colour or alpha, for pixel-accurate overlap tests.
#include <gtest/gtest.h>

#include "rt/CoverageMask.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;

namespace {
// At an alpha of 0.01 the line is almost invisible, so a mask taken from its drawn colour strength
// would miss it.
std::shared_ptr<Sprite> stroke(double x0, double y0, double x1, double y1) {
    auto s = make<Sprite>();
    s->graphics().lineStyle(2, 0x000000, 0.01);
    s->graphics().moveTo(x0, y0);
    s->graphics().lineTo(x1, y1);
    return s;
}
}  // namespace

TEST(Coverage, FaintObjectsCountAndOwnPropertiesDoNot) {
    auto holder = make<Sprite>();
    auto faint = box("faint", 10, 10, 20, 20, 0xFFFFFF);
    faint->setAlpha(0.001);
    holder->addChild(faint);
    holder->setAlpha(0.2);
    holder->setVisible(false);
    auto hidden = box("hidden", 40, 0, 5, 5);
    hidden->setVisible(false);
    holder->addChild(hidden);
    // The holder is drawn although it is invisible itself, while the visibility of its children is
    // respected. The faint child still gives the full 255.
    CoverageMask m = renderCoverage(*holder, {}, 50, 50);
    EXPECT_EQ(m.width, 50);
    EXPECT_EQ(m.at(20, 20), 255);
    EXPECT_EQ(m.at(5, 5), 0);
    EXPECT_EQ(m.at(42, 2), 0) << "hidden children do not cover";
    EXPECT_EQ(m.at(-1, 0), 0);
    // Sizes below one are raised to 1, so the mask is not empty.
    EXPECT_EQ(renderCoverage(*holder, {}, 0, -3).width, 1);
}

TEST(Coverage, OverlapOfPixelsNotOfBoundingBoxes) {
    // Two strokes whose boxes overlap; crossing lines share pixels, parallel ones do not.
    auto a = stroke(0, 0, 40, 40);
    auto crossing = stroke(0, 40, 40, 0);
    // This line runs about 7 pixels from `a` (10 / √2), more than the stroke width of 2, though
    // their boxes share 10 to 40 across and 0 to 30 down.
    auto parallel = stroke(10, 0, 40, 30);
    // The shift keeps the stroke ends inside the mask and moves the crossing from (20, 20) to (25,
    // 25).
    Matrix toMask = Matrix::translation(5, 5);
    CoverageMask ma = renderCoverage(*a, toMask, 50, 50);
    CoverageMask mc = renderCoverage(*crossing, toMask, 50, 50);
    CoverageMask mp = renderCoverage(*parallel, toMask, 50, 50);
    EXPECT_GT(overlapCount(ma, mc), 0u);
    Rect r = overlapBounds(ma, mc);
    EXPECT_NEAR(r.x + r.width / 2, 25, 1);
    EXPECT_NEAR(r.y + r.height / 2, 25, 1);
    EXPECT_EQ(overlapCount(ma, mp), 0u);
    EXPECT_TRUE(overlapBounds(ma, mp).isEmpty());
}

TEST(Coverage, MasksOfDescendantsClip) {
    auto holder = make<Sprite>();
    auto content = box("content", 0, 0, 40, 40);
    auto window = box("window", 0, 0, 10, 10);
    holder->addChild(content);
    holder->addChild(window);
    // Only the 10 by 10 window lets content through, so (20, 20) is empty though the content
    // covers it.
    content->setMask(window);
    CoverageMask m = renderCoverage(*holder, {}, 40, 40);
    EXPECT_EQ(m.at(5, 5), 255);
    EXPECT_EQ(m.at(20, 20), 0);
}
