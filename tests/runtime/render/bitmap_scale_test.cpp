// A smoothed picture shown small is drawn from a copy scaled once: it must look like the picture, follow
// every change of the picture and of its scale, and the copy must never show a picture that went away.
#include <gtest/gtest.h>

#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/Renderer.h"
#include "runtime/render/PixelCheck.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::Harness;

namespace {
// Left half red, right half blue: 400x200 picture.
std::shared_ptr<BitmapData> halves(std::uint32_t left = 0xFFFF0000, std::uint32_t right = 0xFF0000FF) {
    auto d = BitmapData::create(400, 200, false, left);
    d->fillRect({200, 0, 200, 200}, right);
    return d;
}
}  // namespace

TEST(ScaledBitmap, ShownSmallFollowsThePictureAndItsScale) {
    Harness h;
    auto data = halves();
    auto photo = make<Bitmap>(data, true);
    photo->setScaleX(0.25);
    photo->setScaleY(0.25);
    h.stage().addChild(photo);
    Renderer r;
    auto frame = [&] { return r.renderToImage(h.stage(), 200, 100); };

    Image img = frame();
    EXPECT_TRUE(pixelNear(img.getPixel(20, 25), 0xFFFF0000));
    EXPECT_TRUE(pixelNear(img.getPixel(80, 25), 0xFF0000FF));
    EXPECT_EQ(img.getPixel(120, 25), 0u) << "a quarter of 400 wide ends at 100";

    data->fillRect({0, 0, 200, 200}, 0xFF00FF00);  // the shared picture changes
    EXPECT_TRUE(pixelNear(frame().getPixel(20, 25), 0xFF00FF00));

    photo->setBitmapData(halves(0xFFFFFF00, 0xFF0000FF));  // another picture
    EXPECT_TRUE(pixelNear(frame().getPixel(20, 25), 0xFFFFFF00));

    photo->setScaleX(0.5);  // another scale
    img = frame();
    EXPECT_TRUE(pixelNear(img.getPixel(150, 25), 0xFF0000FF));
    EXPECT_TRUE(pixelNear(img.getPixel(90, 25), 0xFFFFFF00));

    photo->setScaleX(1);  // full size again, and small once more
    photo->setScaleY(1);
    EXPECT_TRUE(pixelNear(frame().getPixel(150, 25), 0xFFFFFF00));
    photo->setScaleX(0.1);
    photo->setScaleY(0.1);
    img = frame();
    EXPECT_TRUE(pixelNear(img.getPixel(10, 10), 0xFFFFFF00));
    EXPECT_TRUE(pixelNear(img.getPixel(30, 10), 0xFF0000FF));
    EXPECT_EQ(img.getPixel(45, 10), 0u);
}
