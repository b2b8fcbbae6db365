// Bounded read access to the files of a zip archive held in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace rt::movie {

class MovieArchive {
public:
    // Opens the archive and checks its directory against the size limits; throws MovieError.
    explicit MovieArchive(std::span<const uint8_t> bytes);
    ~MovieArchive();
    MovieArchive(const MovieArchive&) = delete;
    MovieArchive& operator=(const MovieArchive&) = delete;

    // The whole entry, or nothing when the archive has no such entry. Throws MovieError when the entry
    // declares more than `limit` bytes, or its data is damaged or not the size it declares.
    std::optional<std::vector<uint8_t>> read(const std::string& name, size_t limit);

private:
    void checkDirectory();
    struct zip* zip_ = nullptr;
};

}  // namespace rt::movie
