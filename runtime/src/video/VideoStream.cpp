/*
 * Hands out video streams: the installed factory is asked first, and the file-backed stream serves
 * when there is none or it returns null.
 */
#include "rt/VideoStream.h"

#include <atomic>

#include "video/FileVideoStream.h"

namespace rt {

namespace {
VideoStream::Factory& installedFactory() {
    static VideoStream::Factory factory;
    return factory;
}
}  // namespace

std::uint64_t VideoFrame::nextSerial() {
    // Counted atomically from 1, so threads that ask at once get different serials.
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

std::shared_ptr<VideoStream> VideoStream::create() {
    if (auto& f = installedFactory()) {
        if (auto stream = f()) return stream;
    }
    return std::make_shared<detail::FileVideoStream>();
}

VideoStream::Factory VideoStream::setFactory(Factory factory) {
    Factory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

}  // namespace rt
