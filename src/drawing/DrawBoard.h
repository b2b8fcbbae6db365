#pragma once
// The drawing board (activity kind "DrawBoard"): a free drawing board whose pen strokes, shapes and
// stickers all go into the page's print area `printContainer`. Besides the toolset (pen, palette, area
// eraser, pointer tool, clearing) it has the brush-size panel, the bucket tint, five shapes with their
// limit test and dragging, the magnifier with its detail panel, stickers from the page's sources,
// printing, background music with an explanation sound, and sub-page stepping.
#include <memory>
#include <optional>
#include <string>

#include "common/LibrarySounds.h"
#include "common/Magnifier.h"
#include "common/StickerFactory.h"
#include "drawing/BrushSizePanel.h"
#include "drawing/DrawTools.h"
#include "drawing/Figures.h"
#include "drawing/ShapeChooser.h"
#include "rt/Geometry.h"
#include "shell/SubPageStepping.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class DrawBoard : public DrawTools {
  public:
    explicit DrawBoard(ContentPage& host);
    ~DrawBoard() override;

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // The bucket tint: every pixel of `obj` takes the colour and keeps its own opacity; a later tint
    // replaces an earlier one.
    void fiilColor(rt::DisplayObject& obj, unsigned color);

    // The chosen figure: "square", "polygon", "triangl", "circle" or "star".
    const std::string& drawStr() const { return shapes_.figureName(); }
    int nowShape() const { return shapes_.figureFrame(); }
    bool isMag() const { return magnifier_.isOn(); }
    // The drawing area's box in page coordinates, measured at the start.
    rt::Rect limits() const;
    const ExclusiveChannel& music() const { return bgm_; }
    const ExplanationSound& explanation() const { return explain_; }
    // The object of the shape gesture under way or last made (null once gone).
    std::shared_ptr<GraphObject> targetMc() const { return targetMc_; }

  protected:
    void startBoardTool(Tool tool, std::optional<rt::Point> at) override;
    void stopBoardTool(Tool tool) override;
    bool magnifierOn() const override { return magnifier_.isOn(); }
    void onBrushRepress() override;

  private:
    // How the helpers subscribe: through the board's listen.

    // --- brush ---
    void onBrushBtn(rt::Event& e);
    void wireBrushPanel();

    // --- bucket ---
    void startFilling(rt::Event& e);

    // --- shapes ---
    void wireChooser();
    void drawGraph(rt::Event& e);
    void endGesture();
    // The limit test; true when it removed the object.
    bool testLimit(rt::DisplayObject& obj);
    void onImageDown(rt::Event& e);
    void onImageUp();

    // --- stickers, printing, music ---
    void wireStickers();
    StickerFactory::Verdict onStageUp1(rt::MovieClip& sticker);
    rt::Rect stickerDragBounds(const rt::DisplayObject& sticker) const;
    void _print();
    void playBgm();
    void continueBgm();
    void playExplain();

    std::shared_ptr<rt::DisplayObject> printArea() const;
    // A value cut to a whole number towards zero (0 for NaN).
    static int whole(double v);

    // Print area size at the start: the bounds of a sticker's drop.
    int _oriWidth = 0, _oriHeight = 0;
    int upLimit = 0, buttomLimit = 0, leftLimit = 0, rightLimit = 0;
    double printX_ = 0, printY_ = 0;  // where the print area stood at the start, on the page
    bool isReverseX = false, isReverseY = false;
    rt::ColorTransform panscolorTrans;

    BrushSizePanel brushPanel_;
    ShapeChooser shapes_;
    Magnifier magnifier_;
    StickerFactory stickers_;
    SubPageStepping stepping_;
    ExclusiveChannel bgm_{ExclusiveChannel::PauseMode::KeepPosition};
    ExplanationSound explain_;

    rt::Listener graphPress_, bucketPress_;
    rt::Listener gestureMove_, gestureUp_;
    rt::Listener objectRelease_;

    std::shared_ptr<GraphObject> targetMc_;
    Figure gestureFigure_ = Figure::Square;
    std::weak_ptr<rt::DisplayObject> _nowMc;
};

}  // namespace textbook
