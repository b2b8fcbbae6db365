/*
 * Drives the program: a clock, a queue of posted tasks, a timer heap and a fixed order of steps
 * per frame, with pointer and key input turned into events on the stage's objects. With a virtual
 * clock, advance walks from one due time to the next; runDue makes one pass and returns how long
 * to wait. Tasks, timers and drags remember the domain current at their creation and are dropped
 * once it is unloaded. The task queue and its wakeup are guarded by a mutex; timers, frames and
 * input take no lock and belong on one thread.
 */
#include "rt/Player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "EnterFrameRegistry.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "rt/Tween.h"

namespace rt {

// Times are in the clock's milliseconds. The heap holds the lasting shared reference and a
// TimerHandle a weak one, so handles to a one-shot timer expire once it has fired and been let go.
struct TimerHandle::State {
    double due = 0;
    double interval = 0;
    bool repeat = false;
    bool cancelled = false;
    std::uint64_t seq = 0;
    std::function<void()> fn;
    std::shared_ptr<Domain> domain;
};

void TimerHandle::cancel() {
    // This only marks the timer. It stays in the heap, with its function and captures, until it
    // comes due and fireDueTimers drops it; until then nextTimerDue still counts it.
    if (auto s = state_.lock()) s->cancelled = true;
}

bool TimerHandle::pending() const {
    auto s = state_.lock();
    return s && !s->cancelled && Domain::isAlive(s->domain);
}

// serial tells this drag from a later one of the same object, which pointerUp needs. offset leads
// from the pointer to the object's position, in the parent's coordinates.
struct Player::DragState {
    std::weak_ptr<DisplayObject> obj;
    DragEnd end = DragEnd::Release;
    std::uint64_t serial = 0;
    bool lockCenter = false;
    std::optional<Rect> bounds;
    Point offset;
    std::shared_ptr<Domain> domain;
};

namespace {
thread_local Player* currentPlayer = nullptr;

// The standard heap functions keep the greatest element in front, so comparing by "later" puts the
// earliest timer there. Equal due times fall back to seq, lowest first.
bool timerLater(const std::shared_ptr<TimerHandle::State>& a, const std::shared_ptr<TimerHandle::State>& b) {
    if (a->due != b->due) return a->due > b->due;
    return a->seq > b->seq;
}

// Gathers shared references, parents before children, before a single timeline is stepped, so
// steps may add or remove children without upsetting the walk.
void collectTimelines(const std::shared_ptr<DisplayObject>& obj,
                      std::vector<std::shared_ptr<DisplayObject>>& out,
                      bool (*isTimeline)(const DisplayObject&)) {
    if (obj->tickingBelow() == 0) return;  // nothing in it to step
    if (isTimeline(*obj)) out.push_back(obj);
    if (auto* c = obj->asContainer())
        for (auto& child : c->children()) collectTimelines(child, out, isTimeline);
}

// Hit search result: no geometric hit; a hit with a target; or a hit on non-interactive content that the
// nearest enabled container claims.
struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;
};

// `parentLocal` is the point in the coordinates of obj's parent, carried down so no node walks to the root.
Hit search(DisplayObject& obj, Point stagePt, Point parentLocal) {
    if (!obj.visible() || obj.isMask()) return {};
    if (obj.mask() && !obj.mask()->coversPoint(stagePt)) return {};
    Point local = obj.matrix().inverted().apply(parentLocal);
    auto* container = obj.asContainer();
    if (!container) {
        if (!obj.hitContent(local)) return {};
        // A hit without a target leaves the choice to an enclosing container. An interactive
        // object with the mouse disabled reports no hit at all, so the search goes on to what lies
        // beneath it.
        if (!obj.isInteractive()) return {true, nullptr};
        return obj.mouseEnabled() ? Hit{true, &obj} : Hit{};
    }
    // The container answers for its whole content here, so the search doesn't go down into the
    // children to pick one.
    if (!container->mouseChildren()) {
        if (!container->hitsVisibleContent(stagePt)) return {};
        return container->mouseEnabled() ? Hit{true, container} : Hit{};
    }
    const auto& kids = container->children();
    // Goes from the end of the list, so among overlapping children the last one is asked first.
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
        Hit h = search(*kids[i], stagePt, local);
        if (!h.hit) continue;
        if (h.target) return h;
        // Non-interactive content: this container is the target, or the press falls through when disabled.
        if (container->mouseEnabled()) return {true, container};
    }
    if (container->hitContent(local)) return container->mouseEnabled() ? Hit{true, container} : Hit{};
    return {};
}

bool timelineTest(const DisplayObject& o) {
    return o.isTimeline();
}
}  // namespace

Player::Player(PlayerOptions options) : options_(options) {
    if (options_.virtualClock)
        clock_ = std::make_unique<VirtualClock>();
    else
        clock_ = std::make_unique<RealClock>();
    // Remembered so that the destructor can make the earlier player current again when players are
    // nested on one thread.
    previousCurrent_ = currentPlayer;
    currentPlayer = this;
    stage_ = std::make_shared<Stage>(*this, options_.stageWidth, options_.stageHeight);
    stage_->setFrameRate(options_.frameRate);
    tweens_ = std::make_unique<TweenEngine>(*clock_);
    // frameInterval reads the rate from the stage, so the stage must exist and have its rate by
    // now.
    nextFrameDue_ = clock_->now() + frameInterval();
    parts_ = detail::makePlayerParts(*this);
}

Player::~Player() {
    // First, the last made first: the parts' threads (the sound device, the picture workers) post into the
    // queue.
    while (!parts_.empty()) parts_.pop_back();
    drag_.reset();
    timers_.clear();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.clear();
    }
    stage_->removeChildren();
    if (currentPlayer == this) currentPlayer = previousCurrent_;
}

Player* Player::current() {
    return currentPlayer;
}

double Player::frameInterval() const {
    // Worked out afresh at each use, so a changed rate counts from the next frame that is
    // scheduled. A rate of 25 gives 40 ms.
    return 1000.0 / stage_->frameRate();
}

// --- queue -----------------------------------------------------------------------------------------

void Player::post(std::function<void()> task) {
    // The callback is copied under the lock but called after it is released, because queueMutex_
    // isn't recursive and a wakeup that posts or drains would block on it.
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The domain is the one current on the posting thread, since the current domain is
        // thread-local.
        queue_.emplace_back(std::move(task), Domain::current());
        wake = wakeup_;
    }
    if (wake) wake();
}

void Player::setWakeup(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    wakeup_ = std::move(wake);
}

int Player::drain() {
    int ran = 0;
    // Each round takes the whole queue and runs it unlocked, so tasks may post; what they post
    // runs in the next round. The bound lets the call return even if tasks keep posting, with the
    // rest left in the queue for a later drain.
    for (int round = 0; round < 10000; ++round) {
        std::vector<std::pair<std::function<void()>, std::shared_ptr<Domain>>> batch;
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            batch.swap(queue_);
        }
        if (batch.empty()) break;
        for (auto& [fn, domain] : batch) {
            if (!Domain::isAlive(domain) || !fn) continue;
            DomainScope scope(domain);
            runGuarded("a queued task", fn);
            ++ran;
        }
    }
    return ran;
}

void Player::finishBackgroundWork() {
    for (const auto& part : parts_) part->finish();
}

// --- timers ----------------------------------------------------------------------------------------

TimerHandle Player::addTimer(double ms, bool repeat, std::function<void()> fn) {
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    auto t = std::make_shared<TimerHandle::State>();
    t->due = clock_->now() + ms;
    // A repeat of 0 ms would never move past the time being served, and the loop in fireDueTimers
    // wouldn't end, so 1 ms is the least.
    t->interval = repeat ? std::max(ms, 1.0) : ms;
    t->repeat = repeat;
    t->seq = ++timerSeq_;
    t->fn = std::move(fn);
    t->domain = Domain::current();
    timers_.push_back(t);
    std::push_heap(timers_.begin(), timers_.end(), timerLater);
    TimerHandle h;
    h.state_ = t;
    return h;
}

TimerHandle Player::setTimeout(double ms, std::function<void()> fn) {
    return addTimer(ms, false, std::move(fn));
}
TimerHandle Player::setInterval(double ms, std::function<void()> fn) {
    return addTimer(ms, true, std::move(fn));
}

double Player::nextTimerDue() const {
    return timers_.empty() ? INFINITY : timers_.front()->due;
}

void Player::fireDueTimers(double upTo) {
    while (!timers_.empty() && timers_.front()->due <= upTo) {
        std::pop_heap(timers_.begin(), timers_.end(), timerLater);
        auto t = timers_.back();
        timers_.pop_back();
        if (t->cancelled || !Domain::isAlive(t->domain)) continue;
        if (t->repeat) {
            // Take due 100, interval 50 and upTo 230. A virtual clock fires for 100, 150 and 200
            // and leaves 250 as the next; a real clock fires once and sets the next to 280.
            t->due += t->interval;
            if (t->due <= upTo && !clock_->isVirtual())
                t->due = upTo + t->interval;  // no burst after a stall
            // A fresh number puts the timer behind others already waiting for the same moment.
            t->seq = ++timerSeq_;
            // Back in the heap before its function runs, so the function can cancel the timer
            // through its handle and the next round will drop it.
            timers_.push_back(t);
            std::push_heap(timers_.begin(), timers_.end(), timerLater);
        } else {
            // Makes pending() false already while the one-shot function runs.
            t->cancelled = true;
        }
        auto fn = t->fn;
        DomainScope scope(t->domain);
        runGuarded("a timer", fn);
    }
}

int Player::getTimer() const {
    return static_cast<int>(clock_->now());
}

double Player::epochMs() const {
    if (epochSource_) return epochSource_();
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Player::setEpochSource(std::function<double()> source) {
    epochSource_ = std::move(source);
}

// --- the frame loop --------------------------------------------------------------------------------

void Player::queueFrameAction(const std::shared_ptr<DisplayObject>& clip) {
    pendingFrameActions_.push_back(clip);
}

// The order is part of the behaviour: timelines, enter-frame listeners, frame actions, timers,
// tweens, posted tasks and last the rendering, so the picture shows what all the others changed.
void Player::tick() {
    std::vector<std::shared_ptr<DisplayObject>> timelines;
    collectTimelines(stage_, timelines, timelineTest);
    for (auto& t : timelines) {
        DomainScope scope(t->domain());
        runGuarded("a timeline", [&] { t->advanceFrame(); });
    }
    for (auto& obj : detail::enterFrameListeners()) {
        Event e(ev::enterFrame, false);
        obj->dispatchEvent(e);
    }
    // Frame actions of entered frames, and of clips that frame actions made (bounded against loops).
    for (int round = 0; round < 64 && !pendingFrameActions_.empty(); ++round) {
        // The list is taken out whole because an action may queue further clips while it is
        // walked; those wait for the next round.
        auto pending = std::move(pendingFrameActions_);
        pendingFrameActions_.clear();
        for (auto& w : pending) {
            if (auto clip = w.lock()) {
                DomainScope scope(clip->domain());
                runGuarded("a frame action", [&] { clip->runFrameAction(); });
            }
        }
    }
    // Whatever is still queued after 64 rounds is dropped, not carried into the next frame.
    pendingFrameActions_.clear();
    fireDueTimers(clock_->now());
    tweens_->update(clock_->now());
    drain();
    updateAfterEvent();
}

void Player::advance(double ms) {
    auto* vc = dynamic_cast<VirtualClock*>(clock_.get());
    // With a real clock there is nothing to step, so the call has no effect.
    if (!vc) return;
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    double target = vc->now() + ms;
    drain();
    for (;;) {
        double next = std::min(nextTimerDue(), nextFrameDue_);
        if (next > target) break;
        vc->set(next);
        // When a frame and a timer fall on the same moment the frame wins, and its tick fires the
        // timer after the listeners and frame actions. A timer at 30 before a frame at 40 fires by
        // itself, with the clock at 30.
        if (nextFrameDue_ <= next) {
            nextFrameDue_ += frameInterval();
            tick();
        } else {
            fireDueTimers(next);
        }
        drain();
        // An exit request ends the stepping between two due times, yet the clock still moves on to
        // the target.
        if (exitRequested_) break;
    }
    vc->set(target);
    drain();
}

void Player::tickFrames(int n) {
    auto* vc = dynamic_cast<VirtualClock*>(clock_.get());
    if (!vc) return;
    // Goes exactly as far as the next frame, firing the timers due on the way. The lower bound
    // covers a frame time already behind the clock.
    for (int i = 0; i < n; ++i) advance(std::max(0.0, nextFrameDue_ - vc->now()));
}

double Player::runDue() {
    drain();
    double now = clock_->now();
    fireDueTimers(now);
    if (now >= nextFrameDue_) {
        // With a 40 ms interval and a frame due at 1000, running at 1010 schedules 1040. Running
        // at 1100 would give 1040, already past, so the next is set to 1140; one tick runs in both
        // cases.
        nextFrameDue_ += frameInterval();
        if (nextFrameDue_ < now) nextFrameDue_ = now + frameInterval();  // skip frames after a stall
        tick();
    }
    drain();
    double next = std::min(nextTimerDue(), nextFrameDue_);
    // The clock is read again because the work above took time, which shortens the wait.
    return std::max(0.0, next - clock_->now());
}

void Player::updateAfterEvent() {
    // Counts the call even when no renderer is set or the renderer fails.
    ++framesRendered_;
    if (renderer_) runGuarded("rendering", renderer_);
}

// --- pointer ---------------------------------------------------------------------------------------

DisplayObject* Player::hitTarget(double x, double y) {
    Hit h = search(*stage_, {x, y}, {x, y});
    return h.target ? h.target : stage_.get();
}

std::shared_ptr<DisplayObject> Player::targetOrStage(double x, double y) {
    DisplayObject* t = hitTarget(x, y);
    auto ref = t->weak_from_this().lock();
    return ref ? ref : std::static_pointer_cast<DisplayObject>(stage_);
}

// Keeps a release from going to something that was put under the pointer during the press, by
// walking up to an object that was there before.
std::shared_ptr<DisplayObject> Player::olderThanThePress(std::shared_ptr<DisplayObject> hit) {
    // Ancestors came onto the stage no later than their children: above the first one found that was there
    // at the press, none is newer.
    for (DisplayObject* o = hit.get(); o; o = o->parent())
        if (o == stage_.get() || o->stagedAfterPresses() < pressCount_)
            if (auto ref = o->weak_from_this().lock()) return ref;
    return stage_;
}

void Player::dispatchMouse(DisplayObject* target, const char* type, DisplayObject* related,
                           std::span<EventDispatcher* const> alsoTo) {
    if (!target) return;
    MouseEvent e(type, mouseX_, mouseY_, buttonDown_, true);
    Point local = target->globalToLocal({mouseX_, mouseY_});
    e.localX = local.x;
    e.localY = local.y;
    e.relatedObject = related;
    {
        // Holds the target while its own handling runs, ahead of the listeners. For the dispatch
        // that follows, the callers hold a reference themselves.
        auto keep = target->weak_from_this().lock();
        DomainScope scope(target->domain());
        runGuarded("pointer handling", [&] { target->onPointerEvent(e); });
    }
    target->dispatchEvent(e, alsoTo);
}

// Returns the object under the pointer when no events went out, and null once they have, since
// their handlers may have changed what lies there and the caller has to look again.
std::shared_ptr<DisplayObject> Player::updateHover(bool dispatch) {
    auto now = targetOrStage(mouseX_, mouseY_);
    auto old = over_.lock();
    if (old == now) return now;
    // Stored before the events, so a handler that moves the pointer compares against the new
    // object and doesn't send the same pair again.
    over_ = now;
    if (!dispatch) return now;
    if (old && old->stage()) dispatchMouse(old.get(), ev::mouseOut, now.get());
    // Asked again here because the mouseOut listeners may have taken the new object off the stage.
    if (now->stage()) dispatchMouse(now.get(), ev::mouseOver, old.get());
    return nullptr;
}

void Player::updateDrag() {
    if (!drag_) return;
    auto obj = drag_->obj.lock();
    if (!obj || !Domain::isAlive(drag_->domain)) {
        drag_.reset();
        return;
    }
    Point p{mouseX_, mouseY_};
    // x and y are relative to the parent, so the pointer is converted before the offset and
    // bounds, which are in the same coordinates, are applied.
    if (auto* parent = obj->parent()) p = parent->globalToLocal(p);
    double nx = p.x + drag_->offset.x, ny = p.y + drag_->offset.y;
    if (drag_->bounds) {
        const Rect& b = *drag_->bounds;
        // std::clamp requires the low end not to exceed the high one; startDrag normalizes the
        // rectangle for that.
        nx = std::clamp(nx, b.x, b.right());
        ny = std::clamp(ny, b.y, b.bottom());
    }
    obj->setX(nx);
    obj->setY(ny);
}

void Player::pointerMove(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    mouseX_ = x;
    mouseY_ = y;
    updateDrag();
    // The move goes to what lies under the pointer: found once, unless the hover's handlers ran meanwhile.
    auto target = updateHover(true);
    if (!target) target = targetOrStage(x, y);
    dispatchMouse(target.get(), ev::mouseMove);
}

void Player::pointerDown(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // A press while the button is still down first finishes the earlier one, at the last known
    // position.
    if (buttonDown_) pointerUp(mouseX_, mouseY_);
    mouseX_ = x;
    mouseY_ = y;
    buttonDown_ = true;
    updateDrag();
    updateHover(true);
    // Looked up after the hover events, whose handlers may have changed the stage.
    auto target = targetOrStage(x, y);
    // The field that loses focus hears it before the press is delivered.
    setFocus(target->acceptsFocus() ? target.get() : nullptr);
    pressed_ = target;
    // Raised before mouseDown goes out, so that objects its listeners put on the stage can be told
    // from those that were there earlier.
    ++pressCount_;
    dispatchMouse(target.get(), ev::mouseDown);
}

void Player::pointerUp(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    mouseX_ = x;
    mouseY_ = y;
    // Read before the flag is cleared: a release with no press before it goes to whatever is under
    // the pointer.
    const bool ofAPress = buttonDown_;
    buttonDown_ = false;
    updateDrag();
    auto target = targetOrStage(x, y);
    // If a mouseDown listener covers a button with a new child, the release still resolves to the
    // button and its click can follow.
    if (ofAPress) target = olderThanThePress(std::move(target));
    auto pressed = pressed_.lock();
    pressed_.reset();
    // Beside the route: the dragged object and what captured the release, while they are on the stage.
    std::vector<std::shared_ptr<DisplayObject>> hearers;
    std::uint64_t ending = 0;
    if (drag_ && drag_->end == DragEnd::Release) {
        if (auto dragged = drag_->obj.lock()) hearers.push_back(std::move(dragged));
        // Kept so that, after the dispatch, this drag can be told from one that a mouseUp listener
        // has started.
        ending = drag_->serial;
    }
    for (auto& w : releaseCaptures_)
        if (auto o = w.lock(); o && o->stage()) hearers.push_back(std::move(o));
    // Captures last for one release. They are cleared before the dispatch, while hearers keeps the
    // objects alive through it.
    releaseCaptures_.clear();
    std::vector<EventDispatcher*> alsoTo;
    for (auto& o : hearers) alsoTo.push_back(o.get());
    dispatchMouse(target.get(), ev::mouseUp, nullptr, alsoTo);
    // Ended here even when no listener ended it, unless a listener started another drag since.
    if (drag_ && ending && drag_->serial == ending) drag_.reset();
    // A click needs press and release to resolve to the same object, and that object to be still
    // on the stage after the mouseUp listeners have run.
    if (pressed && pressed == target && target->stage()) dispatchMouse(target.get(), ev::click);
    updateHover(true);
}

bool Player::handCursor() const {
    auto o = over_.lock();
    for (DisplayObject* p = o.get(); p; p = p->parent())
        if (p->showsHandCursor()) return true;
    return false;
}

// --- drags -----------------------------------------------------------------------------------------

void Player::startDrag(DisplayObject& obj, bool lockCenter, std::optional<Rect> bounds, DragEnd end) {
    auto d = std::make_unique<DragState>();
    d->obj = obj.weak_from_this();
    d->end = end;
    d->serial = ++dragSerial_;
    d->lockCenter = lockCenter;
    if (bounds) {
        Rect b = bounds->normalized();
        // Bounds with a NaN or infinite part are ignored, and the drag then runs without limits.
        if (std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.width) && std::isfinite(b.height))
            d->bounds = b;
    }
    d->domain = Domain::current();
    // With lockCenter the offset keeps its default; otherwise the distance to the pointer is kept,
    // so the object doesn't jump when the drag starts.
    if (!lockCenter) {
        Point p{mouseX_, mouseY_};
        if (auto* parent = obj.parent()) p = parent->globalToLocal(p);
        d->offset = {obj.x() - p.x, obj.y() - p.y};
    }
    drag_ = std::move(d);
    updateDrag();
}

void Player::stopDrag() {
    drag_.reset();
}

void Player::captureRelease(DisplayObject& obj) {
    // Outside a press there is no release to wait for, so the request is ignored.
    if (buttonDown_) releaseCaptures_.push_back(obj.weak_from_this());
}

DisplayObject* Player::dragTarget() const {
    if (!drag_) return nullptr;
    return drag_->obj.lock().get();
}

// Lets go of focus, hover and drag when they refer to the object or something inside it, without
// sending events. pressed_ is left alone, as pointerUp checks the stage before a click.
void Player::objectLeavingStage(DisplayObject& obj) {
    auto* asContainer = obj.asContainer();
    auto within = [&](DisplayObject* o) {
        return o && (o == &obj || (asContainer && asContainer->contains(o)));
    };
    if (within(focus_.lock().get())) focus_.reset();
    if (within(over_.lock().get())) over_.reset();
    if (drag_ && within(drag_->obj.lock().get())) drag_.reset();
}

// --- modal dialogs ---------------------------------------------------------------------------------

void Player::beforeModalDialog() {
    if (modalDialogHook_) runGuarded("giving the pointer back", modalDialogHook_);
}

// --- keyboard and focus ----------------------------------------------------------------------------

DisplayObject* Player::focus() const {
    return focus_.lock().get();
}

void Player::setFocus(DisplayObject* obj) {
    auto old = focus_.lock();
    if (old.get() == obj) return;
    std::shared_ptr<DisplayObject> next = obj ? obj->weak_from_this().lock() : nullptr;
    // Set before the events, so listeners that ask for the focus already get the new object.
    focus_ = next;
    if (old) {
        old->onFocusChanged(false);
        FocusEvent e(ev::focusOut, next.get());
        old->dispatchEvent(e);
    }
    // A focusOut listener may have moved the focus elsewhere; then this object never really got it
    // and hears nothing.
    if (next && focus_.lock() == next) {
        next->onFocusChanged(true);
        FocusEvent e(ev::focusIn, old.get());
        next->dispatchEvent(e);
    }
}

// The focused object is taken before the dispatch and held, so it receives the key even if a
// listener moves the focus. With no focus, the stage gets the event.
void Player::keyDown(int keyCode, bool ctrl, bool shift) {
    auto f = focus_.lock();
    EventDispatcher* target = f ? static_cast<EventDispatcher*>(f.get()) : stage_.get();
    KeyboardEvent e(ev::keyDown, keyCode, ctrl, shift);
    target->dispatchEvent(e);
    if (f) {
        DomainScope scope(f->domain());
        runGuarded("key input", [&] { f->onKeyDown(e); });
    }
}

void Player::keyUp(int keyCode, bool ctrl, bool shift) {
    auto f = focus_.lock();
    EventDispatcher* target = f ? static_cast<EventDispatcher*>(f.get()) : stage_.get();
    KeyboardEvent e(ev::keyUp, keyCode, ctrl, shift);
    target->dispatchEvent(e);
}

void Player::textInput(const std::string& utf8) {
    // Text that arrives ends the composition, even when nothing has the focus.
    composition_.clear();
    auto f = focus_.lock();
    if (!f) return;
    TextEvent e(ev::textInput, utf8);
    f->dispatchEvent(e);
    DomainScope scope(f->domain());
    runGuarded("text input", [&] { f->onTextInput(utf8); });
}

void Player::textEditing(const std::string& utf8, int cursor) {
    composition_ = utf8;
    if (auto f = focus_.lock()) {
        DomainScope scope(f->domain());
        runGuarded("text composition", [&] { f->onComposition(utf8, cursor); });
    }
}

// --- the application -------------------------------------------------------------------------------

void Player::activate() {
    active_ = true;
    Event e(ev::activate, false);
    application_.dispatchEvent(e);
}

void Player::deactivate() {
    active_ = false;
    Event e(ev::deactivate, false);
    application_.dispatchEvent(e);
}

void Player::exit() {
    // Sets a flag and interrupts nothing: the current handler finishes, and advance looks at the
    // flag between its steps.
    exitRequested_ = true;
}

}  // namespace rt
