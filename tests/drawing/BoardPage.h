#pragma once
// A drawing-board page made in code and loaded like a book's content page: its hidden field names the
// activity "DrawBoard", so the content page itself starts the board. Tests drive it with the pointer at
// stage positions, frame ticks and the clock.
//
// Layout (stage units): the print area `printContainer` at (100, 100), 600 by 400, white; the drawing
// area `hitMc` inside it at (120, 120), 560 by 360; the tool buttons (40 by 40) down the left edge; the
// shape chooser along the bottom-left, outside the drawing area; the palette and the brush-size panel
// below the print area; the hot spots and the stepping buttons down the right edge; the detail panel
// `bigMc` at (200, 150), three frames. Cursors and the glass have artwork away from their registration
// points, so presses fall through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components.h"
#include "drawing/DrawBoard.h"
#include "drawing/GraphObject.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/FakePrintBackend.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "shell/ContentPage.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace boardtest {

namespace mv = rt::movie;
using testsupport::placement;
using testsupport::timeline;

// Button centres.
inline constexpr rt::Point kBrushBtn{40, 40}, kEraserBtn{40, 90}, kBucketBtn{40, 140}, kMouseBtn{40, 190},
    kClearBtn{40, 240}, kPrintBtn{40, 290}, kMagBtn{40, 340}, kShapeBtn{40, 390}, kPhoto1{40, 440},
    kPhoto2{40, 490}, kPhoto123{90, 440};
inline constexpr rt::Point kTouch1{740, 200}, kTouch2{740, 260}, kTouch3{740, 320}, kTouchX{740, 380},
    kDownBtn{740, 440};
// Figure buttons of the chooser at (0, 560), 30 by 30 and 35 apart.
inline rt::Point figureBtn(int i) {
    return {15 + 35.0 * i, 575};
}
// The palette at (120, 530): boxes 12 by 12, 14 apart.
inline const std::vector<std::string> kBoxes = {"cBox_2", "cBox_7", "cBox_18", "cBox_11"};
inline rt::Point box(std::size_t i) {
    return {120 + 14.0 * static_cast<double>(i) + 6, 536};
}
// The brush-size panel at (300, 500): the knob's registration point at (1.5, 44.15) with its artwork
// centred on it (10 by 10), the track at (0, 40), 100 by 20.
inline constexpr rt::Point kPanel{300, 500};
inline rt::Point knobAt(double x) {
    return {kPanel.x + x, kPanel.y + 44.15};
}
inline rt::Point trackAt(double x) {
    return {kPanel.x + x, kPanel.y + 58};
}
// The detail panel's buttons on its frames.
inline constexpr rt::Point kCloseBtn{200 + 285, 150 + 15}, kNextBtn{200 + 255, 150 + 185},
    kUpBtn{200 + 15, 150 + 185};

struct BoardOptions {
    bool penCursor = true;
    bool explain = true;   // "sound_explain" in the library
    bool bgm = true;       // "sound_bgm"
    int frames = 1;        // of the host page
    bool sparse = false;   // only `printContainer`, `hitMc` and the hidden field
    double trackFrom = 0;  // where the size track's artwork starts, left of its origin when negative
};

inline testsupport::MovieBuilder boardPage(const BoardOptions& o = {}) {
    testsupport::MovieBuilder m;
    m.documentClass("ContentPage").frames(o.frames);
    m.rect("white", 800, 600, 0xFFFFFF)
        .rect("paper", 600, 400, 0xFFFFFF)
        .rect("area", 560, 360, 0xF4F4F4)
        .rect("button", 40, 40, 0x336699)
        .rect("small", 30, 30, 0x6699CC)
        .rect("boxFace", 12, 12, 0x999999)
        .rect("tip", 2, 2, 0x000000)
        .rect("cursorFace", 10, 10, 0x444444)
        .rect("knobFace", 10, 10, 0x222222)
        .rect("trackFace", 100, 20, 0xCCCCCC)
        .rect("panelFace", 300, 200, 0xFFEEAA)
        .rect("stickerFace1", 40, 40, 0x00AA00)
        .rect("stickerFace12", 60, 60, 0xAA00AA)
        .rect("glassFace", 60, 60, 0x88CCFF);
    mv::TextSymbol attribute;
    attribute.text = "DrawBoard";
    m.text("attributeTxt", attribute);
    mv::TextSymbol item;
    item.text = "content1";
    m.text("loadTxt", item);
    auto clipOf = [&](const std::string& id, const std::string& face, double x = 0, double y = 0) {
        m.clip(id, timeline(1, {placement(face, "", x, y)}));
    };
    clipOf("paperClip", "paper");
    clipOf("areaClip", "area");
    clipOf("buttonClip", "button");
    clipOf("smallClip", "small");
    clipOf("boxClip", "boxFace");
    clipOf("knobClip", "knobFace", -5, -5);
    clipOf("trackClip", "trackFace", o.trackFrom);
    clipOf("glass", "glassFace", -30, -30);  // over the pointer: it must let presses through
    m.clip("swatch", timeline(1));
    m.clip("pen", timeline(1, {placement("cursorFace", "", 6, 6), placement("swatch", "clrMark", 8, 8),
                               placement("tip", "_tagMc", 2, 2)}));
    m.clip("eraser", timeline(1, {placement("cursorFace", "", 4, 4)}));
    m.clip("bucket", timeline(1, {placement("cursorFace", "", 4, 4), placement("swatch", "clrMark", 6, 6)}));
    std::vector<mv::Placement> boxes;
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        boxes.push_back(placement("boxClip", kBoxes[i], 14.0 * i, 0));
    m.clip("paletteClip", timeline(1, boxes));
    m.clip("sizePanel", timeline(1, {placement("trackClip", "mc_bSize", 0, 40),
                                     placement("knobClip", "btn_bSize", 1.5, 44.15)}));
    // The chooser and the shape button, whose child `shape` shows the chosen figure in frames 1 to 5.
    const char* figures[] = {"btn_square", "btn_polygon", "btn_triangl", "btn_circle", "btn_star"};
    m.clip("figureBtn", timeline(2, {placement("small", "", 0, 0)}));
    std::vector<mv::Placement> chooser;
    for (int i = 0; i < 5; ++i) chooser.push_back(placement("figureBtn", figures[i], 35.0 * i, 0));
    m.clip("chooser", timeline(1, chooser));
    m.clip("shapePicture", timeline(5, {placement("boxFace", "", 14, 14)}, {{1, {mv::action::Stop{}}}}));
    m.clip("shapeButton",
           timeline(3,
                    {placement("button", "", 0, 0), placement("shapePicture", "shape", 0, 0, 1, 1),
                     placement("shapePicture", "shape", 0, 0, 2, 2),
                     placement("shapePicture", "shape", 0, 0, 3, 3)},
                    {{1, {mv::action::Stop{}}}}));
    // The detail panel: frame 1 close and next, frame 2 all three, frame 3 close and up.
    m.clip(
        "panel",
        timeline(
            3,
            {placement("panelFace", "", 0, 0), placement("smallClip", "closeBtn", 270, 0, 1, 1),
             placement("smallClip", "nextBtn", 240, 170, 1, 1),
             placement("smallClip", "closeBtn", 270, 0, 2, 2),
             placement("smallClip", "nextBtn", 240, 170, 2, 2), placement("smallClip", "upBtn", 0, 170, 2, 2),
             placement("smallClip", "closeBtn", 270, 0, 3, 3), placement("smallClip", "upBtn", 0, 170, 3, 3)},
            {{1, {mv::action::Stop{}}}}));
    m.clip("sticker1Clip", timeline(1, {placement("stickerFace1", "", -20, -20)}), "", "sticker1");
    m.clip("sticker12Clip", timeline(1, {placement("stickerFace12", "", -30, -30)}), "", "sticker12");
    if (o.explain) m.sound("explain", testsupport::wavBytes(1000), "sound_explain");
    if (o.bgm) m.sound("bgm", testsupport::wavBytes(600), "sound_bgm");

    auto button = [&](const std::string& name, rt::Point c) {
        m.place("buttonClip", name, c.x - 20, c.y - 20);
    };
    m.place("white", "", 0, 0)
        .place("paperClip", "printContainer", 100, 100)
        .place([] {
            // The drawing area is seen through: strokes beneath it show.
            auto p = placement("areaClip", "hitMc", 120, 120);
            p.alpha = 0;
            return p;
        }())
        .place("attributeTxt", "attributeTxt", 600, 0)
        .place("loadTxt", "loadTxt", 600, 20);
    if (!o.sparse) {
        button("brushBtn", kBrushBtn);
        button("eraserBtn", kEraserBtn);
        button("bucketBtn", kBucketBtn);
        button("btn_mouse", kMouseBtn);
        button("clearBtn", kClearBtn);
        button("printBtn", kPrintBtn);
        button("btn_mag", kMagBtn);
        m.place("shapeButton", "shape_btn", kShapeBtn.x - 20, kShapeBtn.y - 20);
        button("photo1", kPhoto1);
        button("photo2", kPhoto2);
        button("photo123", kPhoto123);
        button("touch1", kTouch1);
        button("touch2", kTouch2);
        button("touch3", kTouch3);
        button("touchX", kTouchX);
        button("btn_down", kDownBtn);
        m.place("chooser", "shape_mc", 0, 560)
            .place("paletteClip", "clrBoard", 120, 530)
            .place("sizePanel", "brush_mc", kPanel.x, kPanel.y)
            .place("panel", "bigMc", 200, 150)
            .place("glass", "mag", 0, 0);
        if (o.penCursor) m.place("pen", "penCursor", 700, 20);
        m.place("eraser", "eraserCursor", 700, 60).place("bucket", "bucketCursor", 700, 80);
    }
    for (int f = 1; f <= o.frames; ++f) m.action(f, mv::action::Stop{});
    return m;
}

// The page on a player of its own; the content page starts the board.
class BoardPage {
  public:
    textbook::DrawBoard& start(const BoardOptions& o = {}) {
        textbook::registerSystem();
        loader = testsupport::loadOnStage(h.stage(), boardPage(o).bytes());
        page = dynamic_cast<textbook::ContentPage*>(loader->content().get());
        EXPECT_NE(page, nullptr);
        board = page ? dynamic_cast<textbook::DrawBoard*>(page->component()) : nullptr;
        EXPECT_NE(board, nullptr) << "the content page starts the drawing board";
        return *board;
    }

    template <class T = rt::DisplayObject>
    std::shared_ptr<T> child(const std::string& name) const {
        return page->childAs<T>(name);
    }
    std::shared_ptr<rt::DisplayObjectContainer> area() const {
        return child<rt::DisplayObjectContainer>("printContainer");
    }
    // The children of the print area whose names begin with `prefix`, bottom first.
    std::vector<std::shared_ptr<rt::DisplayObject>> inArea(const std::string& prefix) const {
        std::vector<std::shared_ptr<rt::DisplayObject>> found;
        for (const auto& c : area()->children())
            if (c->name().rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
    std::vector<std::shared_ptr<rt::DisplayObject>> placed() const { return inArea("immage"); }
    std::vector<std::shared_ptr<rt::DisplayObject>> strokes() const { return inArea("dmc"); }
    int traced(const std::string& line) const {
        int n = 0;
        for (const auto& l : h.traces().lines()) n += l == line;
        return n;
    }
    std::size_t traceMark() const { return h.traces().lines().size(); }
    std::vector<std::string> tracesFrom(std::size_t from) const {
        const auto& lines = h.traces().lines();
        return {lines.begin() + static_cast<long>(from), lines.end()};
    }

    void press(rt::Point p) { h.press(p.x, p.y); }
    void move(rt::Point p) { h.move(p.x, p.y); }
    void release(rt::Point p) { h.release(p.x, p.y); }
    void click(rt::Point p) { h.click(p.x, p.y); }
    // A press and a release with no move between them (the harness's release moves the pointer first, and
    // a move while the brush's choosing press is held counts as drawing).
    void tap(rt::Point p) {
        press(p);
        h.player().pointerUp(p.x, p.y);
    }
    // A press at `from`, moves through `via` and a release at the last point.
    void drag(rt::Point from, std::vector<rt::Point> via) {
        press(from);
        for (const auto& p : via) move(p);
        release(via.empty() ? from : via.back());
    }
    // Draws a figure of the chooser (0 square ... 4 star) from `from` to `to`.
    void drawFigure(int figure, rt::Point from, rt::Point to) {
        if (board->nowTool() != textbook::DrawTools::Tool::Graph) click(kShapeBtn);  // the shape tool
        if (!child("shape_mc")->visible()) click(kShapeBtn);                         // opens the chooser
        press(figureBtn(figure));
        release(figureBtn(figure));
        drag(from, {to});
    }
    // The colour the stage shows at a point, 0xRRGGBB.
    unsigned rgbAt(rt::Point p) {
        return h.snapshot().getPixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF;
    }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    textbook::ContentPage* page = nullptr;
    textbook::DrawBoard* board = nullptr;
};

class BoardPageTest : public ::testing::Test, public BoardPage {};

}  // namespace boardtest
