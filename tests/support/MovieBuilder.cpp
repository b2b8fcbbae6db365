/*
 * Collects a small movie in memory and packs it into bytes a loader can read, and also makes the
 * picture and sound bytes and the stage loading that go with it. Library calls store a finished
 * symbol in a map under its id, and timeline calls change the main timeline. Both kinds write to
 * one MovieData and return the builder, so calls chain. Symbols name each other by id and nothing
 * here looks an id up, so the order of the calls that add them is free. Open frame ranges of the
 * main timeline are settled only in bytes(), on a copy.
 */
#include "support/MovieBuilder.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include "rt/MoviePack.h"
#include "rt/Player.h"

namespace testsupport {

namespace {
// Turns shorthand ranges into 1-based, inclusive ones: with 5 frames, from 0 and to 0 become 1 to
// 5. A range already settled stays as it is, so a second pass does no harm; a `to` past the last
// frame is not cut.
void fixRanges(std::vector<mv::Placement>& ps, int frames) {
    for (auto& p : ps) {
        if (p.to <= 0) p.to = frames;
        if (p.from < 1) p.from = 1;
    }
}
mv::Symbol symbol(const std::string& id, const std::string& exportName) {
    mv::Symbol s;
    s.id = id;
    s.exportName = exportName;
    return s;
}
}  // namespace

mv::Placement placement(const std::string& symbol, const std::string& name, double x, double y, int from,
                        int to) {
    mv::Placement p;
    p.symbol = symbol;
    p.name = name;
    p.transform.x = x;
    p.transform.y = y;
    p.from = from;
    p.to = to;
    return p;
}

// Ranges are settled here against `frames`. Raising t.frames afterwards does not stretch a
// placement whose `to` was left at 0.
mv::Timeline timeline(int frames, std::vector<mv::Placement> placements,
                      std::map<int, std::vector<mv::Action>> actions) {
    mv::Timeline t;
    t.frames = frames;
    fixRanges(placements, frames);
    t.placements = std::move(placements);
    t.actions = std::move(actions);
    return t;
}

MovieBuilder::MovieBuilder() {
    // Without a call to frames() an open-ended placement settles to frame 1 alone.
    data_.timeline.frames = 1;
}

MovieBuilder& MovieBuilder::documentClass(const std::string& name) {
    data_.documentClass = name;
    return *this;
}

MovieBuilder& MovieBuilder::stage(double width, double height, double frameRate) {
    data_.width = width;
    data_.height = height;
    data_.frameRate = frameRate;
    return *this;
}

// May come before or after place(): an open-ended placement added first still runs through frame
// `n`, since bytes() settles it.
MovieBuilder& MovieBuilder::frames(int n) {
    data_.timeline.frames = n;
    return *this;
}

MovieBuilder& MovieBuilder::rect(const std::string& id, double w, double h, std::uint32_t color,
                                 const std::string& exportName) {
    // The top left corner is the symbol's origin, so a placement's x and y are those of the
    // corner.
    return shape(id, {mv::shape::BeginFill{color, 1}, mv::shape::DrawRect{0, 0, w, h}, mv::shape::EndFill{}},
                 exportName);
}

MovieBuilder& MovieBuilder::shape(const std::string& id, std::vector<mv::ShapeCommand> commands,
                                  const std::string& exportName) {
    auto s = symbol(id, exportName);
    s.content = mv::ShapeSymbol{std::move(commands)};
    // A second symbol with the same id replaces the first, whatever kind either of them is.
    data_.library[id] = std::move(s);
    return *this;
}

MovieBuilder& MovieBuilder::clip(const std::string& id, mv::Timeline t, const std::string& className,
                                 const std::string& exportName) {
    auto s = symbol(id, exportName);
    // Needed for a timeline filled by hand; one made by timeline() passes through unchanged.
    fixRanges(t.placements, t.frames);
    s.content = mv::ClipSymbol{std::move(t), className};
    data_.library[id] = std::move(s);
    return *this;
}

MovieBuilder& MovieBuilder::button(const std::string& id, const std::string& up, const std::string& over,
                                   const std::string& down, const std::string& hit,
                                   const std::string& exportName) {
    auto s = symbol(id, exportName);
    mv::ButtonSymbol b;
    // Each state is a list of at most one placement, at the origin on frame 1. An empty name gives
    // an empty list, not a copy of the up state.
    auto state = [](const std::string& sym) {
        std::vector<mv::Placement> v;
        if (!sym.empty()) v.push_back(placement(sym, "", 0, 0, 1, 1));
        return v;
    };
    b.up = state(up);
    b.over = state(over);
    b.down = state(down);
    b.hit = state(hit);
    s.content = std::move(b);
    data_.library[id] = std::move(s);
    return *this;
}

MovieBuilder& MovieBuilder::sound(const std::string& id, std::vector<std::uint8_t> bytes,
                                  const std::string& exportName) {
    auto s = symbol(id, exportName);
    mv::SoundSymbol snd;
    // The asset name comes from the id alone: "ding" becomes "sounds/ding.wav", so two ids never
    // share an asset.
    snd.asset = "sounds/" + id + ".wav";
    snd.data = mv::SharedBytes(std::move(bytes));
    s.content = std::move(snd);
    data_.library[id] = std::move(s);
    return *this;
}

MovieBuilder& MovieBuilder::text(const std::string& id, mv::TextSymbol t, const std::string& exportName) {
    auto s = symbol(id, exportName);
    s.content = std::move(t);
    data_.library[id] = std::move(s);
    return *this;
}

MovieBuilder& MovieBuilder::bitmap(const std::string& id, std::vector<std::uint8_t> bytes, int width,
                                   int height, const std::string& exportName) {
    auto s = symbol(id, exportName);
    mv::BitmapSymbol b;
    b.asset = "pictures/" + id + ".png";
    // The size is the caller's word; the bytes are not decoded to check it.
    b.width = width;
    b.height = height;
    b.data = mv::SharedBytes(std::move(bytes));
    s.content = std::move(b);
    data_.library[id] = std::move(s);
    return *this;
}

MovieBuilder& MovieBuilder::place(mv::Placement p) {
    data_.timeline.placements.push_back(std::move(p));
    return *this;
}

MovieBuilder& MovieBuilder::place(const std::string& symbol, const std::string& name, double x, double y,
                                  int from, int to) {
    return place(placement(symbol, name, x, y, from, to));
}

MovieBuilder& MovieBuilder::action(int frame, mv::Action a) {
    // Actions of one frame are kept in the order of the calls; the first call for a frame makes
    // its list.
    data_.timeline.actions[frame].push_back(std::move(a));
    return *this;
}

MovieBuilder& MovieBuilder::boundSound(const std::string& symbol, int startFrame) {
    // A timeline has one bound sound, so a later call replaces the earlier.
    data_.timeline.sound = mv::BoundSound{symbol, startFrame};
    return *this;
}

std::vector<std::uint8_t> MovieBuilder::bytes() const {
    // Settling the ranges on a copy keeps them open in the builder, so a test can pack, call
    // frames() with a larger number and pack again.
    mv::MovieData d = data_;
    fixRanges(d.timeline.placements, d.timeline.frames);
    auto packed = mv::packMovie(d);
    // This marks the test as failed but does not stop it: the caller still gets whatever bytes
    // there are.
    EXPECT_TRUE(packed.ok()) << packed.error;
    return packed.bytes;
}

std::vector<std::uint8_t> pngBytes(int width, int height, std::uint32_t color) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    // Each channel is a byte scaled to 0..1: 0x3366CC gives 51, 102 and 204, that is 0.2, 0.4 and
    // 0.8.
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<std::uint8_t> out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands the file over in pieces, so each one is appended. `out` outlives the
            // calls, which all happen before the write function returns.
            auto* v = static_cast<std::vector<std::uint8_t>*>(closure);
            v->insert(v->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

std::vector<std::uint8_t> wavBytes(double ms, int rate) {
    // A fraction of a frame is dropped. 100 ms at 8000 Hz are 800 frames, 1600 bytes of data and a
    // file of 1644 bytes.
    auto frames = static_cast<std::uint32_t>(ms * rate / 1000.0);
    std::uint32_t dataSize = frames * 2;
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian whatever the host is: 1600 is written as 40 06 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36.
    put32(36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample; with one 16-bit channel a frame
    // is 2 bytes, so the three must change together.
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(dataSize);
    for (std::uint32_t i = 0; i < frames; ++i) put16(8000);
    return b;
}

std::shared_ptr<rt::Loader> loadOnStage(rt::DisplayObjectContainer& parent, std::vector<std::uint8_t> bytes) {
    auto loader = std::make_shared<rt::Loader>();
    parent.addChild(loader);
    loader->loadBytes(std::move(bytes));
    // Runs the work the load has queued, so that a caller can read loader->content() straight
    // after. With no current player the load is only started.
    if (auto* p = rt::Player::current()) p->drain();
    return loader;
}

}  // namespace testsupport
