#include <gtest/gtest.h>

#include "MovieTestFiles.h"
#include "rt/ImageSize.h"

using rt::readImageSize;

TEST(ImageSize, ReadsPngHeader) {
    const auto size = readImageSize(movie_test::pngHeader(640, 480));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 640);
    EXPECT_EQ(size->height, 480);
}

TEST(ImageSize, ReadsJpegFrameHeaderAfterOtherSegments) {
    // SOI, an APP0 segment, a Huffman table marker (C4, not a frame), then the baseline frame header.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    1,    2,    0xFF,
                                       0xC4, 0,    3,    0,    0xFF, 0xFF, 0xC0, 0,    11,
                                       8,    0x01, 0x2C, 0x02, 0x58, 1,    1,    0x11, 0};
    const auto size = readImageSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 600);
    EXPECT_EQ(size->height, 300);
}

TEST(ImageSize, RejectsOtherAndCutShortFiles) {
    const std::vector<uint8_t> png = movie_test::pngHeader(2, 2);
    for (size_t cut = 0; cut < 24; ++cut)
        EXPECT_FALSE(readImageSize(std::span(png).first(cut))) << "PNG cut at " << cut;
    EXPECT_FALSE(readImageSize(movie_test::pngHeader(0, 5)));
    EXPECT_FALSE(readImageSize(movie_test::wavHeader()));
    // Image data before any frame header, a segment running past the end, and a zero height.
    EXPECT_FALSE(readImageSize(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}));
    EXPECT_FALSE(readImageSize(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0}));
    EXPECT_FALSE(
        readImageSize(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 0, 0, 4, 1, 1, 0x11, 0}));
}
