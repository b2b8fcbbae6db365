// How the movie parser fuzz target reads one input, shared with the corpus regression test. A zip archive
// goes to the parser as it is; anything else is taken as the text of movie.json and packed with a few tiny
// assets, so that mutations of the document are not all lost to the archive's checksums.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rt/MovieData.h"
#include "rt/MoviePack.h"

namespace movie_fuzz {

// Asset names a fuzzed movie.json can refer to: a.png, b.jpg, s.wav.
inline std::vector<rt::movie::ArchiveEntry> fuzzAssets() {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0,
                                13,   'I', 'H', 'D', 'R',  0,    0,    0,    2, 0, 0,
                                0,    3,   8,   6,   0,    0,    0,    0,    0, 0, 0};
    std::vector<uint8_t> jpg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 5, 0, 4, 1, 1, 0x11, 0, 0xFF, 0xD9};
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    return {{"a.png", std::move(png)}, {"b.jpg", std::move(jpg)}, {"s.wav", std::move(wav)}};
}

inline bool isZip(std::span<const uint8_t> data) {
    return data.size() >= 2 && data[0] == 'P' && data[1] == 'K';
}

inline rt::movie::ParseResult parseFuzzInput(std::span<const uint8_t> data) {
    if (isZip(data)) return rt::movie::parseMovie(data);
    std::vector<rt::movie::ArchiveEntry> entries = fuzzAssets();
    entries.push_back({"movie.json", std::vector<uint8_t>(data.begin(), data.end())});
    return rt::movie::parseMovie(rt::movie::writeArchive(entries));
}

}  // namespace movie_fuzz
