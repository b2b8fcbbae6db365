/*
 * Moves a clip's playhead along its timeline and keeps the artwork, frame actions and bound sound
 * in step with it. Ticks come in through advanceFrame and jumps through gotoAndPlay and
 * gotoAndStop; both meet in enterFrame, which rebuilds the children, syncs the sound and then
 * deals with the new frame's actions. A tick queues those actions with the player for a later
 * runFrameAction, while a jump runs them at once and cancels what was queued. The slots run
 * parallel to the definition's placements and remember which child each one made. initTimeline has
 * to come first, since it sets up the definition, the voice and the slots.
 */
#include "rt/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/StreamVoice.h"
#include "rt/Trace.h"

namespace rt {

namespace {
// Bounds the nesting of runActionsOf on one clip: an action that jumps runs the target frame's
// actions inside its own call, so two frames that jump to each other would otherwise recurse
// without end.
constexpr int kMaxActionDepth = 32;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
}  // namespace

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

// The order matters: totalFrames reads def_, and rebuildChildren indexes slots_ by placement, so
// both are set before it runs. Frame 1's children are placed before its action is queued, so that
// the action finds them there.
void MovieClip::initTimeline(std::shared_ptr<const TimelineDef> def) {
    def_ = std::move(def);
    voice_.reset();
    if (def_ && def_->sound) voice_ = std::make_unique<StreamVoice>(*def_->sound, domain());
    slots_.assign(def_ ? def_->placements.size() : 0, Slot{});
    current_ = 1;
    playing_ = totalFrames() > 1;
    rebuildChildren();
    queueAction();
    syncTicking();
}

// A one-frame clip ticks just until its first action has run, a stopped clip likewise; a playing
// clip of two or more frames keeps ticking. Call this after any change to playing_, actionPending_
// or frameOneRun_.
void MovieClip::syncTicking() {
    setTicking((playing_ && totalFrames() > 1) || (actionPending_ && !frameOneRun_));
}

int MovieClip::totalFrames() const {
    return def_ ? std::max(1, def_->frames) : 1;
}

// The stage's rate wins over the timeline's own, so a clip may change speed when it is added to a
// stage.
double MovieClip::frameRate() const {
    if (Stage* s = stage()) return s->frameRate();
    return def_ ? def_->frameRate : 24;
}

int MovieClip::clampFrame(int f) const {
    return std::clamp(f, 1, totalFrames());
}

void MovieClip::play() {
    if (playing_) return;
    playing_ = true;
    syncTicking();
    syncSound(true);
}

void MovieClip::stop() {
    if (!playing_) return;
    playing_ = false;
    syncTicking();
    syncSound(false);
}

// playing_ is set before the frame is entered, because syncSound reads it there and because an
// action on the target frame may call stop(), which must have the last word.
void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    syncTicking();
    enterFrame(clampFrame(frame), true);
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    syncTicking();
    enterFrame(clampFrame(frame), true);
}

// Also stops the clip. On the last frame the target clamps back to the current one, so no action
// runs again.
void MovieClip::nextFrame() {
    gotoAndStop(current_ + 1);
}
void MovieClip::prevFrame() {
    gotoAndStop(current_ - 1);
}

// `jumped` tells a goto from a tick. In a timeline of 10 frames, the tick from 10 to 1 counts as
// wrapped and restarts the sound at frame 1's position, while the tick from 4 to 5 leaves a
// running sound alone.
void MovieClip::enterFrame(int frame, bool jumped) {
    bool moved = frame != current_;
    bool wrapped = frame < current_;
    if (jumped) {
        actionPending_ = false;  // a jump replaces whatever the tick had queued for this clip
        syncTicking();
    }
    if (moved) {
        current_ = frame;
        rebuildChildren();
    }
    syncSound(jumped || wrapped);
    if (!moved) return;  // going to the frame it stands on is not an arrival
    if (jumped) {
        frameOneRun_ = true;
        syncTicking();
        runActionsOf(current_);
    } else {
        queueAction();
    }
}

// The pending flag is set even when no player is running; advanceFrame can then still run the
// first frame's action.
void MovieClip::queueAction() {
    actionPending_ = true;
    syncTicking();
    if (Player* p = Player::current()) p->queueFrameAction(shared_from_this());
}

void MovieClip::advanceFrame() {
    // A clip made since the last action phase runs its first frame's action before it moves on.
    if (actionPending_ && !frameOneRun_) runFrameAction();
    // Tested after the action above, which may have stopped the clip.
    if (!playing_ || totalFrames() <= 1) return;
    int next = current_ + 1;
    if (next > totalFrames()) next = 1;
    enterFrame(next, false);
}

void MovieClip::runFrameAction() {
    // A queued call can come too late: a jump in the meantime has cleared the flag, and the old
    // action must not run on the new frame.
    if (!actionPending_) return;
    if (!stage()) return;  // a movie off the display list runs nothing; the action waits
    actionPending_ = false;
    frameOneRun_ = true;
    syncTicking();
    runActionsOf(current_);
}

void MovieClip::runActionsOf(int frame) {
    if (actionDepth_ >= kMaxActionDepth) {
        trace("Error: frame actions jump in a loop on " + name());
        return;
    }
    ++actionDepth_;
    // A hook or an event listener may drop the last other reference to this clip, and actionDepth_
    // is still written at the end.
    auto keep = shared_from_this();
    auto hook = hooks_.find(frame);
    // A hook replaces the timeline's own actions for its frame. When the hook's domain is no
    // longer alive, neither of them runs.
    if (hook != hooks_.end()) {
        auto h = hook->second;  // the hook may replace itself
        if (Domain::isAlive(h.domain)) {
            DomainScope scope(h.domain);
            runGuarded("a frame hook", h.fn);
        }
    } else if (def_) {
        auto it = def_->actions.find(frame);
        if (it != def_->actions.end()) {
            for (const auto& a : it->second) {
                // With gotoAndStop(8) followed by a dispatch on frame 5, the jump runs frame 8's
                // actions inside this loop and the dispatch is then dropped. A goto to frame 5
                // itself moves nothing, so the list goes on.
                int before = current_;
                switch (a.kind) {
                    case FrameAction::Stop:
                        stop();
                        break;
                    case FrameAction::Play:
                        play();
                        break;
                    case FrameAction::GotoAndPlay:
                        gotoAndPlay(a.frame);
                        break;
                    case FrameAction::GotoAndStop:
                        gotoAndStop(a.frame);
                        break;
                    case FrameAction::Dispatch: {
                        Event e(a.event, a.bubbles);
                        dispatchEvent(e);
                        break;
                    }
                }
                if (current_ != before) break;  // the rest belonged to the frame we left
            }
        }
    }
    --actionDepth_;
}

// An empty hook removes the entry, which lets the timeline's own actions for that frame run again.
// The domain current at this call is kept, and the hook later runs inside it.
void MovieClip::addFrameScript(int frame, std::function<void()> hook) {
    if (!hook) {
        hooks_.erase(frame);
        return;
    }
    hooks_[frame] = Hook{std::move(hook), Domain::current()};
}

bool MovieClip::hasFrameScript(int frame) const {
    return hooks_.count(frame) > 0;
}

void onLastFrame(MovieClip& clip, std::function<void()> hook) {
    clip.addFrameScript(clip.totalFrames(), std::move(hook));
}

// A value that is not finite is ignored and others are clamped to 0..1. The voices below this clip
// are refreshed too, as their volume includes this factor.
void MovieClip::setSoundVolume(double v) {
    if (!std::isfinite(v)) return;
    soundVolume_ = std::clamp(v, 0.0, 1.0);
    refreshSoundVolumes(*this);
}

bool MovieClip::timelineSoundPlaying() const {
    return voice_ && voice_->isPlaying();
}
double MovieClip::timelineSoundPosition() const {
    return voice_ ? voice_->position() : 0;
}
double MovieClip::timelineSoundVolume() const {
    return voice_ ? voice_->volume() : 0;
}

// Every bound sound at or under `o` takes its clip's factor times its ancestors'.
void refreshSoundVolumes(DisplayObject& o) {
    if (auto* mc = dynamic_cast<MovieClip*>(&o); mc && mc->voice_)
        mc->voice_->setVolume(mc->effectiveSoundVolume());
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (auto& child : c->children()) refreshSoundVolumes(*child);
}

// Without `seek`, a voice that has been started is left to run on, so ordinary ticks don't make it
// stutter. A clip that is stopped, off the stage, before the sound's start frame or in a dead
// domain is silent.
void MovieClip::syncSound(bool seek) {
    if (!voice_) return;
    int start = def_ ? def_->soundStartFrame : 1;
    bool should = playing_ && stage() && current_ >= start && Domain::isAlive(domain());
    if (!should) {
        voice_->stop();
        voiceStarted_ = false;
        return;
    }
    if (seek || !voiceStarted_) {
        voice_->setVolume(effectiveSoundVolume());
        // The position follows the playhead: frame 13 with start frame 1 at 24 frames a second
        // gives 12 * 1000 / 24 = 500 ms.
        voice_->play((current_ - start) * 1000.0 / frameRate());
        voiceStarted_ = true;
    }
}

// Factors multiply up the parent chain: a clip at 0.5 inside a clip at 0.5 plays at 0.25.
// Ancestors that are not movie clips count as 1.
double MovieClip::effectiveSoundVolume() const {
    double v = 1;
    for (const DisplayObject* o = this; o; o = o->parent())
        if (auto* mc = dynamic_cast<const MovieClip*>(o)) v *= mc->soundVolume_;
    return v;
}

void MovieClip::onStageChanged(bool added) {
    if (added) {
        syncSound(true);
    } else if (voice_) {
        voice_->stop();
        voiceStarted_ = false;
    }
}

// Relies on keys in ascending frame order. With x = 0 at frame 1 and x = 100 at frame 11, frame 6
// gives t = 0.5 and x = 50. Before the first key and after the last one, the nearest key's values
// hold.
void MovieClip::applyMotion(const TimelinePlacement& p, DisplayObject& o) const {
    if (p.keys.empty()) return;
    const PlacementKey* before = &p.keys.front();
    const PlacementKey* after = nullptr;
    for (const auto& k : p.keys) {
        if (k.frame <= current_)
            before = &k;
        else {
            after = &k;
            break;
        }
    }
    PlacementKey v = *before;
    if (after && after->frame > before->frame && current_ > before->frame) {
        double t = double(current_ - before->frame) / (after->frame - before->frame);
        v.x = lerp(before->x, after->x, t);
        v.y = lerp(before->y, after->y, t);
        v.scaleX = lerp(before->scaleX, after->scaleX, t);
        v.scaleY = lerp(before->scaleY, after->scaleY, t);
        v.rotation = lerp(before->rotation, after->rotation, t);
        v.alpha = lerp(before->alpha, after->alpha, t);
    }
    o.setX(v.x);
    o.setY(v.y);
    o.setScaleX(v.scaleX);
    o.setScaleY(v.scaleY);
    o.setRotation(v.rotation);
    o.setAlpha(v.alpha);
}

// Runs in two passes, leaving before entering, so that depths are worked out among the children
// that stay.
void MovieClip::rebuildChildren() {
    if (!def_) return;
    const auto& placements = def_->placements;
    // Leave: children whose range no longer holds the playhead.
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        bool inRange = current_ >= p.from && current_ <= p.to;
        Slot& slot = slots_[i];
        if (inRange) continue;
        if (slot.state == SlotState::Live) {
            if (auto inst = slot.instance.lock(); inst && inst->parent() == this) removeChild(inst.get());
        }
        // Also forgets RemovedByCode, so a child that code took out is made again the next time
        // the playhead enters its range.
        slot = Slot{};
    }
    // Enter: children whose range the playhead has just entered are made afresh, at their depth: below the
    // first timeline child placed above them that was already live, else above every lower one. Entering
    // children come in placement order, so the live child above each is known before any of them is made,
    // and the lower child with the highest index is carried along.
    std::vector<std::shared_ptr<DisplayObject>> liveAbove(placements.size());
    std::shared_ptr<DisplayObject> nearest;
    // Walks from the highest placement down, so each entry gets the closest live child above it.
    // Children that code has moved to another parent don't count.
    for (std::size_t i = placements.size(); i-- > 0;) {
        liveAbove[i] = nearest;
        if (slots_[i].state != SlotState::Live) continue;
        if (auto inst = slots_[i].instance.lock(); inst && inst->parent() == this) nearest = std::move(inst);
    }
    std::shared_ptr<DisplayObject> topLower;
    auto considerLower = [&](const std::shared_ptr<DisplayObject>& o) {
        if (!topLower || getChildIndex(o.get()) > getChildIndex(topLower.get())) topLower = o;
    };
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const auto& p = placements[i];
        bool inRange = current_ >= p.from && current_ <= p.to;
        Slot& slot = slots_[i];
        if (!inRange) continue;
        if (slot.state == SlotState::Live) {
            auto inst = slot.instance.lock();
            // Code removed or reparented the child. It is not made again while the playhead stays
            // in this range.
            if (!inst || inst->parent() != this) {
                slot.state = SlotState::RemovedByCode;
                continue;
            }
            applyMotion(p, *inst);
            considerLower(inst);
            continue;
        }
        if (slot.state == SlotState::RemovedByCode || !p.create) continue;
        auto child = p.create();
        if (!child) continue;
        child->setName(p.name);
        child->setX(p.x);
        child->setY(p.y);
        child->setScaleX(p.scaleX);
        child->setScaleY(p.scaleY);
        child->setRotation(p.rotation);
        child->setAlpha(p.alpha);
        child->DisplayObject::setVisible(p.visible);  // artwork settings bypass class overrides
        if (p.color) child->setColorTransform(*p.color);
        // Motion keys, when there are any, override the placement's own position, scale, rotation
        // and alpha set above.
        applyMotion(p, *child);
        int index = liveAbove[i] ? getChildIndex(liveAbove[i].get()) : -1;
        if (index < 0) index = topLower ? std::max(0, getChildIndex(topLower.get()) + 1) : 0;
        // The slot is filled before the child is added, so anything that runs during the add
        // already finds it live.
        slot.state = SlotState::Live;
        slot.instance = child;
        addChildAt(child, index);
        if (child->parent() == this) considerLower(child);
    }
}

}  // namespace rt
