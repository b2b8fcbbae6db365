// Small files and archives for the movie format tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rt/MoviePack.h"

namespace movie_test {

// A PNG file cut after its header chunk: enough for the size reader, which never decodes.
inline std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    // These are the eight signature bytes, then the header chunk's big-endian length, 13, and its
    // tag.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers high byte first, so a width of 800 (0x320) goes out as 00 00 03 20.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    // The first five bytes finish the 13 of the chunk: depth 8, colour type 6 (RGBA), then three
    // zeros. The last four fill the checksum field without computing it.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// The little-endian size 4 counts just the WAVE tag, so the file ends at 12 bytes with no format
// or sample chunk.
inline std::vector<uint8_t> wavHeader() {
    return {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
}

inline std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A valid movie.json naming pic.png and snd.wav.
inline nlohmann::json baseDocument() {
    return nlohmann::json::parse(R"({
      "format": 1, "width": 800, "height": 600,
      "library": {
        "box": {"kind": "shape", "commands": [["beginFill", "#ff0000"], ["drawRect", 0, 0, 10, 10], ["endFill"]]},
        "pic": {"kind": "bitmap", "asset": "pic.png"},
        "snd": {"kind": "sound", "export": "Snd", "asset": "snd.wav"},
        "btn_play": {"kind": "button", "up": "box", "hit": "pic"},
        "anim": {"kind": "clip", "timeline": {"frames": 2, "placements": [{"symbol": "box"}]}}
      },
      "timeline": {
        "frames": 2,
        "placements": [{"symbol": "anim", "name": "mc"}, {"symbol": "btn_play", "from": 2}],
        "actions": [{"frame": 2, "action": "stop"}]
      }
    })");
}

// The entry names must match the assets in baseDocument. A test can alter the document before
// packing it, while the picture stays 4 by 3.
inline std::vector<uint8_t> archiveOf(const nlohmann::json& doc) {
    return rt::movie::writeArchive(
        {{"movie.json", bytesOf(doc.dump())}, {"pic.png", pngHeader(4, 3)}, {"snd.wav", wavHeader()}});
}

}  // namespace movie_test
