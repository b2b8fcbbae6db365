#include "exercises/WordCard.h"

#include "rt/MovieClip.h"
#include "shell/ContentPage.h"

namespace textbook {

WordCard::WordCard(ContentPage& host) : ActivityComponent(host) {}

void WordCard::init(const ActivityArgs&) {
    _nextBtn = required().child("btn_next");
    _prevBtn = required().child("btn_prev");
    _cardMc = required().clip("mc_card");
    _readBtn = required().child("btn_read");
    // Without its deck the page has nothing to step through or read; the buttons stay as drawn.
    if (!_cardMc) return;
    _finalFrame = _cardMc->totalFrames();
    _topFrame = _nowFrame = 1;
    _cardMc->gotoAndStop(1);
    if (_readBtn) listen(*_readBtn, rt::ev::mouseDown, [this](rt::Event&) { onReadBtnDown(); });
    if (_nextBtn) listen(*_nextBtn, rt::ev::mouseDown, [this](rt::Event&) { onNextBtnDown(); });
    if (_prevBtn) listen(*_prevBtn, rt::ev::mouseDown, [this](rt::Event&) { onPrevBtnDown(); });
    if (_nextBtn && _finalFrame <= _topFrame) _nextBtn->setVisible(false);
    if (_prevBtn) _prevBtn->setVisible(false);
}

void WordCard::onPrevBtnDown() {
    // A hidden button takes no presses; the bound keeps a press that comes anyway inside the deck.
    if (_nowFrame > _topFrame) showCard(_nowFrame - 1);
}

void WordCard::onNextBtnDown() {
    if (_nowFrame < _finalFrame) showCard(_nowFrame + 1);
}

void WordCard::showCard(int n) {
    _nowFrame = n;
    _cardMc->gotoAndStop(n);
    // Tested in this order: the first card, then the last one.
    bool prev = true, next = true;
    if (n == _topFrame)
        prev = false;
    else if (n == _finalFrame)
        next = false;
    if (_prevBtn) _prevBtn->setVisible(prev);
    if (_nextBtn) _nextBtn->setVisible(next);
}

void WordCard::onReadBtnDown() {
    _ch.play(*_nowThis, "sound_" + std::to_string(_nowFrame), MissingEnding::Cancel,
             /*stopBeforeLookup=*/true);
}

void WordCard::stopMusic() {
    _ch.pause();
}

void WordCard::continueMusic() {
    // A card sound that had ended before the pause stood at its end: played from there it is silent.
    _ch.resume();
}

void WordCard::exit() {
    _ch.stop();
}

}  // namespace textbook
