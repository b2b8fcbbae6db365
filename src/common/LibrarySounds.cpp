#include "common/LibrarySounds.h"

#include <cmath>

#include "rt/Library.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "rt/Trace.h"

namespace textbook {

void traceMissing(const std::string& exportName, MissingEnding ending) {
    switch (ending) {
        case MissingEnding::Paste: rt::trace("Error : 元件庫沒有 " + exportName + " 元件,無法黏貼"); break;
        case MissingEnding::Cancel: rt::trace("Error : 元件庫沒有 " + exportName + " 元件,取消播放。"); break;
        case MissingEnding::CancelNoName: rt::trace("Error : 元件庫沒有  元件,取消播放。"); break;
    }
}

std::shared_ptr<rt::Library> libraryOf(const rt::DisplayObject& obj) {
    for (const rt::DisplayObject* o = &obj; o; o = o->parent())
        if (auto* mc = dynamic_cast<const rt::MovieClip*>(o); mc && mc->loaderInfo()) return mc->loaderInfo()->library();
    return nullptr;
}

std::shared_ptr<rt::Sound> lookupSound(const rt::DisplayObject& page, const std::string& exportName,
                                       MissingEnding ending) {
    auto lib = libraryOf(page);
    auto sound = lib ? lib->createSound(exportName) : nullptr;
    if (!sound) traceMissing(exportName, ending);
    return sound;
}

std::shared_ptr<rt::DisplayObject> lookupObject(const rt::DisplayObject& page, const std::string& exportName,
                                                MissingEnding ending) {
    auto lib = libraryOf(page);
    auto obj = lib ? lib->createObject(exportName) : nullptr;
    if (!obj) traceMissing(exportName, ending);
    return obj;
}

std::shared_ptr<rt::SoundChannel> playOneShot(const rt::DisplayObject& page, const std::string& exportName,
                                              MissingEnding ending) {
    auto sound = lookupSound(page, exportName, ending);
    return sound ? sound->play() : nullptr;
}

bool ExclusiveChannel::play(const rt::DisplayObject& page, const std::string& exportName, MissingEnding ending,
                            bool stopBeforeLookup) {
    if (stopBeforeLookup) stop();
    auto sound = lookupSound(page, exportName, ending);
    if (!sound) return false;
    stop();
    sound_ = std::move(sound);
    channel_ = sound_->play();
    return true;
}

void ExclusiveChannel::playCurrentFrom(double ms) {
    if (!sound_) return;
    stop();
    channel_ = sound_->play(ms);
}

void ExclusiveChannel::stop() {
    if (channel_) channel_->stop();
}

bool ExplanationSound::start(const rt::DisplayObject& page, Options options, std::function<void()> onEnd) {
    options_ = std::move(options);
    onEnd_ = std::move(onEnd);
    sound_ = lookupSound(page, options_.exportName, options_.ending);
    if (!sound_) return false;
    _explainCh = sound_->play();
    listen();
    _isExPlay = true;
    return true;
}

void ExplanationSound::listen() {
    endListener_.remove();
    if (_explainCh) endListener_ = _explainCh->addEventListener(rt::ev::soundComplete, [this](rt::Event&) { onExplainEnd(); });
}

void ExplanationSound::onExplainEnd() {
    endListener_.remove();
    if (options_.traceEnd) rt::trace("explainEnd");
    _isExPlay = false;
    if (onEnd_) onEnd_();
}

void ExplanationSound::pause() {
    if (!_isExPlay || !_explainCh) return;
    // A second pause before a resume keeps the first position: the channel is stopped already.
    if (_explainCh->isPlaying() || endListener_.active()) {
        _exPos = _explainCh->position();
        if (options_.wholeMilliseconds) _exPos = std::floor(_exPos);
    }
    _explainCh->stop();
    endListener_.remove();
}

void ExplanationSound::resume() {
    if (!_isExPlay || !sound_) return;
    if (_explainCh && _explainCh->isPlaying()) return;  // not paused
    _explainCh = sound_->play(_exPos);
    listen();
}

void ExplanationSound::exit() { endListener_.remove(); }

}  // namespace textbook
