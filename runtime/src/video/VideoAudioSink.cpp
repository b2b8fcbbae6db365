#include "rt/VideoAudioSink.h"

namespace rt::detail {

namespace {
VideoAudioSinkFactory& installed() {
    static VideoAudioSinkFactory factory;
    return factory;
}
}  // namespace

VideoAudioSinkFactory setVideoAudioSinkFactory(VideoAudioSinkFactory factory) {
    VideoAudioSinkFactory previous = std::move(installed());
    installed() = std::move(factory);
    return previous;
}

const VideoAudioSinkFactory& videoAudioSinkFactory() {
    return installed();
}

}  // namespace rt::detail
