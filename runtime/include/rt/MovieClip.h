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
struct Placement {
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
    std::vector<Placement> placements;  // bottom first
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

    // Set on the root clip of a loaded movie: names the loader that loaded it.
    const std::shared_ptr<LoaderInfo>& loaderInfo() const { return loaderInfo_; }
    void setLoaderInfo(std::shared_ptr<LoaderInfo> info) { loaderInfo_ = std::move(info); }

    bool isTimeline() const override { return true; }

    // Runs after the clip's artwork (frame 1 children, each with its own class logic) is built: the place
    // for a class's start logic.
    virtual void onConstructed() {}

    // Observers of the playhead (the timeline sound follows them).
    struct PlayheadObserver {
        virtual ~PlayheadObserver() = default;
        virtual void playheadChanged(MovieClip& clip, bool jumped) = 0;
        virtual void stageChanged(MovieClip& clip, bool onStage) = 0;
    };
    void setPlayheadObserver(std::shared_ptr<PlayheadObserver> o) { observer_ = std::move(o); }
    double frameRate() const;

  protected:
    void advanceFrame() override;
    void runFrameAction() override;
    void onStageChanged() override;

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
    void applyMotion(const Placement& p, DisplayObject& o) const;
    void runActionsOf(int frame);
    void queueAction();
    int clampFrame(int f) const;

    std::shared_ptr<const TimelineDef> def_;
    int current_ = 1;
    bool playing_ = true;
    bool actionPending_ = false;
    bool frameOneRun_ = false;
    int actionDepth_ = 0;
    std::vector<Slot> slots_;
    std::map<int, Hook> hooks_;
    double soundVolume_ = 1;
    std::shared_ptr<LoaderInfo> loaderInfo_;
    std::shared_ptr<PlayheadObserver> observer_;
};

// Attaches a hook to the clip's last frame as it stands now (the frame count at the time of the call).
void onLastFrame(MovieClip& clip, std::function<void()> hook);

}  // namespace rt
