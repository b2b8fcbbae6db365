/*
 * Decodes a sound from memory or from a file with libsndfile into stereo float samples at the rate
 * asked for. decode and decodeFile differ only in how they open the data; both hand the open file
 * to readAll, which reads the source in chunks, folds it to two channels, and converts it with
 * resample if the rates differ. A null result stands for failure throughout: a bad rate, data that
 * does not open, an empty sound or one beyond the length bound.
 */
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
    // Borrowed, not copied: the bytes and this struct must outlive the SNDFILE that reads through
    // them.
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
    // Written as size - offset so that a huge offset cannot overflow the sum. Positions 0 to size
    // are accepted: with size 100, SEEK_END and -10 gives 90, while +1 fails and leaves pos as it
    // was.
    if ((offset > 0 && base > m->size - offset) || base + offset < 0) return -1;
    m->pos = base + offset;
    return m->pos;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    // At the end, 0 bytes tells libsndfile that there is no more data.
    if (count <= 0 || m->pos >= m->size) return 0;
    sf_count_t n = std::min(count, m->size - m->pos);
    std::memcpy(ptr, m->data + m->pos, static_cast<std::size_t>(n));
    m->pos += n;
    return n;
}

// Fills the write slot of SF_VIRTUAL_IO; the file is opened with SFM_READ, and any write would
// report 0 bytes written.
sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t memTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

// Converts whole stereo source frames to the output rate with 4-point Hermite interpolation. The source
// position of output frame k is k * src / out, kept exactly as a whole part and a remainder that are stepped
// by additions; the edges read clamped neighbours.
void resample(const std::vector<float>& in, std::int64_t srcRate, std::int64_t outRate,
              std::vector<float>& out) {
    const std::int64_t n = static_cast<std::int64_t>(in.size() / 2);
    // out stays empty, which readAll then turns into a null result.
    if (n == 0) return;
    // Rounded up: 3 frames from 44100 to 48000 give 4, since k = 3 falls at 2.76, still inside,
    // and k = 4 at 3.68, outside.
    const std::int64_t outFrames = (n * outRate + srcRate - 1) / srcRate;  // every k with k * src / out < n
    out.resize(static_cast<std::size_t>(outFrames) * 2);
    const float* x = in.data();
    float* y = out.data();
    const float invOut = 1.0f / static_cast<float>(outRate);
    auto clamped = [&](std::int64_t i, int c) { return x[std::clamp<std::int64_t>(i, 0, n - 1) * 2 + c]; };
    std::int64_t whole = 0, rem = 0;
    for (std::int64_t k = 0; k < outFrames; ++k) {
        const float t = static_cast<float>(rem) * invOut;
        for (int c = 0; c < 2; ++c) {
            float xm1, x0, x1, x2;
            if (whole >= 1 && whole + 2 < n) {
                const float* p = x + (whole - 1) * 2 + c;
                xm1 = p[0];
                x0 = p[2];
                x1 = p[4];
                x2 = p[6];
            } else {
                xm1 = clamped(whole - 1, c);
                x0 = clamped(whole, c);
                x1 = clamped(whole + 1, c);
                x2 = clamped(whole + 2, c);
            }
            const float c1 = 0.5f * (x1 - xm1);
            const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
            const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
            y[k * 2 + c] = ((c3 * t + c2) * t + c1) * t + x0;
        }
        rem += srcRate;
        // A loop, because going down in rate can pass several source frames at once: from 96000 to
        // 44100 the first step leaves rem at 7800 and whole at 2.
        while (rem >= outRate) {
            rem -= outRate;
            ++whole;
        }
    }
}

std::shared_ptr<const SampleData> readAll(SNDFILE* file, const SF_INFO& info, int rate) {
    // Checked first, as the rate is a divisor in resample and the channel count sizes the raw
    // buffer.
    if (info.samplerate <= 0 || info.samplerate > kMaxSourceRate || info.channels <= 0) return nullptr;
    const double maxSeconds = SampleData::kMaxLengthMs / 1000.0;
    const auto maxSource = static_cast<std::int64_t>(std::ceil(maxSeconds * info.samplerate));
    const auto maxOut = static_cast<std::int64_t>(std::ceil(maxSeconds * rate));
    // A header that already admits to more than the bound is refused before any work.
    if (info.frames > maxSource && info.frames != SF_COUNT_MAX) return nullptr;

    auto data = std::make_shared<SampleData>();
    data->rate = rate;
    // The whole source is read first, then converted in one pass.
    std::vector<float> source;
    // Room is taken up front only for a believable count. SF_COUNT_MAX, an unknown length, gets
    // past the check above but reserves nothing here.
    if (info.frames > 0 && info.frames <= maxSource)
        source.reserve(static_cast<std::size_t>(info.frames) * 2);
    const int channels = info.channels;
    std::vector<float> raw(static_cast<std::size_t>(kChunkFrames * channels));
    std::int64_t seen = 0;
    for (;;) {
        const sf_count_t n = sf_readf_float(file, raw.data(), kChunkFrames);
        // The end of the data and a read error both stop here, and the frames read so far are
        // kept.
        if (n <= 0) break;
        seen += n;
        // The bound is applied again to the frames really read, since the header may give a
        // smaller count or none.
        if (seen > maxSource) return nullptr;
        for (sf_count_t f = 0; f < n; ++f) {
            const float* in = &raw[static_cast<std::size_t>(f * channels)];
            // Mono goes to both sides; of more than two channels, only the first two are kept.
            float l = in[0], r = channels > 1 ? in[1] : in[0];
            // Corrupt float files must not poison the mix with NaN or infinity.
            if (!std::isfinite(l)) l = 0;
            if (!std::isfinite(r)) r = 0;
            source.push_back(l);
            source.push_back(r);
        }
    }
    if (info.samplerate == rate)
        data->samples = std::move(source);
    else
        resample(source, info.samplerate, rate, data->samples);
    if (data->frames() == 0 || data->frames() > maxOut) return nullptr;
    data->samples.shrink_to_fit();
    return data;
}

// Limits the output rate only; a source may go up to kMaxSourceRate.
bool validRate(int rate) {
    return rate >= 1000 && rate <= 192000;
}

}  // namespace

std::shared_ptr<const SampleData> SampleData::decode(std::span<const std::uint8_t> bytes, int rate) {
    if (bytes.empty() || !validRate(rate)) return nullptr;
    MemoryFile mem{bytes.data(), static_cast<sf_count_t>(bytes.size())};
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    // Zeroed because libsndfile expects the format field to be 0 when opening for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!file) return nullptr;
    auto data = readAll(file, info, rate);
    // Closed before mem leaves scope, as the callbacks point to it.
    sf_close(file);
    return data;
}

std::shared_ptr<const SampleData> SampleData::decodeFile(const std::string& path, int rate) {
    std::error_code ec;
    // With ec a missing or unreadable path gives false instead of throwing; directories and pipes
    // are refused too.
    if (!validRate(rate) || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    auto data = readAll(file, info, rate);
    sf_close(file);
    return data;
}

}  // namespace rt
