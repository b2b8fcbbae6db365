// Bounded read access to the files of a zip archive held in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace rt::movie {

class MovieArchive {
  public:
    // Opens the archive and checks its directory against the size limits; throws MovieError. The bytes
    // must outlive the archive; `keep` may own them.
    explicit MovieArchive(std::span<const uint8_t> bytes, std::shared_ptr<const void> keep = nullptr);
    ~MovieArchive();
    MovieArchive(const MovieArchive&) = delete;
    MovieArchive& operator=(const MovieArchive&) = delete;

    // The whole entry, or nothing when the archive has no such entry. Throws MovieError when the entry
    // declares more than `limit` bytes, or its data is damaged or not the size it declares.
    std::optional<std::vector<uint8_t>> read(const std::string& name, size_t limit);
    // The first `count` bytes of an entry (fewer when it is shorter), inflating no more than that.
    std::vector<uint8_t> readHead(const std::string& name, size_t count);
    // The size an entry declares, or nothing when there is no such entry.
    std::optional<size_t> declaredSize(const std::string& name);

  private:
    void checkDirectory();
    // The entry's index and declared size; -1 when there is none.
    std::int64_t locate(const std::string& name, size_t& size);
    std::mutex mutex_;  // reads may come from any thread
    std::shared_ptr<const void> keep_;
    struct zip* zip_ = nullptr;
};

}  // namespace rt::movie
