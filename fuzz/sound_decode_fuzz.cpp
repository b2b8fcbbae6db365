// Decodes untrusted WAV, OGG, FLAC and MP3 bytes as movie sounds are decoded: a sound or nothing, never a crash.
// A sound reads in pieces the way a voice reads it, seeks back and reads again; what it reads is finite and
// never more than its length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rt/SoundSource.h"

namespace {

void require(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto source = rt::SoundSource::encoded(std::span<const uint8_t>(data, size));
    if (!source) return 0;
    require(source->sourceRate() > 0 && source->sourceFrames() > 0);
    auto reader = source->reader();
    if (!reader) return 0;
    // A bounded stretch from the start (a long sound is not read to its end: the fuzzer would crawl).
    constexpr std::int64_t kPiece = 1000, kMost = 200000;
    std::vector<float> stereo(kPiece * 2);
    std::int64_t read = 0;
    for (std::int64_t n; read < kMost && (n = reader->read(stereo.data(), kPiece)) > 0; read += n) {
        require(n <= kPiece);
        for (std::int64_t i = 0; i < n * 2; ++i) require(std::isfinite(stereo[static_cast<size_t>(i)]));
    }
    require(read <= source->sourceFrames());
    if (reader->seek(source->sourceFrames() / 2)) reader->read(stereo.data(), kPiece);
    if (reader->seek(0)) reader->read(stereo.data(), kPiece);
    return 0;
}
