/*
 * Opens the bytes of a movie as an archive, parses movie.json from it and hands back either a
 * MovieData or an error text, with no exception let out of the parse. Assets are deferred readers
 * that share ownership of the archive, so they can outlive the call. Whether they are fetched at
 * once or later depends on whether the caller gave shared ownership of the bytes.
 */
#include <new>

#include "movie/MovieArchive.h"
#include "movie/MovieDocument.h"
#include "movie/MovieError.h"
#include "rt/MovieData.h"

namespace rt::movie {
namespace {

// Assets are entries of the archive, read when first used: the archive stays open as long as one of them
// is still unread.
class ArchiveAssets : public AssetSource {
  public:
    explicit ArchiveAssets(std::shared_ptr<MovieArchive> archive) : archive_(std::move(archive)) {}
    std::optional<SharedBytes> open(const std::string& path) override {
        const std::optional<size_t> size = archive_->declaredSize(path);
        if (!size) return std::nullopt;
        return SharedBytes::deferred(
            [archive = archive_, path, size = *size](size_t limit) {
                // A limit below the declared size needs only the start of the entry: with size
                // 5000 and limit 64, 64 goes to readHead() and the full read is skipped.
                if (limit < size) return archive->readHead(path, limit);
                return *archive->read(path, limits::kAssetBytes);
            },
            *size);
    }

  private:
    std::shared_ptr<MovieArchive> archive_;
};

// Every bitmap and sound of the movie, read and checked now.
void fetchAssets(const MovieData& movie) {
    for (const auto& [id, symbol] : movie.library) {
        if (const auto* b = std::get_if<BitmapSymbol>(&symbol.content)) b->data.fetch();
        if (const auto* s = std::get_if<SoundSymbol>(&symbol.content)) s->data.fetch();
    }
}

ParseResult parse(std::span<const uint8_t> bytes, std::shared_ptr<const void> keep) {
    // Without an owner the bytes may be gone once the call returns, so every asset is read before
    // then. This must be decided before `keep` is moved from below.
    const bool fetchNow = !keep;
    ParseResult result;
    try {
        auto archive = std::make_shared<MovieArchive>(bytes, std::move(keep));
        const std::optional<std::vector<uint8_t>> json = archive->read("movie.json", limits::kMovieJsonBytes);
        if (!json) fail("the movie archive holds no movie.json");
        ArchiveAssets assets(std::move(archive));
        const std::string_view text(reinterpret_cast<const char*>(json->data()), json->size());
        auto movie = std::make_shared<const MovieData>(parseMovieDocument(text, assets));
        if (fetchNow) fetchAssets(*movie);
        result.movie = std::move(movie);
    } catch (const MovieError& e) {
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to read the movie";
    } catch (const std::exception& e) {
        result.error = std::string("cannot read the movie: ") + e.what();
    } catch (...) {
        result.error = "cannot read the movie";
    }
    if (!result.error.empty()) result.movie.reset();
    return result;
}

}  // namespace

ParseResult parseMovie(std::span<const uint8_t> bytes) {
    return parse(bytes, nullptr);
}

ParseResult parseMovie(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    if (!bytes) return parse({}, nullptr);
    // The view points at the vector's own storage, so it stays valid when the pointer to the
    // vector is moved.
    const std::span<const uint8_t> view(*bytes);
    return parse(view, std::move(bytes));
}

}  // namespace rt::movie
