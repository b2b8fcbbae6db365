/*
 * Reads movie.json into a MovieData and refuses, with a message that says where, anything it
 * doesn't know or that lies out of range. The text passes a size check and a nesting check before
 * the JSON library builds it, and DocumentParser then walks the result. Fields wraps each object
 * with fixed keys: reads mark their key, and finish() refuses the keys left over. Symbol kinds are
 * collected before any symbol or timeline is read, so references can be checked in any order;
 * symbols that contain themselves or nest too deep are looked for last. Errors leave through
 * fail(), so a caller gets a complete movie or none.
 */
#include "movie/MovieDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "movie/MovieError.h"
#include "rt/ImageSize.h"

namespace rt::movie {
namespace {

using nlohmann::json;

// Whole values are shown without a fraction, 2.0 as "2", and others as JSON writes them. The bound
// keeps the cast within the range of long long.
std::string numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<long long>(v));
    return json(v).dump();
}
std::string intText(long long v) {
    return std::to_string(v);
}

// Counts bracket depth outside strings, so that a deeply nested document is refused before it is built.
void checkNesting(std::string_view text) {
    // Brackets inside strings don't count, and the character after a backslash is skipped, so an
    // escaped quote doesn't end its string. Unbalanced brackets are left for the JSON parser to
    // report.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Exactly kJsonDepth open levels pass; the next one fails.
            if (++depth > limits::kJsonDepth)
                fail("movie.json nests objects and lists deeper than " + intText(limits::kJsonDepth) +
                     " levels");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// The limit counts bytes, not characters. An empty string passes here; callers that need text
// refuse it themselves.
std::string checkedString(const json& value, const std::string& what) {
    if (!value.is_string()) fail(what + " must be a string");
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() > limits::kStringBytes) fail(what + " is longer than 64 KiB");
    return s;
}

double checkedNumber(const json& value, const std::string& what) {
    if (!value.is_number()) fail(what + " must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v)) fail(what + " must be a finite number");
    return v;
}

// Accepts a whole number however it is written, so 3.0 reads as 3 and 3.5 is refused.
long long checkedInteger(const json& value, const std::string& what) {
    const double v = checkedNumber(value, what);
    if (v != std::floor(v)) fail(what + " must be a whole number (got " + numberText(v) + ")");
    // Checked before any conversion to long long, which would be undefined for a double out of its
    // range. Doubles hold whole numbers exactly up to 2^53, about 9e15, so the comparison is sound
    // at this bound.
    if (std::fabs(v) > 1e15) fail(what + " is far out of range (got " + numberText(v) + ")");
    if (value.is_number_integer())
        return value.is_number_unsigned() ? static_cast<long long>(value.get<uint64_t>())
                                          : value.get<long long>();
    return static_cast<long long>(v);
}

// Takes "#FF8000" or the equal number 16744448. The string form needs exactly six digits after the
// '#', with no short form.
Color checkedColor(const json& value, const std::string& what) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        bool hex = s.size() == 7 && s[0] == '#';
        // Each digit is checked here because std::stoul would also take a sign or leading spaces,
        // and would stop quietly at the first character it can't use.
        for (size_t i = 1; hex && i < s.size(); ++i)
            hex = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
        if (!hex) fail(what + " must be a colour written \"#RRGGBB\" (got " + inQuotes(s) + ")");
        return static_cast<Color>(std::stoul(s.substr(1), nullptr, 16));
    }
    if (value.is_number()) {
        const long long v = checkedInteger(value, what);
        if (v < 0 || v > 0xFFFFFF) fail(what + " must be a colour from 0 to 16777215 (0xFFFFFF)");
        return static_cast<Color>(v);
    }
    fail(what + " must be a colour written \"#RRGGBB\"");
}

// The fields of one JSON object: typed, range-checked reads, and a final check that nothing else is there.
class Fields {
  public:
    // Keeps a reference to the object, so the JSON document must outlive this reader. `where`
    // opens the error messages and is best given as a path, like "timeline: placements[2]".
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) fail(where_ + " must be an object");
    }

    const std::string& where() const { return where_; }
    std::string what(const char* key) const { return where_ + ": " + key; }

    // Marks the key as known even when it is absent. A field given as null is found, not absent,
    // so the typed reads refuse it instead of using their fallback.
    const json* find(const char* key) {
        used_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const json& require(const char* key) {
        const json* v = find(key);
        if (!v) fail(where_ + ": missing field '" + key + "'");
        return *v;
    }

    // Both bounds are included. The fallback is returned as it is, without a range check.
    double number(const char* key, double fallback, double lo, double hi) {
        const json* v = find(key);
        if (!v) return fallback;
        return inRange(checkedNumber(*v, what(key)), key, lo, hi);
    }
    double requiredNumber(const char* key, double lo, double hi) {
        return inRange(checkedNumber(require(key), what(key)), key, lo, hi);
    }
    std::optional<double> optionalNumber(const char* key, double lo, double hi) {
        const json* v = find(key);
        if (!v) return std::nullopt;
        return inRange(checkedNumber(*v, what(key)), key, lo, hi);
    }
    int integer(const char* key, int fallback, int lo, int hi) {
        const json* v = find(key);
        return v ? intInRange(*v, key, lo, hi) : fallback;
    }
    int requiredInteger(const char* key, int lo, int hi) { return intInRange(require(key), key, lo, hi); }
    bool boolean(const char* key, bool fallback) {
        const json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(what(key) + " must be true or false");
        return v->get<bool>();
    }
    // An empty string is accepted here, unlike in nonEmptyString.
    std::string string(const char* key, std::string fallback = {}) {
        const json* v = find(key);
        return v ? checkedString(*v, what(key)) : fallback;
    }
    // An empty result means that the field is absent, since a field that is present but empty is
    // refused.
    std::string nonEmptyString(const char* key) {
        const json* v = find(key);
        if (!v) return {};
        std::string s = checkedString(*v, what(key));
        if (s.empty()) fail(what(key) + " must not be empty");
        return s;
    }
    std::string requiredString(const char* key) {
        std::string s = checkedString(require(key), what(key));
        if (s.empty()) fail(what(key) + " must not be empty");
        return s;
    }
    std::optional<Color> color(const char* key) {
        const json* v = find(key);
        if (!v) return std::nullopt;
        return checkedColor(*v, what(key));
    }

    // Unknown fields are refused, so that a misspelt name is reported instead of silently doing nothing.
    void finish() const {
        // Call it after the last read: a key that nobody has asked for yet counts as unknown. That
        // is also why optional fields must be looked up even when their value goes unused.
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!used_.count(it.key())) fail(where_ + ": unknown field " + inQuotes(it.key()));
    }

  private:
    double inRange(double v, const char* key, double lo, double hi) const {
        if (v < lo || v > hi)
            fail(what(key) + " must be from " + numberText(lo) + " to " + numberText(hi) + " (got " +
                 numberText(v) + ")");
        return v;
    }
    int intInRange(const json& value, const char* key, int lo, int hi) const {
        const long long v = checkedInteger(value, what(key));
        if (v < lo || v > hi)
            fail(what(key) + " must be from " + intText(lo) + " to " + intText(hi) + " (got " + intText(v) +
                 ")");
        // The cast loses nothing, because the value lies between two ints by now.
        return static_cast<int>(v);
    }

    const json& object_;
    std::string where_;
    std::set<std::string> used_;
};

constexpr double kMax = limits::kMagnitude;

std::string symbolWhere(const std::string& id) {
    return "library symbol " + inQuotes(id);
}

// Relative, inside the archive, and the same on every system.
void checkAssetPath(const std::string& path, const std::string& what) {
    if (path.empty()) fail(what + " must not be empty");
    if (path.find('\0') != std::string::npos) fail(what + " " + inQuotes(path) + " contains a NUL character");
    if (path.find('\\') != std::string::npos)
        fail(what + " " + inQuotes(path) + " contains a backslash; use '/' between folders");
    if (path.find(':') != std::string::npos) fail(what + " " + inQuotes(path) + " contains ':'");
    if (path.front() == '/') fail(what + " " + inQuotes(path) + " must be relative, not start with '/'");
    size_t start = 0;
    // Runs up to and including the end of the path, so that a trailing '/' is seen. "art/" gives
    // "art" and then, at start = 4, an empty part, which is refused; "art/pic.png" gives two good
    // parts.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + start, end - start);
        if (part == "..") fail(what + " " + inQuotes(path) + " contains '..'");
        if (part.empty() || part == ".")
            fail(what + " " + inQuotes(path) + " has an empty or '.' folder name");
        start = end + 1;
    }
}

// Looks at the first bytes and not at the file's name, and needs 12 of them at most. Input that is
// too short for a mark simply doesn't match it.
bool isSound(std::span<const uint8_t> b) {
    auto starts = [&](std::string_view magic, size_t at = 0) {
        if (b.size() < at + magic.size()) return false;
        for (size_t i = 0; i < magic.size(); ++i)
            if (b[at + i] != static_cast<uint8_t>(magic[i])) return false;
        return true;
    };
    // In a RIFF file the form name follows the four-byte mark and a four-byte size, hence offset
    // 8. Other RIFF files, such as AVI, fail here.
    if ((starts("RIFF") || starts("RF64")) && starts("WAVE", 8)) return true;
    if (starts("OggS") || starts("fLaC") || starts("ID3")) return true;
    // The sync is eleven set bits: all of the first byte and the top three of the second. FF FB
    // passes, since FB & E0 is E0.
    return b.size() >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;  // MPEG audio frame sync
}

class DocumentParser {
  public:
    // Keeps a reference to the asset source and gathers state while parsing, so one parser serves
    // one document.
    explicit DocumentParser(AssetSource& assets) : assets_(assets) {}

    // The library is read before the main timeline, whose placements and sound are checked against
    // the kinds found there. Nesting is checked at the end, when all symbols are at hand.
    MovieData parse(const json& doc) {
        MovieData movie;
        Fields top(doc, "movie.json");
        const json& format = top.require("format");
        // Comes first, so that a document of another format is reported as that and not by some
        // field it has changed. The number may be written 1 or 1.0.
        if (!format.is_number() || checkedNumber(format, "movie.json: format") != 1)
            fail("movie.json: format must be 1, the only version this reader knows (got " + format.dump() +
                 ")");
        movie.format = 1;
        movie.width = stageSize(top, "width");
        movie.height = stageSize(top, "height");
        // Read by hand because 0 itself must be refused, while the range reads of Fields include
        // their lower bound. Without the field, MovieData's own rate stays.
        if (const json* rate = top.find("frameRate")) {
            const double v = checkedNumber(*rate, "frameRate");
            if (v <= 0 || v > limits::kFrameRate)
                fail("frameRate must be greater than 0 and at most 120 (got " + numberText(v) + ")");
            movie.frameRate = v;
        }
        movie.documentClass = top.nonEmptyString("documentClass");
        if (const json* library = top.find("library")) parseLibrary(*library, movie);
        movie.timeline = parseTimeline(top.require("timeline"), "timeline");
        top.finish();
        checkNestingOfSymbols(movie);
        return movie;
    }

  private:
    // Zero is excluded here too, but a fraction is allowed: 550.5 passes.
    static double stageSize(Fields& top, const char* key) {
        const double v = checkedNumber(top.require(key), std::string("stage ") + key);
        if (v <= 0 || v > limits::kStageSize)
            fail(std::string("stage ") + key + " must be greater than 0 and at most 8192 (got " +
                 numberText(v) + ")");
        return v;
    }

    void parseLibrary(const json& library, MovieData& movie) {
        if (!library.is_object()) fail("library must be an object of symbols keyed by id");
        if (library.size() > limits::kSymbols)
            fail("library holds " + intText(static_cast<long long>(library.size())) +
                 " symbols, more than the " + intText(limits::kSymbols) + " allowed");
        // Kinds first, so that references can be checked while the symbols are read.
        for (auto it = library.begin(); it != library.end(); ++it) {
            const std::string& id = it.key();
            if (id.empty()) fail("library: a symbol id must not be empty");
            if (id.size() > limits::kStringBytes) fail("library: a symbol id is longer than 64 KiB");
            if (!it->is_object()) fail(symbolWhere(id) + " must be an object");
            auto kind = it->find("kind");
            if (kind == it->end()) fail(symbolWhere(id) + ": missing field 'kind'");
            // Filled for the whole library before the second loop, so a clip may place a symbol
            // that is read after it.
            kinds_[id] = kindOf(*kind, symbolWhere(id));
        }
        std::map<std::string, std::string> exports;
        for (auto it = library.begin(); it != library.end(); ++it) {
            Symbol symbol = parseSymbol(it.key(), *it);
            if (!symbol.exportName.empty()) {
                // emplace keeps the first entry when the name is taken, so `at` names the symbol
                // that had it before and the message can give both ids.
                auto [at, added] = exports.emplace(symbol.exportName, symbol.id);
                if (!added)
                    fail("library symbols " + inQuotes(at->second) + " and " + inQuotes(symbol.id) +
                         " share the export name " + inQuotes(symbol.exportName));
            }
            movie.library.emplace(it.key(), std::move(symbol));
        }
    }

    static SymbolKind kindOf(const json& value, const std::string& where) {
        const std::string kind = checkedString(value, where + ": kind");
        static const std::pair<const char*, SymbolKind> kKinds[] = {
            {"clip", SymbolKind::Clip},     {"button", SymbolKind::Button}, {"shape", SymbolKind::Shape},
            {"bitmap", SymbolKind::Bitmap}, {"sound", SymbolKind::Sound},   {"text", SymbolKind::Text}};
        for (const auto& [name, k] : kKinds)
            if (kind == name) return k;
        fail(where + ": kind " + inQuotes(kind) + " is not one of clip, button, shape, bitmap, sound, text");
    }

    Symbol parseSymbol(const std::string& id, const json& value) {
        const std::string where = symbolWhere(id);
        Fields f(value, where);
        // The kind was read in the first pass. It is asked for again just to mark the key, or
        // finish() would refuse it.
        f.require("kind");
        Symbol symbol;
        symbol.id = id;
        symbol.exportName = f.nonEmptyString("export");
        // at() finds the id, as the first pass has stored a kind for each key of the library.
        switch (kinds_.at(id)) {
            case SymbolKind::Clip: {
                ClipSymbol clip;
                clip.className = f.nonEmptyString("class");
                clip.timeline = parseTimeline(f.require("timeline"), where + ": timeline");
                symbol.content = std::move(clip);
                break;
            }
            case SymbolKind::Button:
                symbol.content = parseButton(f);
                break;
            case SymbolKind::Shape:
                symbol.content = parseShape(f);
                break;
            case SymbolKind::Bitmap:
                symbol.content = parseBitmap(f);
                break;
            case SymbolKind::Sound:
                symbol.content = parseSound(f);
                break;
            case SymbolKind::Text:
                symbol.content = parseText(f);
                break;
        }
        // Runs after the part for the symbol's kind, so a field that belongs to another kind, such
        // as "asset" on a shape, is refused as unknown.
        f.finish();
        return symbol;
    }

    // A placed symbol must exist and be something that can be shown.
    void checkPlaceable(const std::string& id, const std::string& where) const {
        // Containment is not looked at here: a clip that places itself passes and is caught by
        // checkNestingOfSymbols.
        auto it = kinds_.find(id);
        if (it == kinds_.end()) fail(where + " refers to unknown symbol " + inQuotes(id));
        if (it->second == SymbolKind::Sound)
            fail(where + " places sound symbol " + inQuotes(id) + "; bind sounds with a timeline's 'sound'");
    }

    Timeline parseTimeline(const json& value, const std::string& where) {
        Fields f(value, where);
        Timeline timeline;
        // Read first, because the ranges of the placements, the actions and the sound's start
        // frame all depend on it. A timeline without the field has one frame.
        timeline.frames = f.integer("frames", 1, 1, limits::kFrames);
        if (const json* placements = f.find("placements")) {
            if (!placements->is_array()) fail(where + ": placements must be a list");
            if (placements->size() > limits::kPlacements)
                fail(where + ": more than " + intText(limits::kPlacements) + " placements");
            for (size_t i = 0; i < placements->size(); ++i)
                timeline.placements.push_back(parsePlacement(
                    (*placements)[i], where + ": placements[" + intText(static_cast<long long>(i)) + "]",
                    timeline.frames));
        }
        if (const json* actions = f.find("actions")) parseActions(*actions, where, timeline);
        if (const json* sound = f.find("sound")) {
            Fields s(*sound, where + ": sound");
            BoundSound bound;
            bound.symbol = s.requiredString("symbol");
            // The reverse of checkPlaceable: here the symbol has to be a sound.
            auto it = kinds_.find(bound.symbol);
            if (it == kinds_.end()) fail(s.where() + " refers to unknown symbol " + inQuotes(bound.symbol));
            if (it->second != SymbolKind::Sound)
                fail(s.where() + ": symbol " + inQuotes(bound.symbol) + " is a " +
                     std::string(symbolKindName(it->second)) + ", not a sound");
            bound.startFrame = s.integer("startFrame", 1, 1, timeline.frames);
            s.finish();
            timeline.sound = std::move(bound);
        }
        f.finish();
        return timeline;
    }

    // frames == 0 reads a button state's placement, which has no frame range and no motion.
    Placement parsePlacement(const json& value, std::string where, int frames) {
        // Adds the instance name to the place before anything can fail, giving "placements[2]
        // ('hero')". A name that is not a string is skipped here and refused by the string read
        // below.
        if (value.is_object())
            if (auto name = value.find("name"); name != value.end() && name->is_string())
                where += " (" + inQuotes(name->get_ref<const std::string&>()) + ")";
        Fields f(value, where);
        Placement p;
        p.symbol = f.requiredString("symbol");
        checkPlaceable(p.symbol, where);
        p.name = f.string("name");
        p.from = 1;
        p.to = std::max(frames, 1);
        if (frames > 0) {
            // Read with the full range of int, so that one message can show both ends: from 8 to
            // 12 in 10 frames is reported as 8..12 outside 1..10. `to` defaults to the last frame.
            p.from = f.integer("from", 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            p.to = f.integer("to", frames, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (p.from < 1 || p.to > frames || p.from > p.to)
                fail(where + ": frame range " + intText(p.from) + ".." + intText(p.to) +
                     " is outside the timeline's frames 1.." + intText(frames));
        }
        p.transform = readTransform(f, Transform{});
        p.alpha = f.number("alpha", 1, 0, 1);
        p.visible = f.boolean("visible", true);
        // Both keys are looked up before either is parsed, so that giving the two together is
        // refused as a conflict.
        const json* tint = f.find("tint");
        const json* colorTransform = f.find("colorTransform");
        if (tint && colorTransform) fail(where + ": give either tint or colorTransform, not both");
        if (tint) p.colorTransform = parseTint(*tint, where + ": tint");
        if (colorTransform)
            p.colorTransform = parseColorTransform(*colorTransform, where + ": colorTransform");
        // Comes after the transform, alpha and frame range, which parseKeys takes as its starting
        // point. In a button state "keys", "from" and "to" are never asked for, so finish()
        // refuses them.
        if (frames > 0)
            if (const json* keys = f.find("keys")) p.keys = parseKeys(*keys, where, p);
        f.finish();
        return p;
    }

    // A field that is left out takes its value from `base`: the plain transform for a placement,
    // the key before for a motion key.
    static Transform readTransform(Fields& f, const Transform& base) {
        Transform t;
        t.x = f.number("x", base.x, -kMax, kMax);
        t.y = f.number("y", base.y, -kMax, kMax);
        t.scaleX = f.number("scaleX", base.scaleX, -kMax, kMax);
        t.scaleY = f.number("scaleY", base.scaleY, -kMax, kMax);
        t.rotation = f.number("rotation", base.rotation, -kMax, kMax);
        return t;
    }

    static ColorTransform parseTint(const json& value, const std::string& where) {
        Fields f(value, where);
        const Color color = checkedColor(f.require("color"), where + ": color");
        const double amount = f.requiredNumber("amount", 0, 1);
        f.finish();
        ColorTransform ct;
        // Mixes each channel towards the tint by `amount`. For #FF0000 at 0.5 the multipliers are
        // 0.5 and the offsets 127.5, 0 and 0, so a white pixel becomes 255, 127.5, 127.5. Alpha is
        // not touched.
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - amount;
        ct.redOffset = ((color >> 16) & 0xFF) * amount;
        ct.greenOffset = ((color >> 8) & 0xFF) * amount;
        ct.blueOffset = (color & 0xFF) * amount;
        return ct;
    }

    // The fallbacks, multiplier 1 and offset 0, leave a channel as it is. Multipliers may be
    // negative, which together with an offset of 255 inverts a channel.
    static ColorTransform parseColorTransform(const json& value, const std::string& where) {
        Fields f(value, where);
        ColorTransform ct;
        ct.redMultiplier = f.number("redMultiplier", 1, -kMax, kMax);
        ct.greenMultiplier = f.number("greenMultiplier", 1, -kMax, kMax);
        ct.blueMultiplier = f.number("blueMultiplier", 1, -kMax, kMax);
        ct.alphaMultiplier = f.number("alphaMultiplier", 1, -kMax, kMax);
        ct.redOffset = f.number("redOffset", 0, -255, 255);
        ct.greenOffset = f.number("greenOffset", 0, -255, 255);
        ct.blueOffset = f.number("blueOffset", 0, -255, 255);
        ct.alphaOffset = f.number("alphaOffset", 0, -255, 255);
        f.finish();
        return ct;
    }

    // Each key inherits what it omits from the key before, the first one from the placement. With
    // the placement at x = 10, a key that sets y = 5 and then one that sets x = 50 give (10, 5)
    // and (50, 5).
    static std::vector<MotionKey> parseKeys(const json& value, const std::string& where, const Placement& p) {
        if (!value.is_array()) fail(where + ": keys must be a list");
        std::vector<MotionKey> keys;
        MotionKey previous{p.from, p.transform, p.alpha};
        for (size_t i = 0; i < value.size(); ++i) {
            Fields f(value[i], where + ": keys[" + intText(static_cast<long long>(i)) + "]");
            MotionKey key;
            key.frame = f.requiredInteger("frame", p.from, p.to);
            // Frames must rise strictly. placementStateAt searches the keys in order and divides
            // by the distance between two of them, which equal frames would make zero.
            if (!keys.empty() && key.frame <= keys.back().frame)
                fail(f.where() + ": frame " + intText(key.frame) +
                     " must come after the previous key's frame " + intText(keys.back().frame));
            key.transform = readTransform(f, previous.transform);
            key.alpha = f.number("alpha", previous.alpha, 0, 1);
            f.finish();
            keys.push_back(key);
            previous = key;
        }
        return keys;
    }

    static void parseActions(const json& value, const std::string& where, Timeline& timeline) {
        if (!value.is_array()) fail(where + ": actions must be a list");
        for (size_t i = 0; i < value.size(); ++i) {
            Fields f(value[i], where + ": actions[" + intText(static_cast<long long>(i)) + "]");
            const int frame = f.requiredInteger("frame", 1, timeline.frames);
            const std::string kind = f.requiredString("action");
            Action action;
            if (kind == "stop") {
                action = action::Stop{};
            } else if (kind == "play") {
                action = action::Play{};
            } else if (kind == "gotoAndPlay") {
                // The target is checked against this timeline's own length, so a goto read from
                // the document can't point past the end.
                action = action::GotoAndPlay{f.requiredInteger("target", 1, timeline.frames)};
            } else if (kind == "gotoAndStop") {
                action = action::GotoAndStop{f.requiredInteger("target", 1, timeline.frames)};
            } else if (kind == "dispatch") {
                action::Dispatch d;
                d.event = f.requiredString("event");
                d.bubbles = f.boolean("bubbles", false);
                action = std::move(d);
            } else {
                fail(f.where() + ": action " + inQuotes(kind) +
                     " is not one of stop, play, gotoAndPlay, gotoAndStop, dispatch");
            }
            // Each kind has asked for its own fields by now, so a "target" on a stop is refused.
            f.finish();
            // Actions may be listed in any frame order. Those of one frame keep their order in the
            // document, which is the order they are stored in.
            auto& list = timeline.actions[frame];
            if (list.size() >= limits::kActionsPerFrame)
                fail(where + ": frame " + intText(frame) + " has more than " +
                     intText(limits::kActionsPerFrame) + " actions");
            list.push_back(std::move(action));
        }
    }

    ButtonSymbol parseButton(Fields& f) {
        ButtonSymbol button;
        button.up = parseState(f.require("up"), f.where() + ": button state 'up'");
        // Gives no value for a missing state but an empty list for an empty one. So a button
        // without "over" looks as it does when up, while "over": [] shows nothing.
        auto state = [&](const char* name) -> std::optional<std::vector<Placement>> {
            const json* v = f.find(name);
            if (!v) return std::nullopt;
            return parseState(*v, f.where() + ": button state '" + name + "'");
        };
        button.over = state("over").value_or(button.up);
        button.down = state("down").value_or(button.up);
        // Falls back to the up artwork itself, not to what was given for over or down.
        button.hit = state("hit").value_or(button.up);
        return button;
    }

    // One symbol id, or a list of placements.
    std::vector<Placement> parseState(const json& value, const std::string& where) {
        std::vector<Placement> placements;
        if (value.is_string()) {
            // A bare id is short for one placement with no name and no settings; the other fields
            // keep Placement's defaults.
            Placement p;
            p.symbol = checkedString(value, where);
            checkPlaceable(p.symbol, where);
            placements.push_back(std::move(p));
            return placements;
        }
        if (!value.is_array()) fail(where + " must be a symbol id or a list of placements");
        if (value.size() > limits::kPlacements)
            fail(where + ": more than " + intText(limits::kPlacements) + " placements");
        // Frame count 0 tells parsePlacement that there is no timeline here, so frame ranges and
        // motion keys are not accepted.
        for (size_t i = 0; i < value.size(); ++i)
            placements.push_back(
                parsePlacement(value[i], where + "[" + intText(static_cast<long long>(i)) + "]", 0));
        return placements;
    }

    // A shape without commands is allowed and stays empty.
    static ShapeSymbol parseShape(Fields& f) {
        ShapeSymbol shape;
        const json* commands = f.find("commands");
        if (!commands) return shape;
        if (!commands->is_array()) fail(f.where() + ": commands must be a list");
        if (commands->size() > limits::kShapeCommands)
            fail(f.where() + ": more than " + intText(limits::kShapeCommands) + " drawing commands");
        for (size_t i = 0; i < commands->size(); ++i)
            shape.commands.push_back(parseCommand(
                (*commands)[i], f.where() + ": commands[" + intText(static_cast<long long>(i)) + "]"));
        return shape;
    }

    // The name is at index 0, so argument i is value[i], and the messages count arguments from 1
    // in the same way.
    static ShapeCommand parseCommand(const json& value, std::string where) {
        if (!value.is_array() || value.empty() || !value[0].is_string())
            fail(where + " must be a list that starts with the command name, like [\"lineTo\", 10, 20]");
        const std::string name = checkedString(value[0], where);
        where += " (" + name + ")";
        const size_t args = value.size() - 1;
        // Has to be called before num and color, which index the list without checking its length.
        auto expect = [&](size_t least, size_t most, const char* form) {
            if (args < least || args > most) fail(where + " takes " + form);
        };
        auto num = [&](size_t i, double lo = -kMax, double hi = kMax) {
            const double v =
                checkedNumber(value[i], where + " argument " + intText(static_cast<long long>(i)));
            if (v < lo || v > hi)
                fail(where + " argument " + intText(static_cast<long long>(i)) + " must be from " +
                     numberText(lo) + " to " + numberText(hi) + " (got " + numberText(v) + ")");
            return v;
        };
        auto color = [&](size_t i) {
            return checkedColor(value[i], where + " argument " + intText(static_cast<long long>(i)));
        };
        if (name == "lineStyle") {
            expect(1, 3, "(thickness, color, alpha)");
            // Arguments left out at the end take defaults: ["lineStyle", 2] is a line of thickness
            // 2 in black at alpha 1. The comparisons with `args` also keep the reads inside the
            // list.
            return shape::LineStyle{num(1, 0, 1000), args >= 2 ? color(2) : 0, args >= 3 ? num(3, 0, 1) : 1};
        }
        if (name == "beginFill") {
            expect(1, 2, "(color, alpha)");
            return shape::BeginFill{color(1), args >= 2 ? num(2, 0, 1) : 1};
        }
        if (name == "endFill") {
            expect(0, 0, "no arguments");
            return shape::EndFill{};
        }
        if (name == "moveTo") {
            expect(2, 2, "(x, y)");
            return shape::MoveTo{num(1), num(2)};
        }
        if (name == "lineTo") {
            expect(2, 2, "(x, y)");
            return shape::LineTo{num(1), num(2)};
        }
        if (name == "curveTo") {
            expect(4, 4, "(controlX, controlY, x, y)");
            return shape::CurveTo{num(1), num(2), num(3), num(4)};
        }
        if (name == "drawRect") {
            expect(4, 4, "(x, y, width, height)");
            return shape::DrawRect{num(1), num(2), num(3), num(4)};
        }
        if (name == "drawRoundRect") {
            expect(5, 6, "(x, y, width, height, ellipseWidth, ellipseHeight)");
            const double ew = num(5, 0, kMax);
            // With five arguments the one ellipse size serves both directions, which gives evenly
            // rounded corners.
            return shape::DrawRoundRect{num(1), num(2), num(3), num(4), ew, args >= 6 ? num(6, 0, kMax) : ew};
        }
        if (name == "drawCircle") {
            expect(3, 3, "(x, y, radius)");
            return shape::DrawCircle{num(1), num(2), num(3, 0, kMax)};
        }
        if (name == "drawEllipse") {
            expect(4, 4, "(x, y, width, height)");
            return shape::DrawEllipse{num(1), num(2), num(3), num(4)};
        }
        fail(where +
             " is not a drawing command (lineStyle, beginFill, endFill, moveTo, lineTo, curveTo, drawRect, "
             "drawRoundRect, drawCircle, drawEllipse)");
    }

    // Each path is read once; symbols that name the same file share its bytes.
    SharedBytes readAsset(Fields& f, std::string& path) {
        // The path is also handed back to the caller, which stores it in its symbol. It is checked
        // before the source is asked to open it.
        path = f.requiredString("asset");
        checkAssetPath(path, f.where() + ": asset path");
        if (auto it = assetCache_.find(path); it != assetCache_.end()) return it->second;
        std::optional<SharedBytes> bytes = assets_.open(path);
        if (!bytes) fail(f.where() + ": asset " + inQuotes(path) + " is not in the movie");
        // Copies of SharedBytes share their state, so the cached entry and the symbols' copies
        // need one whole read between them.
        assetCache_.emplace(path, *bytes);
        return *bytes;
    }

    BitmapSymbol parseBitmap(Fields& f) {
        BitmapSymbol bitmap;
        bitmap.data = readAsset(f, bitmap.asset);
        // The size is in the file's first bytes (a JPEG's can come after a long header: then it is read
        // whole).
        constexpr size_t kHead = 64 << 10;
        std::optional<ImageSize> size = readImageSize(bitmap.data.head(kHead));
        // A file no longer than the head has been seen in full, so there is nothing more to read.
        // fetch() is used because it throws: a file that can't be read is then reported as such
        // and not as a wrong picture format.
        if (!size && bitmap.data.size() > kHead) {
            bitmap.data.fetch();
            size = readImageSize(bitmap.data.bytes());
        }
        if (!size) fail(f.where() + ": asset " + inQuotes(bitmap.asset) + " is not a PNG or JPEG picture");
        // Known from the header alone, so an oversized picture is refused before its pixels are
        // decoded.
        if (size->width > limits::kPictureSize || size->height > limits::kPictureSize)
            fail(f.where() + ": picture " + inQuotes(bitmap.asset) + " is " + intText(size->width) + "x" +
                 intText(size->height) + " pixels, more than 8192 on a side");
        bitmap.width = size->width;
        bitmap.height = size->height;
        // The stated size is optional and defaults to the real one, so leaving it out passes the
        // comparison below. Stating 100 for a picture 120 wide is an error, not a request to
        // scale.
        const int statedWidth = f.integer("width", size->width, 1, limits::kPictureSize);
        const int statedHeight = f.integer("height", size->height, 1, limits::kPictureSize);
        if (statedWidth != size->width || statedHeight != size->height)
            fail(f.where() + ": states " + intText(statedWidth) + "x" + intText(statedHeight) +
                 " but picture " + inQuotes(bitmap.asset) + " is " + intText(size->width) + "x" +
                 intText(size->height));
        return bitmap;
    }

    SoundSymbol parseSound(Fields& f) {
        SoundSymbol sound;
        sound.data = readAsset(f, sound.asset);
        // Sixteen bytes cover the marks isSound looks for. The sound is not decoded here, so
        // damage after its header goes unnoticed at this point.
        if (!isSound(sound.data.head(16)))
            fail(f.where() + ": asset " + inQuotes(sound.asset) + " is not a WAV, OGG, FLAC or MP3 sound");
        return sound;
    }

    // The defaults are those of a fresh TextSymbol: its members are passed as fallbacks, so a
    // field that is absent leaves them as they are.
    static TextSymbol parseText(Fields& f) {
        TextSymbol t;
        t.width = f.number("width", t.width, 0, kMax);
        t.height = f.number("height", t.height, 0, kMax);
        t.text = f.string("text");
        const std::string type = f.string("type", "dynamic");
        if (type == "input")
            t.type = TextType::Input;
        else if (type != "dynamic")
            fail(f.what("type") + " must be \"dynamic\" or \"input\" (got " + inQuotes(type) + ")");
        t.multiline = f.boolean("multiline", t.multiline);
        t.wordWrap = f.boolean("wordWrap", t.wordWrap);
        t.selectable = f.boolean("selectable", t.selectable);
        // Not read with nonEmptyString, whose empty result for an absent field would overwrite the
        // default font.
        if (const json* font = f.find("font")) {
            t.font = checkedString(*font, f.what("font"));
            if (t.font.empty()) fail(f.what("font") + " must not be empty");
        }
        t.size = f.number("size", t.size, 1, 1000);
        t.color = f.color("color").value_or(t.color);
        t.bold = f.boolean("bold", t.bold);
        const std::string align = f.string("align", "left");
        // "left" needs no assignment, and the last branch refuses any other word.
        if (align == "center")
            t.align = TextAlign::Center;
        else if (align == "right")
            t.align = TextAlign::Right;
        else if (align != "left")
            fail(f.what("align") + " must be \"left\", \"center\" or \"right\" (got " + inQuotes(align) +
                 ")");
        // Without these fields the optionals stay empty, which keeps "no border" apart from a
        // black one.
        t.border = f.color("border");
        t.background = f.color("background");
        return t;
    }

    // Symbols that are only created by code can sit anywhere, so every symbol is checked as if placed on
    // the main timeline (depth 1).
    void checkNestingOfSymbols(const MovieData& movie) {
        // Shared by the visits from all starting symbols, so a symbol used in many places is
        // walked through once.
        std::map<std::string, int> height;  // finished symbols: levels from this one down
        std::vector<std::string> path;
        for (const auto& entry : movie.library) visit(movie, entry.first, height, path);
    }

    // Clips and buttons are the two kinds that hold other symbols. A button's missing states are
    // copies of "up", so the same child can come up several times; visit answers repeats from its
    // table.
    static void forEachChild(const Symbol& symbol, const std::function<void(const std::string&)>& each) {
        if (const auto* clip = std::get_if<ClipSymbol>(&symbol.content)) {
            for (const auto& p : clip->timeline.placements) each(p.symbol);
        } else if (const auto* button = std::get_if<ButtonSymbol>(&symbol.content)) {
            for (const auto* state : {&button->up, &button->over, &button->down, &button->hit})
                for (const auto& p : *state) each(p.symbol);
        }
    }

    // Writes the way down for a message, such as 'a' -> 'b' -> 'a'.
    static std::string chain(const std::vector<std::string>& path, const std::string& last) {
        std::string text;
        for (const auto& id : path) text += inQuotes(id) + " -> ";
        return text + inQuotes(last);
    }

    // Walks depth first and returns how many levels the symbol spans, itself included: a shape
    // gives 1, a clip that holds a shape gives 2. `path` lists the symbols between the starting
    // one and this one.
    int visit(const MovieData& movie, const std::string& id, std::map<std::string, int>& height,
              std::vector<std::string>& path) {
        const int depth = static_cast<int>(path.size()) + 1;
        if (auto done = height.find(id); done != height.end()) {
            // A negative height marks a symbol whose visit has not ended, so meeting it again
            // means that it contains itself. The part of the path from its first place on is the
            // loop.
            if (done->second < 0) {
                auto start = std::find(path.begin(), path.end(), id);
                fail(symbolWhere(id) +
                     " contains itself: " + chain(std::vector<std::string>(start, path.end()), id));
            }
            // A finished symbol can still be too deep at a new place: at depth 3 with a height of
            // 4 it reaches level 3 + 4 - 1 = 6.
            if (depth + done->second - 1 > limits::kSymbolDepth)
                fail(symbolWhere(path.front()) + ": symbols nest deeper than " +
                     intText(limits::kSymbolDepth) + " levels (" + chain(path, id) + " -> ...)");
            return done->second;
        }
        // Tested before going down, which also bounds the recursion of this function.
        if (depth > limits::kSymbolDepth)
            fail(symbolWhere(path.front()) + ": symbols nest deeper than " + intText(limits::kSymbolDepth) +
                 " levels (" + chain(path, id) + ")");
        // Set before the children are visited, since the test for loops relies on it.
        height[id] = -1;  // on the current path
        path.push_back(id);
        int below = 0;
        forEachChild(movie.library.at(id), [&](const std::string& child) {
            below = std::max(below, visit(movie, child, height, path));
        });
        path.pop_back();
        // Replaces the mark. Left at -1, a second use of the symbol in another branch would be
        // taken for a loop.
        height[id] = below + 1;
        return below + 1;
    }

    AssetSource& assets_;
    // Stays empty when the document has no library, so a placement on the main timeline is then
    // refused as an unknown symbol.
    std::map<std::string, SymbolKind> kinds_;
    // Keyed by the path as written. It ends with the parser, while the symbols keep their own
    // copies of the bytes.
    std::map<std::string, SharedBytes> assetCache_;
};

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
std::string withoutPrefix(std::string message) {
    // Cuts at the first "] " and does so just for messages that begin with the library's tag, so
    // other texts that contain a bracket stay whole.
    if (auto end = message.find("] "); message.rfind("[json.exception", 0) == 0 && end != std::string::npos)
        message = message.substr(end + 2);
    return message;
}

}  // namespace

MovieData parseMovieDocument(std::string_view text, AssetSource& assets) {
    // The cheap checks come first: the length, then one pass over the text for its depth, and just
    // then the JSON library, which allocates for what it reads.
    if (text.size() > limits::kMovieJsonBytes) fail("movie.json is larger than 8 MiB");
    checkNesting(text);
    json doc;
    // out_of_range derives from json::exception, so it has to be caught first to get its own
    // message; a number like 1e999 ends up there.
    try {
        doc = json::parse(text);
    } catch (const json::out_of_range& e) {
        fail("movie.json holds a number that is not finite (" + withoutPrefix(e.what()) + ")");
    } catch (const json::exception& e) {
        fail("movie.json is not valid JSON: " + withoutPrefix(e.what()));
    }
    // The parser lives for this call alone, and `doc` outlives it, as the Fields readers refer
    // into the document.
    return DocumentParser(assets).parse(doc);
}

}  // namespace rt::movie
