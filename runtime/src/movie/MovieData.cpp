/*
 * Holds the parsed movie's passive side: asset bytes that may be read late, lookups in the
 * library, and the state of a placement at a given frame. Copies of a SharedBytes share one State,
 * which goes once from pending to loaded or failed under its mutex, so one whole read serves them
 * all. Callers choose how a failed read shows: fetch throws, while bytes and buffer trace it and
 * give empty data.
 */
#include "rt/MovieData.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>
#include <new>

#include "movie/MovieError.h"
#include "rt/Trace.h"

namespace rt::movie {

// `size` is the length stated at creation and is known before any read. `read` is set while the
// stage is pending, `data` once it is loaded and `error` once it has failed.
struct SharedBytes::State {
    enum class Stage { pending, loaded, failed };
    std::mutex mutex;
    Stage stage = Stage::pending;
    Reader read;
    size_t size = 0;
    std::shared_ptr<const std::vector<uint8_t>> data;
    std::string error;
};

SharedBytes::SharedBytes(std::vector<uint8_t> bytes) : state_(std::make_shared<State>()) {
    state_->size = bytes.size();
    state_->data = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    state_->stage = State::Stage::loaded;
}

// The reader gets the greatest number of bytes wanted: load passes the largest size_t for
// everything, head a small count.
SharedBytes SharedBytes::deferred(Reader read, size_t size) {
    SharedBytes b;
    b.state_ = std::make_shared<State>();
    b.state_->read = std::move(read);
    b.state_->size = size;
    return b;
}

// The lock is held during the read, so other threads wait for its result instead of reading again;
// the reader must therefore not use the same bytes itself. The returned reference stays good while
// the state lives, since data is not replaced after loading.
const std::shared_ptr<const std::vector<uint8_t>>& SharedBytes::load(bool throwing) const {
    static const std::shared_ptr<const std::vector<uint8_t>> kNone =
        std::make_shared<const std::vector<uint8_t>>();
    if (!state_) return kNone;
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.stage == State::Stage::pending) {
        try {
            s.data = std::make_shared<const std::vector<uint8_t>>(s.read(std::numeric_limits<size_t>::max()));
            s.stage = State::Stage::loaded;
        } catch (const std::bad_alloc&) {
            s.error = "not enough memory to read an asset of the movie";
        } catch (const std::exception& e) {
            s.error = e.what();
        }
        s.read = nullptr;  // lets the archive go
        // A failure is final. It is traced here once if the first caller doesn't throw; later
        // throwing calls fail with the same stored text.
        if (s.stage != State::Stage::loaded) {
            s.stage = State::Stage::failed;
            if (!throwing) trace("Error: " + s.error);
        }
    }
    if (s.stage == State::Stage::failed) {
        if (throwing) fail(s.error);
        return kNone;
    }
    return s.data;
}

// The span owns nothing and is good just as long as some copy of these bytes lives; buffer()
// shares ownership instead.
std::span<const uint8_t> SharedBytes::bytes() const {
    return *load(false);
}

std::shared_ptr<const std::vector<uint8_t>> SharedBytes::buffer() const {
    return load(false);
}

void SharedBytes::fetch() const {
    load(true);
}

// Reads a prefix without changing the stage, so a pending asset stays pending and its reader is
// kept for the whole read.
std::vector<uint8_t> SharedBytes::head(size_t count) const {
    if (!state_) return {};
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.stage == State::Stage::loaded)
        return std::vector<uint8_t>(s.data->begin(), s.data->begin() + std::min(count, s.data->size()));
    if (s.stage == State::Stage::failed) return {};
    try {
        return s.read(count);
    } catch (const std::exception&) {
        return {};  // the whole read reports it
    }
}

size_t SharedBytes::size() const {
    return state_ ? state_->size : 0;
}

std::string inQuotes(std::string_view text) {
    // Cut long text at a character boundary, so that the message stays valid UTF-8.
    size_t shown = std::min<size_t>(text.size(), 60);
    // A UTF-8 continuation byte has the form 10xxxxxx. If a two-byte character sits at bytes 59
    // and 60, the cut moves from 60 back to 59 and leaves the whole character out.
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;
    std::string out = "'";
    for (size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Control characters are written as escapes, a newline as \x0a, so that a name cannot
        // break up the message.
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    return out + "'";
}

std::string_view symbolKindName(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::Clip:
            return "clip";
        case SymbolKind::Button:
            return "button";
        case SymbolKind::Shape:
            return "shape";
        case SymbolKind::Bitmap:
            return "bitmap";
        case SymbolKind::Sound:
            return "sound";
        case SymbolKind::Text:
            return "text";
    }
    return "unknown";
}

const Symbol* MovieData::findSymbol(std::string_view id) const {
    auto it = library.find(std::string(id));
    return it == library.end() ? nullptr : &it->second;
}

const Symbol* MovieData::findExport(std::string_view exportName) const {
    // Symbols without an export name hold an empty one, so an empty search would match the first
    // of those.
    if (exportName.empty()) return nullptr;
    for (const auto& [id, symbol] : library)
        if (symbol.exportName == exportName) return &symbol;
    return nullptr;
}

// Outside the keys the nearest key holds; without keys the placement's own values do. Between keys
// at frames 1 and 5 with x from 0 to 40, frame 2 gives t = 0.25 and x = 10.
PlacementState placementStateAt(const Placement& placement, int frame) {
    const auto& keys = placement.keys;
    if (keys.empty()) return {placement.transform, placement.alpha};
    if (frame <= keys.front().frame) return {keys.front().transform, keys.front().alpha};
    if (frame >= keys.back().frame) return {keys.back().transform, keys.back().alpha};
    // The loop needs no bound: the checks above leave a frame before the last key's.
    size_t i = 1;
    while (keys[i].frame < frame) ++i;
    const MotionKey& a = keys[i - 1];
    const MotionKey& b = keys[i];
    if (frame == b.frame) return {b.transform, b.alpha};
    const double t = double(frame - a.frame) / double(b.frame - a.frame);
    auto mix = [t](double p, double q) { return p + (q - p) * t; };
    PlacementState s;
    s.transform.x = mix(a.transform.x, b.transform.x);
    s.transform.y = mix(a.transform.y, b.transform.y);
    s.transform.scaleX = mix(a.transform.scaleX, b.transform.scaleX);
    s.transform.scaleY = mix(a.transform.scaleY, b.transform.scaleY);
    s.transform.rotation = mix(a.transform.rotation, b.transform.rotation);
    s.alpha = mix(a.alpha, b.alpha);
    return s;
}

}  // namespace rt::movie
