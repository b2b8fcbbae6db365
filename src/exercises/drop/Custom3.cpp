/*
 * Wires numbered pieces to numbered targets and judges a drop by comparing the numbers in their
 * names. A press goes through onMove to drag_, which calls onRelease while the piece still stands
 * where it was let go and then sends it home, so nothing here moves a piece. Progress is kept only
 * in the clips: a solved pair is a target on frame 2 and an invisible piece. The answer button
 * reads and writes that same state.
 */
#include "exercises/drop/Custom3.h"

#include <string>

#include "common/NameParts.h"
#include "drawing/HitTest2.h"
#include "exercises/drop/DropPage.h"
#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr int kFilled = 2;
}  // namespace

void Custom3::init(const ActivityArgs&) {
    ContentPage& page = *_nowThis;
    ReturnHomeDrag::Settings drag;
    drag.raise = ReturnHomeDrag::Raise::ToTop;
    drag.follow = ReturnHomeDrag::Follow::CentreLocked;
    drag.releaseOn = ReturnHomeDrag::ReleaseOn::Piece;
    drag_.init(page, drag, [this](rt::DisplayObject& p) { onRelease(p); });

    for (int n = PIECES; n >= 1; --n) {
        const std::string number = std::to_string(n);
        if (auto p = required().clip("move" + number)) {
            makePiece(*p, listenHook(), [this](rt::MovieClip& piece, const rt::Event&) { onMove(piece); });
        }
        if (auto t = required().clip("hit" + number)) {
            // A drop target never catches the pointer.
            t->takeNoPresses();
            t->gotoAndStop(1);
        }
    }

    // The pieces are wired by now, so a page without this button still takes drops and only lacks
    // the answers.
    auto btn = required().clip("btn_ans");
    if (!btn) return;
    btn->takePressesAsWhole();
    AnswerToggle::Settings answers;
    answers.overlay = "";
    answers.sound = "sound_ans";
    answers.ending = MissingEnding::Paste;
    answers.whenMissing = AnswerToggle::WhenMissing::SwitchAnyway;
    AnswerToggle::Hooks hooks;
    hooks.switched = [this](bool show) { showAnswers(show); };
    if (_ans.init(page, required(), answers, hooks))
        _ans.decideBy([this](bool show) { return decideAnswers(show); });
}

void Custom3::onMove(rt::MovieClip& p) {
    drag_.pickUp(p);
}

// The lowest-numbered target touched decides alone: move3 lying over both hit1 and hit3 is judged
// against hit1 and sounds wrong. Touching no target makes no sound.
void Custom3::onRelease(rt::DisplayObject& p) {
    const std::string number = tailAfter(p.name(), "move");
    for (int n = 1; n <= PIECES; ++n) {
        auto t = target(n);
        if (!t || !HitTest2::complexHitTestObject(p, *t)) continue;
        if (number != std::to_string(n)) {
            playWrongSound();
            return;
        }
        // A target that has no filled picture takes nothing.
        if (!hasFrame(*t, kFilled)) return;
        t->gotoAndStop(kFilled);
        p.setVisible(false);
        playAnsSound();
        return;
    }
}

// A missing target counts as unfilled, so the toggle's own choice stands. With all three on frame
// 2 the result is false, which resets the board.
bool Custom3::decideAnswers(bool show) const {
    for (int n = 1; n <= PIECES; ++n) {
        auto t = target(n);
        if (!t || t->currentFrame() != kFilled) return show;
    }
    return false;
}

// Hiding the answers sends every target to frame 1 and shows every piece, so pairs the pupil had
// solved before are not restored.
void Custom3::showAnswers(bool show) {
    for (int n = PIECES; n >= 1; --n) {
        if (auto p = piece(n)) p->setVisible(!show);
        if (auto t = target(n); t && (!show || hasFrame(*t, kFilled))) t->gotoAndStop(show ? kFilled : 1);
    }
}

void Custom3::playAnsSound() {
    _sound.play(*_nowThis, "sound_ans");
}

void Custom3::playWrongSound() {
    _sound.play(*_nowThis, "sound_wrong");
}

std::shared_ptr<rt::MovieClip> Custom3::piece(int n) const {
    return _nowThis->childAs<rt::MovieClip>("move" + std::to_string(n));
}

std::shared_ptr<rt::MovieClip> Custom3::target(int n) const {
    return _nowThis->childAs<rt::MovieClip>("hit" + std::to_string(n));
}

void Custom3::stopMusic() {
    // Every sound of the application stops; none comes back.
    rt::stopAllSounds();
}

void Custom3::exit() {
    _ans.exit();
    drag_.exit();
}

}  // namespace textbook
