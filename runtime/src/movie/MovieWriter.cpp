/*
 * Packs a movie into a zip archive, either from a MovieData in memory or from a folder holding
 * movie.json and its assets. The in-memory path serialises the movie to JSON and collects the
 * asset bytes from its library; the folder path keeps the author's JSON as it is and collects the
 * files that parsing it opens. Both then go through writeArchive() and validated(), so bytes are
 * returned only after parseMovie() has accepted them. Failures come back as the error text of a
 * PackResult.
 */
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <new>

#include <nlohmann/json.hpp>

#include "movie/MovieDocument.h"
#include "movie/MovieError.h"
#include "rt/MoviePack.h"

namespace rt::movie {
namespace {

using Json = nlohmann::ordered_json;

// Gives "#rrggbb" in lower case: 0x0000FF becomes "#0000ff". The mask drops the bits above the low
// 24; with them, the text could need more than the seven characters and terminator that the buffer
// holds.
std::string colorText(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", c & 0xFFFFFFu);
    return text;
}

// Writes just the fields that differ from `base`, so a placement with the default transform adds
// no keys at all. The comparison is exact, so even a tiny difference is kept.
void putTransform(Json& j, const Transform& t, const Transform& base) {
    if (t.x != base.x) j["x"] = t.x;
    if (t.y != base.y) j["y"] = t.y;
    if (t.scaleX != base.scaleX) j["scaleX"] = t.scaleX;
    if (t.scaleY != base.scaleY) j["scaleY"] = t.scaleY;
    if (t.rotation != base.rotation) j["rotation"] = t.rotation;
}

// Shared by timelines and button states. A button state has no frames, so with `onTimeline` false
// the from, to and keys fields are left out even if the placement holds values for them. Name,
// alpha, visibility and colour transform appear only when they differ from empty, 1, true and
// none.
Json placementJson(const Placement& p, bool onTimeline) {
    Json j;
    j["symbol"] = p.symbol;
    if (!p.name.empty()) j["name"] = p.name;
    if (onTimeline) {
        j["from"] = p.from;
        j["to"] = p.to;
    }
    putTransform(j, p.transform, Transform{});
    if (p.alpha != 1) j["alpha"] = p.alpha;
    if (!p.visible) j["visible"] = false;
    if (p.colorTransform) {
        const ColorTransform& c = *p.colorTransform;
        j["colorTransform"] = {{"redMultiplier", c.redMultiplier},   {"greenMultiplier", c.greenMultiplier},
                               {"blueMultiplier", c.blueMultiplier}, {"alphaMultiplier", c.alphaMultiplier},
                               {"redOffset", c.redOffset},           {"greenOffset", c.greenOffset},
                               {"blueOffset", c.blueOffset},         {"alphaOffset", c.alphaOffset}};
    }
    if (onTimeline && !p.keys.empty()) {
        Json keys = Json::array();
        for (const MotionKey& k : p.keys) {
            // Every field is written, so that reading back does not depend on the carry-over of missing
            // fields.
            keys.push_back({{"frame", k.frame},
                            {"x", k.transform.x},
                            {"y", k.transform.y},
                            {"scaleX", k.transform.scaleX},
                            {"scaleY", k.transform.scaleY},
                            {"rotation", k.transform.rotation},
                            {"alpha", k.alpha}});
        }
        j["keys"] = std::move(keys);
    }
    return j;
}

// Gives one object per action, with the frame repeated in each. Two actions on frame 5 therefore
// become two entries with "frame": 5, and their order in the array is the order in which they
// stood in the frame's list.
Json actionJson(int frame, const Action& action) {
    Json j;
    j["frame"] = frame;
    std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, action::Stop>) {
                j["action"] = "stop";
            } else if constexpr (std::is_same_v<T, action::Play>) {
                j["action"] = "play";
            } else if constexpr (std::is_same_v<T, action::GotoAndPlay>) {
                j["action"] = "gotoAndPlay";
                j["target"] = a.frame;
            } else if constexpr (std::is_same_v<T, action::GotoAndStop>) {
                j["action"] = "gotoAndStop";
                j["target"] = a.frame;
            } else {
                // The remaining alternative is the event dispatch; `bubbles` is written only when
                // true.
                j["action"] = "dispatch";
                j["event"] = a.event;
                if (a.bubbles) j["bubbles"] = true;
            }
        },
        action);
    return j;
}

// The placements array is written even when empty, while actions and sound are left out when there
// are none. Placements keep their order from the Timeline.
Json timelineJson(const Timeline& t) {
    Json j;
    j["frames"] = t.frames;
    Json placements = Json::array();
    for (const Placement& p : t.placements) placements.push_back(placementJson(p, true));
    j["placements"] = std::move(placements);
    if (!t.actions.empty()) {
        Json actions = Json::array();
        for (const auto& [frame, list] : t.actions)
            for (const Action& a : list) actions.push_back(actionJson(frame, a));
        j["actions"] = std::move(actions);
    }
    if (t.sound) j["sound"] = {{"symbol", t.sound->symbol}, {"startFrame", t.sound->startFrame}};
    return j;
}

// Each command becomes an array with its name first and its arguments after it, such as ["moveTo",
// 10, 20]. A braced list turns into a JSON object only if every element is itself a pair starting
// with a string, so these lists of plain values become arrays. EndFill has a single element and
// asks for an array explicitly, as braces around one string could be taken for the string itself.
Json commandJson(const ShapeCommand& command) {
    return std::visit(
        [](const auto& c) -> Json {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, shape::LineStyle>)
                return {"lineStyle", c.thickness, colorText(c.color), c.alpha};
            else if constexpr (std::is_same_v<T, shape::BeginFill>)
                return {"beginFill", colorText(c.color), c.alpha};
            else if constexpr (std::is_same_v<T, shape::EndFill>)
                return Json::array({"endFill"});
            else if constexpr (std::is_same_v<T, shape::MoveTo>)
                return {"moveTo", c.x, c.y};
            else if constexpr (std::is_same_v<T, shape::LineTo>)
                return {"lineTo", c.x, c.y};
            else if constexpr (std::is_same_v<T, shape::CurveTo>)
                return {"curveTo", c.controlX, c.controlY, c.x, c.y};
            else if constexpr (std::is_same_v<T, shape::DrawRect>)
                return {"drawRect", c.x, c.y, c.width, c.height};
            else if constexpr (std::is_same_v<T, shape::DrawRoundRect>)
                return {"drawRoundRect", c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight};
            else if constexpr (std::is_same_v<T, shape::DrawCircle>)
                return {"drawCircle", c.x, c.y, c.radius};
            else
                return {"drawEllipse", c.x, c.y, c.width, c.height};
        },
        command);
}

Json stateJson(const std::vector<Placement>& state) {
    Json j = Json::array();
    for (const Placement& p : state) j.push_back(placementJson(p, false));
    return j;
}

// The kind comes first, then the fields of whichever content the symbol holds. For bitmaps and
// sounds only the asset's path is written here; the bytes travel as separate archive entries.
Json symbolJson(const Symbol& symbol) {
    Json j;
    j["kind"] = std::string(symbolKindName(symbol.kind()));
    if (!symbol.exportName.empty()) j["export"] = symbol.exportName;
    std::visit(
        [&](const auto& s) {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, ClipSymbol>) {
                if (!s.className.empty()) j["class"] = s.className;
                j["timeline"] = timelineJson(s.timeline);
            } else if constexpr (std::is_same_v<T, ButtonSymbol>) {
                j["up"] = stateJson(s.up);
                j["over"] = stateJson(s.over);
                j["down"] = stateJson(s.down);
                j["hit"] = stateJson(s.hit);
            } else if constexpr (std::is_same_v<T, ShapeSymbol>) {
                Json commands = Json::array();
                for (const ShapeCommand& c : s.commands) commands.push_back(commandJson(c));
                j["commands"] = std::move(commands);
            } else if constexpr (std::is_same_v<T, BitmapSymbol>) {
                j["asset"] = s.asset;
                // Zero means "read it from the picture".
                if (s.width > 0) j["width"] = s.width;
                if (s.height > 0) j["height"] = s.height;
            } else if constexpr (std::is_same_v<T, SoundSymbol>) {
                j["asset"] = s.asset;
            } else {
                // What is left is the text field. All its settings are written, defaults included,
                // except border and background, which are optional colours and appear only when
                // set.
                j["width"] = s.width;
                j["height"] = s.height;
                j["text"] = s.text;
                j["type"] = s.type == TextType::Input ? "input" : "dynamic";
                j["multiline"] = s.multiline;
                j["wordWrap"] = s.wordWrap;
                j["selectable"] = s.selectable;
                j["font"] = s.font;
                j["size"] = s.size;
                j["color"] = colorText(s.color);
                j["bold"] = s.bold;
                j["align"] = s.align == TextAlign::Center  ? "center"
                             : s.align == TextAlign::Right ? "right"
                                                           : "left";
                if (s.border) j["border"] = colorText(*s.border);
                if (s.background) j["background"] = colorText(*s.background);
            }
        },
        symbol.content);
    return j;
}

// Files that deflate would barely shrink, and WAV sounds, which are read when they first play: stored, they
// are copied out of the movie instead of inflated while the page starts.
bool storedAsIs(const std::string& name) {
    static const char* const kSuffixes[] = {".png", ".jpg", ".jpeg", ".ogg", ".mp3", ".flac", ".wav"};
    for (const char* suffix : kSuffixes) {
        const std::string s = suffix;
        // The length test comes first because the subtraction would wrap round for a name shorter
        // than the suffix. For "img/a.png" the comparison starts at 9 - 4 = 5. It is
        // case-sensitive, so "A.PNG" is deflated instead, which changes the size of the entry but
        // not its content.
        if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) return true;
    }
    return false;
}

// Takes the result of writeArchive(), where an empty vector means failure. Passing the vector
// itself picks the parseMovie() overload that fetches every bitmap and sound at once, so an asset
// that cannot be read fails the packing here and not later in the player.
PackResult validated(std::vector<uint8_t> bytes) {
    PackResult result;
    if (bytes.empty()) {
        result.error = "cannot write the movie archive";
        return result;
    }
    ParseResult check = parseMovie(bytes);
    if (!check.ok()) {
        result.error = check.error;
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

// Reads assets from an author's folder, never from outside it.
class FolderAssets : public AssetSource {
  public:
    explicit FolderAssets(std::filesystem::path root) : root_(std::move(root)) {}

    // Serves the document parser and, as a side effect, records each file it opens, so that
    // entries() afterwards holds what the archive needs.
    std::optional<SharedBytes> open(const std::string& path) override {
        std::error_code ec;
        // Resolves ".." and symbolic links before the check below, which therefore judges where
        // the file really lies. A link inside the folder that points elsewhere is refused.
        const std::filesystem::path file = std::filesystem::weakly_canonical(root_ / path, ec);
        if (ec || !std::filesystem::exists(file, ec)) return std::nullopt;
        if (!inside(file)) fail("asset " + inQuotes(path) + " leads outside the source folder");
        std::vector<uint8_t> bytes = readFile(file, limits::kAssetBytes, path);
        // The bytes are copied here because the archive needs them later, while the original goes
        // to the parser.
        read_.push_back({path, bytes});
        return SharedBytes(std::move(bytes));
    }

    // Throws MovieError for anything but a regular file of at most `limit` bytes. The size is
    // checked before the buffer is allocated, so a huge file costs no memory. `name` serves only
    // the messages.
    static std::vector<uint8_t> readFile(const std::filesystem::path& file, size_t limit,
                                         const std::string& name) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) fail(inQuotes(name) + " is not a regular file");
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) fail(inQuotes(name) + " cannot be read: " + ec.message());
        // The shift turns bytes into whole MiB for the message: 67108864 >> 20 is 64.
        if (size > limit) fail(inQuotes(name) + " is larger than " + std::to_string(limit >> 20) + " MiB");
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        // A read that ends early sets the stream's fail state, so a file that shrank after its
        // size was taken is refused, as is one that could not be opened.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            fail(inQuotes(name) + " cannot be read");
        return bytes;
    }

    std::vector<ArchiveEntry>& entries() { return read_; }

  private:
    // Compares whole path components, so with root /src/movie the file /src/movie2/a.png is
    // outside, although its text starts the same way. Both paths must be canonical; the caller of
    // the constructor sees to that for the root.
    bool inside(const std::filesystem::path& file) const {
        auto r = root_.begin();
        auto f = file.begin();
        for (; r != root_.end(); ++r, ++f)
            if (f == file.end() || *r != *f) return false;
        return true;
    }

    std::filesystem::path root_;
    std::vector<ArchiveEntry> read_;
};

}  // namespace

// Keys come out in the order they are set here, as the JSON type keeps insertion order. dump()
// throws on strings that are not valid UTF-8, which packMovie() turns into an error text.
std::string movieJson(const MovieData& movie) {
    Json j;
    j["format"] = movie.format;
    j["width"] = movie.width;
    j["height"] = movie.height;
    j["frameRate"] = movie.frameRate;
    if (!movie.documentClass.empty()) j["documentClass"] = movie.documentClass;
    Json library = Json::object();
    for (const auto& [id, symbol] : movie.library) library[id] = symbolJson(symbol);
    j["library"] = std::move(library);
    j["timeline"] = timelineJson(movie.timeline);
    return j.dump(2) + "\n";
}

// Builds the zip in memory and returns its bytes, or an empty vector if any step fails. The
// entries must stay alive and unchanged until zip_close(), as libzip is given pointers to their
// bytes and not copies.
std::vector<uint8_t> writeArchive(const std::vector<ArchiveEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) return {};
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    // The archive takes over the one reference to the buffer and drops it when closed or
    // discarded. This extra reference keeps the buffer alive so that the finished bytes can be
    // read from it; each exit below must release it.
    zip_source_keep(buffer);
    auto abandon = [&] {
        zip_discard(archive);
        zip_source_free(buffer);
        return std::vector<uint8_t>{};
    };
    // A fixed time keeps packing reproducible: the same sources give the same bytes.
    constexpr time_t kEntryTime = 946728000;  // 2000-01-01 12:00 UTC
    for (const ArchiveEntry& entry : entries) {
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!data) return abandon();
        const zip_int64_t index =
            zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // A successful add hands the source to the archive; after a failed one it still
            // belongs to this function and must be freed here.
            zip_source_free(data);
            return abandon();
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, i, storedAsIs(entry.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) !=
                0 ||
            zip_file_set_mtime(archive, i, kEntryTime, 0) != 0)
            return abandon();
    }
    // Compression and writing happen here, not in the loop above. A failed close leaves the
    // archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) return abandon();

    std::vector<uint8_t> bytes;
    if (zip_source_open(buffer) == 0) {
        if (zip_source_seek(buffer, 0, SEEK_END) == 0) {
            const zip_int64_t size = zip_source_tell(buffer);
            // The position at the end is the size, and a negative value reports an error. The
            // buffer must be rewound before reading.
            if (size > 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0) {
                bytes.resize(static_cast<size_t>(size));
                // A short read clears the result, so half an archive is never returned.
                if (zip_source_read(buffer, bytes.data(), bytes.size()) != size) bytes.clear();
            }
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

// Entries start with movie.json, followed by the assets in library order. Symbols may share an
// asset path: if "a" and "b" both name img/x.png with equal bytes, it is stored once, and if the
// bytes differ, packing stops with an error naming both symbols.
PackResult packMovie(const MovieData& movie) {
    try {
        const std::string json = movieJson(movie);
        std::vector<ArchiveEntry> entries;
        entries.push_back({"movie.json", std::vector<uint8_t>(json.begin(), json.end())});
        std::map<std::string, std::pair<std::string, SharedBytes>> assets;  // path -> (symbol id, bytes)
        for (const auto& [id, symbol] : movie.library) {
            const std::string* path = nullptr;
            const SharedBytes* data = nullptr;
            if (const auto* b = std::get_if<BitmapSymbol>(&symbol.content)) path = &b->asset, data = &b->data;
            if (const auto* s = std::get_if<SoundSymbol>(&symbol.content)) path = &s->asset, data = &s->data;
            // Clips, buttons, shapes and text fields carry no asset.
            if (!path) continue;
            auto [it, added] = assets.emplace(*path, std::make_pair(id, *data));
            // On a repeated path emplace() leaves the map alone and returns the earlier entry,
            // which supplies the first symbol's id and the bytes to compare with.
            if (!added && !(it->second.second == *data))
                return {{},
                        "library symbols " + inQuotes(it->second.first) + " and " + inQuotes(id) +
                            " give asset " + inQuotes(*path) + " different bytes"};
            if (added) {
                auto bytes = data->bytes();
                entries.push_back({*path, std::vector<uint8_t>(bytes.begin(), bytes.end())});
            }
        }
        return validated(writeArchive(entries));
    } catch (const std::bad_alloc&) {
        return {{}, "not enough memory to pack the movie"};
    } catch (const std::exception& e) {
        return {{}, std::string("cannot pack the movie: ") + e.what()};
    }
}

// Packs the folder's movie.json byte for byte, without passing it through movieJson(), so the
// author's formatting survives. Files that the document does not lead the parser to open are left
// out.
PackResult packMovieFolder(const std::filesystem::path& srcDir) {
    try {
        std::error_code ec;
        // FolderAssets compares canonical file paths with this root, so the root has to be
        // canonical too.
        const std::filesystem::path root = std::filesystem::weakly_canonical(srcDir, ec);
        if (ec || !std::filesystem::is_directory(root, ec))
            return {{}, "source folder " + inQuotes(srcDir.string()) + " is not a folder"};
        const std::filesystem::path jsonFile = root / "movie.json";
        if (!std::filesystem::exists(jsonFile, ec)) return {{}, "the source folder holds no movie.json"};
        const std::vector<uint8_t> json =
            FolderAssets::readFile(jsonFile, limits::kMovieJsonBytes, "movie.json");

        // Reading the document first both validates it and tells which files it names.
        FolderAssets assets(root);
        // The returned movie is dropped; the call matters for its checks and for filling
        // assets.entries(), which is why it must come before the entries are collected.
        parseMovieDocument(std::string_view(reinterpret_cast<const char*>(json.data()), json.size()), assets);
        std::vector<ArchiveEntry> entries;
        entries.push_back({"movie.json", json});
        for (ArchiveEntry& asset : assets.entries()) entries.push_back(std::move(asset));
        // A MovieError raised above already says what is wrong, so its handler comes before the
        // general one, which would put a prefix in front of the message.
        return validated(writeArchive(entries));
    } catch (const MovieError& e) {
        return {{}, e.what()};
    } catch (const std::bad_alloc&) {
        return {{}, "not enough memory to pack the movie"};
    } catch (const std::exception& e) {
        return {{}, std::string("cannot pack the movie: ") + e.what()};
    }
}

}  // namespace rt::movie
