/*
 * Runs a matching exercise on items in three columns and four rows, where neighbouring columns are
 * joined by lines. The first press selects an item, the second is judged against it, and the
 * verdict shows a line, plays feedback or does nothing before the selection is dropped. Presses on
 * items count only while the mouse mode is on. During a feedback animation the item listeners are
 * removed, and its last frame puts them back, so no pair can be judged meanwhile.
 */
#include "exercises/Custom10.h"

#include "common/NameParts.h"
#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr std::array<char, 3> kColumns{'a', 'b', 'c'};
constexpr int kRows = 4;
// Items show frame 2 as they rest and frame 1 while selected.
constexpr int kNormal = 2, kSelected = 1;
// The frames of the feedback clip.
constexpr int kRightFrame = 1, kWrongFrame = 2;

std::string item(char column, int row) {
    return std::string(1, column) + std::to_string(row);
}
// The two line names differ only in the doubled row: row 3 has "line3" between a and b, and
// "line33" between b and c.
std::string abLine(const std::string& row) {
    return "line" + row;
}
std::string bcLine(const std::string& row) {
    return "line" + row + row;
}
}  // namespace

Custom10::Custom10(ContentPage& host) : ActivityComponent(host) {}

std::shared_ptr<rt::MovieClip> Custom10::clip(const std::string& name) const {
    return _nowThis->childAs<rt::MovieClip>(name);
}

// Works from the names alone and in either order: "a2" with "b2" is Right with "line2", "c2" with
// "b2" is Right with "line22", "a2" with "c2" or "b3" is Wrong, and "a1" with "a4" is Nothing.
// `line` may be null and is written only for Right.
Custom10::Judgement Custom10::judge(const std::string& selected, const std::string& pressed,
                                    std::string* line) {
    const std::string sc = charAt(selected, 0), pc = charAt(pressed, 0);
    const std::string sr = tailAfter(selected, sc), pr = tailAfter(pressed, pc);
    // The column is compared before the row, so two items of one column, or one item pressed
    // twice, never count as a mistake.
    if (sc == pc) return Judgement::Nothing;
    if (sr != pr) return Judgement::Wrong;
    auto is = [&](const char* x, const char* y) { return (sc == x && pc == y) || (sc == y && pc == x); };
    if (is("a", "b")) {
        if (line) *line = abLine(sr);
        return Judgement::Right;
    }
    if (is("b", "c")) {
        if (line) *line = bcLine(sr);
        return Judgement::Right;
    }
    return Judgement::Wrong;
}

void Custom10::init(const ActivityArgs&) {
    // Every child is needed; a page without one loses only what needs it.
    for (int row = 1; row <= kRows; ++row) {
        // These calls only look the children up; the results are dropped, and later code fetches
        // each child again and copes with its absence.
        for (char c : kColumns) required().clip(item(c, row));
        required().child(abLine(std::to_string(row)));
        required().child(bcLine(std::to_string(row)));
    }
    for (const char* name : {"btn_mouse", "mouseCursor", "clearBtn", "ansAni"}) required().child(name);

    resetRows();
    for (int row = kRows; row >= 1; --row)
        for (char c : kColumns)
            if (auto it = clip(item(c, row))) it->takePressesAsWhole();
    addEvt();

    if (auto b = _nowThis->getChildByName("clearBtn"))
        buttons_ += listen(*b, rt::ev::mouseDown, [this](rt::Event&) { _clear(); });
    if (auto b = _nowThis->getChildByName("btn_mouse"))
        buttons_ += listen(*b, rt::ev::mouseDown, [this](rt::Event& e) { changeMouse(e); });

    auto cursor = _nowThis->getChildByName("mouseCursor");
    if (cursor) cursor->setVisible(false);
    // The cursor is parked at the page origin when the mode ends; without a cursor the system pointer
    // is never hidden, so the pupil always sees where the pointer is.
    cursor_ = CursorClip(cursor, {{0.0, 0.0},
                                  CursorClip::Raise::Never,
                                  CursorClip::SystemPointer::Hide,
                                  CursorClip::Showing::WhileOn});
    if (auto ans = _nowThis->getChildByName("ansAni")) ans->setVisible(false);
}

void Custom10::resetRows() {
    // Hides the lines and rests the items but does not touch the listeners, so it neither arms nor
    // disarms anything.
    for (int row = kRows; row >= 1; --row) {
        for (const auto& name : {abLine(std::to_string(row)), bcLine(std::to_string(row))})
            if (auto line = _nowThis->getChildByName(name)) line->setVisible(false);
        for (char c : kColumns)
            if (auto it = clip(item(c, row))) it->gotoAndStop(kNormal);
    }
}

void Custom10::addEvt() {
    armed_ = true;
    std::uintptr_t tag = 0;
    for (int row = kRows; row >= 1; --row)
        for (char c : kColumns) {
            // Counted before the check for a missing item, so each position keeps its own key
            // whatever the page lacks: a4 is 1, b4 is 2 and c1 is 12.
            ++tag;
            auto it = clip(item(c, row));
            if (!it) continue;
            // Keyed: arming an armed item changes nothing.
            itemListeners_ +=
                listen(*it, rt::ev::mouseDown, [this](rt::Event& e) { showAns(e); }, {this, tag});
        }
}

void Custom10::removeEvt() {
    armed_ = false;
    itemListeners_.clear();
}

void Custom10::changeMouse(rt::Event& e) {
    isMouse = !isMouse;
    if (isMouse) {
        // An event without a stage position starts the cursor at the origin.
        cursor_.on(rt::stagePosition(e).value_or(rt::Point{}));
    } else {
        cursor_.off();
    }
}

std::string Custom10::selection() const {
    auto s = _nowItem.lock();
    return s ? s->name() : std::string();
}

void Custom10::showAns(rt::Event& e) {
    if (!isMouse) return;
    auto* pressed = dynamic_cast<rt::MovieClip*>(e.currentObject());
    if (!pressed) return;
    // The selection is held weakly; if the selected clip is gone, this press counts as a first
    // one.
    auto selected = _nowItem.lock();
    if (!selected) {
        _nowItem = std::static_pointer_cast<rt::MovieClip>(pressed->shared_from_this());
        pressed->gotoAndStop(kSelected);
        return;
    }
    std::string lineName;
    switch (judge(selected->name(), pressed->name(), &lineName)) {
        case Judgement::Right: {
            auto line = _nowThis->getChildByName(lineName);
            // A right pair whose line already shows is worth nothing more; a page without that line
            // praises every time.
            if (!line || !line->visible()) {
                // Showing the line is also what records the pair as solved, until resetRows hides
                // it again.
                if (line) line->setVisible(true);
                playRight();
            }
            break;
        }
        case Judgement::Wrong:
            playWrong();
            break;
        case Judgement::Nothing:
            break;
    }
    // Reached after each verdict, so a second press always ends the selection; pressing the
    // selected item again simply deselects it. The second item was never moved to the selected
    // frame and needs no reset.
    selected->gotoAndStop(kNormal);
    _nowItem.reset();
    rt::trace("! ! !");
}

void Custom10::playRight() {
    play(kRightFrame);
}

void Custom10::playWrong() {
    play(kWrongFrame);
}

void Custom10::play(int frame) {
    auto ans = clip("ansAni");
    if (!ans) return;
    // The frame is set before `ani` is looked up, because the child wanted is the one on that
    // feedback frame.
    ans->gotoAndStop(frame);
    auto ani = ans->childAs<rt::MovieClip>("ani");
    // The items are disarmed only when an animation will end and arm them again.
    if (!ani || ani->totalFrames() < 2) {
        required().missing("ani (with an animation from frame 2) on frame " + std::to_string(frame) +
                           " of ansAni");
        return;
    }
    // Disarming comes after the checks above; an early return past this point would leave the
    // items dead, since onAniEnd is what arms them again.
    removeEvt();
    // A weak pointer, so the callback registered on the clip does not itself keep that clip alive.
    std::weak_ptr<rt::MovieClip> weakAni = ani;
    rt::onLastFrame(*ani, guard([this, weakAni] { onAniEnd(weakAni); }));
    ans->setVisible(true);
    // Playing starts at frame 2, which is why a clip with fewer than two frames was turned away
    // above.
    ani->gotoAndPlay(2);
}

void Custom10::onAniEnd(const std::weak_ptr<rt::MovieClip>& weakAni) {
    if (auto ani = weakAni.lock()) ani->stop();
    if (auto ans = _nowThis->getChildByName("ansAni")) ans->setVisible(false);
    addEvt();
}

void Custom10::_clear() {
    resetRows();
}

void Custom10::stopMusic() {
    rt::stopAllSounds();
}

void Custom10::continueMusic() {}

void Custom10::exit() {
    // The page may be left while the mouse mode is still on, so the drag is ended and the system
    // pointer shown here without asking which mode holds.
    if (auto cursor = cursor_.clip()) cursor->stopDrag();
    if (rt::Player* p = rt::Player::current()) p->showPointer();
    removeEvt();
    buttons_.clear();
}

}  // namespace textbook
