#pragma once
// The player runs one display list on one event thread: it turns pointer, keyboard, focus and clock input
// into events, runs the frame loop, timers and tweens, and holds the queue through which every other thread
// (decoders, the audio mixer) hands notifications to the event thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "rt/Clock.h"
#include "rt/DisplayObject.h"
#include "rt/Domain.h"
#include "rt/EventDispatcher.h"
#include "rt/Geometry.h"
#include "rt/PlayerPart.h"

namespace rt {

class Stage;
class DisplayObject;
class TweenEngine;

// Where movie pictures are decoded.
enum class PictureDecoding {
    automatic,    // on workers on the real clock, on the event thread on a virtual one (tests see every
                  // picture in the frame that first draws it)
    eventThread,  // on the event thread, when the picture is first drawn
    workers,      // on worker threads, from when the window first draws the picture; shown when done
};

struct PlayerOptions {
    double stageWidth = 800;
    double stageHeight = 600;
    double frameRate = 24;
    bool virtualClock = true;  // tests; the desktop host uses the real clock
    PictureDecoding pictureDecoding = PictureDecoding::automatic;
};

// A handle to a one-shot or repeating timer.
class TimerHandle {
  public:
    TimerHandle() = default;
    void cancel();
    bool pending() const;

    struct State;  // the timer's record, owned by the player

  private:
    friend class Player;
    std::weak_ptr<State> state_;
};

class Player {
  public:
    explicit Player(PlayerOptions options = {});
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The player of this thread (the most recently made one still alive), or null.
    static Player* current();

    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stageShared() { return stage_; }
    Clock& clock() { return *clock_; }
    double frameInterval() const;

    // --- the event queue ------------------------------------------------------------------------
    // Thread-safe. The task runs on the event thread on a later turn, in the domain that posted it, and
    // is dropped when that domain has unloaded by then.
    void post(std::function<void()> task);
    // Runs queued tasks (including ones they post) until the queue is empty. Returns how many ran.
    int drain();
    // Wakes a host that waits for work (set by the desktop host).
    void setWakeup(std::function<void()> wake);

    // --- time -----------------------------------------------------------------------------------
    TimerHandle setTimeout(double ms, std::function<void()> fn);
    TimerHandle setInterval(double ms, std::function<void()> fn);
    // Milliseconds since the player started, as a whole number.
    int getTimer() const;
    // Wall-clock milliseconds since 1970 (injectable for tests).
    double epochMs() const;
    void setEpochSource(std::function<double()> source);

    // Virtual clock only: moves time forward by `ms`, running frame ticks, timers and the queue in
    // timestamp order.
    void advance(double ms);
    // Virtual clock only: runs `n` whole frames.
    void tickFrames(int n = 1);
    // One frame: timelines, enter-frame, frame actions, due timers and tweens, render.
    void tick();
    // Real clock: runs whatever is due now (frames, timers, the queue). Returns ms until the next due item.
    double runDue();

    // --- pointer ----------------------------------------------------------------------------------
    void pointerMove(double stageX, double stageY);
    // A press while one is held means that its release was lost: that release is delivered first, at the
    // pointer's last position.
    void pointerDown(double stageX, double stageY);
    // A release belongs to its press: it goes to the innermost object under the pointer that was on the
    // stage when the press came (any object, for a release without a press), and up to the stage. What came
    // onto the stage since (a page that the press opened) hears neither the release nor a click, although it
    // still covers what lies beneath it. When the release ends a drag, the dragged object and those of its
    // ancestors that the route does not reach hear it too (ahead of the ancestors they share), so the drag
    // ends wherever the pointer is; then the drag ends whether or not a listener ended it. Objects that
    // captured the release hear it the same way.
    void pointerUp(double stageX, double stageY);
    // The release of the press under way reaches `obj` too, wherever the pointer is then, as it reaches a
    // dragged object: a gesture that follows the pointer while pressed without a drag ends at its release.
    // Nothing when no press is held.
    void captureRelease(DisplayObject& obj);
    // How many presses have been delivered, the one under way included.
    std::uint64_t pressCount() const { return pressCount_; }
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool pointerHeld() const { return buttonDown_; }
    // The innermost visible, mouse-enabled target under a stage point (the stage when nothing else).
    DisplayObject* hitTarget(double stageX, double stageY);

    // The system pointer, shown or hidden by code; whether a hand shows over the current target.
    void showPointer() { pointerShown_ = true; }
    void hidePointer() { pointerShown_ = false; }
    bool pointerShown() const { return pointerShown_; }
    bool handCursor() const;

    // --- drags ------------------------------------------------------------------------------------
    // Starting a drag ends any other. Bounds are in the dragged object's parent space.
    void startDrag(DisplayObject& obj, bool lockCenter, std::optional<Rect> bounds,
                   DragEnd end = DragEnd::Release);
    // Ends whichever drag is under way.
    void stopDrag();
    DisplayObject* dragTarget() const;

    // --- keyboard and focus -----------------------------------------------------------------------
    DisplayObject* focus() const;
    void setFocus(DisplayObject* obj);
    void keyDown(int keyCode, bool ctrl = false, bool shift = false);
    void keyUp(int keyCode, bool ctrl = false, bool shift = false);
    // Committed text from the keyboard or an input method, delivered to the focused object.
    void textInput(const std::string& utf8);
    // Input-method composition under way (shown by the focused field; empty ends it).
    void textEditing(const std::string& utf8, int cursor);
    const std::string& composition() const { return composition_; }

    // --- modal dialogs ----------------------------------------------------------------------------
    // Whatever runs a modal dialog of the desktop (the print dialog) calls this first: the host gives back
    // its hold on the pointer, so that the dialog takes presses like any window. The press under way still
    // ends with a release of its own once the dialog is gone.
    void beforeModalDialog();
    // Set by the desktop host.
    void setModalDialogHook(std::function<void()> hook) { modalDialogHook_ = std::move(hook); }

    // --- the application --------------------------------------------------------------------------
    // "activate" and "deactivate" are dispatched here.
    EventDispatcher& application() { return application_; }
    void activate();
    void deactivate();
    bool isActive() const { return active_; }
    // Ends the loop once the current event has finished.
    void exit();
    bool exitRequested() const { return exitRequested_; }

    // --- rendering --------------------------------------------------------------------------------
    void setRenderer(std::function<void()> render) { renderer_ = std::move(render); }
    // Asks for a picture at once, not at the next frame (a pointer-move handler asking for an immediate
    // refresh); the desktop host draws it once the events that have arrived are handled.
    void updateAfterEvent();
    std::uint64_t framesRendered() const { return framesRendered_; }

    TweenEngine& tweens() { return *tweens_; }

    // --- parts ------------------------------------------------------------------------------------
    const PlayerOptions& options() const { return options_; }
    // The part of type T that another area attached to this player (see PlayerPart.h), or null.
    template <class T>
    T* part() const {
        for (const auto& p : parts_)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    // Waits until what the parts do on other threads (pictures being decoded) is done and handed to what
    // shows it (tests, benchmarks).
    void finishBackgroundWork();

    // Frame actions of clips that entered a frame during this tick (movie clips queue themselves).
    void queueFrameAction(const std::shared_ptr<DisplayObject>& clip);

    // Called by containers when an object leaves the stage (focus, drag and hover forget it).
    void objectLeavingStage(DisplayObject& obj);

  private:
    struct DragState;
    void fireDueTimers(double upTo);
    void dispatchMouse(DisplayObject* target, const char* type, DisplayObject* related = nullptr,
                       std::span<EventDispatcher* const> alsoTo = {});
    std::shared_ptr<DisplayObject> targetOrStage(double x, double y);
    // `hit`, or the nearest of its ancestors that was on the stage when the press under way came.
    std::shared_ptr<DisplayObject> olderThanThePress(std::shared_ptr<DisplayObject> hit);
    // The object under the pointer when the hover did not change (nothing ran since it was found), else null.
    std::shared_ptr<DisplayObject> updateHover(bool dispatch);
    void updateDrag();
    double nextTimerDue() const;
    TimerHandle addTimer(double ms, bool repeat, std::function<void()> fn);

    PlayerOptions options_;
    std::unique_ptr<Clock> clock_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<TweenEngine> tweens_;
    std::vector<std::unique_ptr<PlayerPart>> parts_;
    EventDispatcher application_;
    Player* previousCurrent_ = nullptr;

    std::mutex queueMutex_;
    std::vector<std::pair<std::function<void()>, std::shared_ptr<Domain>>> queue_;
    std::function<void()> wakeup_;

    std::vector<std::shared_ptr<TimerHandle::State>> timers_;  // kept as a heap by due time and sequence
    std::uint64_t timerSeq_ = 0;
    double nextFrameDue_ = 0;
    std::function<double()> epochSource_;

    double mouseX_ = 0, mouseY_ = 0;
    bool buttonDown_ = false;
    bool pointerShown_ = true;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_;
    std::uint64_t pressCount_ = 0;
    std::vector<std::weak_ptr<DisplayObject>> releaseCaptures_;  // of the press under way
    std::weak_ptr<DisplayObject> focus_;
    std::unique_ptr<DragState> drag_;
    std::uint64_t dragSerial_ = 0;
    std::function<void()> modalDialogHook_;
    std::string composition_;

    bool active_ = true;
    bool exitRequested_ = false;
    std::function<void()> renderer_;
    std::uint64_t framesRendered_ = 0;
    std::vector<std::weak_ptr<DisplayObject>> pendingFrameActions_;
};

}  // namespace rt
