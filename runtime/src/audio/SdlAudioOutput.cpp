#include "rt/SdlAudioOutput.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <string>

#include "rt/Mixer.h"
#include "rt/Trace.h"

namespace rt {

namespace {
// The sound library writes its own lines to standard error while it looks for a card; one line of ours
// says what came of it.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

struct QuietSoundLibrary {
    QuietSoundLibrary() { snd_lib_error_set_handler(&quietAlsa); }
    ~QuietSoundLibrary() { snd_lib_error_set_handler(nullptr); }
};

std::unique_ptr<SdlAudioOutput> silent() {
    trace(std::string("Sound is silent: no sound device could be opened (") + SDL_GetError() + ")");
    return nullptr;
}
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(Mixer& mixer) {
    QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent();
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(mixer, 0));
    SDL_AudioSpec want{};
    want.freq = mixer.rate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples =
        1024;  // about 23 ms at 44.1 kHz: short enough for button sounds, long enough not to starve
    want.callback = &SdlAudioOutput::callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        auto none = silent();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return none;
    }
    out->device_ = dev;
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* user, std::uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    // No conversion flags were allowed at open, so the stream is always stereo float.
    const auto frames = static_cast<std::size_t>(len) / (2 * sizeof(float));
    self->mixer_.render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace rt
