#include "drawing/DrawMain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/PlacedObject.h"
#include "rt/AudioEngine.h"
#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/PrintJob.h"
#include "rt/Sprite.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// The print picture's longest side in pixels; a larger print area is drawn at a reduced scale.
constexpr double kMaxPrintSide = 4096;
constexpr unsigned kPrintWhite = 0xFFFFFFFF;

rt::Rect boxOnPage(const rt::DisplayObject& obj) {
    return {obj.x(), obj.y(), obj.width(), obj.height()};
}
}  // namespace

DrawMain::DrawMain(ContentPage& host) : DrawTools(host, BoardSettings::drawMain()) {}

DrawMain::~DrawMain() = default;

void DrawMain::init(const ActivityArgs&) {
    rt::trace("畫布帶圖");
    // Every board child but its buttons is needed; a page without one loses only what needs it.
    for (const char* name : {"penCursor", "eraserCursor", "clrBoard", "hitMc", "printContainer"})
        required().child(name);
    startWithPointerTool();
    if (auto vol = child("btn_vol")) listen(*vol, rt::ev::mouseDown, [this](rt::Event&) { onVolDown(); });
    pressOn("printBtn", [this](rt::Event&) { printPage(); });
    wireStickers();
    wireHands();
    stepping_.init(*_nowThis, {.call = SubPageStepping::Call::WithToolKind,
                               .trace = SubPageStepping::TraceForm::WithKind,
                               .toolKind = [this] { return toolKind(); }});
    wirePalette();
    makeDrawingAreaUnpressable();
}

ToolKind DrawMain::toolKind() const {
    if (_nowTool == Tool::Brush) return ToolKind::Brush;
    if (_nowTool == Tool::Eraser) return ToolKind::Eraser;
    return ToolKind::None;
}

// --- stickers ------------------------------------------------------------------------------------------

void DrawMain::wireStickers() {
    if (!strip_.init(*_nowThis, required())) return;
    StickerFactory::Settings s;
    s.sourcePrefix = "photo";
    s.number = StickerFactory::Number::UpToTwo;
    s.beforeMake = [this] { toolHandler(Tool::Mouse, std::nullopt); };
    // A sticker stays only wholly inside the print area; one that crosses a side goes.
    s.drop = [this](rt::MovieClip& sticker) {
        auto area = child("printContainer");
        if (!area) return StickerFactory::Verdict::Remove;
        return liesWithin(centredBox(sticker), boxOnPage(*area)) ? StickerFactory::Verdict::Keep
                                                                 : StickerFactory::Verdict::Remove;
    };
    s.redrag.allowed = [this] { return _nowTool == Tool::Mouse; };
    s.redrag.raise = StickerFactory::Raise::ToTop;
    s.redrag.bounds = [this](const rt::DisplayObject& sticker) {
        auto area = child("printContainer");
        return area ? keepWithin(sticker, boxOnPage(*area)) : rt::Rect{sticker.x(), sticker.y(), 0, 0};
    };
    stickers_.init(*_nowThis, std::move(s));
    if (auto group = strip_.group()) stickers_.wireSources(*group);
}

// --- the clock hands -----------------------------------------------------------------------------------

void DrawMain::wireHands() {
    if (!child("hourArrow")) return;
    for (const char* name : {"hourArrow", "minArrow"}) {
        auto hand = child(name);
        if (!hand) continue;
        hand->setButtonMode(true);
        std::weak_ptr<rt::DisplayObject> weak = hand;
        hands_ += listen(*hand, rt::ev::mouseDown, [this, weak](rt::Event&) {
            if (auto h = weak.lock()) onArrowDown(h);
        });
    }
}

void DrawMain::onArrowDown(const std::shared_ptr<rt::DisplayObject>& hand) {
    _nowArrow = hand;
    turnFrame_.remove();
    turnRelease_.remove();
    turnFrame_ = listen(*_nowThis, rt::ev::enterFrame, [this](rt::Event&) { turnArrow(); });
    turnRelease_ = listen(*_nowThis, rt::ev::mouseUp, [this](rt::Event&) { stopArrow(); });
    // The page hears this press's release wherever it lands, so the turning ends there.
    _nowThis->captureRelease();
}

void DrawMain::turnArrow() {
    auto hand = _nowArrow.lock();
    rt::DisplayObjectContainer* parent = hand ? hand->parent() : nullptr;
    if (!parent) {
        stopArrow();
        return;
    }
    // The direction that points up in the hand's clip points at the pointer.
    const double dx = std::trunc(parent->mouseX() - hand->x());
    const double dy = std::trunc(parent->mouseY() - hand->y());
    hand->setRotation(std::atan2(dy, dx) * 180 / std::numbers::pi + 90);
}

void DrawMain::stopArrow() {
    turnFrame_.remove();
    turnRelease_.remove();
    _nowArrow.reset();
}

// --- the explanation -----------------------------------------------------------------------------------

void DrawMain::onVolDown() {
    // Looked up first: a missing sound leaves the channel as it was.
    if (!_sc.play(*_nowThis, "sound_explain", MissingEnding::Cancel, guard([this] {
            _isPlay = false;
            rt::trace("volEnd");
        })))
        return;
    _isPlay = true;
}

void DrawMain::stopMusic() {
    if (_isPlay) _sc.pause();
    rt::stopAllSounds();
}

void DrawMain::continueMusic() {
    // Only the explanation comes back, and only when it was playing at the pause.
    if (_isPlay) _sc.resume();
}

// --- printing ------------------------------------------------------------------------------------------

std::shared_ptr<rt::BitmapData> DrawMain::printPicture() const {
    auto area = child("printContainer");
    if (!area) return nullptr;
    const rt::Rect box = area->getBounds(_nowThis);
    if (!(box.width >= 1 && box.height >= 1) || !std::isfinite(box.width) || !std::isfinite(box.height))
        return nullptr;
    const double scale = std::min({1.0, kMaxPrintSide / box.width, kMaxPrintSide / box.height});
    const int w = std::max(1, static_cast<int>(std::ceil(box.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(box.height * scale)));
    auto picture = rt::BitmapData::create(w, h, true, kPrintWhite);
    // Page coordinates to picture pixels: the print area's rectangle fills the picture.
    const rt::Matrix toPicture = rt::Matrix::scaling(scale, scale) * rt::Matrix::translation(-box.x, -box.y);
    auto drawAsShown = [&](const rt::DisplayObject& obj) {
        if (!obj.visible()) return;
        rt::ColorTransform look = obj.colorTransform();
        look.alphaMultiplier *= obj.alpha();
        picture->draw(obj, toPicture * obj.matrix(), look);
    };
    drawAsShown(*area);
    // The strokes and stickers lie on the page over the print area, bottom first as the pupil sees them.
    for (const auto& obj : _nowThis->children())
        if (isPlacedObject(obj->name())) drawAsShown(*obj);
    return picture;
}

void DrawMain::printPage() {
    toolHandler(Tool::Mouse, std::nullopt);
    rt::PrintJob job;
    if (!job.start()) {
        rt::trace("print: not started, the drawing stays");
        return;
    }
    stopTool();
    auto picture = printPicture();
    if (!picture) {
        rt::trace("print: the print area is empty, nothing printed, the drawing stays");
        return;
    }
    // The picture shows at the print area's size, made smaller where the paper is smaller.
    const rt::Rect box = child("printContainer")->getBounds(_nowThis);
    auto shown = rt::make<rt::Bitmap>(picture, true);
    shown->setScaleX(box.width / picture->width());
    shown->setScaleY(box.height / picture->height());
    auto sheet = rt::make<rt::Sprite>();
    sheet->addChild(shown);
    const bool added = job.addPage(*sheet, {.area = {0, 0, box.width, box.height}});
    const bool sent = added && job.send();
    if (!added)
        rt::trace("print: the page could not be added, nothing printed, the drawing stays");
    else if (!sent)
        rt::trace("print: the job was not sent, the drawing stays");
    else
        clearAll();
    picture->dispose();
}

// --- exit ----------------------------------------------------------------------------------------------

void DrawMain::exit() {
    clearAll();
    endTools();  // the tool buttons' and the eraser's press handlers, the pen's listeners, the cursors hidden
    stickers_.exit();
    _sc.stop();
    hands_.clear();
    stopArrow();
    strip_.exit();
    stepping_.exit();
}

}  // namespace textbook
