// Writes movie files: from a MovieData value (the test movie builder) or from an author's source folder
// (moviepack). Both validate the result by parsing it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/MovieData.h"

namespace rt::movie {

struct PackResult {
    std::vector<uint8_t> bytes;  // the movie file; empty on failure
    std::string error;
    bool ok() const { return error.empty(); }
};

// The movie.json text that describes `movie` (assets are named by their paths, not embedded).
std::string movieJson(const MovieData& movie);

// Packs the movie and the bytes of its bitmap and sound symbols. Fails when the result does not parse.
PackResult packMovie(const MovieData& movie);

// Packs SRC_DIR/movie.json and the assets it names, read from SRC_DIR by their relative paths.
PackResult packMovieFolder(const std::filesystem::path& srcDir);

// One file of a zip archive written by writeArchive().
struct ArchiveEntry {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Writes a zip archive of the given entries as they are, with no validation, so that tests can make broken
// movies too. Entry times are fixed, so equal input gives equal bytes. Empty on failure.
std::vector<uint8_t> writeArchive(const std::vector<ArchiveEntry>& entries);

}  // namespace rt::movie
