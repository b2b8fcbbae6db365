#include "rt/SampleData.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rt {
namespace {

constexpr int kMaxSourceRate = 768000;
constexpr sf_count_t kChunkFrames = 4096;

// Reads a byte span through libsndfile's virtual I/O.
struct MemoryFile {
    const std::uint8_t* data;
    sf_count_t size;
    sf_count_t pos = 0;
};

sf_count_t memLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    switch (whence) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = m->pos;
            break;
        case SEEK_END:
            base = m->size;
            break;
        default:
            return -1;
    }
    if ((offset > 0 && base > m->size - offset) || base + offset < 0) return -1;
    m->pos = base + offset;
    return m->pos;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    if (count <= 0 || m->pos >= m->size) return 0;
    sf_count_t n = std::min(count, m->size - m->pos);
    std::memcpy(ptr, m->data + m->pos, static_cast<std::size_t>(n));
    m->pos += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t memTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

// Converts a stream of stereo source frames to the output rate with 4-point Hermite interpolation.
// The source position of output frame k is k * src / out, computed exactly in integers so long sounds
// do not drift; only the few source frames around that position are kept.
class Resampler {
  public:
    Resampler(int srcRate, int outRate, std::vector<float>& out) : src_(srcRate), out_(outRate), dst_(out) {}

    void push(const float* stereo, std::int64_t frames) {
        if (src_ == out_) {
            dst_.insert(dst_.end(), stereo, stereo + frames * 2);
            return;
        }
        held_.insert(held_.end(), stereo, stereo + frames * 2);
        produce(false);
    }

    void finish() {
        if (src_ != out_) produce(true);
    }

  private:
    std::int64_t heldFrames() const { return static_cast<std::int64_t>(held_.size() / 2); }

    void produce(bool atEnd) {
        const std::int64_t end = base_ + heldFrames();  // one past the last source frame seen
        for (;;) {
            const std::int64_t num = next_ * src_;
            const std::int64_t i = num / out_;
            if (i >= end && atEnd) break;
            if (!atEnd && i + 2 >= end) break;
            if (end == 0) break;
            const float t = static_cast<float>(num % out_) / static_cast<float>(out_);
            for (int c = 0; c < 2; ++c) {
                const float xm1 = at(i - 1, end, c), x0 = at(i, end, c), x1 = at(i + 1, end, c),
                            x2 = at(i + 2, end, c);
                const float c1 = 0.5f * (x1 - xm1);
                const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
                const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
                dst_.push_back(((c3 * t + c2) * t + c1) * t + x0);
            }
            ++next_;
        }
        // Keep one frame before the next position for the interpolator.
        const std::int64_t keepFrom = std::max<std::int64_t>(0, (next_ * src_) / out_ - 1);
        if (keepFrom > base_) {
            const std::int64_t drop = std::min(keepFrom - base_, heldFrames());
            held_.erase(held_.begin(), held_.begin() + drop * 2);
            base_ += drop;
        }
    }

    float at(std::int64_t i, std::int64_t end, int c) const {
        i = std::clamp<std::int64_t>(i, base_, end - 1);
        return held_[static_cast<std::size_t>((i - base_) * 2 + c)];
    }

    std::int64_t src_, out_;
    std::vector<float>& dst_;
    std::vector<float> held_;
    std::int64_t base_ = 0;  // source index of held_[0]
    std::int64_t next_ = 0;  // next output frame
};

std::shared_ptr<const SampleData> readAll(SNDFILE* file, const SF_INFO& info, int rate) {
    if (info.samplerate <= 0 || info.samplerate > kMaxSourceRate || info.channels <= 0) return nullptr;
    const double maxSeconds = SampleData::kMaxLengthMs / 1000.0;
    const auto maxSource = static_cast<std::int64_t>(std::ceil(maxSeconds * info.samplerate));
    const auto maxOut = static_cast<std::int64_t>(std::ceil(maxSeconds * rate));
    // A header that already admits to more than the bound is refused before any work.
    if (info.frames > maxSource && info.frames != SF_COUNT_MAX) return nullptr;

    auto data = std::make_shared<SampleData>();
    data->rate = rate;
    Resampler resampler(info.samplerate, rate, data->samples);
    const int channels = info.channels;
    std::vector<float> raw(static_cast<std::size_t>(kChunkFrames * channels));
    std::vector<float> stereo(static_cast<std::size_t>(kChunkFrames * 2));
    std::int64_t seen = 0;
    for (;;) {
        const sf_count_t n = sf_readf_float(file, raw.data(), kChunkFrames);
        if (n <= 0) break;
        seen += n;
        if (seen > maxSource) return nullptr;
        for (sf_count_t f = 0; f < n; ++f) {
            const float* in = &raw[static_cast<std::size_t>(f * channels)];
            float l = in[0], r = channels > 1 ? in[1] : in[0];
            // Corrupt float files must not poison the mix with NaN or infinity.
            if (!std::isfinite(l)) l = 0;
            if (!std::isfinite(r)) r = 0;
            stereo[static_cast<std::size_t>(f * 2)] = l;
            stereo[static_cast<std::size_t>(f * 2 + 1)] = r;
        }
        resampler.push(stereo.data(), n);
        if (data->frames() > maxOut) return nullptr;
    }
    resampler.finish();
    if (data->frames() == 0 || data->frames() > maxOut) return nullptr;
    data->samples.shrink_to_fit();
    return data;
}

bool validRate(int rate) {
    return rate >= 1000 && rate <= 192000;
}

}  // namespace

std::shared_ptr<const SampleData> SampleData::decode(std::span<const std::uint8_t> bytes, int rate) {
    if (bytes.empty() || !validRate(rate)) return nullptr;
    MemoryFile mem{bytes.data(), static_cast<sf_count_t>(bytes.size())};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!file) return nullptr;
    auto data = readAll(file, info, rate);
    sf_close(file);
    return data;
}

std::shared_ptr<const SampleData> SampleData::decodeFile(const std::string& path, int rate) {
    std::error_code ec;
    if (!validRate(rate) || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    auto data = readAll(file, info, rate);
    sf_close(file);
    return data;
}

}  // namespace rt
