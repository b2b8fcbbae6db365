/*
 * Ties the drawing helpers to the host page: init wires the buttons and helpers to the page's
 * children and measures the print and drawing areas, and exit stops them again. Tool changes are
 * asked for through toolHandler, while startBoardTool and stopBoardTool switch the board's own
 * part of a tool. Strokes, shapes and stickers share the print area's child list, where name
 * prefixes tell them apart for filling and printing. The measurements taken in init stay fixed,
 * and the later drop, limit and print steps rely on them.
 */
#include "drawing/DrawBoard.h"

#include <algorithm>
#include <cmath>

#include "common/ChildScan.h"
#include "drawing/ColorPen.h"
#include "drawing/GraphObject.h"
#include "drawing/PlacedObject.h"
#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "rt/PrintJob.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// Together with `this` these numbers key the board's listeners. They come out as 10 and 11, clear
// of the shape listeners' keys, which start at 20.
enum Key : std::uintptr_t { kGraphPress = 10, kBucketPress };
}  // namespace

// Cuts towards zero on both sides: 44.9 gives 44 and -3.7 gives -3. Infinities give 0, as NaN
// does.
int DrawBoard::whole(double v) {
    return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0;
}

DrawBoard::DrawBoard(ContentPage& host) : DrawTools(host, BoardSettings::drawBoard()) {}

DrawBoard::~DrawBoard() = default;

// Looked up by name at each call and null when the page has no such child, so callers test the
// result.
std::shared_ptr<rt::DisplayObject> DrawBoard::printArea() const {
    return child("printContainer");
}

rt::Rect DrawBoard::limits() const {
    return {static_cast<double>(leftLimit), static_cast<double>(upLimit),
            static_cast<double>(rightLimit - leftLimit), static_cast<double>(buttomLimit - upLimit)};
}

// --- init and exit -------------------------------------------------------------------------------------

void DrawBoard::init(const ActivityArgs&) {
    _nowTool = Tool::Mouse;
    for (const char* name : {"printContainer", "hitMc"}) required().child(name);
    // The brush and the shapes draw with the pen cursor.
    if (child("brushBtn") || child("shape_mc")) required().child("penCursor");
    if (child("btn_mag")) {
        for (const char* name : {"mag", "bigMc"}) required().child(name);
        magnifier_.init(*_nowThis, required());
        pressOn("btn_mag", [this](rt::Event& e) { toolHandler(Tool::Mag, rt::stagePosition(e)); });
    }
    takeCursors();
    if (child("eraserCursor"))
        pressOn(required().child("eraserBtn"), [this](rt::Event& e) { onEraserDown(e); });
    takeBucketCursor();
    if (child("bucketCursor"))
        pressOn(required().child("bucketBtn"), [this](rt::Event& e) { onBucketDown(e); });
    wireChooser();
    if (pressOn("brushBtn", [this](rt::Event& e) { onBrushBtn(e); }))
        if (auto c = child("penCursor")) c->setVisible(false);
    pressOn("printBtn", [this](rt::Event&) { _print(); });
    pressOn("clearBtn", [this](rt::Event&) { clearAll(); });
    pressOn("btn_mouse", [this](rt::Event& e) { onBmouseDown(e); });
    // The explanation sound decides for both: without it the background music does not start
    // either.
    if (lookupSound(*_nowThis, "sound_explain", MissingEnding::Cancel)) {
        playBgm();
        playExplain();
    }
    stepping_.init(*_nowThis, {.call = SubPageStepping::Call::Plain,
                               .trace = SubPageStepping::TraceForm::KindLabel,
                               .toolKind = {}});
    makeDrawingAreaUnpressable();
    wireBrushPanel();
    wirePalette();
    if (auto area = printArea()) {
        _oriWidth = whole(area->width());
        _oriHeight = whole(area->height());
        printX_ = area->x();
        printY_ = area->y();
    }
    if (auto area = child("hitMc")) {
        // The far edges are added to the near edge already cut, then cut again: y 10.7 with height
        // 100.5 gives 10 and 110, not 111. The limit test compares whole numbers with these.
        upLimit = whole(area->y());
        buttomLimit = whole(upLimit + area->height());
        leftLimit = whole(area->x());
        rightLimit = whole(leftLimit + area->width());
    }
    if (child("photo1")) wireStickers();
}

void DrawBoard::exit() {
    magnifier_.exit();
    if (child("brushBtn"))
        if (auto pc = child("penCursor")) pc->setVisible(false);
    bgm_.stop();
    explain_.stop();
    shapes_.exit();
    graphPress_.remove();
    bucketPress_.remove();
    if (auto c = child("bucketCursor")) c->setVisible(false);
    brushPanel_.exit();
    stickers_.exit();
    stepping_.exit();
    // A shape or sticker drag or a shape gesture under way ends with the board.
    onImageUp();
    endGesture();
    endTools();
    // Comes after the drags, gestures and tools have ended, so that none of them is still at work
    // on the board's objects while it is cleared.
    clearAll();
    if (auto c = child("eraserCursor")) c->setVisible(false);
}

// --- the tool switch's board steps ---------------------------------------------------------------------

void DrawBoard::startBoardTool(Tool tool, std::optional<rt::Point> at) {
    switch (tool) {
        case Tool::Brush:
            brushPanel_.armClosing();
            break;
        case Tool::Graph:
            graphPress_ = listen(*_nowThis, rt::ev::mouseDown, [this](rt::Event& e) { drawGraph(e); },
                                 {this, kGraphPress});
            break;
        case Tool::Bucket:
            bucketPress_ = listen(*_nowThis, rt::ev::mouseDown, [this](rt::Event& e) { startFilling(e); },
                                  {this, kBucketPress});
            break;
        case Tool::Mag:
            // A switch that brings no pointer position starts the magnifier at the point (0, 0).
            magnifier_.on(at.value_or(rt::Point{}));
            break;
        case Tool::Eraser:
        case Tool::Mouse:
            break;
    }
}

// The counterpart of startBoardTool: whatever a case there switches on must be switched off here.
// For shapes only the press listener goes; a gesture under way keeps its move and release
// listeners and ends at its own release.
void DrawBoard::stopBoardTool(Tool tool) {
    switch (tool) {
        case Tool::Brush:
            brushPanel_.hide();
            break;
        case Tool::Graph:
            shapes_.close();
            graphPress_.remove();
            break;
        case Tool::Bucket:
            bucketPress_.remove();
            break;
        case Tool::Mag:
            magnifier_.off();
            break;
        case Tool::Eraser:
        case Tool::Mouse:
            break;
    }
}

// --- brush and the brush-size panel --------------------------------------------------------------------

void DrawBoard::onBrushBtn(rt::Event& e) {
    // Tested before toolHandler is called, so it sees the tool from before this press: a first
    // press turns the brush on and shows the panel, a further one only toggles the panel.
    if (_nowTool == Tool::Brush) {
        onBrushRepress();
        return;
    }
    toolHandler(Tool::Brush, rt::stagePosition(e));
    brushPanel_.show();
}

void DrawBoard::onBrushRepress() {
    brushPanel_.toggle();
}

void DrawBoard::wireBrushPanel() {
    brushPanel_.init(*_nowThis, required(),
                     {.listen = listenHook(),
                      .pen = [this] { return pen.get(); },
                      .sized =
                          [this](int size) {
                              // Stored before the pen is looked at, so a size chosen while there
                              // is no pen is kept as well. An existing pen uses it from its next
                              // stroke on.
                              _brushSize = size;
                              if (pen) pen->setDrawStyle(_nowColor, 1, _brushSize, kStrokeName);
                          }});
}

// --- bucket --------------------------------------------------------------------------------------------

void DrawBoard::fiilColor(rt::DisplayObject& obj, unsigned color) {
    panscolorTrans.setColor(color);
    // Assigned by value: a later tint of another object leaves this one as it is.
    obj.setColorTransform(panscolorTrans);
}

void DrawBoard::startFilling(rt::Event& e) {
    rt::DisplayObject* pressed = e.targetObject();
    if (!pressed) return;
    rt::trace(pressed->name());
    // The name's prefix alone decides what is tinted: a pen stroke takes the colour as a whole, a
    // placed object only in its fill layer, and a press on anything else changes nothing.
    if (hasPrefix(pressed->name(), kStrokeName)) {
        fiilColor(*pressed, _nowColor);
    } else if (hasPrefix(pressed->name(), kPlacedPrefix)) {
        // A shape's fill layer takes the colour and its outline stays black; a sticker has no fill layer.
        auto* holder = dynamic_cast<rt::DisplayObjectContainer*>(pressed);
        if (auto fill = holder ? holder->getChildByName("contentMc") : nullptr) fiilColor(*fill, _nowColor);
    }
}

// --- stickers ------------------------------------------------------------------------------------------

void DrawBoard::wireStickers() {
    auto area = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(printArea());
    if (!area) return;
    StickerFactory::Settings s;
    s.sourcePrefix = "photo";
    s.number = StickerFactory::Number::UpToTwo;
    s.cursor = StickerFactory::Cursor::Hand;
    // Puts the pointer tool on before a sticker is made, which is also the tool that dragging it
    // again later asks for.
    s.beforeMake = [this] { toolHandler(Tool::Mouse, std::nullopt); };
    s.drop = [this](rt::MovieClip& sticker) { return onStageUp1(sticker); };
    s.redrag.allowed = [this] {
        rt::trace("!!!");
        return _nowTool == Tool::Mouse;
    };
    s.redrag.raise = StickerFactory::Raise::ToTop;
    s.redrag.bounds = [this](const rt::DisplayObject& sticker) { return stickerDragBounds(sticker); };
    stickers_.init(*_nowThis, std::move(s), area.get());
    stickers_.wireSources(*_nowThis);
}

StickerFactory::Verdict DrawBoard::onStageUp1(rt::MovieClip& sticker) {
    auto area = printArea();
    rt::trace("!!!");
    rt::trace(rt::formatNumber(sticker.x()));
    rt::trace(rt::formatNumber(area ? area->width() : 0));
    // The sheet starts at 0, 0 because a sticker's position is in the print area's own
    // coordinates. It has the size measured in init, not the area's present one.
    const rt::Rect sheet{0, 0, static_cast<double>(_oriWidth), static_cast<double>(_oriHeight)};
    return liesWithin(centredBox(sticker), sheet) ? StickerFactory::Verdict::Keep
                                                  : StickerFactory::Verdict::Remove;
}

// The rectangle limits the sticker's position, not its edges. For a sticker of 100 by 80 in an
// area of 800 by 600 it is {55, 40, 695, 515}, so x runs from 55 to 750 and y from 40 to 555. With
// the position at the sticker's centre, its edges stay within 5 to 800 and 0 to 595.
rt::Rect DrawBoard::stickerDragBounds(const rt::DisplayObject& sticker) const {
    auto area = printArea();
    const double W = area ? whole(area->width()) : 0, H = area ? whole(area->height()) : 0;
    const double w = sticker.width(), h = sticker.height();
    return {w / 2 + 5, h / 2, W - w - 5, H - h - 5};
}

// --- printing ------------------------------------------------------------------------------------------

void DrawBoard::_print() {
    toolHandler(Tool::Mouse, std::nullopt);
    auto area = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(printArea());
    if (!area) return;
    rt::PrintJob job;
    if (!job.start()) return;  // cancelled: the board keeps everything
    stopTool();
    // Shapes and stickers that cross the drawing area are left out of the print; they come back when the
    // print fails.
    struct Left {
        // Owns the object while it is off the display list, so that it can be put back.
        std::shared_ptr<rt::DisplayObject> obj;
        int index;
    };
    std::vector<Left> leftOut;
    for (const auto& obj : childrenWithPrefix(*area, kPlacedPrefix)) {
        // Read before testLimit may remove the object, and so counted in a list already short of
        // those taken out earlier. With A, B, C where A and C cross the limits, A is noted at 0
        // and C at 1.
        const int index = area->getChildIndex(obj.get());
        if (testLimit(*obj)) leftOut.push_back({obj, index});
    }
    // The print area as it shows on the screen, cut to its own sheet where it stood at the start.
    const rt::Rect sheet{printX_, printY_, static_cast<double>(_oriWidth), static_cast<double>(_oriHeight)};
    // The sheet is in page coordinates and the page is added in stage space, so the page's whole
    // matrix is applied first.
    const rt::Rect onStage = _nowThis->concatenatedMatrix().transformRect(sheet);
    const bool added = job.addPage(*area, {.area = onStage, .space = rt::PrintJob::Space::Stage});
    const bool sent = added && job.send();
    if (!sent) {
        rt::trace(added ? "print not sent: the board is kept" : "print page not added: the board is kept");
        // Last out, first back in, as each index fits only the list of its moment: C returns at 1
        // behind B, then A at 0, which gives A, B, C again. The bound keeps an index from passing
        // the end of the list.
        for (auto it = leftOut.rbegin(); it != leftOut.rend(); ++it)
            area->addChildAt(it->obj, std::min(it->index, area->numChildren()));
        return;
    }
    // Reached only once the job was sent; a cancelled or failed print returns earlier with the
    // drawing kept.
    clearAll();
}

// --- music and the explanation -------------------------------------------------------------------------

void DrawBoard::playBgm() {
    // Music that already has a channel is left alone, so a second call does not start it over.
    if (bgm_.channel()) return;
    bgm_.play(*_nowThis, "sound_bgm", MissingEnding::Paste, guard([this] { continueBgm(); }));
}

// The callback that playBgm hands over. It starts the current sound from the beginning, unlike
// continueMusic, which resumes from the kept position.
void DrawBoard::continueBgm() {
    bgm_.playCurrentFrom(0);
}

void DrawBoard::playExplain() {
    explain_.start(*_nowThis, {.ending = MissingEnding::Paste,
                               .traceEnd = false,
                               .wholeMilliseconds = false,
                               .exportName = "sound_explain"});
}

void DrawBoard::stopMusic() {
    // Both sounds are paused before everything is silenced, so that their positions are taken
    // while they still play and continueMusic can go on from there.
    bgm_.pause();
    explain_.pause();
    rt::stopAllSounds();
}

void DrawBoard::continueMusic() {
    bgm_.resume();
    explain_.resume();
}

}  // namespace textbook
