/*
 * Plays a source at another rate by holding a sliding window of its stereo frames in buffer_.
 * mixInto splits a request into steps whose source frames fit the window, hold moves the window
 * over them, and readInto decodes what is still missing at its end. Consecutive requests continue
 * where the reader stands; a jump restarts the window and makes the reader seek.
 */
#include "RateConverter.h"

#include <algorithm>
#include <cstring>

namespace rt::detail {
namespace {
constexpr std::int64_t kHeldFrames = 8192;
}

// source must not be null. The other initialisers read source_, which works because it is declared
// first in the class.
RateConverter::RateConverter(std::shared_ptr<const SoundSource> source, int outRate)
    : source_(std::move(source)),
      srcRate_(source_->sourceRate()),
      outRate_(outRate),
      srcFrames_(source_->sourceFrames()),
      outFrames_(source_->framesAt(outRate)),
      buffer_(static_cast<std::size_t>(kHeldFrames) * 2) {}

void RateConverter::readInto(std::int64_t frame, std::int64_t count) {
    float* dst = buffer_.data() + bufferFrames_ * 2;
    std::int64_t got = 0;
    // A failed open is remembered, so it is tried once and not again for each block.
    if (!reader_ && !readerFailed_) {
        reader_ = source_->reader();
        readerFailed_ = !reader_;
        readerAt_ = 0;
    }
    if (reader_) {
        // -1 matches no frame, so after a failed seek nothing is read and the whole range becomes
        // silence.
        if (readerAt_ != frame) readerAt_ = reader_->seek(frame) ? frame : -1;
        if (readerAt_ == frame) got = reader_->read(dst, count);
    }
    // What the data does not give (damaged or shorter than its header says) sounds as silence.
    std::fill(dst + got * 2, dst + count * 2, 0.0f);
    // After a short read the reader's place is unknown, which forces a seek next time. The window
    // still grows by the full count, since silence filled the gap.
    readerAt_ = got == count ? frame + count : -1;
    bufferFrames_ += count;
}

void RateConverter::hold(std::int64_t first, std::int64_t last) {
    // The overlap is kept: with frames 0 to 99 held, hold(90, 200) moves the last 10 to the front
    // and reads 101 more from frame 100. A step back or a gap empties the window instead.
    if (first >= bufferStart_ && first <= bufferStart_ + bufferFrames_) {
        const std::int64_t drop = first - bufferStart_;
        if (drop > 0) {
            std::memmove(buffer_.data(), buffer_.data() + drop * 2,
                         static_cast<std::size_t>(bufferFrames_ - drop) * 2 * sizeof(float));
            bufferFrames_ -= drop;
            bufferStart_ = first;
        }
    } else {
        bufferStart_ = first;
        bufferFrames_ = 0;
    }
    const std::int64_t end = bufferStart_ + bufferFrames_;
    if (last >= end) readInto(end, last + 1 - end);
}

void RateConverter::mixInto(float* out, std::int64_t at, std::int64_t count, float gain) {
    if (gain <= 0.0f || srcFrames_ <= 0) return;  // a silent voice decodes nothing; it seeks when heard
    const std::int64_t src = srcRate_, dst = outRate_, n = srcFrames_;
    // Each step's source frames must fit the buffer, with the interpolation's neighbours.
    const std::int64_t chunk = std::max<std::int64_t>(1, (kHeldFrames - 4) * dst / src);
    const float invOut = 1.0f / static_cast<float>(dst);
    const std::int64_t stepWhole = src / dst, stepRem = src % dst;
    while (count > 0) {
        // From 44100 to 48000 a step is at most 8188 * 48000 / 44100 = 8912 output frames. The 4
        // frames set aside cover the neighbours, one before and two after.
        const std::int64_t len = std::min(count, chunk);
        std::int64_t whole = at * src / dst, rem = at * src % dst;
        const std::int64_t lastWhole = (at + len - 1) * src / dst;
        hold(std::max<std::int64_t>(whole - 1, 0), std::min(lastWhole + 2, n - 1));
        const float* x = buffer_.data();
        const std::int64_t base = bufferStart_;  // the source frame of x[0]
        if (src == dst) {
            const float* p = x + (whole - base) * 2;
            for (std::int64_t i = 0; i < len * 2; ++i) out[i] += p[i] * gain;
        } else {
            auto clamped = [&](std::int64_t i, int c) {
                return x[(std::clamp<std::int64_t>(i, 0, n - 1) - base) * 2 + c];
            };
            for (std::int64_t k = 0; k < len; ++k) {
                const float t = static_cast<float>(rem) * invOut;
                for (int c = 0; c < 2; ++c) {
                    float xm1, x0, x1, x2;
                    if (whole >= 1 && whole + 2 < n) {
                        const float* p = x + (whole - 1 - base) * 2 + c;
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
                    // The cubic passes through x0 at t = 0 and x1 at t = 1; with neighbours 0, 0,
                    // 1, 1 it gives 0.5 halfway.
                    const float c1 = 0.5f * (x1 - xm1);
                    const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
                    const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
                    out[k * 2 + c] += (((c3 * t + c2) * t + c1) * t + x0) * gain;
                }
                whole += stepWhole;
                rem += stepRem;
                // One subtraction is enough, as rem and stepRem are both below dst. From 44100 to
                // 48000, rem goes 0, 44100, then 88200 - 48000 = 40200 with whole at 1.
                if (rem >= dst) {
                    rem -= dst;
                    ++whole;
                }
            }
        }
        out += len * 2;
        at += len;
        count -= len;
    }
}

}  // namespace rt::detail
