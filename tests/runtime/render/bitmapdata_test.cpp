// Off-screen bitmaps: sizes, pixels, drawing display objects into them, blends, colour bounds, and the
// Bitmap display object that shows them.
#include <gtest/gtest.h>

#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/Renderer.h"
#include "runtime/render/PixelCheck.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {
// A mismatch is reported at these lines and not at the caller's, so `what` tells apart several
// calls made in one test.
void expectRect(const Rect& r, double x, double y, double w, double h, const char* what = "") {
    EXPECT_DOUBLE_EQ(r.x, x) << what;
    EXPECT_DOUBLE_EQ(r.y, y) << what;
    EXPECT_DOUBLE_EQ(r.width, w) << what;
    EXPECT_DOUBLE_EQ(r.height, h) << what;
}
}  // namespace

TEST(BitmapData, SizesAreGuardedAndDisposeMakesEveryCallHarmless) {
    struct Case {
        int w, h, ew, eh;
    };
    // Sides of 0 and -5 are raised to 1, and 100000 is cut to kMaxSide. With both sides at the
    // maximum, the area limit also applies: the width is kept and the height drops to kMaxPixels /
    // kMaxSide.
    for (Case c : {Case{0, -5, 1, 1}, Case{3, 2, 3, 2}, Case{100000, 10, BitmapData::kMaxSide, 10},
                   Case{BitmapData::kMaxSide, BitmapData::kMaxSide, BitmapData::kMaxSide,
                        int(BitmapData::kMaxPixels / BitmapData::kMaxSide)}}) {
        auto bd = BitmapData::create(c.w, c.h, false, 0);
        EXPECT_EQ(bd->width(), c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(bd->height(), c.eh) << c.w << "x" << c.h;
    }
    auto bd = BitmapData::create(4, 4);
    bd->dispose();
    EXPECT_TRUE(bd->disposed());
    EXPECT_EQ(bd->width(), 0);
    EXPECT_EQ(bd->getPixel32(0, 0), 0u);
    // Filling, drawing into and disposing again must all be accepted once the pixels are gone; the
    // bounds search then finds an empty rectangle.
    bd->fillRect({0, 0, 4, 4}, 0xFFFF0000);
    bd->draw(*box("b", 0, 0, 4, 4));
    expectRect(bd->getColorBoundsRect(0, 0), 0, 0, 0, 0);
    bd->dispose();
    auto shown = make<Bitmap>(bd);
    EXPECT_EQ(shown->width(), 0) << "a bitmap of disposed data shows nothing";
}

TEST(BitmapData, PixelsReadBackStraightAndOpaqueBitmapsStayOpaque) {
    auto clear = BitmapData::create(10, 10, true, 0x00000000);
    // The corner 2.7, 2.2 drops to pixel 2 and the size stays 3, so the fill ends at pixel 4.
    // Rounding the far edge 5.7 outwards would reach pixel 5, which the check at (5, 5) rules out.
    clear->fillRect({2.7, 2.2, 3, 3}, 0x80FF8000);  // covers whole pixels 2..4
    EXPECT_TRUE(pixelNear(clear->getPixel32(2, 2), 0x80FF8000, 1));
    EXPECT_EQ(clear->getPixel(4, 4), 0xFF8000u);
    EXPECT_EQ(clear->getPixel32(5, 5), 0u);
    EXPECT_EQ(clear->getPixel32(-1, 0), 0u);
    // An opaque bitmap forces alpha to 0xFF, both for its starting colour and for later fills:
    // 0x10FF0000 replaces the pixels with solid red and is not blended in at a low alpha.
    auto solid = BitmapData::create(10, 10, false, 0x00123456);
    EXPECT_EQ(solid->getPixel32(0, 0), 0xFF123456u);
    solid->fillRect({0, 0, 5, 5}, 0x10FF0000);
    EXPECT_EQ(solid->getPixel32(1, 1), 0xFFFF0000u);
}

TEST(BitmapData, DrawIgnoresTheSourcesOwnPropertiesAndGivesColourBounds) {
    auto source = make<Sprite>();
    source->addChild(box("red", 20, 30, 10, 5, 0xFF0000));
    auto faded = box("faded", 50, 50, 4, 4, 0x00FF00);
    faded->setAlpha(0.5);
    source->addChild(faded);
    // Each of these settings would move, stretch, hide or tint the result if draw() applied it.
    // Only the source's content and the matrix and colour transform passed to draw() may count.
    source->setX(500);
    source->setScaleX(3);
    source->setAlpha(0);
    source->setVisible(false);
    source->setColorTransform(ColorTransform::tint(0x0000FF));
    auto bd = BitmapData::create(100, 100, false, 0xFF000000);
    bd->draw(*source);
    expectRect(bd->getColorBoundsRect(0xFFFFFFFF, 0xFFFF0000), 20, 30, 10, 5, "exact red");
    EXPECT_TRUE(pixelNear(bd->getPixel32(51, 51), 0xFF008000)) << "children keep their own alpha";
    // With the last argument false, the search bounds the pixels that differ from the colour. The
    // red box starts at (20, 30) and the faded one ends at (54, 54), which gives 34 by 24.
    expectRect(bd->getColorBoundsRect(0xFFFFFFFF, 0xFF000000, false), 20, 30, 34, 24, "everything not black");
    // The mask limits the comparison to the red channel, where the faded green box holds 0 and so
    // does not match.
    expectRect(bd->getColorBoundsRect(0x00FF0000, 0x00FF0000), 20, 30, 10, 5, "masked to the red channel");
    expectRect(bd->getColorBoundsRect(0xFFFFFFFF, 0xFF00FFFF), 0, 0, 0, 0, "a missing colour");

    auto moved = BitmapData::create(100, 100, false, 0xFF000000);
    moved->draw(*source, Matrix::translation(-20, -30));
    expectRect(moved->getColorBoundsRect(0xFFFFFFFF, 0xFFFF0000), 0, 0, 10, 5, "through the matrix");
}

TEST(BitmapData, DifferenceBlendFindsWhereTwoObjectsOverlap) {
    // Every pixel the first object covers turns opaque red, however faint; the second object's covered
    // pixels are differenced with white, so the overlap turns exactly cyan.
    auto first = make<Sprite>();
    // The edges run from 10.3 to 50.6, so pixels 10 to 50 are touched on both axes.
    first->graphics().beginFill(0x336699, 0.05);
    first->graphics().drawRect(10.3, 10.3, 40.3, 40.3);  // partly covered edge pixels count too
    auto second = make<Sprite>();
    second->graphics().beginFill(0x000000);
    second->graphics().drawRect(40.5, 5.5, 49.5, 34.5);
    // The offsets push each channel past its end, where it clamps: 0x336699 at a faint alpha
    // becomes exactly 0xFFFF0000, which lets the later search look for one exact colour.
    ColorTransform red;
    red.redOffset = 255;
    red.greenOffset = red.blueOffset = -255;
    red.alphaOffset = 255;
    ColorTransform white;
    white.redOffset = white.greenOffset = white.blueOffset = white.alphaOffset = 255;
    auto scratch = BitmapData::create(100, 60, false, 0xFF000000);
    scratch->draw(*first, {}, red);
    // Difference with white inverts what is already there, so this must come after the first draw:
    // red turns to cyan, and the black background to white.
    scratch->draw(*second, {}, white, BlendMode::Difference);
    EXPECT_EQ(scratch->getPixel32(30, 30), 0xFFFF0000u);
    EXPECT_EQ(scratch->getPixel32(45, 30), 0xFF00FFFFu);
    EXPECT_EQ(scratch->getPixel32(70, 30), 0xFFFFFFFFu);
    EXPECT_EQ(scratch->getPixel32(5, 55), 0xFF000000u);
    Rect overlap = scratch->getColorBoundsRect(0xFFFFFFFF, 0xFF00FFFF);
    // The second object touches columns 40 to 89 and rows 5 to 39. Shared with the first are
    // columns 40 to 50 and rows 10 to 39, hence 11 by 30.
    expectRect(overlap, 40, 10, 11, 30);
}

TEST(Bitmap, ShowsSharedDataAndIsHitOnItsRectangle) {
    Harness h;
    auto data = BitmapData::create(2, 2, false, 0xFF0000FF);
    // Scaled by ten, this one pixel fills 10 to 19 on both axes, so (15, 15) is yellow while (9,
    // 9) is still blue.
    data->setPixel32(1, 1, 0xFFFFFF00);
    auto holder = make<Sprite>();
    auto big = make<Bitmap>(data);
    big->setScaleX(10);
    big->setScaleY(10);
    holder->addChild(big);
    auto small = make<Bitmap>(data);
    small->setX(100);
    holder->addChild(small);
    h.stage().addChild(holder);
    Image img = h.snapshot();
    EXPECT_EQ(img.getPixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(img.getPixel(15, 15), 0xFFFFFF00u) << "no smoothing: sharp pixels";
    EXPECT_EQ(img.getPixel(9, 9), 0xFF0000FFu);
    data->fillRect(data->rect(), 0xFF00FF00);
    img = h.snapshot();
    EXPECT_EQ(img.getPixel(15, 15), 0xFF00FF00u) << "both show the changed data";
    EXPECT_EQ(img.getPixel(101, 1), 0xFF00FF00u);

    EXPECT_EQ(h.player().hitTarget(19, 19), holder.get()) << "a bitmap's container is the target";
    EXPECT_EQ(h.player().hitTarget(21, 5), &h.stage());
    // The large bitmap starts at 0 and the small one ends at 100 + 2.
    EXPECT_DOUBLE_EQ(holder->width(), 102);
}
