// Turns the text of movie.json into a validated MovieData, reading the assets it names through a source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/MovieData.h"

namespace rt::movie {

// Where the assets named by movie.json come from: the archive, or an author's folder.
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // `path` has passed the path rules. The file's bytes, read now or when first used; nothing when there
    // is no such file. Throws MovieError for other faults.
    virtual std::optional<SharedBytes> open(const std::string& path) = 0;
};

// Throws MovieError naming what is wrong.
MovieData parseMovieDocument(std::string_view json, AssetSource& assets);

}  // namespace rt::movie
