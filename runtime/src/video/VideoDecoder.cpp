#include "video/VideoDecoder.h"

#include "rt/VideoAudioSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace rt::detail {

namespace {

// Pictures beyond these are refused: they bound the memory one untrusted file can make us allocate.
constexpr int maxSide = 4096;
constexpr long long maxArea = 4096LL * 2304;
constexpr int ioBufferSize = 1 << 15;
constexpr double epsilon = 1e-6;
constexpr int outRate = VideoAudioSink::sampleRate;

void quietFfmpegOnce() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Nested resources (playlists, references to other files) are never opened: a video is one local file.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

int interruptRequested(void* flag) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// The file, read through our own descriptor so that no FFmpeg protocol ever interprets the location.
struct FileInput {
    int fd = -1;
    std::int64_t size = 0;
    std::int64_t pos = 0;

    ~FileInput() {
        if (fd >= 0) ::close(fd);
    }

    static int read(void* opaque, std::uint8_t* buf, int len) {
        auto* self = static_cast<FileInput*>(opaque);
        for (;;) {
            ssize_t n = ::pread(self->fd, buf, static_cast<std::size_t>(len), self->pos);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return AVERROR(errno);
            if (n == 0) return AVERROR_EOF;
            self->pos += n;
            return static_cast<int>(n);
        }
    }

    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<FileInput*>(opaque);
        whence &= ~AVSEEK_FORCE;
        std::int64_t target;
        switch (whence) {
            case AVSEEK_SIZE:
                return self->size;
            case SEEK_SET:
                target = offset;
                break;
            case SEEK_CUR:
                target = self->pos + offset;
                break;
            case SEEK_END:
                target = self->size + offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        if (target < 0) return AVERROR(EINVAL);
        self->pos = target;
        return target;
    }
};

double seconds(std::int64_t ts, AVRational tb) {
    return static_cast<double>(ts) * av_q2d(tb);
}

}  // namespace

// Everything FFmpeg, used by the decoder thread only.
struct VideoDecoder::Media {
    VideoDecoder& owner;
    FileInput file;
    AVIOContext* io = nullptr;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* holding = nullptr;  // the latest picture before the seek target, not yet shown
    int videoIndex = -1;
    int audioIndex = -1;
    double start = 0;  // the container's start time, subtracted from every timestamp
    double frameDuration = 0.04;
    MediaInfo info;

    // Where output starts: pictures and audio before the target are skipped (the last picture before it is
    // the one showing at the target).
    double target = 0;
    bool passedTarget = false;
    bool haveHolding = false;
    double holdingPts = 0;
    std::optional<double> previousPts;
    double lastPictureEnd = 0;
    double lastAudioEnd = 0;
    std::optional<double> audioNext;  // timestamp of the next resampled audio sample
    int swrFormat = -1, swrRate = 0;
    AVChannelLayout swrLayout{};

    explicit Media(VideoDecoder& o) : owner(o) {}

    ~Media() {
        av_frame_free(&holding);
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&swr);
        av_channel_layout_uninit(&swrLayout);
        sws_freeContext(sws);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&fmt);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    Failure open(const std::string& path, bool wantAudio) {
        if (path.empty()) return Failure::NotFound;
        // Non-blocking so that a FIFO in place of a file cannot hang the thread; only regular files go on.
        file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (file.fd < 0) {
            return (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) ? Failure::NotFound
                                                                                  : Failure::Undecodable;
        }
        struct stat st {};
        if (::fstat(file.fd, &st) != 0) return Failure::Undecodable;
        if (S_ISDIR(st.st_mode)) return Failure::NotFound;
        if (!S_ISREG(st.st_mode)) return Failure::Undecodable;
        file.size = st.st_size;
        info.fileSize = st.st_size;

        auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
        if (!buffer) return Failure::Undecodable;
        io = avio_alloc_context(buffer, ioBufferSize, 0, &file, &FileInput::read, nullptr, &FileInput::seek);
        if (!io) {
            av_free(buffer);
            return Failure::Undecodable;
        }
        fmt = avformat_alloc_context();
        if (!fmt) return Failure::Undecodable;
        fmt->pb = io;
        fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
        fmt->io_open = &refuseNestedOpen;
        fmt->interrupt_callback.callback = &interruptRequested;
        fmt->interrupt_callback.opaque = &owner.stop_;
        if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return Failure::Undecodable;
        if (avformat_find_stream_info(fmt, nullptr) < 0) return Failure::Undecodable;

        const AVCodec* videoCodec = nullptr;
        videoIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
        if (videoIndex < 0 || !videoCodec) return Failure::Undecodable;
        video = openCodec(fmt->streams[videoIndex], videoCodec);
        if (!video) return Failure::Undecodable;

        if (wantAudio) {
            const AVCodec* audioCodec = nullptr;
            audioIndex = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, videoIndex, &audioCodec, 0);
            if (audioIndex >= 0 && audioCodec) audio = openCodec(fmt->streams[audioIndex], audioCodec);
            if (!audio) audioIndex = -1;
        }
        info.hasAudio = audio != nullptr;
        for (unsigned i = 0; i < fmt->nb_streams; ++i) {
            if (static_cast<int>(i) != videoIndex && static_cast<int>(i) != audioIndex)
                fmt->streams[i]->discard = AVDISCARD_ALL;
        }

        if (fmt->start_time != AV_NOPTS_VALUE) start = static_cast<double>(fmt->start_time) / AV_TIME_BASE;
        if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0)
            info.duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
        AVRational rate = av_guess_frame_rate(fmt, fmt->streams[videoIndex], nullptr);
        if (rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 0.5 && av_q2d(rate) <= 240)
            frameDuration = 1.0 / av_q2d(rate);

        packet = av_packet_alloc();
        frame = av_frame_alloc();
        holding = av_frame_alloc();
        if (!packet || !frame || !holding) return Failure::Undecodable;
        return Failure::None;
    }

    static AVCodecContext* openCodec(AVStream* stream, const AVCodec* codec) {
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        if (!ctx) return nullptr;
        if (avcodec_parameters_to_context(ctx, stream->codecpar) < 0) {
            avcodec_free_context(&ctx);
            return nullptr;
        }
        ctx->pkt_timebase = stream->time_base;
        // Two threads keep a 640x360 stream far ahead of real time without crowding the machine.
        ctx->thread_count = 2;
        if (avcodec_open2(ctx, codec, nullptr) < 0) avcodec_free_context(&ctx);
        return ctx;
    }

    void seekTo(double t) {
        target = t;
        passedTarget = false;
        haveHolding = false;
        av_frame_unref(holding);
        previousPts.reset();
        audioNext.reset();
        auto ts = static_cast<std::int64_t>(std::llround((t + start) * AV_TIME_BASE));
        if (avformat_seek_file(fmt, -1, INT64_MIN, ts, ts, 0) < 0) {
            // Not seekable there: decode forward from the start instead.
            auto begin = static_cast<std::int64_t>(std::llround(start * AV_TIME_BASE));
            if (avformat_seek_file(fmt, -1, INT64_MIN, begin, begin, 0) < 0)
                av_seek_frame(fmt, -1, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
        }
        avcodec_flush_buffers(video);
        if (audio) avcodec_flush_buffers(audio);
        swr_free(&swr);  // its delay line holds audio from before the seek
    }

    // Reads and decodes one packet (or, at the end, drains the codecs).
    void step() {
        int r = av_read_frame(fmt, packet);
        if (r == AVERROR(EAGAIN)) return;
        if (r < 0) {
            finish();
            return;
        }
        if (packet->stream_index == videoIndex) {
            if (avcodec_send_packet(video, packet) >= 0) receivePictures();
        } else if (audio && packet->stream_index == audioIndex) {
            if (avcodec_send_packet(audio, packet) >= 0) receiveAudio();
        }
        av_packet_unref(packet);
    }

    void finish() {
        avcodec_send_packet(video, nullptr);
        receivePictures();
        if (audio) {
            avcodec_send_packet(audio, nullptr);
            receiveAudio();
            if (swr) resample(nullptr, 0);
        }
        if (haveHolding) {
            emitPicture(holding, holdingPts);
            av_frame_unref(holding);
            haveHolding = false;
        }
        owner.publishEnd(std::max(lastPictureEnd, lastAudioEnd));
    }

    void receivePictures() {
        while (avcodec_receive_frame(video, frame) == 0) {
            onPicture(frame);
            av_frame_unref(frame);
        }
    }

    void onPicture(AVFrame* f) {
        double pts;
        if (f->best_effort_timestamp != AV_NOPTS_VALUE)
            pts = seconds(f->best_effort_timestamp, fmt->streams[videoIndex]->time_base) - start;
        else
            pts = previousPts ? *previousPts + frameDuration : target;
        previousPts = pts;
        lastPictureEnd = std::max(lastPictureEnd, pts + frameDuration);
        if (!passedTarget) {
            if (pts <= target + epsilon) {
                av_frame_unref(holding);
                av_frame_move_ref(holding, f);
                holdingPts = pts;
                haveHolding = true;
                return;
            }
            passedTarget = true;
            if (haveHolding) {
                emitPicture(holding, holdingPts);
                av_frame_unref(holding);
                haveHolding = false;
            }
        }
        emitPicture(f, pts);
    }

    void emitPicture(AVFrame* f, double pts) {
        int w = f->width, h = f->height;
        if (w <= 0 || h <= 0 || w > maxSide || h > maxSide || static_cast<long long>(w) * h > maxArea) return;
        sws = sws_getCachedContext(sws, w, h, static_cast<AVPixelFormat>(f->format), w, h, AV_PIX_FMT_RGB32,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) return;
        auto out = std::make_shared<VideoFrame>();
        out->width = w;
        out->height = h;
        out->pixels.resize(static_cast<std::size_t>(w) * h);
        std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(out->pixels.data()), nullptr, nullptr,
                                nullptr};
        int dstStride[4] = {w * 4, 0, 0, 0};
        if (sws_scale(sws, f->data, f->linesize, 0, h, dst, dstStride) != h) return;
        out->serial = VideoFrame::nextSerial();
        info.width = w;
        info.height = h;
        owner.publishPicture(std::max(pts, 0.0), std::move(out), info);
    }

    void receiveAudio() {
        while (avcodec_receive_frame(audio, frame) == 0) {
            onAudio(frame);
            av_frame_unref(frame);
        }
    }

    bool configureResampler(const AVFrame* f) {
        if (swr && swrFormat == f->format && swrRate == f->sample_rate &&
            av_channel_layout_compare(&swrLayout, &f->ch_layout) == 0)
            return true;
        swr_free(&swr);
        av_channel_layout_uninit(&swrLayout);
        if (f->sample_rate <= 0 || f->ch_layout.nb_channels <= 0) return false;
        if (av_channel_layout_copy(&swrLayout, &f->ch_layout) < 0) return false;
        AVChannelLayout in{};
        if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, f->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&in, &f->ch_layout);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        int r = swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, outRate, &in,
                                    static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        if (r < 0 || swr_init(swr) < 0) {
            swr_free(&swr);
            return false;
        }
        swrFormat = f->format;
        swrRate = f->sample_rate;
        return true;
    }

    void onAudio(AVFrame* f) {
        if (f->nb_samples <= 0 || !configureResampler(f)) return;
        double pts = f->best_effort_timestamp != AV_NOPTS_VALUE
                         ? seconds(f->best_effort_timestamp, fmt->streams[audioIndex]->time_base) - start
                         : audioNext.value_or(target);
        lastAudioEnd = std::max(lastAudioEnd, pts + static_cast<double>(f->nb_samples) / f->sample_rate);
        if (!audioNext) audioNext = pts;
        resample(const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
    }

    // Converts (or, with no input, drains) into one chunk and hands it on, trimmed at the seek target.
    void resample(const std::uint8_t** in, int count) {
        int capacity = swr_get_out_samples(swr, count);
        if (capacity <= 0) return;
        DecodedAudio chunk;
        chunk.samples.resize(static_cast<std::size_t>(capacity) * 2);
        std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(chunk.samples.data())};
        int n = swr_convert(swr, out, capacity, in, count);
        if (n <= 0) return;
        chunk.samples.resize(static_cast<std::size_t>(n) * 2);
        chunk.pts = audioNext.value_or(target);
        audioNext = chunk.pts + static_cast<double>(n) / outRate;
        if (*audioNext <= target + epsilon) return;
        if (chunk.pts < target) {
            auto skip = std::min<std::size_t>(static_cast<std::size_t>((target - chunk.pts) * outRate),
                                              static_cast<std::size_t>(n));
            chunk.samples.erase(chunk.samples.begin(),
                                chunk.samples.begin() + static_cast<std::ptrdiff_t>(skip * 2));
            chunk.pts += static_cast<double>(skip) / outRate;
            if (chunk.samples.empty()) return;
        }
        owner.publishAudio(std::move(chunk));
    }
};

VideoDecoder::VideoDecoder(std::string path, Options options) : path_(std::move(path)), options_(options) {
    quietFfmpegOnce();
    thread_ = std::thread([this] { run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    work_.notify_all();
    thread_.join();
}

void VideoDecoder::seek(double t) {
    std::lock_guard lock(mutex_);
    ++requestedGen_;
    seekTarget_ = std::max(0.0, t);
    pictures_.clear();
    audio_.clear();
    audioFrames_ = 0;
    eof_ = false;
    contentEnd_.reset();
    firstTaken_ = false;
    work_.notify_all();
}

bool VideoDecoder::blocked() const {
    if (pictures_.size() >= options_.pictureQueue) return true;
    // Audio alone never holds the decoder back while no picture is queued (a badly interleaved file would
    // stall the picture); publishAudio() drops the oldest audio instead.
    auto audioCap = static_cast<std::size_t>(options_.audioQueueSeconds * outRate);
    return !pictures_.empty() && audioFrames_ >= audioCap;
}

void VideoDecoder::run() {
    auto media = std::make_unique<Media>(*this);
    Failure f = media->open(path_, options_.decodeAudio);
    if (f != Failure::None) {
        media.reset();
        publishFailure(f);
        return;
    }
    for (;;) {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stop_ || !current() || (!eof_ && !blocked()); });
        if (stop_) return;
        if (!current()) {
            servedGen_ = requestedGen_;
            double t = seekTarget_;
            lock.unlock();
            media->seekTo(t);
            continue;
        }
        lock.unlock();
        media->step();
        lock.lock();
        if (phase_ == Phase::Failed) return;
    }
}

void VideoDecoder::publishPicture(double pts, std::shared_ptr<const VideoFrame> frame,
                                  const MediaInfo& info) {
    std::lock_guard lock(mutex_);
    if (!current()) return;
    if (phase_ == Phase::Opening) {
        info_ = info;
        phase_ = Phase::Ready;
    }
    pictures_.push_back({pts, std::move(frame)});
    output_.notify_all();
}

void VideoDecoder::publishAudio(DecodedAudio chunk) {
    std::lock_guard lock(mutex_);
    if (!current()) return;
    audioFrames_ += chunk.frames();
    audio_.push_back(std::move(chunk));
    auto cap = static_cast<std::size_t>(options_.audioQueueSeconds * outRate);
    while (audioFrames_ > cap && audio_.size() > 1) {
        audioFrames_ -= audio_.front().frames();
        audio_.pop_front();
    }
}

void VideoDecoder::publishEnd(double contentEnd) {
    std::lock_guard lock(mutex_);
    if (!current()) return;
    eof_ = true;
    contentEnd_ = contentEnd;
    // The whole file went by without a single picture: it is no video we can show.
    if (phase_ == Phase::Opening) {
        phase_ = Phase::Failed;
        failure_ = Failure::Undecodable;
    }
    output_.notify_all();
}

void VideoDecoder::publishFailure(Failure f) {
    std::lock_guard lock(mutex_);
    phase_ = Phase::Failed;
    failure_ = f;
    output_.notify_all();
}

VideoDecoder::Poll VideoDecoder::poll(double now, double audioUntil, bool wait) {
    Poll out;
    std::unique_lock lock(mutex_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (current() && phase_ == Phase::Ready) {
            bool took = false;
            while (!pictures_.empty() && (!firstTaken_ || pictures_.front().pts <= now + epsilon)) {
                out.picture = std::move(pictures_.front().frame);
                pictures_.pop_front();
                firstTaken_ = true;
                took = true;
            }
            while (!audio_.empty() && audio_.front().pts < audioUntil) {
                audioFrames_ -= audio_.front().frames();
                out.audio.push_back(std::move(audio_.front()));
                audio_.pop_front();
                took = true;
            }
            if (took) work_.notify_all();
        }
        bool caughtUp =
            phase_ == Phase::Failed || (phase_ == Phase::Ready && current() && (!pictures_.empty() || eof_));
        if (!wait || caughtUp) break;
        if (output_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    }
    out.phase = phase_;
    out.failure = failure_;
    out.info = info_;
    out.settled = phase_ == Phase::Ready && current() && (firstTaken_ || eof_);
    out.eof = current() && eof_;
    out.contentEnd = contentEnd_;
    return out;
}

}  // namespace rt::detail
