#pragma once
// Sounds and clips of the page movie's library, created by export name at each use, and the ways the
// activities play them: one-shot sounds, one exclusive channel, the explanation sound and music clips.
#include <functional>
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"
#include "rt/Sound.h"
#include "rt/SoundChannel.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Library;
class MovieClip;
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

// A new sound (or display object, or clip) of that export name; a missing symbol, or one of another kind,
// writes the trace line and gives null.
std::shared_ptr<rt::Sound> lookupSound(const rt::DisplayObject& page, const std::string& exportName,
                                       MissingEnding ending);
std::shared_ptr<rt::DisplayObject> lookupObject(const rt::DisplayObject& page, const std::string& exportName,
                                                MissingEnding ending);
std::shared_ptr<rt::MovieClip> lookupClip(const rt::DisplayObject& page, const std::string& exportName,
                                          MissingEnding ending);

// The numbered-sound rule: `prefix` followed by every character of `childName` after `buttonPrefix`
// ("sound_" and "music3" give "sound_3"). Empty when the name does not begin with `buttonPrefix`.
std::string numberedSoundName(const std::string& prefix, const std::string& childName,
                              const std::string& buttonPrefix = "music");

// Plays a new sound once from its start; nothing is stopped, so plays overlap. Null when missing.
std::shared_ptr<rt::SoundChannel> playOneShot(const rt::DisplayObject& page, const std::string& exportName,
                                              MissingEnding ending);

// One-shot sounds whose latest channel is kept, to be stopped at a pause or at exit, and whose ends can
// be heard. Ends are no longer heard once this is gone.
class OneShotSounds {
  public:
    OneShotSounds() = default;
    ~OneShotSounds() { ends_.clear(); }
    OneShotSounds(const OneShotSounds&) = delete;
    OneShotSounds& operator=(const OneShotSounds&) = delete;

    // Null when missing (the trace line is written and nothing else happens).
    std::shared_ptr<rt::SoundChannel> play(const rt::DisplayObject& page, const std::string& exportName,
                                           MissingEnding ending, std::function<void()> onEnd = {});
    // Stops the latest play (earlier ones play on).
    void stopLatest();
    // Stops hearing every end.
    void forgetEnds() { ends_.clear(); }
    const std::shared_ptr<rt::SoundChannel>& latest() const { return latest_; }

  private:
    std::shared_ptr<rt::SoundChannel> latest_;
    rt::Connections ends_;
};

// One channel for a family of sounds: a new sound stops the one on the channel first.
class ExclusiveChannel {
  public:
    // What the application going to the background does to the channel.
    enum class PauseMode {
        KeepPosition,  // stop and keep the position; resume plays the current sound on from there
        StopOnly,      // stop; resume plays nothing
    };
    explicit ExclusiveChannel(PauseMode mode = PauseMode::KeepPosition) : mode_(mode) {}
    ~ExclusiveChannel() { endListener_.remove(); }
    ExclusiveChannel(const ExclusiveChannel&) = delete;
    ExclusiveChannel& operator=(const ExclusiveChannel&) = delete;

    // Looks the sound up (stopping the channel first when `stopBeforeLookup`), then plays it on the channel.
    // False when the sound is missing: the sound on the channel plays on, unless it was stopped before the
    // lookup, in which case the channel holds no sound any more and a resume plays nothing.
    bool play(const rt::DisplayObject& page, const std::string& exportName, MissingEnding ending,
              bool stopBeforeLookup = false);
    // The same, hearing the end of this play (not of a play that cuts it, nor after a stop).
    bool play(const rt::DisplayObject& page, const std::string& exportName, MissingEnding ending,
              std::function<void()> onEnd, bool stopBeforeLookup = false);
    // Plays a sound made elsewhere on the channel, from `startMs`.
    void play(std::shared_ptr<rt::Sound> sound, std::function<void()> onEnd = {}, double startMs = 0);
    // Plays the current sound again from a position (a resume).
    void playCurrentFrom(double ms);
    // Stops the channel; its end is no longer heard.
    void stop();

    // The application went to the background: stops the channel (keeping its position in KeepPosition
    // mode; a second pause keeps the first position, since a stopped channel keeps where it stood).
    void pause();
    // The application came back: in KeepPosition mode the current sound plays again from the kept position
    // on a new channel, and the kept position goes back to 0. Nothing without a pause before it.
    void resume();
    double pausedPosition() const { return pos_; }

    const std::shared_ptr<rt::SoundChannel>& channel() const { return channel_; }
    const std::shared_ptr<rt::Sound>& current() const { return sound_; }

  private:
    void start(double ms);

    PauseMode mode_;
    std::shared_ptr<rt::SoundChannel> channel_;
    std::shared_ptr<rt::Sound> sound_;
    std::function<void()> onEnd_;
    rt::Listener endListener_;
    double pos_ = 0;
    bool paused_ = false;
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
    // Silences it now: it counts as ended, and its end is not heard.
    void stop();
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
    bool paused_ = false;
    double _exPos = 0;
    Options options_;
    std::function<void()> onEnd_;
    rt::Listener endListener_;
};

// A clip of the page whose own timeline carries music or speech, driven by a component: started, paused
// and resumed, and looped or ended by a hook on its last frame.
class MusicClip {
  public:
    enum class End {
        Loop,         // back to frame 1, playing
        StopOnLast,   // stopped on its last frame
        BackToFirst,  // back to frame 1, stopped
    };
    MusicClip() = default;
    ~MusicClip() = default;
    MusicClip(const MusicClip&) = delete;
    MusicClip& operator=(const MusicClip&) = delete;

    // Takes the child of that name (skipped, without a trace, when it is missing or not a clip) and hooks
    // its last frame; `afterEnd` runs after the hook's own step, while this object lives.
    bool attach(const rt::DisplayObjectContainer& parent, const std::string& name, End end,
                std::function<void()> afterEnd = {});
    void attach(const std::shared_ptr<rt::MovieClip>& clip, End end, std::function<void()> afterEnd = {});

    // Plays on from where it stands, or from `fromFrame` when that is 1 or more.
    void start(int fromFrame = 0);
    // Stops where it stands, remembering whether it was playing.
    void pause();
    // Plays on from where it stands when it was playing at the pause.
    void resume();
    void stop();

    rt::MovieClip* clip() const;
    explicit operator bool() const { return clip() != nullptr; }

  private:
    std::weak_ptr<rt::MovieClip> clip_;
    std::shared_ptr<std::function<void()>> afterEnd_;  // the hook holds it weakly
    bool wasPlaying_ = false;
    bool paused_ = false;
};

}  // namespace textbook
