// Decoding movie pictures: PNG and JPEG into bitmaps, with untrusted sizes rejected before allocation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "rt/ImageDecoder.h"
#include "runtime/render/PixelCheck.h"

using namespace rt;

namespace {
std::vector<std::uint8_t> fixture(const char* name) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/runtime/render/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putBigEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}
}  // namespace

TEST(ImageDecoder, PngKeepsColoursAndTransparency) {
    auto bd = decodeImage(fixture("rgba_4x2.png"));
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->width(), 4);
    EXPECT_EQ(bd->height(), 2);
    EXPECT_TRUE(bd->transparent());
    EXPECT_EQ(bd->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bd->getPixel32(2, 0), 0xFF0000FFu);
    EXPECT_TRUE(pixelNear(bd->getPixel32(3, 0), 0x80FFFFFF, 1));
    EXPECT_EQ(bd->getPixel32(2, 1), 0u);
    EXPECT_EQ(bd->getPixel32(3, 1), 0xFF808080u);

    auto grey = decodeImage(fixture("grey_2x2.png"));
    ASSERT_TRUE(grey);
    EXPECT_FALSE(grey->transparent());
    EXPECT_EQ(grey->getPixel32(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(grey->getPixel32(0, 1), 0xFF808080u);
}

TEST(ImageDecoder, JpegDecodesOpaque) {
    auto bd = decodeImage(fixture("halves_16x16.jpg"));
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->width(), 16);
    EXPECT_FALSE(bd->transparent());
    EXPECT_TRUE(pixelNear(bd->getPixel32(8, 2), 0xFFFF0000, 12));
    EXPECT_TRUE(pixelNear(bd->getPixel32(8, 13), 0xFF0000FF, 12));
}

// Photos from print workflows come in four inks. Each file holds the same 16 by 16 picture: red, green /
// blue, grey (black ink at half). cmyk_plain was written by libjpeg without the Adobe marker (inks as they
// are), cmyk_adobe with it (inks inverted), and ycck by ImageMagick's `convert -colorspace CMYK` (Adobe's
// YCCK transform).
TEST(ImageDecoder, FourInkJpegsShowTheirColours) {
    for (const char* name : {"cmyk_plain_16x16.jpg", "cmyk_adobe_16x16.jpg", "ycck_16x16.jpg"}) {
        SCOPED_TRACE(name);
        auto bd = decodeImage(fixture(name));
        ASSERT_TRUE(bd);
        EXPECT_EQ(bd->width(), 16);
        EXPECT_EQ(bd->height(), 16);
        EXPECT_FALSE(bd->transparent());
        EXPECT_TRUE(pixelNear(bd->getPixel32(3, 3), 0xFFFF0000, 12));
        EXPECT_TRUE(pixelNear(bd->getPixel32(12, 3), 0xFF00FF00, 12));
        EXPECT_TRUE(pixelNear(bd->getPixel32(3, 12), 0xFF0000FF, 12));
        EXPECT_TRUE(pixelNear(bd->getPixel32(12, 12), 0xFF7F7F7F, 12));
    }
}

TEST(ImageDecoder, RejectsMalformedAndOversizedPictures) {
    EXPECT_FALSE(decodeImage({}));
    std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_FALSE(decodeImage(text));

    auto png = fixture("rgba_4x2.png");
    auto truncated = png;
    truncated.resize(png.size() / 2);
    EXPECT_FALSE(decodeImage(truncated));
    auto huge = png;
    putBigEndian(huge, 16, 100000, 4);  // IHDR width
    putBigEndian(huge, 20, 100000, 4);
    EXPECT_FALSE(decodeImage(huge));

    for (const char* name : {"halves_16x16.jpg", "cmyk_adobe_16x16.jpg"}) {
        SCOPED_TRACE(name);
        auto jpeg = fixture(name);
        auto wide = jpeg;
        for (std::size_t i = 2; i + 9 < wide.size(); ++i)
            if (wide[i] == 0xFF && (wide[i + 1] == 0xC0 || wide[i + 1] == 0xC2)) {
                putBigEndian(wide, i + 5, 60000, 2);  // frame height
                putBigEndian(wide, i + 7, 60000, 2);  // frame width
                break;
            }
        EXPECT_FALSE(decodeImage(wide));
        std::vector<std::uint8_t> headerOnly(jpeg.begin(), jpeg.begin() + 20);
        EXPECT_FALSE(decodeImage(headerOnly));
    }
}
