// The parsed content of a movie file: stage settings, the symbol library and the main timeline, as plain
// values. parseMovie() turns untrusted movie bytes into this tree or into an error message.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt::movie {

// Immutable asset bytes shared by every instance made from a symbol, and by every copy of the value: an
// archive's entry is read when its bytes are first asked for, once. Compares by content.
class SharedBytes {
  public:
    // Reads up to `limit` bytes from the start (the whole file when the limit reaches its size); throws
    // MovieError when the data is damaged.
    using Reader = std::function<std::vector<uint8_t>(size_t limit)>;

    SharedBytes() = default;
    explicit SharedBytes(std::vector<uint8_t> bytes);
    // Bytes of a declared size, read by `read` when first used.
    static SharedBytes deferred(Reader read, size_t size);

    // The whole file, read now if it was not yet. A file that turns out damaged reads as empty (and the
    // reason is traced once).
    std::span<const uint8_t> bytes() const;
    std::shared_ptr<const std::vector<uint8_t>> buffer() const;
    // Reads the whole file now; throws MovieError when it is damaged.
    void fetch() const;
    // The first bytes (at most `count`), without reading the whole file.
    std::vector<uint8_t> head(size_t count) const;
    // The declared size, known without reading.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // True when both refer to the same buffer (not only equal content).
    bool sameBuffer(const SharedBytes& other) const { return state_ == other.state_; }

    friend bool operator==(const SharedBytes& a, const SharedBytes& b) {
        if (a.state_ == b.state_) return true;
        auto x = a.bytes(), y = b.bytes();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }

  private:
    struct State;
    const std::shared_ptr<const std::vector<uint8_t>>& load(bool throwing) const;
    std::shared_ptr<State> state_;
};

// Colours are 0xRRGGBB.
using Color = uint32_t;

struct Transform {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    friend bool operator==(const Transform&, const Transform&) = default;
};

// Per-channel result = channel * multiplier + offset (offsets in 0..255 units). A tint in the file becomes
// multipliers of (1 - amount) and offsets of colour * amount.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

// A motion keyframe. The parser fills every field: one the file leaves out keeps the previous key's value
// (for the first key, the placement's own value).
struct MotionKey {
    int frame = 1;
    Transform transform;
    double alpha = 1;
    friend bool operator==(const MotionKey&, const MotionKey&) = default;
};

// One child on a timeline, shown on frames from..to (inclusive, 1-based).
struct Placement {
    std::string symbol;  // library id
    std::string name;    // instance name; empty when unnamed
    int from = 1;
    int to = 1;
    Transform transform;
    double alpha = 1;
    bool visible = true;
    std::optional<ColorTransform> colorTransform;
    std::vector<MotionKey> keys;  // strictly increasing frames within from..to
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Transform and alpha of a placement on one frame, with its motion keys interpolated linearly.
struct PlacementState {
    Transform transform;
    double alpha = 1;
    friend bool operator==(const PlacementState&, const PlacementState&) = default;
};
PlacementState placementStateAt(const Placement& placement, int frame);

namespace action {
struct Stop {
    friend bool operator==(const Stop&, const Stop&) = default;
};
struct Play {
    friend bool operator==(const Play&, const Play&) = default;
};
struct GotoAndPlay {
    int frame = 1;
    friend bool operator==(const GotoAndPlay&, const GotoAndPlay&) = default;
};
struct GotoAndStop {
    int frame = 1;
    friend bool operator==(const GotoAndStop&, const GotoAndStop&) = default;
};
struct Dispatch {
    std::string event;
    bool bubbles = false;
    friend bool operator==(const Dispatch&, const Dispatch&) = default;
};
}  // namespace action
using Action =
    std::variant<action::Stop, action::Play, action::GotoAndPlay, action::GotoAndStop, action::Dispatch>;

// A sound symbol that plays with the timeline from startFrame on.
struct BoundSound {
    std::string symbol;
    int startFrame = 1;
    friend bool operator==(const BoundSound&, const BoundSound&) = default;
};

struct Timeline {
    int frames = 1;
    std::vector<Placement> placements;           // depth order, bottom first
    std::map<int, std::vector<Action>> actions;  // by frame; in the order they run
    std::optional<BoundSound> sound;
    friend bool operator==(const Timeline&, const Timeline&) = default;
};

namespace shape {
struct LineStyle {
    double thickness = 0;  // 0 is a hairline
    Color color = 0;
    double alpha = 1;
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};
struct BeginFill {
    Color color = 0;
    double alpha = 1;
    friend bool operator==(const BeginFill&, const BeginFill&) = default;
};
struct EndFill {
    friend bool operator==(const EndFill&, const EndFill&) = default;
};
struct MoveTo {
    double x = 0, y = 0;
    friend bool operator==(const MoveTo&, const MoveTo&) = default;
};
struct LineTo {
    double x = 0, y = 0;
    friend bool operator==(const LineTo&, const LineTo&) = default;
};
struct CurveTo {  // quadratic
    double controlX = 0, controlY = 0, x = 0, y = 0;
    friend bool operator==(const CurveTo&, const CurveTo&) = default;
};
struct DrawRect {
    double x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const DrawRect&, const DrawRect&) = default;
};
struct DrawRoundRect {
    double x = 0, y = 0, width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0;
    friend bool operator==(const DrawRoundRect&, const DrawRoundRect&) = default;
};
struct DrawCircle {
    double x = 0, y = 0, radius = 0;
    friend bool operator==(const DrawCircle&, const DrawCircle&) = default;
};
struct DrawEllipse {  // x, y is the top-left corner of the bounding box
    double x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const DrawEllipse&, const DrawEllipse&) = default;
};
}  // namespace shape
using ShapeCommand = std::variant<shape::LineStyle, shape::BeginFill, shape::EndFill, shape::MoveTo,
                                  shape::LineTo, shape::CurveTo, shape::DrawRect, shape::DrawRoundRect,
                                  shape::DrawCircle, shape::DrawEllipse>;

struct ClipSymbol {
    Timeline timeline;
    std::string className;  // compiled-in class bound to the symbol; empty when none
    friend bool operator==(const ClipSymbol&, const ClipSymbol&) = default;
};

// A missing over or down state shows the up state; a missing hit state uses the up state.
struct ButtonSymbol {
    std::vector<Placement> up, over, down, hit;
    friend bool operator==(const ButtonSymbol&, const ButtonSymbol&) = default;
};

struct ShapeSymbol {
    std::vector<ShapeCommand> commands;
    friend bool operator==(const ShapeSymbol&, const ShapeSymbol&) = default;
};

struct BitmapSymbol {
    std::string asset;  // path inside the archive
    int width = 0, height = 0;
    SharedBytes data;  // the PNG or JPEG file
    friend bool operator==(const BitmapSymbol&, const BitmapSymbol&) = default;
};

struct SoundSymbol {
    std::string asset;
    SharedBytes data;  // the WAV, OGG, FLAC or MP3 file
    friend bool operator==(const SoundSymbol&, const SoundSymbol&) = default;
};

enum class TextType { Dynamic, Input };
enum class TextAlign { Left, Center, Right };

struct TextSymbol {
    double width = 100, height = 20;
    std::string text;  // exactly as written
    TextType type = TextType::Dynamic;
    bool multiline = false;
    bool wordWrap = false;
    bool selectable = true;
    std::string font = "Sans";
    double size = 12;
    Color color = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    std::optional<Color> border;      // border colour; none draws no border
    std::optional<Color> background;  // background colour; none is transparent
    friend bool operator==(const TextSymbol&, const TextSymbol&) = default;
};

enum class SymbolKind { Clip, Button, Shape, Bitmap, Sound, Text };
std::string_view symbolKindName(SymbolKind kind);

struct Symbol {
    std::string id;
    std::string exportName;  // name by which code creates instances; empty when not exported
    std::variant<ClipSymbol, ButtonSymbol, ShapeSymbol, BitmapSymbol, SoundSymbol, TextSymbol> content;

    SymbolKind kind() const { return static_cast<SymbolKind>(content.index()); }
    friend bool operator==(const Symbol&, const Symbol&) = default;
};

struct MovieData {
    int format = 1;
    double width = 800, height = 600;
    double frameRate = 24;
    std::string documentClass;              // empty when none
    std::map<std::string, Symbol> library;  // by id
    Timeline timeline;

    const Symbol* findSymbol(std::string_view id) const;
    // Case-sensitive lookup by export name.
    const Symbol* findExport(std::string_view exportName) const;
    friend bool operator==(const MovieData&, const MovieData&) = default;
};

// Limits that every movie must keep; larger input is rejected, never truncated.
namespace limits {
inline constexpr size_t kMovieJsonBytes = 8u << 20;
inline constexpr size_t kAssetBytes = 32u << 20;
inline constexpr size_t kArchiveBytes = 128u << 20;  // declared uncompressed total
inline constexpr size_t kArchiveEntries = 50000;
inline constexpr size_t kStringBytes = 64u << 10;
inline constexpr size_t kSymbols = 20000;
inline constexpr size_t kPlacements = 20000;  // per timeline or button state
inline constexpr int kFrames = 100000;
inline constexpr size_t kActionsPerFrame = 256;
inline constexpr size_t kShapeCommands = 100000;
inline constexpr int kSymbolDepth = 32;
inline constexpr int kJsonDepth = 32;
inline constexpr double kStageSize = 8192;
inline constexpr double kFrameRate = 120;
inline constexpr int kPictureSize = 8192;  // per side
inline constexpr double kMagnitude = 1e6;  // any coordinate, size or scale
}  // namespace limits

struct ParseResult {
    std::shared_ptr<const MovieData> movie;  // null on failure
    std::string error;                       // empty on success
    bool ok() const { return movie != nullptr; }
};

// Never throws; every malformed input gives an error naming what is wrong. Every asset is read and checked
// before this returns.
ParseResult parseMovie(std::span<const uint8_t> bytes);
// The same, but assets are read from the archive when they are first used (the movie keeps the bytes); a
// damaged asset then reads as empty.
ParseResult parseMovie(std::shared_ptr<const std::vector<uint8_t>> bytes);

}  // namespace rt::movie
