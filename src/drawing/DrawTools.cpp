/*
 * Runs the tools that the drawing boards share, one at a time. A button press goes to the tool
 * switch, which ends the tool in `_nowTool` before it starts the next and then hands over to the
 * board's own hooks. Colour picks change `_nowColor`, which repaints the cursor swatches and
 * restyles a pen in use, while new pens and shapes read it when they are made. The board settings
 * decide which surface takes the strokes and which ones clearing empties. The cursor clips must be
 * taken before the palette is wired, as painting the swatches needs them.
 */
#include "drawing/DrawTools.h"

#include "common/ChildScan.h"
#include "common/NameParts.h"
#include "drawing/ColorPen.h"
#include "drawing/GraphObject.h"
#include "drawing/PlacedObject.h"
#include "rt/Domain.h"
#include "rt/Player.h"
#include "rt/Sprite.h"
#include "rt/Trace.h"
#include "shell/ContentPage.h"

namespace textbook {

namespace {
// The position in the table is the number in a colour box's name, so reordering entries changes
// what the boxes pick. "cBox_2" gives 0xFF0000, for example.
constexpr std::array<unsigned, 28> kPalette = {
    0,        0x804040, 0xFF0000, 0xFF8080, 0xFF8040, 0xFFFF00, 0xFFFF80, 0x00FF00, 0x80FF00, 0x80FF80,
    0x008080, 0x00FF40, 0x00FF80, 0x004080, 0x00FFFF, 0x80FFFF, 0x8080FF, 0x0080C0, 0x0080FF, 0x800040,
    0x8080C0, 0xFF80C0, 0xFF0080, 0xFF00FF, 0xFF80FF, 0x0A0A0A, 0xFFFFFF, 0x8000FF};
constexpr double kSwatchSide = 25;
constexpr std::uintptr_t kEraserPress = 1;

// The palette index a box name gives: the part after "cBox_" (up to a further "_") read as a decimal
// number; 0 (black) for no number, anything that is not one, or a number past the palette.
std::optional<std::size_t> boxIndex(const std::string& name) {
    // "cBox_12_a" is cut at the first "_" and its number ends at the second, giving "12" and index
    // 12. Without a second "_" the length passed to substr is huge and is clamped to the end of
    // the name. A result is therefore 0 to 27, or nothing for a name that is not a colour box.
    const auto cut = name.find('_');
    if (name.substr(0, cut) != "cBox") return std::nullopt;  // not a colour box: nothing changes
    if (cut == std::string::npos) return 0;
    const std::string number = name.substr(cut + 1, name.find('_', cut + 1) - (cut + 1));
    const int value = decimalValue(number);
    return value >= 1 && value <= 27 ? static_cast<std::size_t>(value) : 0;
}
}  // namespace

const char* DrawTools::toolValue(Tool tool) {
    switch (tool) {
        case Tool::Mouse:
            return "mouse";
        case Tool::Brush:
            return "brush";
        case Tool::Eraser:
            return "eraser";
        case Tool::Bucket:
            return "bucket";
        case Tool::Graph:
            return "graph";
        case Tool::Mag:
            return "mag";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new tool is left out.
    return "mouse";
}

// Members are initialised in the order the class declares them: `_brushSize` is read before
// `settings` is moved from, and `eraser_` takes its prefix from `settings_`, which is already
// built. Keep that order in the header. The eraser gets the surface and the frame test as
// functions, so each call sees the page as it is then.
DrawTools::DrawTools(ContentPage& host, BoardSettings settings)
    : ActivityComponent(host),
      _brushSize(settings.brushSize),
      _currPage(host.currentFrame()),
      settings_(std::move(settings)),
      eraser_({.host = &host,
               .surface = [this] { return drawingSurface().get(); },
               .prefix = settings_.graphPrefix,
               .frameTest = [this] { return frameTestPasses(); },
               .listen = listenHook()}) {}

DrawTools::~DrawTools() = default;

std::shared_ptr<rt::DisplayObject> DrawTools::child(const std::string& name) const {
    return _nowThis->getChildByName(name);
}

std::shared_ptr<rt::DisplayObjectContainer> DrawTools::printContainer() const {
    return _nowThis->childAs<rt::DisplayObjectContainer>("printContainer");
}

// Looked up anew at each call. It is null when the board draws in the print area and the page has
// none.
std::shared_ptr<rt::DisplayObjectContainer> DrawTools::drawingSurface() const {
    if (settings_.surface == Surface::PrintContainer) return printContainer();
    return std::static_pointer_cast<rt::DisplayObjectContainer>(_nowThis->shared_from_this());
}

// With MakingFrame, a board made on frame 3 fails the test while the page shows frame 4 and passes
// again once it is back on 3.
bool DrawTools::frameTestPasses() const {
    return settings_.frameTest == FrameTest::None || _nowThis->currentFrame() == _currPage;
}

std::shared_ptr<GraphObject> DrawTools::newGraphF() const {
    return GraphObject::create(settings_.graphPrefix);
}

// The object is returned even when the frame test fails or there is no print area; it has then
// been added to no container here.
std::shared_ptr<GraphObject> DrawTools::createGraphMc() {
    auto obj = newGraphF();
    obj->colour(0x000000, 1, _nowColor, 1);
    if (frameTestPasses())
        if (auto area = printContainer()) area->addChild(obj);
    return obj;
}

// --- init ----------------------------------------------------------------------------------------------

void DrawTools::startWithPointerTool() {
    _nowTool = Tool::Mouse;
    takeCursors();
    pressOn("brushBtn", [this](rt::Event& e) { onBrushDown(e); });
    pressOn("clearBtn", [this](rt::Event&) { clearAll(); });
    pressOn("eraserBtn", [this](rt::Event& e) { onEraserDown(e); });
}

void DrawTools::takeCursors() {
    const CursorClip::Settings s{.park = settings_.cursorPark};
    if (auto c = child("penCursor")) {
        penCursor_ = CursorClip(c, s);
        c->setVisible(false);
    }
    if (auto c = child("eraserCursor")) {
        _eraser = CursorClip(c, s);
        c->setVisible(false);
    }
}

void DrawTools::takeBucketCursor() {
    if (auto c = child("bucketCursor")) {
        _bucket = CursorClip(c, {.park = settings_.cursorPark});
        c->setVisible(false);
    }
}

bool DrawTools::pressOn(const std::string& name, std::function<void(rt::Event&)> handler) {
    return pressOn(child(name), std::move(handler));
}

// Handlers gather in `toolButtons_`, so endTools can drop them together. A missing child is no
// error here, which lets a page leave out a button.
bool DrawTools::pressOn(const std::shared_ptr<rt::DisplayObject>& target,
                        std::function<void(rt::Event&)> handler) {
    if (!target) return false;
    toolButtons_ += listen(*target, rt::ev::mouseDown, std::move(handler));
    return true;
}

// Entry 11 is the one colour that differs between boards. The table already holds 0x00FF40 there,
// so only a board with another setting, such as 0x008740, sees a change.
void DrawTools::fillPalette() {
    gColorAry = kPalette;
    gColorAry[11] = settings_.paletteEntry11;
}

void DrawTools::wirePalette() {
    fillPalette();
    if (auto palette = child("clrBoard"))
        listen(*palette, rt::ev::mouseUp, [this](rt::Event& e) { getColor(e); });
    setColor();
}

// Only presses are turned off: `hitMc` itself is still handed to each new pen.
void DrawTools::makeDrawingAreaUnpressable() {
    if (auto area = child("hitMc")) area->setMouseEnabled(false);
}

// --- the tool switch -----------------------------------------------------------------------------------

void DrawTools::onBrushDown(rt::Event& e) {
    if (_nowTool != Tool::Brush)
        toolHandler(Tool::Brush, rt::stagePosition(e));
    else
        onBrushRepress();
}

void DrawTools::onEraserDown(rt::Event& e) {
    toolHandler(Tool::Eraser, rt::stagePosition(e));
}

void DrawTools::onBucketDown(rt::Event& e) {
    toolHandler(Tool::Bucket, rt::stagePosition(e));
}

void DrawTools::onBmouseDown(rt::Event& e) {
    toolHandler(Tool::Mouse, rt::stagePosition(e));
}

void DrawTools::toolHandler(Tool tool, std::optional<rt::Point> at) {
    // Read before stopTool, because ending the tool may turn the magnifier off and the Mag case
    // below needs the earlier state.
    const bool magnifierWasOn = magnifierOn();
    // Must come before `_nowTool` changes, since stopTool picks what to end from the old value.
    // Choosing the same tool again thus ends and restarts it.
    stopTool();
    _nowTool = tool;
    if (settings_.switchTrace == SwitchTrace::NowTool) rt::trace(std::string("_nowTool:") + toolValue(tool));
    auto penClip = penCursor_.clip();
    if (penClip) {
        penClip->setVisible(false);
        penClip->stopDrag();
    }
    // A caller without a press position, such as printing, passes nothing and gets the player's
    // pointer, or (0, 0) when there is no player.
    rt::Point where = at.value_or(rt::Point{});
    if (!at)
        if (rt::Player* player = rt::Player::current()) where = {player->mouseX(), player->mouseY()};
    switch (tool) {
        case Tool::Brush:
            // Brush and shapes share the pen cursor. Without that clip the switch stops here: the
            // tool value is already set, but no new pen is made and startBoardTool does not run.
            if (!penClip) return;
            pen = std::make_shared<ColorPen>(penClip, drawingSurface(), child("hitMc"));
            pen->setDrawStyle(_nowColor, 1, _brushSize, kStrokeName);
            penCursor_.on(where);
            break;
        case Tool::Graph:
            if (!penClip) return;
            penCursor_.on(where);
            break;
        case Tool::Eraser:
            _eraser.on(where);
            eraserPress_ = listen(*_nowThis, rt::ev::mouseDown,
                                  [this](rt::Event& e) { eraser_.drawEraser(e); }, {this, kEraserPress});
            break;
        case Tool::Bucket:
            _bucket.on(where);
            break;
        case Tool::Mag:
            // The press that turned the magnifier off (step 1 ended it) does not turn it on again.
            if (magnifierWasOn) return;
            break;
        case Tool::Mouse:
            return;
    }
    // Reached only by tools that really started; the pointer tool and a magnifier just turned off
    // return earlier. `where` is filled in by now, so the hook gets a position in each case.
    startBoardTool(tool, where);
}

void DrawTools::stopTool() {
    rt::trace("stopTOOL");
    // The board's own steps end first, while the shared cursor and pen are still active.
    stopBoardTool(_nowTool);
    switch (_nowTool) {
        case Tool::Brush:
            penCursor_.off();
            // The pen object is kept after its listeners go, so currentPen still returns the last
            // one until the next brush replaces it.
            if (pen) pen->removePen();
            break;
        case Tool::Graph:
            penCursor_.off();
            break;
        case Tool::Eraser:
            _eraser.off();
            eraserPress_.remove();
            break;
        case Tool::Bucket:
            _bucket.off();
            break;
        case Tool::Mag:
        case Tool::Mouse:
            break;
    }
}

// --- colour --------------------------------------------------------------------------------------------

void DrawTools::getColor(rt::Event& e) {
    const rt::DisplayObject* box = e.targetObject();
    if (!box) return;
    const std::optional<std::size_t> index = boxIndex(box->name());
    if (!index) return;
    // No range check is needed: boxIndex yields at most 27 and the array has 28 entries.
    _nowColor = gColorAry[*index];
    setColor();
}

void DrawTools::paintSwatch(const CursorClip& cursor) {
    // A cursor that shows the colour carries its swatch.
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cursor.clip());
    auto swatch = holder ? required().childAs<rt::Sprite>(*holder, "clrMark") : nullptr;
    if (!swatch) return;
    rt::Graphics& g = swatch->graphics();
    // Wipes the previous fill, so repeated colour picks do not pile up drawing commands in the
    // swatch.
    g.clear();
    g.beginFill(_nowColor, 1);
    g.drawRect(0, 0, kSwatchSide, kSwatchSide);
    g.endFill();
}

void DrawTools::setColor() {
    // Without a pen cursor nothing is repainted, the bucket's swatch included; `_nowColor` still
    // holds the pick for later use.
    if (!penCursor_.clip()) return;
    paintSwatch(penCursor_);
    paintSwatch(_bucket);
    // A pen outlives its tool, hence the check on the tool value. A colour picked under another
    // tool reaches the strokes when toolHandler makes the next pen.
    if (pen && _nowTool == Tool::Brush) pen->setDrawStyle(_nowColor, 1, _brushSize, kStrokeName);
}

// --- clearing ------------------------------------------------------------------------------------------

void DrawTools::clearAll() {
    if (settings_.clearTrace == ClearTrace::Clear) rt::trace("clear");
    auto clear = [](const std::shared_ptr<rt::DisplayObjectContainer>& surface) {
        if (!surface) return;
        // Collected first, removed after: the walk is not disturbed by its own removals.
        for (const auto& obj : placedObjects(*surface)) surface->removeChild(obj.get());
    };
    auto host = std::static_pointer_cast<rt::DisplayObjectContainer>(_nowThis->shared_from_this());
    switch (settings_.clearing) {
        case Clearing::PrintContainer:
            clear(printContainer());
            break;
        case Clearing::PrintContainerThenHostPage:
            clear(printContainer());
            clear(host);
            break;
        case Clearing::HostPage:
            clear(host);
            break;
    }
}

// --- exit ----------------------------------------------------------------------------------------------

void DrawTools::endTools() {
    toolButtons_.clear();
    eraserPress_.remove();
    if (pen) pen->removePen();
    for (const CursorClip* cursor : {&penCursor_, &_eraser, &_bucket})
        if (auto c = cursor->clip()) c->setVisible(false);
}

}  // namespace textbook
