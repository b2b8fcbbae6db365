#pragma once
// A sprite with a timeline: numbered frames (from 1), children placed over frame ranges, author frame
// actions and frame hooks attached at run time.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/Domain.h"
#include "rt/Sound.h"
#include "rt/Sprite.h"

namespace rt {

struct FrameAction {
    enum Kind { Stop, Play, GotoAndPlay, GotoAndStop, Dispatch } kind = Stop;
    int frame = 1;         // goto actions
    std::string event;     // Dispatch
    bool bubbles = false;  // Dispatch
};

// Motion keyframe of a placement; values between keys are interpolated linearly.
struct PlacementKey {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// One child placed on a timeline over the frames from..to (inclusive).
struct TimelinePlacement {
    std::string name;
    int from = 1;
    int to = 1;
    std::function<std::shared_ptr<DisplayObject>()> create;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<ColorTransform> color;
    std::vector<PlacementKey> keys;
};

struct TimelineDef {
    int frames = 1;
    double frameRate = 24;
    // A sound bound to the timeline: it sounds while the clip plays, from the time of the current frame.
    std::optional<Sound> sound;
    int soundStartFrame = 1;
    std::vector<TimelinePlacement> placements;  // bottom first
    std::map<int, std::vector<FrameAction>> actions;
};

class LoaderInfo;

class MovieClip : public Sprite {
  public:
    MovieClip();
    ~MovieClip() override;

    // Gives the clip its timeline and builds frame 1. Called once, by whoever makes the clip.
    void initTimeline(std::shared_ptr<const TimelineDef> def);

    int currentFrame() const { return current_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    // Frames below 1 show frame 1, frames beyond the count the last frame. The target frame's action or
    // hook runs before these return.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void nextFrame();
    void prevFrame();

    // A hook on a frame: replaces the author's action there and any earlier hook; runs on every arrival,
    // by play or by a goto (inside the goto). A null function removes the hook.
    void addFrameScript(int frame, std::function<void()> hook);
    bool hasFrameScript(int frame) const;

    // One factor for the sound of this clip and everything in it (multiplied down the tree).
    double soundVolume() const { return soundVolume_; }
    void setSoundVolume(double v);
    // The product of the factors from here up to the root.
    double effectiveSoundVolume() const;
    // The timeline's bound sound, as it sounds now (false, 0 and 0 without one).
    bool timelineSoundPlaying() const;
    double timelineSoundPosition() const;
    double timelineSoundVolume() const;

    // Set on the root clip of a loaded movie: names the loader that loaded it.
    const std::shared_ptr<LoaderInfo>& loaderInfo() const { return loaderInfo_; }
    void setLoaderInfo(std::shared_ptr<LoaderInfo> info) { loaderInfo_ = std::move(info); }

    bool isTimeline() const override { return true; }

    // Keeps the movie this clip was built from (its symbols and assets) alive as long as the clip.
    void setMovieOwner(std::shared_ptr<const void> owner) { movieOwner_ = std::move(owner); }

    // Runs after the clip's artwork (frame 1 children, each with its own class logic) is built: the place
    // for a class's start logic.
    virtual void onConstructed() {}

    double frameRate() const;

  protected:
    void advanceFrame() override;
    void runFrameAction() override;
    void onStageChanged(bool added) override;

  private:
    enum class SlotState { Absent, Live, RemovedByCode };
    struct Slot {
        SlotState state = SlotState::Absent;
        std::weak_ptr<DisplayObject> instance;
    };
    struct Hook {
        std::function<void()> fn;
        std::shared_ptr<Domain> domain;
    };
    void enterFrame(int frame, bool jumped);
    void rebuildChildren();
    void applyMotion(const TimelinePlacement& p, DisplayObject& o) const;
    void runActionsOf(int frame);
    void queueAction();
    int clampFrame(int f) const;
    // Brings the bound sound in line with the playhead: `seek` restarts it at the current frame's time.
    void syncSound(bool seek);
    friend void refreshSoundVolumes(DisplayObject&);

    std::shared_ptr<const TimelineDef> def_;
    int current_ = 1;
    bool playing_ = true;
    bool actionPending_ = false;
    bool frameOneRun_ = false;
    // Tells the frame loop whether this clip has a frame to step to or a first action to run.
    void syncTicking();
    int actionDepth_ = 0;
    std::vector<Slot> slots_;
    std::map<int, Hook> hooks_;
    double soundVolume_ = 1;
    std::shared_ptr<LoaderInfo> loaderInfo_;
    std::unique_ptr<class StreamVoice> voice_;
    bool voiceStarted_ = false;
    std::shared_ptr<const void> movieOwner_;
};

// Attaches a hook to the clip's last frame as it stands now (the frame count at the time of the call).
void onLastFrame(MovieClip& clip, std::function<void()> hook);

}  // namespace rt
