/*
 * Runs a question page that combines the drawing tools of DrawTools with stickers, an answer
 * button and several sounds. init wires whichever parts the page has and sets a timer for the
 * first explanation. stopMusic and continueMusic pause and resume the sounds, using flags to tell
 * what should come back. exit takes everything down and is final, because ended_ is never cleared.
 */
#include "drawing/AnsNDraw.h"

#include "rt/DisplayObjectContainer.h"
#include "rt/MovieClip.h"
#include "rt/TextForm.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
constexpr double kExplainDelayMs = 500;
}

AnsNDraw::AnsNDraw(ContentPage& host) : DrawTools(host, BoardSettings::ansNDraw()) {}

AnsNDraw::~AnsNDraw() = default;

void AnsNDraw::init(const ActivityArgs&) {
    rt::trace("231231");
    // A tool's button needs its cursor, and the brush its drawing area.
    if (child("brushBtn"))
        for (const char* name : {"penCursor", "hitMc"}) required().child(name);
    if (child("eraserBtn")) required().child("eraserCursor");
    startWithPointerTool();
    if (auto vol = child("btn_vol")) listen(*vol, rt::ev::mouseDown, [this](rt::Event&) { onVolDown(); });
    AnswerToggle::Hooks hooks;
    hooks.clearFirst = [this] { clearAll(); };
    answer_.init(*_nowThis, required(), AnswerToggle::Settings{}, std::move(hooks));
    // The tool is read when toolKind is called, not copied here, so the answer is the tool in use
    // at that moment. The pointer counts as None.
    stepping_.init(*_nowThis, {.call = SubPageStepping::Call::Plain,
                               .trace = SubPageStepping::TraceForm::WithKind,
                               .toolKind = [this] {
                                   if (_nowTool == Tool::Brush) return ToolKind::Brush;
                                   if (_nowTool == Tool::Eraser) return ToolKind::Eraser;
                                   return ToolKind::None;
                               }});
    // _bgmPlay stays true through a pause and is cleared by the end callback, so continueMusic
    // does not resume music that has played out.
    if (bgm_.attach(*_nowThis, "sound_bgm", MusicClip::End::StopOnLast, guard([this] { _bgmPlay = false; }))) {
        bgm_.clip()->setVisible(false);
        bgm_.start(2);
        _bgmPlay = true;
    }
    if (auto good = child("goodBtn")) listen(*good, rt::ev::mouseDown, [this](rt::Event&) { goodSnd(); });
    wireStickers();
    // The handle is kept so that exit can cancel an explanation that has not started yet.
    explainStart_ = after(kExplainDelayMs, [this] { findExplain(); });
    fillPalette();
    if (auto palette = child("clrBoard"))
        listen(*palette, rt::ev::mouseUp, [this](rt::Event& e) { getColor(e); });
    if (auto cursor = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(penCursor_.clip()))
        if (auto swatch = cursor->getChildByName("clrMark")) rt::trace(rt::textForm(*swatch));
    setColor();
    makeDrawingAreaUnpressable();
}

void AnsNDraw::wireStickers() {
    if (auto ans = child("ans")) ans->setVisible(false);
    StickerFactory::Settings s;
    s.sourcePrefix = "photo";
    s.number = StickerFactory::Number::UpToTwo;
    s.cursor = StickerFactory::Cursor::Hand;
    // A press on a source switches to the pointer tool, whatever the tool: the only way back to it on this
    // board.
    s.beforeMake = [this] { toolHandler(Tool::Mouse, std::nullopt); };
    // beforeMake has already chosen the pointer when a sticker is made, so it can be moved again
    // at once. After the brush or eraser is picked, a press on a sticker no longer drags it.
    s.redrag.allowed = [this] { return _nowTool == Tool::Mouse; };
    s.redrag.raise = StickerFactory::Raise::No;
    // No drop test, bounds or separate parent is given: stickers lie on the page itself, stay
    // wherever they are released and may be dragged anywhere.
    stickers_.init(*_nowThis, std::move(s));
    stickers_.wireSources(*_nowThis);
}

void AnsNDraw::findExplain() {
    // Both the timer and continueMusic lead here, so the test covers a call from either after
    // exit.
    if (ended_) return;
    if (away_) {
        // Started only once the application is back, so it is not heard in the background.
        explainDue_ = true;
        return;
    }
    explain_.start(*_nowThis, {.ending = MissingEnding::Paste, .traceEnd = true, .wholeMilliseconds = true});
}

// _isPlay changes to true only when the sound was found, and the end callback clears it; stopMusic
// and continueMusic act on this sound only while it is set.
void AnsNDraw::onVolDown() {
    // Looked up first: a missing sound leaves a second explanation that plays going on.
    if (second_.play(*_nowThis, "sound_explain1", MissingEnding::Cancel, guard([this] { _isPlay = false; })))
        _isPlay = true;
}

void AnsNDraw::goodSnd() {
    praise_.play(*_nowThis, "sound_good");
}

void AnsNDraw::specOne() {
    rt::trace("specOne");
    // A brush that is already on is left alone; specTwo has no such test and calls toolHandler
    // whatever the tool.
    if (child("brushBtn") && _nowTool != Tool::Brush) toolHandler(Tool::Brush, std::nullopt);
}

void AnsNDraw::specTwo() {
    rt::trace("specTwo");
    if (child("eraserBtn")) toolHandler(Tool::Eraser, std::nullopt);
}

void AnsNDraw::stopMusic() {
    away_ = true;
    if (_isPlay) second_.pause();
    // Praise is stopped rather than paused, and continueMusic does not bring it back.
    if (child("goodBtn")) praise_.stop();
    if (child("sound_bgm")) bgm_.pause();
    explain_.pause();
}

void AnsNDraw::continueMusic() {
    // Must be cleared before findExplain is called below, which would otherwise only mark the
    // explanation as due again.
    away_ = false;
    if (_isPlay) second_.resume();
    if (_bgmPlay && child("sound_bgm")) bgm_.resume();
    if (explainDue_) {
        explainDue_ = false;
        findExplain();
    } else if (explain_.isPlaying()) {
        explain_.resume();
    }
}

void AnsNDraw::exit() {
    explainStart_.cancel();
    // Together with the cancelled timer, this leaves no explanation waiting that a later
    // continueMusic could start.
    explainDue_ = false;
    stopTool();
    clearAll();
    endTools();  // the tool buttons' and the eraser's press handlers, the pen's listeners, the cursors hidden
    answer_.exit();
    bgm_.stop();
    praise_.stop();
    stopMusic();
    second_.stop();
    explain_.exit();
    stickers_.exit();
    stepping_.exit();
    ended_ = true;
}

}  // namespace textbook
