// Feeds untrusted bytes to the movie parser; it must answer with a movie or an error, never crash or hang.
#include <cstddef>
#include <cstdint>

#include "MovieFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    movie_fuzz::parseFuzzInput(std::span<const uint8_t>(data, size));
    return 0;
}
