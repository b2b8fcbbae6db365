/*
 * Turns encoded sound bytes into sources that hand out independent readers of stereo float frames.
 * Building a source opens a probe decoder to check format, rate and length; afterwards the source
 * keeps the shared bytes, and each reader opens a decoder with a position of its own. libsndfile
 * reaches the bytes through the memory callbacks. Samples already in memory are served through the
 * same read and seek interface without a decoder.
 */
#include "rt/SoundSource.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rt/Files.h"
#include "rt/SampleData.h"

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
    // The first test is arranged so that a large positive offset cannot overflow the sum. With
    // size 100 and base 40, offset 60 lands on the end and is allowed, while 61 compares 40 with
    // 39 and fails.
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

// The file is opened for reading only, so this just fills its slot in the callback table.
sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t memTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

// An open decoder over encoded bytes; produces stereo float frames.
class Decoder final : public SoundReader {
  public:
    // mem_ points into the vector that bytes_ keeps alive, so bytes_ must stay declared, and thus
    // initialized, before mem_.
    explicit Decoder(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : bytes_(std::move(bytes)), mem_{bytes_->data(), static_cast<sf_count_t>(bytes_->size())} {
        SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
        file_ = sf_open_virtual(&io, SFM_READ, &info_, &mem_);
    }
    ~Decoder() override {
        if (file_) sf_close(file_);
    }
    // libsndfile holds the address of mem_ and the destructor closes file_, so a copy would point
    // into the other object and close the same handle twice.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ok() const { return file_ && info_.channels > 0; }
    const SF_INFO& info() const { return info_; }

    // Works in chunks, so a request for 10000 frames decodes 4096, 4096 and 1808. A short count
    // means the decoder ended or failed. Mono goes to both sides, and channels after the second
    // are dropped.
    std::int64_t read(float* stereo, std::int64_t frames) override {
        const int channels = info_.channels;
        std::int64_t done = 0;
        while (done < frames) {
            const sf_count_t want = std::min<sf_count_t>(kChunkFrames, frames - done);
            raw_.resize(static_cast<std::size_t>(kChunkFrames * channels));
            const sf_count_t n = sf_readf_float(file_, raw_.data(), want);
            if (n <= 0) break;
            for (sf_count_t f = 0; f < n; ++f) {
                const float* in = &raw_[static_cast<std::size_t>(f * channels)];
                float l = in[0], r = channels > 1 ? in[1] : in[0];
                // Corrupt float files must not poison the mix with NaN or infinity.
                stereo[(done + f) * 2] = std::isfinite(l) ? l : 0.0f;
                stereo[(done + f) * 2 + 1] = std::isfinite(r) ? r : 0.0f;
            }
            done += n;
        }
        return done;
    }

    bool seek(std::int64_t frame) override { return sf_seek(file_, frame, SEEK_SET) == frame; }

  private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    MemoryFile mem_;
    SF_INFO info_{};
    SNDFILE* file_ = nullptr;
    std::vector<float> raw_;
};

class EncodedSound final : public SoundSource {
  public:
    EncodedSound(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int rate, std::int64_t frames)
        : bytes_(std::move(bytes)), rate_(rate), frames_(frames) {}
    int sourceRate() const override { return rate_; }
    std::int64_t sourceFrames() const override { return frames_; }
    std::unique_ptr<SoundReader> reader() const override {
        auto d = std::make_unique<Decoder>(bytes_);
        if (!d->ok()) return nullptr;
        return d;
    }

  private:
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    int rate_;
    std::int64_t frames_;
};

class MemoryReader final : public SoundReader {
  public:
    explicit MemoryReader(const SampleData& data) : data_(data) {}
    std::int64_t read(float* stereo, std::int64_t frames) override {
        // At frame 90 of 100, a request for 64 copies 10; at the end it copies nothing and returns
        // 0.
        const std::int64_t n = std::clamp<std::int64_t>(data_.frames() - pos_, 0, frames);
        std::copy_n(data_.samples.data() + pos_ * 2, n * 2, stereo);
        pos_ += n;
        return n;
    }
    bool seek(std::int64_t frame) override {
        if (frame < 0 || frame > data_.frames()) return false;
        pos_ = frame;
        return true;
    }

  private:
    const SampleData& data_;  // the voice holds the data as long as its reader
    std::int64_t pos_ = 0;
};

}  // namespace

std::int64_t SoundSource::framesAt(int rate) const {
    const std::int64_t src = sourceRate(), n = sourceFrames();
    if (src <= 0 || rate <= 0 || n <= 0) return 0;
    // Adding src - 1 rounds up, so a partial last frame still counts: 1001 frames at 44100 Hz
    // become 501 at 22050 Hz, not 500.
    return (n * rate + src - 1) / src;
}

double SoundSource::lengthMs(int rate) const {
    return rate > 0 ? static_cast<double>(framesAt(rate)) * 1000.0 / rate : 0.0;
}

std::unique_ptr<SoundReader> SampleData::reader() const {
    return std::make_unique<MemoryReader>(*this);
}

std::shared_ptr<const SoundSource> SoundSource::encoded(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (!bytes || bytes->empty()) return nullptr;
    // The probe holds its own reference to the bytes, so moving the pointer into the result below
    // leaves it valid.
    Decoder probe(bytes);
    if (!probe.ok()) return nullptr;
    const SF_INFO& info = probe.info();
    if (info.samplerate <= 0 || info.samplerate > kMaxSourceRate) return nullptr;
    const auto maxFrames = static_cast<std::int64_t>(std::ceil(kMaxLengthMs / 1000.0 * info.samplerate));
    std::int64_t frames = info.frames;
    if (frames == SF_COUNT_MAX || frames <= 0) {
        // The header does not tell the length: count it, within the bound.
        std::vector<float> scratch(static_cast<std::size_t>(kChunkFrames) * 2);
        frames = 0;
        // Stops as soon as the total passes maxFrames, so a stream without a stated length is not
        // decoded to its end just to be refused.
        for (std::int64_t n; (n = probe.read(scratch.data(), kChunkFrames)) > 0;) {
            frames += n;
            if (frames > maxFrames) return nullptr;
        }
    }
    if (frames <= 0 || frames > maxFrames) return nullptr;
    return std::make_shared<EncodedSound>(std::move(bytes), info.samplerate, frames);
}

// Copies the span, so the source does not depend on how long the caller's buffer lives.
std::shared_ptr<const SoundSource> SoundSource::encoded(std::span<const std::uint8_t> bytes) {
    return encoded(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
}

std::shared_ptr<const SoundSource> SoundSource::encodedFile(const std::string& path) {
    auto bytes = Files::readBytes(path);
    if (!bytes) return nullptr;
    return encoded(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
}

}  // namespace rt
