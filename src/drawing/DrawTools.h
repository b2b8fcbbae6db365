#pragma once
// The toolset of the three drawing boards: the colour palette, the tool value with its tool switch, the
// cursor clips that follow the pointer, the pointer tool, the brush on the pen, the area eraser, the
// placed objects and clearing. A board is an activity component built on it; what each board does
// differently stands in its BoardSettings, and the drawing board's own tools (bucket, shapes, magnifier)
// come in through the hooks at the end.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "common/CursorClip.h"
#include "drawing/AreaEraser.h"
#include "rt/Geometry.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace textbook {

class ColorPen;
class GraphObject;

// Where a board's pen strokes go and where its eraser looks for placed objects.
enum class Surface {
    PrintContainer,  // the page's print area `printContainer` (the drawing board)
    HostPage         // the host page itself
};

// What clearing empties, in this order.
enum class Clearing {
    PrintContainer,
    PrintContainerThenHostPage,
    HostPage,
};

// The trace line clearing writes before it starts.
enum class ClearTrace { None, Clear };

// Whether the board records the host page's frame when it is made and then erases (and adds shapes) only
// while the page shows that frame.
enum class FrameTest { MakingFrame, None };

// What the tool switch writes once the old tool has ended, besides "stopTOOL".
enum class SwitchTrace {
    None,
    NowTool  // "_nowTool:" and the new tool value
};

struct BoardSettings {
    Surface surface = Surface::HostPage;
    Clearing clearing = Clearing::HostPage;
    ClearTrace clearTrace = ClearTrace::None;
    int brushSize = 5;  // the line width of new strokes
    unsigned paletteEntry11 = 0x00FF40;
    // The name of drawn objects (every eraser rectangle, the drawing board's shapes) before the milliseconds.
    std::string graphPrefix = "1immage";
    FrameTest frameTest = FrameTest::None;
    CursorClip::Park cursorPark;  // where an ended tool leaves its cursor clip
    SwitchTrace switchTrace = SwitchTrace::None;

    // The drawing board: strokes, shapes and stickers in the print area; a green of its own at box 11; its
    // eraser rectangle lies on the host page, outside the print area, so it may be named like a placed
    // object.
    static BoardSettings drawBoard() {
        return {.surface = Surface::PrintContainer,
                .clearing = Clearing::PrintContainer,
                .clearTrace = ClearTrace::None,
                .brushSize = 3,
                .paletteEntry11 = 0x008740,
                .graphPrefix = "immage",
                .frameTest = FrameTest::MakingFrame,
                .cursorPark = {},
                .switchTrace = SwitchTrace::None};
    }
    // Drawing over a photo: strokes on the host page; clearing also empties the print area and says so.
    static BoardSettings drawMain() {
        return {.surface = Surface::HostPage,
                .clearing = Clearing::PrintContainerThenHostPage,
                .clearTrace = ClearTrace::Clear,
                .brushSize = 7,
                .paletteEntry11 = 0x00FF40,
                .graphPrefix = "1immage",
                .frameTest = FrameTest::MakingFrame,
                .cursorPark = {},
                .switchTrace = SwitchTrace::None};
    }
    // Answer-and-draw: no frame test; ended tools park their cursors off the page; the switch is traced.
    static BoardSettings ansNDraw() {
        return {.surface = Surface::HostPage,
                .clearing = Clearing::HostPage,
                .clearTrace = ClearTrace::None,
                .brushSize = 5,
                .paletteEntry11 = 0x00FF40,
                .graphPrefix = "1immage",
                .frameTest = FrameTest::None,
                .cursorPark = {-100.0, -100.0},
                .switchTrace = SwitchTrace::NowTool};
    }
};

class DrawTools : public ActivityComponent {
  public:
    enum class Tool { Mouse, Brush, Eraser, Bucket, Graph, Mag };
    // The tool value as the system writes it: "mouse", "brush", "eraser", "bucket", "graph", "mag".
    static const char* toolValue(Tool tool);

    // newGraphF: a new drawn object named with this board's prefix and the time, added nowhere.
    std::shared_ptr<GraphObject> newGraphF() const;

    Tool nowTool() const { return _nowTool; }
    unsigned nowColor() const { return _nowColor; }
    int brushSize() const { return _brushSize; }
    // The pen of the current or last brush (none before the first).
    ColorPen* currentPen() const { return pen.get(); }
    const BoardSettings& boardSettings() const { return settings_; }
    const AreaEraser& areaEraser() const { return eraser_; }

  protected:
    DrawTools(ContentPage& host, BoardSettings settings);
    ~DrawTools() override;

    // --- the toolset's share of `init`; each board calls these in its own order ---------------------
    // The start that answer-and-draw and drawing over a photo share: the pointer tool, the cursor clips
    // taken and hidden, and a press on `brushBtn`, `clearBtn` and `eraserBtn` each running its tool.
    void startWithPointerTool();
    // Takes `penCursor` and `eraserCursor` (and, for the drawing board, `bucketCursor`) as cursor clips
    // and hides them; a clip the page lacks is skipped.
    void takeCursors();
    void takeBucketCursor();
    // A press on the page's child `name` runs `handler`; false when the page has no such child. Ended by
    // endTools.
    bool pressOn(const std::string& name, std::function<void(rt::Event&)> handler);
    // The same for a child already looked up (none: false).
    bool pressOn(const std::shared_ptr<rt::DisplayObject>& target, std::function<void(rt::Event&)> handler);
    // Fills `gColorAry`, makes a release on `clrBoard` pick a colour, and paints the swatches.
    void wirePalette();
    void fillPalette();
    // The drawing area `hitMc` takes no presses, so they fall through it.
    void makeDrawingAreaUnpressable();

    // --- the tool buttons and the tool switch -------------------------------------------------------
    void onBrushDown(rt::Event& e);
    void onEraserDown(rt::Event& e);
    void onBucketDown(rt::Event& e);
    void onBmouseDown(rt::Event& e);
    // Switches to `tool`: ends the current tool (also when it is the same), then starts the new one with
    // its cursor clip at `at` (the pointer when absent).
    void toolHandler(Tool tool, std::optional<rt::Point> at);
    void stopTool();

    // --- colour and clearing -------------------------------------------------------------------------
    void getColor(rt::Event& e);
    void setColor();
    void clearAll();

    // --- the toolset's share of `exit` ---------------------------------------------------------------
    // Removes the tool buttons' and the eraser's press handlers and the pen's listeners, and hides the
    // cursor clips.
    void endTools();

    // --- what the drawing board adds -----------------------------------------------------------------
    // The bucket, shape and magnifier tools' own steps, and the brush-size panel's: run after the toolset
    // has started a tool, and before it ends one.
    virtual void startBoardTool(Tool tool, std::optional<rt::Point> at) {
        (void)tool;
        (void)at;
    }
    virtual void stopBoardTool(Tool tool) { (void)tool; }
    // Whether magnifier mode is on (a press on its button turns it on and off in turn).
    virtual bool magnifierOn() const { return false; }
    // A press on `brushBtn` while the brush is already the tool.
    virtual void onBrushRepress() {}
    // The object of a shape gesture (drawing board): black outline, the current colour as its fill, added on
    // top of the print area only while the frame test passes.
    std::shared_ptr<GraphObject> createGraphMc();

    std::shared_ptr<rt::DisplayObject> child(const std::string& name) const;
    std::shared_ptr<rt::DisplayObjectContainer> drawingSurface() const;
    bool frameTestPasses() const;

    Tool _nowTool = Tool::Mouse;
    unsigned _nowColor = 0xFF0000;
    // Entry 0 is the palette's empty entry; a pick of it gives black.
    std::array<unsigned, 28> gColorAry{};
    int _brushSize;
    std::shared_ptr<ColorPen> pen;
    CursorClip penCursor_, _eraser, _bucket;
    int _currPage;

  private:
    std::shared_ptr<rt::DisplayObjectContainer> printContainer() const;
    void paintSwatch(const CursorClip& cursor);

    BoardSettings settings_;
    AreaEraser eraser_;
    rt::Listener eraserPress_;
    rt::Connections toolButtons_;
};

}  // namespace textbook
