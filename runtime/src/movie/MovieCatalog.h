#pragma once
// Turns parsed movies into display objects: the root clip (its document class when it names one) with its
// artwork, and new instances of library symbols. The catalog of one movie keeps its timelines; clips hold
// the catalog, and the catalog's factories hold it only weakly, so nothing cycles.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "rt/MovieClip.h"
#include "rt/MovieData.h"

namespace rt {
class Library;
class SoundAsset;
class BitmapData;
class Domain;

namespace detail {

class MovieCatalog : public std::enable_shared_from_this<MovieCatalog> {
  public:
    explicit MovieCatalog(std::shared_ptr<const movie::MovieData> data) : data_(std::move(data)) {}

    const movie::MovieData& data() const { return *data_; }
    // A new instance of a symbol (by id), with its artwork built and its class logic started.
    std::shared_ptr<DisplayObject> instantiate(const std::string& id);
    // The main timeline, shared by every build of the root.
    std::shared_ptr<const TimelineDef> mainTimeline();
    // Starts a clip on a timeline: artwork first, then the class's start logic.
    void startClip(MovieClip& clip, std::shared_ptr<const TimelineDef> def);

    // A new sound of a sound symbol (by id); no sound for anything else.
    std::optional<Sound> soundOf(const std::string& id);

  private:
    std::shared_ptr<const TimelineDef> timelineFor(const std::string& id, const movie::Timeline& timeline);
    TimelinePlacement convert(const movie::Placement& p);
    std::shared_ptr<DisplayObject> makeBitmap(const movie::BitmapSymbol& b);
    std::shared_ptr<DisplayObject> makeText(const movie::TextSymbol& t);

    std::shared_ptr<const movie::MovieData> data_;
    std::map<std::string, std::shared_ptr<const TimelineDef>> timelines_;
    std::map<std::string, std::shared_ptr<SoundAsset>> sounds_;
    std::map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
    std::shared_ptr<const TimelineDef> main_;
};

struct BuiltMovie {
    std::shared_ptr<MovieClip> root;
    std::shared_ptr<Library> library;
    double width = 0, height = 0, frameRate = 0;
    std::string error;  // empty on success
};

// Parses and builds; any fault of the bytes or an unknown class name gives an error and no root. The movie
// keeps the bytes: its pictures and sounds are read from them when first used.
// `beforeStart` runs once the root exists, before its artwork and class logic (to name its loader).
BuiltMovie buildMovie(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes,
    const std::function<void(MovieClip& root, const std::shared_ptr<Library>&)>& beforeStart = {});

}  // namespace detail
}  // namespace rt
