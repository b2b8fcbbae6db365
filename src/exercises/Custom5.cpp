#include "exercises/Custom5.h"

#include <algorithm>
#include <cmath>

#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// One press on an arrow moves the strip by three rows of this page's sources.
constexpr double kStripStep = 390.3;
}  // namespace

Custom5::Custom5(ContentPage& host) : ActivityComponent(host) {}

std::optional<std::vector<std::string>> Custom5::answerSet(const std::optional<std::string>& contentName) {
    if (contentName == "content4") return std::vector<std::string>{"1", "6", "12", "13"};
    if (contentName == "content41") return std::vector<std::string>{"2", "7", "11", "15"};
    return std::nullopt;
}

bool Custom5::testLimit(const rt::Rect& sticker, const rt::Rect& area) {
    const double top = std::trunc(area.top()), bottom = std::trunc(area.bottom());
    const double left = std::trunc(area.left()), right = std::trunc(area.right());
    return std::trunc(sticker.top()) >= top && std::trunc(sticker.bottom()) <= bottom &&
           std::trunc(sticker.left()) >= left && std::trunc(sticker.right()) <= right;
}

void Custom5::init(const ActivityArgs&) {
    rt::trace("custom5");
    answers_.init(*_nowThis, required(), AnswerToggle::Settings{},
                  {.clearFirst = [this] { StickerFactory::removeStickers(*_nowThis); }, .switched = {}});
    StickerFactory::Settings rules;
    rules.drop = [this](rt::MovieClip& sticker) { return onStageUp(sticker); };
    stickers_.init(*_nowThis, std::move(rules));
    if (strip_.init(*_nowThis, required(), {.step = kStripStep})) stickers_.wireSources(*strip_.group());
    if (_nowThis->loadItem() == "content4") explain_.start(*_nowThis, ExplanationSound::Options{});
    stepping_.init(*_nowThis, {.call = SubPageStepping::Call::Plain,
                               .trace = SubPageStepping::TraceForm::PageOnly,
                               .toolKind = {}});
    if (auto area = required().child("hitMc")) {
        area->takeNoPresses();
    }
}

StickerFactory::Verdict Custom5::onStageUp(rt::MovieClip& sticker) {
    // Without this symbol the page judges nothing: the sticker stays where it was dropped.
    if (!lookupObject(*_nowThis, "sticker1", MissingEnding::Cancel)) return StickerFactory::Verdict::Keep;
    auto area = _nowThis->getChildByName("hitMc");
    if (!area || !sticker.hitTestObject(*area)) return StickerFactory::Verdict::Remove;
    const rt::Rect zone{area->x(), area->y(), area->width(), area->height()};
    if (!testLimit(centredBox(sticker), zone)) return StickerFactory::Verdict::Remove;
    const auto accepted = answerSet(_nowThis->loadItem());
    if (!accepted) return StickerFactory::Verdict::Keep;
    const std::string& number = stickers_.lastNumber();
    if (std::find(accepted->begin(), accepted->end(), number) != accepted->end()) {
        _sc.play(*_nowThis, "sound_right");
        return StickerFactory::Verdict::Keep;
    }
    // The sticker goes before the sound is looked up.
    removeNowMc(sticker);
    _sc.play(*_nowThis, "sound_wrong");
    return StickerFactory::Verdict::Remove;
}

void Custom5::removeNowMc(rt::MovieClip& sticker) {
    if (auto* parent = sticker.parent()) parent->removeChild(&sticker);
}

void Custom5::stopMusic() {
    explain_.pause();
}

void Custom5::continueMusic() {
    explain_.resume();
}

void Custom5::exit() {
    // Nothing of this page may move or judge after it has gone: the strip's move stops where it is, a
    // sticker still on the pointer stays there, and the buttons no longer answer.
    strip_.exit();
    stickers_.exit();
    answers_.exit();
    stepping_.exit();
    explain_.exit();
}

}  // namespace textbook
