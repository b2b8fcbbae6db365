// Parsing a page movie of 200 placed objects from its bytes (archive, JSON, validation, asset reads).
#include <benchmark/benchmark.h>

#include "rt/MovieData.h"
#include "rt/MoviePack.h"

using namespace rt::movie;

namespace {

// Gives only the start of a PNG, up to the width and height, and fills the rest with one repeated
// byte, so it has a size to read but no pixels to decode. fileSize must be at least 24, or the
// resize cuts into the header.
std::vector<uint8_t> pngOfSize(uint32_t width, uint32_t height, size_t fileSize) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Highest byte first, as PNG stores numbers: 640 becomes 0, 0, 2, 128.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    b.resize(fileSize, 0x5a);
    return b;
}

// A page like the book's: 20 symbols of every kind, 200 placements, two pictures and a sound.
std::vector<uint8_t> pageMovie() {
    MovieData m;
    m.documentClass = "ContentPage";
    for (int i = 0; i < 8; ++i) {
        ShapeSymbol s;
        s.commands = {shape::LineStyle{2, 0x333333, 1}, shape::BeginFill{0xffcc00, 1},
                      shape::DrawRoundRect{0, 0, 80, 40, 8, 8}, shape::EndFill{}};
        // A zigzag that gives each shape a longer command list: k = 3 draws to (12, 10), k = 4 to
        // (16, 0).
        for (int k = 0; k < 20; ++k) s.commands.push_back(shape::LineTo{k * 4.0, k % 2 * 10.0});
        m.library["shape" + std::to_string(i)] = {"shape" + std::to_string(i), "", s};
    }
    for (int i = 0; i < 6; ++i) {
        TextSymbol t;
        t.text = "Answer " + std::to_string(i);
        m.library["text" + std::to_string(i)] = {"text" + std::to_string(i), "", t};
    }
    // The size stands both in the symbol and in the picture's header; change the two together.
    m.library["photo"] = {
        "photo", "", BitmapSymbol{"images/photo.png", 640, 480, SharedBytes(pngOfSize(640, 480, 300000))}};
    m.library["icon"] = {"icon", "",
                         BitmapSymbol{"images/icon.png", 64, 64, SharedBytes(pngOfSize(64, 64, 4000))}};
    m.library["click"] = {
        "click", "sound_btn",
        SoundSymbol{"sounds/click.wav",
                    SharedBytes(std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'})}};
    ButtonSymbol b;
    // All four states start with the same single placement; the icon is added afterwards, to the
    // over state alone.
    b.up = b.over = b.down = b.hit = {Placement{"shape0", "", 1, 1, {}, 1, true, {}, {}}};
    b.over.push_back(Placement{"icon", "", 1, 1, {}, 1, true, {}, {}});
    m.library["btn"] = {"btn", "", b};
    ClipSymbol clip;
    clip.timeline.frames = 2;
    clip.timeline.placements = {Placement{"shape1", "", 1, 1, {}, 1, true, {}, {}},
                                Placement{"shape2", "", 2, 2, {}, 1, true, {}, {}}};
    clip.timeline.actions[1] = {action::Stop{}};
    m.library["toggle"] = {"toggle", "", clip};

    const char* kinds[] = {"shape3", "text1", "btn", "toggle", "icon",
                           "shape5", "text4", "btn", "toggle", "shape7"};
    m.timeline.frames = 2;
    m.timeline.placements.push_back(Placement{"photo", "bg", 1, 2, {}, 1, true, {}, {}});
    // Starts at 1 because the photo is the first of the 200 placements.
    for (int i = 1; i < 200; ++i) {
        Placement p{
            kinds[i % 10], "item" + std::to_string(i), 1, 2, {i * 3.0, i * 2.0, 1, 1, 0}, 1, true, {}, {}};
        // Nine of the items (20, 40, up to 180) also carry keys. Item 20 goes from x = 60 to x =
        // 110 and turns to 90. The first key copies p.transform, so this must come before p is
        // moved from.
        if (i % 20 == 0) p.keys = {{1, p.transform, 1}, {2, {i * 3.0 + 50, i * 2.0, 1, 1, 90}, 0.5}};
        m.timeline.placements.push_back(std::move(p));
    }
    m.timeline.actions[1] = {action::Stop{}};
    m.timeline.actions[2] = {action::Dispatch{"pageDone", true}, action::Stop{}};
    return packMovie(m).bytes;
}

void BM_ParsePageMovie(benchmark::State& state) {
    // Packed once, ahead of the loop, so that only parsing is timed.
    const std::vector<uint8_t> bytes = pageMovie();
    if (bytes.empty()) {
        state.SkipWithError("the page movie did not pack");
        return;
    }
    for (auto _ : state) {
        // The result lives for one iteration, so freeing the parsed movie is part of the measured
        // time.
        ParseResult r = parseMovie(bytes);
        if (!r.ok()) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.movie);
    }
    state.counters["movie_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParsePageMovie)->Unit(benchmark::kMicrosecond);

}  // namespace
