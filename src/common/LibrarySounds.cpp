/*
 * Finds symbols by export name in the library of the movie a page belongs to, and plays them. The
 * lookups share one template that traces a missing symbol and gives null, which the players pass
 * on as false or null. The exclusive channel and the explanation sound keep the sound object
 * beside its channel, because a resume plays that sound again from a saved position on a new
 * channel. Both drop their end listener whenever they stop the channel, so a sound that was cut
 * reports no end. Music clips are driven through their own timeline instead and are held weakly.
 */
#include "common/LibrarySounds.h"

#include <cmath>

#include "rt/DisplayObjectContainer.h"
#include "rt/Library.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "rt/Trace.h"

namespace textbook {

void traceMissing(const std::string& exportName, MissingEnding ending) {
    switch (ending) {
        case MissingEnding::Paste:
            rt::trace("Error : 元件庫沒有 " + exportName + " 元件,無法黏貼");
            break;
        case MissingEnding::Cancel:
            rt::trace("Error : 元件庫沒有 " + exportName + " 元件,取消播放。");
            break;
        case MissingEnding::CancelNoName:
            rt::trace("Error : 元件庫沒有  元件,取消播放。");
            break;
    }
}

// Starts at the object itself and climbs to the nearest movie clip that has loader info; clips
// without it are passed over.
std::shared_ptr<rt::Library> libraryOf(const rt::DisplayObject& obj) {
    for (const rt::DisplayObject* o = &obj; o; o = o->parent())
        if (auto* mc = dynamic_cast<const rt::MovieClip*>(o); mc && mc->loaderInfo())
            return mc->loaderInfo()->library();
    // Reached when no such clip is above the object, for example when it is not attached to a
    // loaded movie.
    return nullptr;
}

namespace {
// Makes a symbol of the page movie's library with `make`; a missing one writes the site's trace line.
template <class Make>
auto lookup(const rt::DisplayObject& page, const std::string& exportName, MissingEnding ending, Make make) {
    auto lib = libraryOf(page);
    // No library counts as a missing symbol, with the same trace line. The decltype only names the
    // return type of `make`, so `*lib` is not evaluated there when `lib` is null.
    decltype(make(*lib)) made = lib ? make(*lib) : nullptr;
    if (!made) traceMissing(exportName, ending);
    return made;
}
}  // namespace

std::shared_ptr<rt::Sound> lookupSound(const rt::DisplayObject& page, const std::string& exportName,
                                       MissingEnding ending) {
    return lookup(page, exportName, ending, [&](rt::Library& lib) { return lib.createSound(exportName); });
}

std::shared_ptr<rt::DisplayObject> lookupObject(const rt::DisplayObject& page, const std::string& exportName,
                                                MissingEnding ending) {
    return lookup(page, exportName, ending, [&](rt::Library& lib) { return lib.createObject(exportName); });
}

std::shared_ptr<rt::MovieClip> lookupClip(const rt::DisplayObject& page, const std::string& exportName,
                                          MissingEnding ending) {
    // Only clip symbols are looked at, so that a button or shape of that name is not even made.
    return lookup(page, exportName, ending, [&](rt::Library& lib) -> std::shared_ptr<rt::MovieClip> {
        if (lib.kindOf(exportName) != rt::Library::Kind::Clip) return nullptr;
        return std::dynamic_pointer_cast<rt::MovieClip>(lib.createObject(exportName));
    });
}

std::string numberedSoundName(const std::string& prefix, const std::string& childName,
                              const std::string& buttonPrefix) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "music12" passes and gives "sound_12" with the prefix "sound_", while "mymusic1" gives the
    // empty text.
    if (childName.rfind(buttonPrefix, 0) != 0) return {};
    return prefix + childName.substr(buttonPrefix.size());
}

std::shared_ptr<rt::SoundChannel> playOneShot(const rt::DisplayObject& page, const std::string& exportName,
                                              MissingEnding ending) {
    auto sound = lookupSound(page, exportName, ending);
    return sound ? sound->play() : nullptr;
}

std::shared_ptr<rt::SoundChannel> OneShotSounds::play(const rt::DisplayObject& page,
                                                      const std::string& exportName, MissingEnding ending,
                                                      std::function<void()> onEnd) {
    auto channel = playOneShot(page, exportName, ending);
    if (!channel) return nullptr;
    // Replaced only by a sound that was found, so after a missed lookup stopLatest() still stops
    // the play before it.
    latest_ = channel;
    if (onEnd) {
        // The listeners of overlapping plays are gathered here, so the end of an earlier sound is
        // still heard after a later one has started.
        ends_ +=
            channel->addEventListener(rt::ev::soundComplete, [f = std::move(onEnd)](rt::Event&) { f(); });
    }
    return channel;
}

void OneShotSounds::stopLatest() {
    if (latest_) latest_->stop();
}

bool ExclusiveChannel::play(const rt::DisplayObject& page, const std::string& exportName,
                            MissingEnding ending, bool stopBeforeLookup) {
    return play(page, exportName, ending, {}, stopBeforeLookup);
}

bool ExclusiveChannel::play(const rt::DisplayObject& page, const std::string& exportName,
                            MissingEnding ending, std::function<void()> onEnd, bool stopBeforeLookup) {
    if (stopBeforeLookup) stop();
    auto sound = lookupSound(page, exportName, ending);
    if (!sound) {
        // The sound stopped before the lookup is done with: a resume must not bring it back.
        if (stopBeforeLookup) sound_.reset();
        return false;
    }
    play(std::move(sound), std::move(onEnd));
    return true;
}

void ExclusiveChannel::play(std::shared_ptr<rt::Sound> sound, std::function<void()> onEnd, double startMs) {
    // Checked before the stop, so a null sound leaves the current one playing.
    if (!sound) return;
    // The stop also removes the old end listener, so the callback of the sound being cut is not
    // called.
    stop();
    sound_ = std::move(sound);
    onEnd_ = std::move(onEnd);
    start(startMs);
}

void ExclusiveChannel::playCurrentFrom(double ms) {
    // sound_ can be empty although channel_ is set: a missed lookup that stopped first leaves them
    // so, and a resume then ends here.
    if (!sound_) return;
    stop();
    start(ms);
}

// New plays and resumes both come through here, after stop() and with sound_ set. onEnd_ is kept
// over a resume, so the end of the continued sound still reaches the same callback.
void ExclusiveChannel::start(double ms) {
    paused_ = false;
    channel_ = sound_->play(ms);
    if (onEnd_) {
        // The callback is copied so that it may play the next sound, which replaces onEnd_.
        endListener_ = channel_->addEventListener(rt::ev::soundComplete, [this](rt::Event&) {
            // Removed before the callback runs: a callback that plays the next sound sets a new
            // endListener_, which a removal afterwards would cut off.
            endListener_.remove();
            auto f = onEnd_;
            f();
        });
    }
}

// channel_ and sound_ stay set, since pause() and resume() still need them after a stop.
void ExclusiveChannel::stop() {
    endListener_.remove();
    if (channel_) channel_->stop();
}

void ExclusiveChannel::pause() {
    if (!channel_) return;
    if (mode_ == PauseMode::KeepPosition) pos_ = channel_->position();
    stop();
    paused_ = true;
}

void ExclusiveChannel::resume() {
    // start() clears paused_, so a sound played since the pause is not started over by the resume.
    if (!paused_ || !channel_) return;
    paused_ = false;
    if (mode_ != PauseMode::KeepPosition) return;
    // Paused at 1500 ms, `from` takes 1500, pos_ goes back to 0 and the new channel starts at
    // 1500.
    double from = pos_;
    pos_ = 0;
    playCurrentFrom(from);
}

bool ExplanationSound::start(const rt::DisplayObject& page, Options options, std::function<void()> onEnd) {
    options_ = std::move(options);
    onEnd_ = std::move(onEnd);
    sound_ = lookupSound(page, options_.exportName, options_.ending);
    if (!sound_) return false;
    _explainCh = sound_->play();
    listen();
    _isExPlay = true;
    paused_ = false;
    return true;
}

// Needed after each change of _explainCh, because a listener belongs to one channel and a resume
// makes another. Removing the old one first leaves at most one end to hear.
void ExplanationSound::listen() {
    endListener_.remove();
    if (_explainCh)
        endListener_ =
            _explainCh->addEventListener(rt::ev::soundComplete, [this](rt::Event&) { onExplainEnd(); });
}

void ExplanationSound::onExplainEnd() {
    endListener_.remove();
    if (options_.traceEnd) rt::trace("explainEnd");
    _isExPlay = false;
    if (onEnd_) {
        // Copied because the callback may call start(), which replaces onEnd_ while it runs.
        // _isExPlay is already false, so isPlaying() tells the callback that the sound is over.
        auto f = onEnd_;
        f();
    }
}

void ExplanationSound::pause() {
    // After the end or a stop() nothing is paused, so paused_ stays false and a later resume()
    // cannot bring the sound back.
    if (!_isExPlay || !_explainCh) return;
    // A stopped channel keeps its position, so a second pause before a resume keeps the first one.
    _exPos = _explainCh->position();
    // Rounds down: 1234.7 is kept as 1234.
    if (options_.wholeMilliseconds) _exPos = std::floor(_exPos);
    _explainCh->stop();
    endListener_.remove();
    paused_ = true;
}

void ExplanationSound::resume() {
    // Without the paused_ test, a resume with no pause before it would start a second channel over
    // the one still playing.
    if (!_isExPlay || !sound_ || !paused_) return;
    paused_ = false;
    _explainCh = sound_->play(_exPos);
    listen();
}

void ExplanationSound::stop() {
    endListener_.remove();
    if (_explainCh) _explainCh->stop();
    _isExPlay = false;
    paused_ = false;
}

void ExplanationSound::exit() {
    // The listener captures `this`, so it has to go before the object does; the destructor relies
    // on this call.
    endListener_.remove();
}

bool MusicClip::attach(const rt::DisplayObjectContainer& parent, const std::string& name, End end,
                       std::function<void()> afterEnd) {
    auto clip = parent.childAs<rt::MovieClip>(name);
    if (!clip) return false;
    attach(clip, end, std::move(afterEnd));
    return true;
}

void MusicClip::attach(const std::shared_ptr<rt::MovieClip>& clip, End end, std::function<void()> afterEnd) {
    clip_ = clip;
    wasPlaying_ = paused_ = false;
    // This object is the owner of the step, so attaching again drops the former one, and a hook
    // left in an earlier clip finds its weak pointer expired.
    afterEnd_ = afterEnd ? std::make_shared<std::function<void()>>(std::move(afterEnd)) : nullptr;
    if (!clip) return;
    // The hook lives in the clip: it holds the clip by address (no cycle) and the further step weakly.
    std::weak_ptr<std::function<void()>> after = afterEnd_;
    rt::MovieClip* c = clip.get();
    rt::onLastFrame(*clip, [c, end, after] {
        switch (end) {
            case End::Loop:
                c->gotoAndPlay(1);
                break;
            case End::StopOnLast:
                c->stop();
                break;
            case End::BackToFirst:
                c->gotoAndStop(1);
                break;
        }
        // Runs once the clip has taken its own step, so it may move the clip elsewhere. When this
        // object is gone the lock fails, but the step above still works.
        if (auto f = after.lock()) (*f)();
    });
}

void MusicClip::start(int fromFrame) {
    auto* c = clip();
    if (!c) return;
    // An explicit start ends the pause, so a later resume() does not act on an outdated
    // wasPlaying_.
    paused_ = false;
    if (fromFrame >= 1)
        c->gotoAndPlay(fromFrame);
    else
        c->play();
}

void MusicClip::pause() {
    auto* c = clip();
    if (!c) return;
    // A second pause before a resume keeps what the first one found.
    if (!paused_) wasPlaying_ = c->isPlaying();
    paused_ = true;
    c->stop();
}

void MusicClip::resume() {
    auto* c = clip();
    if (!c || !paused_) return;
    paused_ = false;
    if (wasPlaying_) c->play();
}

void MusicClip::stop() {
    if (auto* c = clip()) c->stop();
}

rt::MovieClip* MusicClip::clip() const {
    // The temporary owner ends with this statement, so the raw pointer lasts only while something
    // else owns the clip: use it at once and do not store it.
    return clip_.lock().get();
}

}  // namespace textbook
