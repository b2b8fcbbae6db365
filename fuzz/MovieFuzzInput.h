// How the movie fuzz targets read one input, shared with the corpus regression test. A zip archive
// goes to the parser as it is; anything else is taken as the text of movie.json and packed with a few tiny
// assets, so that mutations of the document are not all lost to the archive's checksums.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rt/MovieData.h"
#include "rt/MoviePack.h"

namespace movie_fuzz {

// Asset names a fuzzed movie.json can refer to: a.png (a complete 2x3 picture), b.jpg (a JPEG header with no
// picture data) and s.wav (64 frames of 8 kHz sound), so that built movies draw and play something.
inline std::vector<rt::movie::ArchiveEntry> fuzzAssets() {
    std::vector<uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb9, 0xea, 0xde, 0x81, 0x00,
        0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b,
        0x18, 0x30, 0x18, 0x00, 0x8f, 0x9a, 0x0a, 0x78, 0x78, 0xc1, 0xd8, 0xb5, 0x00, 0x00, 0x00, 0x00, 0x49,
        0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::vector<uint8_t> jpg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 5, 0, 4, 1, 1, 0x11, 0, 0xFF, 0xD9};
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 100, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                16,  0,   0,   0,   1,   0, 1, 0, 0x40, 0x1f, 0, 0, 0x40, 0x1f, 0, 0,
                                1,   0,   8,   0,   'd', 'a', 't', 'a', 64, 0, 0, 0};
    for (int i = 0; i < 64; ++i) wav.push_back(static_cast<uint8_t>(0x80 + (i % 16) * 4));
    return {{"a.png", std::move(png)}, {"b.jpg", std::move(jpg)}, {"s.wav", std::move(wav)}};
}

inline bool isZip(std::span<const uint8_t> data) {
    return data.size() >= 2 && data[0] == 'P' && data[1] == 'K';
}

// The movie file an input stands for.
inline std::vector<uint8_t> movieBytes(std::span<const uint8_t> data) {
    if (isZip(data)) return {data.begin(), data.end()};
    std::vector<rt::movie::ArchiveEntry> entries = fuzzAssets();
    entries.push_back({"movie.json", std::vector<uint8_t>(data.begin(), data.end())});
    return rt::movie::writeArchive(entries);
}

inline rt::movie::ParseResult parseFuzzInput(std::span<const uint8_t> data) {
    if (isZip(data)) return rt::movie::parseMovie(data);
    return rt::movie::parseMovie(movieBytes(data));
}

}  // namespace movie_fuzz
