/*
 * Turns a failed file read into an exception naming the location and the reason, so callers never
 * receive a partial buffer.
 */
#include "shell/bytesContent.h"

#include "rt/Files.h"

namespace textbook {

std::vector<std::uint8_t> bytesContent::read(const std::string& location) {
    std::string error;
    auto bytes = rt::Files::readBytes(location, &error);
    if (!bytes) throw std::runtime_error("cannot read " + location + ": " + error);
    return std::move(*bytes);
}

}  // namespace textbook
