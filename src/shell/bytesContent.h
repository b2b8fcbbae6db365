#pragma once
// Reads a whole file into a byte buffer, so a movie can be loaded from memory.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace textbook {

class bytesContent {
  public:
    // The whole file; throws std::runtime_error when it is missing or cannot be read.
    static std::vector<std::uint8_t> read(const std::string& location);
};

}  // namespace textbook
