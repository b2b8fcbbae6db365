#pragma once
// A small drawing page made in code and loaded like a book's page movie, with a board built on the drawing
// toolset that wires it the way the drawing boards do. Tests drive it with the pointer at stage positions.
//
// Layout (stage units): a white page; the print area `printContainer` at (100, 100), 600 by 400; the
// drawing area `hitMc` at (200, 150), 400 by 300; the tool buttons `brushBtn`, `eraserBtn`, `clearBtn`,
// `btn_mag` and a sticker source `photo1` down the left edge; the palette `clrBoard` at (20, 520); the
// cursors `penCursor` (swatch `clrMark`, tip `_tagMc`) and `eraserCursor`, whose artwork leaves their
// registration points free unless a test asks for it to cover them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components.h"
#include "drawing/DrawTools.h"
#include "drawing/GraphObject.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace drawingtest {

namespace mv = rt::movie;
using testsupport::placement;
using testsupport::timeline;

// Centres of the buttons and a few stage points.
inline constexpr rt::Point kBrushBtn{40, 40}, kEraserBtn{40, 100}, kClearBtn{40, 160}, kMagBtn{40, 220},
    kPhoto{40, 280};
inline constexpr rt::Point kOffPage{760, 560};  // on the page, outside the print area
// The palette's boxes, in this order, 12 by 12 and 14 apart along one row, from (20, 520).
inline const std::vector<std::string> kBoxes = {"cBox_1",  "cBox_11", "cBox_27", "cBox_0",
                                                "cBox_28", "cBox_x",  "cBox_",   "cBox_2"};
inline rt::Point boxCentre(std::size_t i) {
    return {20 + 14.0 * static_cast<double>(i) + 6, 526};
}
inline constexpr rt::Point kPaletteGap{20 + 14.0 * 9 + 6, 526};  // the palette's own artwork

struct PageOptions {
    bool penTip = true;  // the pen cursor has its tip `_tagMc`
    int frames = 1;
    bool cursorsCoverTheirPoints = false;  // the cursors' artwork centred on their registration points
};

inline testsupport::MovieBuilder drawingPage(const PageOptions& o = {}) {
    testsupport::MovieBuilder m;
    m.documentClass("ContentPage").frames(o.frames);
    m.rect("white", 800, 600, 0xFFFFFF)
        .rect("paper", 600, 400, 0xFAFAFA)
        .rect("area", 400, 300, 0xF0F0F0)
        .rect("button", 40, 40, 0x336699)
        .rect("boxFace", 12, 12, 0x999999)
        .rect("palette", 160, 20, 0xDDDDDD)
        .rect("penFace", 10, 10, 0x000000)
        .rect("tip", 2, 2, 0x000000)
        .rect("eraserFace", 16, 16, 0x777777);
    auto clipOf = [&](const std::string& id, const std::string& face, double x = 0, double y = 0) {
        m.clip(id, timeline(1, {placement(face, "", x, y)}));
    };
    clipOf("paperClip", "paper");
    clipOf("areaClip", "area");
    clipOf("buttonClip", "button");
    clipOf("boxClip", "boxFace");
    m.clip("swatch", timeline(1));
    const double penAt = o.cursorsCoverTheirPoints ? -5 : 3, eraserAt = o.cursorsCoverTheirPoints ? -8 : 3;
    std::vector<mv::Placement> pen = {placement("penFace", "", penAt, penAt),
                                      placement("swatch", "clrMark", 6, 6)};
    if (o.penTip) pen.push_back(placement("tip", "_tagMc", 2, 2));
    m.clip("pen", timeline(1, pen));
    clipOf("eraser", "eraserFace", eraserAt, eraserAt);
    std::vector<mv::Placement> boxes = {placement("palette", "", 0, 0)};
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        boxes.push_back(placement("boxClip", kBoxes[i], 14.0 * i, 0));
    m.clip("paletteClip", timeline(1, boxes));

    m.place("white", "", 0, 0)
        .place("paperClip", "printContainer", 100, 100)
        .place("areaClip", "hitMc", 200, 150)
        .place("buttonClip", "brushBtn", kBrushBtn.x - 20, kBrushBtn.y - 20)
        .place("buttonClip", "eraserBtn", kEraserBtn.x - 20, kEraserBtn.y - 20)
        .place("buttonClip", "clearBtn", kClearBtn.x - 20, kClearBtn.y - 20)
        .place("buttonClip", "btn_mag", kMagBtn.x - 20, kMagBtn.y - 20)
        .place("buttonClip", "photo1", kPhoto.x - 20, kPhoto.y - 20)
        .place("paletteClip", "clrBoard", 20, 520)
        .place("pen", "penCursor", 700, 20)
        .place("eraser", "eraserCursor", 700, 80);
    for (int f = 1; f <= o.frames; ++f) m.action(f, mv::action::Stop{});
    return m;
}

// A board on the toolset, wired as the boards wire theirs. The drawing board's own tools are stood in for
// by a magnifier flag, and every step of the tool switch that a board adds is logged.
class TestBoard : public textbook::DrawTools {
  public:
    TestBoard(textbook::ContentPage& host, textbook::BoardSettings s) : DrawTools(host, std::move(s)) {}

    void init(const textbook::ActivityArgs&) override {
        _nowTool = Tool::Mouse;
        takeCursors();
        pressOn("brushBtn", [this](rt::Event& e) { onBrushDown(e); });
        pressOn("eraserBtn", [this](rt::Event& e) { onEraserDown(e); });
        pressOn("clearBtn", [this](rt::Event&) { clearAll(); });
        pressOn("btn_mag", [this](rt::Event& e) {
            toolHandler(Tool::Mag, rt::Point{static_cast<rt::MouseEvent&>(e).stageX,
                                             static_cast<rt::MouseEvent&>(e).stageY});
        });
        // A sticker source: the pointer tool first, then the sticker (left out here).
        pressOn("photo1", [this](rt::Event&) { toolHandler(Tool::Mouse, std::nullopt); });
        wirePalette();
        makeDrawingAreaUnpressable();
    }
    void exit() override {
        stopTool();
        clearAll();
        endTools();
    }

    using DrawTools::newGraphF;
    std::vector<std::string> steps;  // "start brush", "stop eraser" ...
    bool magnifier = false;

  protected:
    void startBoardTool(Tool tool, std::optional<rt::Point>) override {
        steps.push_back(std::string("start ") + toolValue(tool));
        if (tool == Tool::Mag) magnifier = true;
    }
    void stopBoardTool(Tool tool) override {
        steps.push_back(std::string("stop ") + toolValue(tool));
        if (tool == Tool::Mag) magnifier = false;
    }
    bool magnifierOn() const override { return magnifier; }
};

// The page loaded on a player of its own, with its board.
class DrawingPage {
  public:
    // Loads the page; `settings` picks the board whose deviations the board follows.
    TestBoard& start(textbook::BoardSettings settings = textbook::BoardSettings::ansNDraw(),
                     const PageOptions& o = {}) {
        textbook::registerSystem();
        loader = testsupport::loadOnStage(h.stage(), drawingPage(o).bytes());
        page = dynamic_cast<textbook::ContentPage*>(loader->content().get());
        EXPECT_NE(page, nullptr);
        board = std::make_unique<TestBoard>(*page, std::move(settings));
        board->init({});
        return *board;
    }

    template <class T = rt::DisplayObject>
    std::shared_ptr<T> child(const std::string& name) const {
        return page->childAs<T>(name);
    }
    std::shared_ptr<rt::DisplayObjectContainer> area() const {
        return child<rt::DisplayObjectContainer>("printContainer");
    }
    // The children of `container` of that name, bottom first.
    static std::vector<std::shared_ptr<rt::DisplayObject>> named(const rt::DisplayObjectContainer& container,
                                                                 const std::string& name) {
        std::vector<std::shared_ptr<rt::DisplayObject>> found;
        for (const auto& c : container.children())
            if (c->name() == name) found.push_back(c);
        return found;
    }
    std::vector<std::shared_ptr<rt::DisplayObject>> strokes() const { return named(*page, "dmc"); }
    int traced(const std::string& line) const {
        int n = 0;
        for (const auto& l : h.traces().lines()) n += l == line;
        return n;
    }

    void press(rt::Point p) { h.press(p.x, p.y); }
    void move(rt::Point p) { h.move(p.x, p.y); }
    void release(rt::Point p) { h.release(p.x, p.y); }
    void click(rt::Point p) { h.click(p.x, p.y); }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    textbook::ContentPage* page = nullptr;
    std::unique_ptr<TestBoard> board;
};

class DrawingPageTest : public ::testing::Test, public DrawingPage {};

}  // namespace drawingtest
