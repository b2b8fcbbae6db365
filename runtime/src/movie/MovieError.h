// The failure that the movie reader and writer raise internally; parseMovie() turns it into a message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rt::movie {

class MovieError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& message) {
    throw MovieError(message);
}

// A string from the file, quoted and shortened for a message.
std::string inQuotes(std::string_view text);

}  // namespace rt::movie
