#include "media/Custom4.h"

#include "shell/ContentPage.h"

namespace textbook {

Custom4::Custom4(ContentPage& host) : MusicBarPlayer(host, musicBarSettings()) {}

Custom4::~Custom4() = default;

void Custom4::init(const ActivityArgs& args) {
    init(args.item);
}

void Custom4::init(const std::string& path) {
    // The flag is set even on a page without music.
    _isPlay = true;
    _path = path;
    bar_.init();
    // The pop-up shows volume 1, but the music starts at the clip's own level until the pupil sets one.
    bar_.setVolume(1);
    if (takeMusic()) {
        _music->play();
        bar_.attachProgress();
    }
}

void Custom4::transport(const std::string& action) {
    // The progress display stays attached throughout, so the bar always shows where the music stands.
    if (action == "play") {
        playPressed();
    } else if (action == "pause") {
        _isPlay = false;
        stopMedium();
    } else if (action == "stop") {
        _isPlay = false;
        bar_.resetToStart();
        if (_music) _music->gotoAndStop(1);
    }
}

void Custom4::exit() {
    bar_.exit();
}

}  // namespace textbook
