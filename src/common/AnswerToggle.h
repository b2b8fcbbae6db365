#pragma once
// The answer toggle: a press on the answer button `btn_ans` shows the page's answers, the next press hides
// them again, each with a feedback sound. Each page kind says which frames, which overlay, which sound and
// when it sounds, what a missing sound skips, and what is cleared first.
#include <functional>
#include <memory>
#include <string>

#include "common/LibrarySounds.h"
#include "common/RequiredChild.h"
#include "rt/EventDispatcher.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
}  // namespace rt

namespace textbook {

class AnswerToggle {
  public:
    // Where the toggle reads whether the answers show.
    enum class StateFrom {
        ButtonFrame,   // the button's frame: anything but the hidden frame counts as shown
        OverlayShown,  // the overlay's visibility
    };
    enum class SoundAt { BeforeSwitch, AfterSwitch };
    // What a sound missing from the library does to a toggle whose sound comes before the switch.
    enum class WhenMissing { EndToggle, SwitchAnyway };

    struct Settings {
        std::string button = "btn_ans";
        // Shown while the answers show; it never takes presses. Empty: no overlay (the hook shows them).
        std::string overlay = "ans";
        // The button's frames while the answers are hidden and while they show. 0 for the start frame
        // leaves the button on the frame the page author placed it on.
        int hiddenFrame = 1;
        int shownFrame = 2;
        int startFrame = 0;
        StateFrom state = StateFrom::ButtonFrame;
        std::string sound = "sound_ans";
        MissingEnding ending = MissingEnding::Cancel;
        SoundAt soundAt = SoundAt::BeforeSwitch;
        WhenMissing whenMissing = WhenMissing::EndToggle;
    };
    struct Hooks {
        // Runs first at every press, showing or hiding (the drawing boards clear what the pupil placed).
        std::function<void()> clearFirst;
        // Runs after each switch with the new state (pages whose answers are more than one overlay).
        std::function<void(bool shown)> switched;
    };

    AnswerToggle() = default;
    AnswerToggle(const AnswerToggle&) = delete;
    AnswerToggle& operator=(const AnswerToggle&) = delete;

    // Wires the host's button: the overlay stops taking presses and hides, the button shows the hand
    // cursor. False (nothing wired) when the page lacks the button, or lacks the overlay that the button
    // needs, which is traced (the overlay looked up through `required`).
    bool init(rt::DisplayObjectContainer& host, RequiredChild& required, Settings settings, Hooks hooks = {});
    // Decides the state a press switches to from the one it would switch to (a page that puts everything
    // back once the pupil has done it all). Unset: a press always switches.
    void decideBy(std::function<bool(bool show)> decide) { decide_ = std::move(decide); }
    // The button no longer toggles.
    void exit() { conns_.clear(); }
    // Plays the feedback sound in the page's own way, true when it was found (pages that keep the channel
    // of their latest sound); without it the sound of the settings plays as a one-shot sound.
    void playSoundWith(std::function<bool()> play) { playSound_ = std::move(play); }
    bool shown() const;

  private:
    void onAnsDown();
    void switchState();
    std::shared_ptr<rt::MovieClip> button() const;
    std::shared_ptr<rt::DisplayObject> overlay() const;

    std::weak_ptr<rt::DisplayObjectContainer> host_;
    Settings settings_;
    Hooks hooks_;
    std::function<bool(bool show)> decide_;
    std::function<bool()> playSound_;
    rt::Connections conns_;
};

}  // namespace textbook
