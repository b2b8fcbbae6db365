/*
 * Connects a page's named controls to a media player: each handler updates knobs, bars, pop-ups or
 * the media box here and hands the medium's part to the client. init() measures both bars, then
 * attaches listeners and records the media box that full-size mode later restores; exit() undoes
 * the wiring. The per-frame progress display and a knob drag both move the knob, so a drag
 * detaches the display and the release attaches it again. The switch keeps two states: the current
 * item in `_nowAni`, and the selected look in the buttons' frames.
 */
#include "media/MediaControlBar.h"

#include <cmath>

#include "rt/Geometry.h"
#include "rt/Stage.h"

namespace textbook {

namespace {
constexpr double kScreenWidth = 800, kScreenHeight = 600;
constexpr double kHideDelayMs = 3000;

rt::MovieClip* asClip(const std::shared_ptr<rt::DisplayObject>& o) {
    return dynamic_cast<rt::MovieClip*>(o.get());
}

// Does nothing for a null pointer or a child that is not a movie clip, so callers need not check
// what the page holds.
void showFrame(const std::shared_ptr<rt::DisplayObject>& o, int frame) {
    if (auto* clip = asClip(o)) clip->gotoAndStop(frame);
}

bool positiveFinite(double v) {
    return std::isfinite(v) && v > 0;
}
}  // namespace

// The page, the client and the lookup are kept as references, so they must outlive the bar.
MediaControlBar::MediaControlBar(rt::DisplayObjectContainer& page, Settings settings, Client& client,
                                 RequiredChild& required)
    : page_(page), settings_(std::move(settings)), client_(client), required_(required) {}

// The listeners and the hide timer capture `this`, so they have to be gone before the members are.
MediaControlBar::~MediaControlBar() {
    exit();
}

void MediaControlBar::measure(BarId id, rt::DisplayObjectContainer* space, double endOffset,
                              double dragMargin) {
    Bar& b = bar(id);
    b.space = space;
    if (!space) return;
    b.knob = required_.child(*space, "btn_timeline");
    b.timebar = required_.child(*space, "mc_timebar");
    b.dragMargin = dragMargin;
    // Without both parts the span is not set, and the code that places knobs or reads the span
    // tests timeControls() first.
    if (!b.timeControls()) return;
    double min = b.knob->x();
    // The end is measured from the start as it is kept: made whole first, when the bounds are whole.
    if (settings_.bounds == Bounds::Whole) min = std::trunc(min);
    // With the knob at 20.7, a bar 200.5 wide and endOffset -10, Whole gives 20 to 210 and Exact
    // gives 20.7 to 211.2.
    double max = min + b.timebar->width() + endOffset;
    if (settings_.bounds == Bounds::Whole) max = std::trunc(max);
    b.min = min;
    b.max = max;
}

void MediaControlBar::init() {
    // Dropping the earlier wiring first keeps a second init() from attaching each handler twice.
    exit();
    maxBar_ = settings_.fullSize == FullSize::Offered ? required_.clip("maxBar") : nullptr;
    // Both bars are measured before either is sent to another frame.
    measure(BarId::Page, &page_, settings_.endOffset, settings_.dragMargin);
    measure(BarId::Max, maxBar_.get(), settings_.maxEndOffset, settings_.maxDragMargin);
    // The page's progress bar sets the step count for both bars; the count stays as it was if that
    // child is not a clip.
    if (auto* tb = asClip(bar(BarId::Page).timebar)) TIME_FRAME = tb->totalFrames();
    for (auto id : {BarId::Page, BarId::Max}) {
        initTransport(id);
        initTimeline(id);
        initVolume(id);
    }
    // Must come before initFullSize(), which offers full size only when mcAni_ has been found.
    recordMediaBox();
    if (settings_.fullSize == FullSize::Offered) initFullSize();
    if (settings_.itemSwitch == ItemSwitch::TwoButtons) initSwitch();
}

void MediaControlBar::initTransport(BarId id) {
    Bar& b = bar(id);
    if (!b.space) return;
    for (const char* name : {"btn_play", "btn_pause", "btn_stop"})
        if (auto btn = required_.child(*b.space, name))
            conns_ += btn->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { btnHandler(e); });
}

void MediaControlBar::initTimeline(BarId id) {
    Bar& b = bar(id);
    for (auto& o : {b.knob, b.timebar})
        if (o) o->setButtonMode(true);
    showFrame(b.knob, 1);
    showFrame(b.timebar, 1);
    if (!b.timeControls()) return;
    // Under Whole bounds this also moves the knob from a fractional position to the cut one.
    b.knob->setX(b.min);
    conns_ += b.knob->addEventListener(rt::ev::mouseDown, [this, id](rt::Event&) { timelineHandler(id); });
    conns_ += b.timebar->addEventListener(rt::ev::mouseDown, [this, id](rt::Event&) { onTimebarDown(id); });
}

void MediaControlBar::initVolume(BarId id) {
    Bar& b = bar(id);
    if (!b.space || settings_.volumeControl != VolumeControl::Popups) return;
    VolumePopup::Hooks hooks;
    hooks.volume = [this] { return volume_; };
    // The value is stored before the client hears of it, so volume() already returns the new level
    // inside volumeChanged(). Both pop-ups share this one value.
    hooks.setVolume = [this](double v) {
        volume_ = v;
        client_.volumeChanged(v);
    };
    // maxBar is the bar that hides itself, so its pop-up alone gets hooks to hold and restart the
    // timer.
    if (id == BarId::Max) {
        hooks.armHide = [this] { armHide(); };
        hooks.stopHide = [this] { stopHide(); };
    }
    b.popup.init(*b.space, page_, std::move(hooks), required_);
}

void MediaControlBar::recordMediaBox() {
    // Full-size mode needs the box; without it the box is only measured where the page has one.
    mcAni_ =
        settings_.fullSize == FullSize::Offered ? required_.child("mc_ani") : page_.getChildByName("mc_ani");
    if (!mcAni_) return;
    _oriW = mcAni_->width();
    _oriH = mcAni_->height();
    _oriX = mcAni_->x();
    _oriY = mcAni_->y();
    _oriXpa = mcAni_->scaleX();
    _oriYpa = mcAni_->scaleY();
    // The depth is recorded because full-size mode brings the box to the top and must put it back
    // among its neighbours.
    _oriIndex = page_.getChildIndex(mcAni_.get());
}

void MediaControlBar::initFullSize() {
    // Optional, but hidden only when found: one misnamed would stay over the page.
    if (!settings_.cover.empty()) cover_ = required_.child(settings_.cover);
    maxBg_ = required_.child("maxBg");
    auto btnMax = required_.child("btn_max");
    auto btnMin = maxBar_ ? required_.child(*maxBar_, "btn_min") : nullptr;
    // Without a way out of full-size mode there is no way in.
    fullSize_ = mcAni_ && maxBar_ && btnMax && btnMin;
    if (fullSize_) {
        conns_ += btnMax->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onMax(e); });
        conns_ += btnMin->addEventListener(rt::ev::mouseDown, [this](rt::Event& e) { onMax(e); });
    }
    // Hidden even when full size cannot be entered, as the bar would otherwise stay on the page
    // with nothing to close it.
    if (maxBar_) maxBar_->setVisible(false);
    if (maxBg_) maxBg_->setVisible(false);
}

void MediaControlBar::initSwitch() {
    btnOne_ = page_.childAs<rt::MovieClip>("btn_one");
    btnTwo_ = btnOne_ ? required_.clip("btn_two") : nullptr;
    // One button alone is no switch; dropping btn_one makes hasSwitch() false, and the later steps
    // leave both alone.
    if (!btnTwo_) btnOne_.reset();
    if (!hasSwitch()) return;
    int item = 0;
    for (auto& b : {btnOne_, btnTwo_}) {
        b->takePressesAsWhole();
        b->setButtonMode(true);
        // Each handler needs its own copy of the number, since `item` goes on counting.
        const int mine = item++;
        conns_ += b->addEventListener(rt::ev::mouseDown, [this, mine](rt::Event&) { switchSwf(mine); });
    }
    selectItem(0);
    // Under NoneUntilSwitch, btn_one looks selected after selectItem(0), yet currentItem() is -1
    // until a switch press.
    if (settings_.currentItemAtStart == CurrentItemAtStart::BtnOne) _nowAni = btnOne_;
}

void MediaControlBar::exit() {
    stopHide();
    detachProgress();
    conns_.clear();
    maxDownConns_.clear();
    releaseListener_.remove();
    // The player has one drag target, so a drag that belongs to something else is left running.
    if (rt::Player* p = rt::Player::current(); p && dragged_ && p->dragTarget() == dragged_.get())
        p->stopDrag();
    dragged_.reset();
    for (auto& b : bars_) b.popup.exit();
}

// --- transport --------------------------------------------------------------------------------------

void MediaControlBar::btnHandler(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    const std::string& name = button->name();
    std::string action;
    if (settings_.actionFrom == ActionFrom::AfterPrefix) {
        // "btn_play" gives "play"; a name of four characters or fewer gives no action.
        action = name.size() > 4 ? name.substr(4) : "";
    } else {
        auto first = name.find('_');
        auto second = first == std::string::npos ? first : name.find('_', first + 1);
        // For "btn_play_2" the underscores are at 3 and 8, so four characters from 4 give "play".
        // Without a second underscore the length is huge and substr stops at the end of the name.
        if (first != std::string::npos) action = name.substr(first + 1, second - first - 1);
    }
    closePopups();
    // Buttons of either bar arm the timer; in page mode it finds maxBar hidden already and changes
    // nothing.
    if (settings_.fullSize == FullSize::Offered) armHide();
    if (action == "play" || action == "pause" || action == "stop") client_.transport(action);
}

// --- knob and progress bar ---------------------------------------------------------------------------

void MediaControlBar::timelineHandler(BarId id) {
    Bar& b = bar(id);
    rt::Player* player = rt::Player::current();
    rt::Stage* stage = page_.stage();
    if (!b.timeControls() || !player || !stage) return;
    closePopup(id);
    if (id == BarId::Max && settings_.hideTimerInDrag == HideTimerInDrag::Held) stopHide();
    showCurrentItem();
    client_.knobPressed(id);
    // Comes after the client's call, so a display attached there is dropped too and cannot pull
    // the knob from under the pointer.
    detachProgress();
    // With a span of 20 to 210 and a margin of 5 the knob can be dragged from 20 to 205; the zero
    // height keeps it on its line.
    double to = b.min + (b.max - b.min - b.dragMargin);
    b.knob->startDrag(true, rt::Rect{b.min, b.knob->y(), to - b.min, 0});
    dragged_ = b.knob;
    releaseListener_.remove();
    // Heard on the stage, because the pointer may be off the knob when the button is released.
    releaseListener_ = stage->addEventListener(rt::ev::mouseUp, [this, id](rt::Event&) { onTimelineUp(id); });
}

void MediaControlBar::onTimelineUp(BarId id) {
    releaseListener_.remove();
    if (rt::Player* p = rt::Player::current(); p && dragged_ && p->dragTarget() == dragged_.get())
        p->stopDrag();
    dragged_.reset();
    if (id == BarId::Max && settings_.hideTimerInDrag == HideTimerInDrag::Held) armHide();
    // Attached before the client is told, so a client that wants no display after the seek can
    // detach it in knobReleased().
    attachProgress();
    client_.knobReleased(id, settings_.seekFrom == SeekFrom::Pointer ? pointerX(id) : knobX(id));
}

void MediaControlBar::onTimebarDown(BarId id) {
    Bar& b = bar(id);
    if (!b.timeControls()) return;
    closePopups();
    double x = pointerX(id);
    b.knob->setX(x);
    client_.timebarPressed(id, x);
    showCurrentItem();
}

// The result is not limited to 0 to 1. On a span of 20 to 210, x 115 gives 0.5 and a pointer at
// 229 gives 1.1.
double MediaControlBar::fraction(BarId id, double x) const {
    const Bar& b = bar(id);
    double span = b.max - b.min;
    if (!b.timeControls() || span == 0 || !std::isfinite(span)) return 0;
    return safeFraction((x - b.min) / span);
}

double MediaControlBar::pointerX(BarId id) const {
    const Bar& b = bar(id);
    return b.space ? b.space->mouseX() : 0;
}

double MediaControlBar::knobX(BarId id) const {
    const Bar& b = bar(id);
    return b.knob ? b.knob->x() : 0;
}

void MediaControlBar::resetToStart() {
    for (auto& b : bars_) {
        if (!b.timeControls()) continue;
        b.knob->setX(b.min);
        showFrame(b.timebar, 1);
    }
}

void MediaControlBar::showBarFrame(BarId id, int frame) {
    showFrame(bar(id).timebar, frame);
}

void MediaControlBar::showBars(double p) {
    int frame = barFrameFor(p, TIME_FRAME);
    for (auto& b : bars_) showFrame(b.timebar, frame);
}

void MediaControlBar::placeKnobs(double p) {
    double k = safeFraction(p) * settings_.knobFactor;
    Bar& pb = bar(BarId::Page);
    Bar& mb = bar(BarId::Max);
    double pageX = pb.min + (pb.max - pb.min) * k;
    // The page bar alone decides when the end is passed, and maxBar's knob then goes to its own
    // end. With knobFactor 1.1 and p 0.95, the factor 1.045 puts the page knob past its end.
    bool pastEnd = pb.timeControls() && pageX > pb.max;
    if (pb.timeControls()) pb.knob->setX(pastEnd ? pb.max : pageX);
    if (mb.timeControls()) mb.knob->setX(pastEnd ? mb.max : mb.min + (mb.max - mb.min) * k);
}

void MediaControlBar::showProgress(double p) {
    placeKnobs(p);
    showBars(p);
}

void MediaControlBar::attachProgress() {
    // Calling this again while attached adds no second listener. With no source yet nothing is
    // attached, so it has to be called again once there is a medium.
    if (progressListener_.active()) return;
    rt::EventDispatcher* source = client_.progressSource();
    if (!source) return;
    progressListener_ =
        source->addEventListener(rt::ev::enterFrame, [this](rt::Event&) { client_.progressFrame(); });
}

void MediaControlBar::detachProgress() {
    progressListener_.remove();
}

void MediaControlBar::endReset() {
    // Detached first, or the next frame would move the knobs away from the start again.
    detachProgress();
    resetToStart();
    if (hasSwitch()) {
        // With neither button on frame 2, switchSwf() accepts a press on either one, so the item
        // that just ended can be chosen again. `_nowAni` is kept, and showCurrentItem() can mark
        // it later.
        btnOne_->gotoAndStop(1);
        btnTwo_->gotoAndStop(1);
    }
}

// --- pop-ups -----------------------------------------------------------------------------------------

void MediaControlBar::closePopups() {
    for (auto& b : bars_) b.popup.close();
}

void MediaControlBar::closePopup(BarId id) {
    bar(id).popup.close();
}

// --- the two-item switch -----------------------------------------------------------------------------

void MediaControlBar::showCurrentItem() {
    if (_nowAni) _nowAni->gotoAndStop(2);
}

void MediaControlBar::selectItem(int item) {
    if (!hasSwitch()) return;
    btnOne_->gotoAndStop(item == 0 ? 2 : 1);
    btnTwo_->gotoAndStop(item == 1 ? 2 : 1);
}

int MediaControlBar::currentItem() const {
    if (_nowAni && _nowAni == btnOne_) return 0;
    if (_nowAni && _nowAni == btnTwo_) return 1;
    return -1;
}

// Read from the frames, not from `_nowAni`: after endReset() this is -1 while currentItem() may
// still be 0 or 1.
int MediaControlBar::selectedItem() const {
    if (!hasSwitch()) return -1;
    if (btnOne_->currentFrame() == 2) return 0;
    if (btnTwo_->currentFrame() == 2) return 1;
    return -1;
}

void MediaControlBar::switchSwf(int item) {
    auto& pressed = item == 0 ? btnOne_ : btnTwo_;
    // Frame 2 means the item is already selected, so pressing it again neither resets the bars nor
    // reaches the client.
    if (!pressed || pressed->currentFrame() == 2) return;
    _nowAni = pressed;
    resetToStart();
    selectItem(item);
    client_.switchPressed(item);
}

// --- full-size mode ----------------------------------------------------------------------------------

void MediaControlBar::armHide() {
    if (!maxBar_) return;
    rt::Player* p = rt::Player::current();
    if (!p) return;
    // Cancelling the earlier timer makes the delay count from the latest call.
    hideMaxId.cancel();
    hideMaxId = p->setTimeout(kHideDelayMs, [this] { hideMaxBar(); });
}

void MediaControlBar::stopHide() {
    hideMaxId.cancel();
}

bool MediaControlBar::fullSizeMode() const {
    return mcAni_ && (mcAni_->x() != _oriX || mcAni_->y() != _oriY);
}

void MediaControlBar::onMax(rt::Event& e) {
    rt::DisplayObject* button = e.currentObject();
    if (!button) return;
    if (button->name() == "btn_max")
        enterFullSize();
    else
        leaveFullSize();
}

void MediaControlBar::enterFullSize() {
    stopHide();
    double mw = mcAni_->width(), mh = mcAni_->height();
    if (settings_.mediaSize == MediaSize::FromClient) {
        // Until the medium says how big it is, the box stands for it.
        if (auto size = client_.mediaSize();
            size && positiveFinite(size->first) && positiveFinite(size->second)) {
            mw = size->first;
            mh = size->second;
        }
    }
    // Both sizes are divisors below; a box of zero width, for example, leaves the page as it is.
    if (!positiveFinite(mw) || !positiveFinite(mh)) return;
    client_.beforeFullSize(mw, mh);
    double sx = kScreenWidth / mw, sy = kScreenHeight / mh;
    if (maxBg_) {
        maxBg_->setVisible(true);
        maxBg_->bringToTop();
        // The backdrop fills what the medium leaves free, so the proportions can be kept. A 400 by
        // 200 medium gets scale 2 both ways and y 100; without maxBg it is stretched by 2 and 3.
        sy = sx;
    }
    mcAni_->setScaleX(sx);
    mcAni_->setScaleY(sy);
    mcAni_->setX(0);
    double y = 0;
    if (maxBg_)
        y = settings_.mediaSize == MediaSize::FromBox ? (kScreenHeight - mcAni_->height()) / 2
                                                      : (kScreenHeight - mh * sy) / 2;
    mcAni_->setY(y);
    mcAni_->bringToTop();
    if (cover_) {
        cover_->setX(0);
        cover_->setY(0);
        cover_->bringToTop();
        cover_->setScaleX(sx);
        cover_->setScaleY(sy);
    }
    // Raised last, after the backdrop, the medium and the cover, so that the controls lie above
    // them all.
    maxBar_->bringToTop();
    maxBar_->setVisible(true);
    closePopup(BarId::Page);
    armHide();
    client_.afterFullSize();
}

void MediaControlBar::leaveFullSize() {
    stopHide();
    if (maxBg_) maxBg_->setVisible(false);
    // These are the recorded scales, or those a client has set since through setPageScales().
    mcAni_->setScaleX(_oriXpa);
    mcAni_->setScaleY(_oriYpa);
    mcAni_->setX(_oriX);
    mcAni_->setY(_oriY);
    page_.setChildIndex(mcAni_.get(), _oriIndex);
    if (cover_) {
        // The box must be back at its own depth first, since the cover's place is counted from it.
        page_.setChildIndex(cover_.get(), page_.getChildIndex(mcAni_.get()) + 1);
        cover_->setX(_oriX);
        cover_->setY(_oriY);
        cover_->setScaleX(_oriXpa);
        cover_->setScaleY(_oriYpa);
    }
    maxBar_->setVisible(false);
    closePopup(BarId::Max);
    // Otherwise a press on the box in page mode would still reach onMaxDown().
    listenMaxDown(false);
}

void MediaControlBar::hideMaxBar() {
    if (!maxBar_) return;
    // Tested before the bar is hidden: a timer that runs out in page mode finds it hidden and adds
    // no listeners.
    if (maxBar_->visible()) listenMaxDown(true);
    maxBar_->setVisible(false);
}

void MediaControlBar::listenMaxDown(bool on) {
    // Clearing in both cases means turning it on twice still leaves one listener per object.
    maxDownConns_.clear();
    if (!on) return;
    for (auto& o : {mcAni_, cover_})
        if (o) maxDownConns_ += o->addEventListener(rt::ev::mouseDown, [this](rt::Event&) { onMaxDown(); });
}

void MediaControlBar::onMaxDown() {
    listenMaxDown(false);
    // Page mode: full-size mode has ended meanwhile.
    if (!mcAni_ || (mcAni_->x() == _oriX && mcAni_->y() == _oriY)) return;
    // The bar shows again for another delay, and the next hideMaxBar() starts listening for a
    // press once more.
    maxBar_->setVisible(true);
    armHide();
}

}  // namespace textbook
