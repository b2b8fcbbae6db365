#pragma once
// Sounds and clips of the page movie's library, created by export name at each use, and the ways the
// activities play them: one-shot sounds, one exclusive channel, and the explanation sound.
#include <functional>
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"
#include "rt/Sound.h"
#include "rt/SoundChannel.h"

namespace rt {
class DisplayObject;
class Library;
}  // namespace rt

namespace textbook {

// How a lookup site words its trace line for a missing symbol.
enum class MissingEnding {
    Paste,        // "Error : 元件庫沒有 " + name + " 元件,無法黏貼"
    Cancel,       // "Error : 元件庫沒有 " + name + " 元件,取消播放。"
    CancelNoName  // "Error : 元件庫沒有  元件,取消播放。"
};

void traceMissing(const std::string& exportName, MissingEnding ending);

// The library of the movie that `obj` belongs to (its loaded root's), or null.
std::shared_ptr<rt::Library> libraryOf(const rt::DisplayObject& obj);

// A new sound (or display object) of that export name; a missing symbol, or one of another kind, writes
// the trace line and gives null.
std::shared_ptr<rt::Sound> lookupSound(const rt::DisplayObject& page, const std::string& exportName,
                                       MissingEnding ending);
std::shared_ptr<rt::DisplayObject> lookupObject(const rt::DisplayObject& page, const std::string& exportName,
                                                MissingEnding ending);

// Plays a new sound once from its start; nothing is stopped, so plays overlap. Null when missing.
std::shared_ptr<rt::SoundChannel> playOneShot(const rt::DisplayObject& page, const std::string& exportName,
                                              MissingEnding ending);

// One channel for a family of sounds: a new sound stops the one on the channel first.
class ExclusiveChannel {
public:
    // Looks the sound up (stopping the channel first when `stopBeforeLookup`), then plays it on the channel.
    // False when the sound is missing: the sound on the channel plays on (unless stopped before the lookup).
    bool play(const rt::DisplayObject& page, const std::string& exportName, MissingEnding ending,
              bool stopBeforeLookup = false);
    // Plays the current sound again from a position (a resume).
    void playCurrentFrom(double ms);
    void stop();
    const std::shared_ptr<rt::SoundChannel>& channel() const { return channel_; }
    const std::shared_ptr<rt::Sound>& current() const { return sound_; }

private:
    std::shared_ptr<rt::SoundChannel> channel_;
    std::shared_ptr<rt::Sound> sound_;
};

// The explanation sound "sound_explain": played once when an activity starts, paused and resumed with the
// application, its end traced as "explainEnd".
class ExplanationSound {
public:
    struct Options {
        MissingEnding ending = MissingEnding::Paste;
        bool traceEnd = true;
        bool wholeMilliseconds = false;  // the pause position is kept as whole milliseconds
        std::string exportName = "sound_explain";
    };
    ExplanationSound() = default;
    ~ExplanationSound() { exit(); }
    ExplanationSound(const ExplanationSound&) = delete;
    ExplanationSound& operator=(const ExplanationSound&) = delete;

    // Looks the sound up and plays it; false (and no explanation) when the library lacks it.
    bool start(const rt::DisplayObject& page, Options options, std::function<void()> onEnd = {});
    bool start(const rt::DisplayObject& page) { return start(page, Options{}); }
    // While it plays (or is paused): keeps the position, stops the channel, no longer hears its end.
    void pause();
    // Plays it again from the kept position while it had not ended.
    void resume();
    // No longer hears its end (the page's teardown silences it).
    void exit();

    // True from its start until its end, also while paused; false when the library lacks it.
    bool isPlaying() const { return _isExPlay; }
    double pausedPosition() const { return _exPos; }
    const std::shared_ptr<rt::SoundChannel>& channel() const { return _explainCh; }

private:
    void listen();
    void onExplainEnd();

    std::shared_ptr<rt::Sound> sound_;
    std::shared_ptr<rt::SoundChannel> _explainCh;
    bool _isExPlay = false;
    double _exPos = 0;
    Options options_;
    std::function<void()> onEnd_;
    rt::Listener endListener_;
};

}  // namespace textbook
