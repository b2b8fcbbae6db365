#include <new>

#include "movie/MovieArchive.h"
#include "movie/MovieDocument.h"
#include "movie/MovieError.h"
#include "rt/MovieData.h"

namespace rt::movie {
namespace {

class ArchiveAssets : public AssetSource {
  public:
    explicit ArchiveAssets(MovieArchive& archive) : archive_(archive) {}
    std::optional<std::vector<uint8_t>> read(const std::string& path) override {
        return archive_.read(path, limits::kAssetBytes);
    }

  private:
    MovieArchive& archive_;
};

}  // namespace

ParseResult parseMovie(std::span<const uint8_t> bytes) {
    ParseResult result;
    try {
        MovieArchive archive(bytes);
        const std::optional<std::vector<uint8_t>> json = archive.read("movie.json", limits::kMovieJsonBytes);
        if (!json) fail("the movie archive holds no movie.json");
        ArchiveAssets assets(archive);
        const std::string_view text(reinterpret_cast<const char*>(json->data()), json->size());
        result.movie = std::make_shared<const MovieData>(parseMovieDocument(text, assets));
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

}  // namespace rt::movie
