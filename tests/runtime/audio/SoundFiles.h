/*
 * Encodes generated samples into a byte vector through libsndfile's virtual I/O, so no file on
 * disk is involved. make() does the work: it opens a writer whose callbacks act on a local Buffer,
 * feeds it blocks of samples and hands the bytes over after closing; sine() and wav() are
 * shorthands on top of it.
 */
#pragma once
// Tiny sound files made by the tests themselves with libsndfile: a sine or a constant level of a known
// length, in any format the library can write, returned as bytes.
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numbers>
#include <vector>

namespace soundfiles {

struct Buffer {
    std::vector<std::uint8_t> bytes;
    // One position serves reads, writes and seeks, as in an ordinary file.
    sf_count_t pos = 0;
};

inline sf_count_t bufLength(void* u) {
    return static_cast<sf_count_t>(static_cast<Buffer*>(u)->bytes.size());
}
// A target before the start fails with -1 and leaves the position alone. One past the end is
// accepted: a read there gives 0 bytes, and a write grows the buffer and zero-fills the gap.
inline sf_count_t bufSeek(sf_count_t off, int whence, void* u) {
    auto* b = static_cast<Buffer*>(u);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? b->pos : bufLength(u);
    if (base + off < 0) return -1;
    b->pos = base + off;
    return b->pos;
}
inline sf_count_t bufRead(void* p, sf_count_t n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    const sf_count_t avail = bufLength(u) - b->pos;
    if (avail <= 0) return 0;
    n = std::min(n, avail);
    std::memcpy(p, b->bytes.data() + b->pos, static_cast<std::size_t>(n));
    b->pos += n;
    return n;
}
inline sf_count_t bufWrite(const void* p, sf_count_t n, void* u) {
    auto* b = static_cast<Buffer*>(u);
    // Grows only when the write passes the end, so going back to rewrite a header leaves the
    // samples after it in place.
    if (b->pos + n > bufLength(u)) b->bytes.resize(static_cast<std::size_t>(b->pos + n));
    std::memcpy(b->bytes.data() + b->pos, p, static_cast<std::size_t>(n));
    b->pos += n;
    return n;
}
inline sf_count_t bufTell(void* u) {
    return static_cast<Buffer*>(u)->pos;
}

inline bool canWrite(int format, int rate = 8000, int channels = 1) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    return sf_format_check(&info) != 0;
}

// `value(frame, channel)` gives each sample. Empty on failure.
inline std::vector<std::uint8_t> make(int format, int rate, int channels, sf_count_t frames,
                                      const std::function<float(sf_count_t, int)>& value) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    Buffer buf;
    SF_VIRTUAL_IO io{bufLength, bufSeek, bufRead, bufWrite, bufTell};
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &buf);
    if (!f) return {};
    std::vector<float> block(static_cast<std::size_t>(4096 * channels));
    // Goes in blocks of at most 4096 frames: 10000 frames are written as 4096, 4096 and 1808. With
    // 0 frames the loop is skipped and the file has no samples.
    for (sf_count_t at = 0; at < frames;) {
        const sf_count_t n = std::min<sf_count_t>(4096, frames - at);
        for (sf_count_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                block[static_cast<std::size_t>(i * channels + c)] = value(at + i, c);
        sf_writef_float(f, block.data(), n);
        at += n;
    }
    // Closing may still write through the callbacks, for example to complete the header, so buf
    // must stay alive and its bytes may be taken only afterwards.
    sf_close(f);
    return std::move(buf.bytes);
}

inline std::vector<std::uint8_t> sine(int format, int rate, int channels, double ms, double hz = 440,
                                      float level = 0.5f) {
    // Rounds to whole frames: 125 ms at 22050 Hz is 2756.25, so 2756.
    const auto frames = static_cast<sf_count_t>(std::llround(ms * rate / 1000.0));
    // Channel c sounds at (c + 1) times hz, 440 and 880 by default, so the channels differ.
    return make(format, rate, channels, frames, [=](sf_count_t i, int c) {
        return level * static_cast<float>(std::sin(2 * std::numbers::pi * hz * (c + 1) * i / rate));
    });
}

inline std::vector<std::uint8_t> wav(double ms, int rate = 8000, int channels = 1) {
    return sine(SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, channels, ms);
}

}  // namespace soundfiles
