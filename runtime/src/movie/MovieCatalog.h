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

#include "render/PictureDecoder.h"
#include "rt/Bitmap.h"
#include "rt/MovieClip.h"
#include "rt/MovieData.h"
#include "rt/PictureBudget.h"

namespace rt {
class Library;
class SoundAsset;
class BitmapData;
class Domain;

namespace detail {

class MovieCatalog : public std::enable_shared_from_this<MovieCatalog> {
  public:
    // A catalog belongs to the movie whose domain is running when it is made.
    explicit MovieCatalog(std::shared_ptr<const movie::MovieData> data);
    ~MovieCatalog();
    MovieCatalog(const MovieCatalog&) = delete;
    MovieCatalog& operator=(const MovieCatalog&) = delete;

    const movie::MovieData& data() const { return *data_; }
    // A new instance of a symbol (by id), with its artwork built and its class logic started.
    std::shared_ptr<DisplayObject> instantiate(const std::string& id);
    // The main timeline, shared by every build of the root.
    std::shared_ptr<const TimelineDef> mainTimeline();
    // Starts a clip on a timeline: artwork first, then the class's start logic.
    void startClip(MovieClip& clip, std::shared_ptr<const TimelineDef> def);

    // A new sound of a sound symbol (by id); no sound for anything else.
    std::optional<Sound> soundOf(const std::string& id);

    // The decoded picture of a bitmap symbol, decoded here on the first call within the movie's budget (or
    // finished here when the workers have it); null (for good, and traced once) when it is over the budget
    // or cannot be decoded.
    std::shared_ptr<BitmapData> picture(const movie::BitmapSymbol& b);
    // Asks for the picture of a bitmap symbol without waiting: on the player's workers when it has them,
    // with its claim on the budget taken now, and a copy scaled to `copyWidth` x `copyHeight` when both are
    // above 0; otherwise it is decoded here. `ready` runs on the event thread once the picture is there,
    // unless the movie has unloaded by then.
    void requestPicture(const movie::BitmapSymbol& b, int copyWidth, int copyHeight,
                        std::function<void(Bitmap::Decoded)> ready);

  private:
    std::shared_ptr<const TimelineDef> timelineFor(const std::string& id, const movie::Timeline& timeline);
    TimelinePlacement convert(const movie::Placement& p);
    std::shared_ptr<DisplayObject> makeBitmap(const movie::BitmapSymbol& b);
    std::shared_ptr<DisplayObject> makeText(const movie::TextSymbol& t);

    std::shared_ptr<const movie::MovieData> data_;
    std::map<std::string, std::shared_ptr<const TimelineDef>> timelines_;
    std::map<std::string, std::shared_ptr<SoundAsset>> sounds_;
    struct Waiting {
        int copyWidth = 0, copyHeight = 0;
        std::function<void(Bitmap::Decoded)> ready;
    };
    struct Picture {
        enum class State { untried, decoding, done } state = State::untried;
        std::shared_ptr<BitmapData> data;  // once done; holds the picture's claim on the budget
        // While the workers decode it:
        std::uint64_t work = 0;
        std::unique_ptr<PictureBudget::Claim> claim;
        std::vector<Waiting> waiting;
    };
    void pictureDecoded(const movie::BitmapSymbol& b, PictureDecoder::Work& work);
    // Hands a picture that is there (or left out) to everything waiting for it, with the copy that was made
    // to those that asked for its size.
    void settle(Picture& slot, std::shared_ptr<BitmapData> data, const PictureDecoder::Work* made = nullptr);
    // Lets go of the pictures being decoded: their work, their claims and who waits for them.
    void abandonDecoding();

    std::map<std::string, Picture> pictures_;  // by asset
    PictureBudget budget_;
    std::shared_ptr<Domain> domain_;
    std::weak_ptr<PictureDecoder> decoder_;
    std::uint64_t unloadHook_ = 0;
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
