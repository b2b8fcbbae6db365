#pragma once
// The freehand pen. From its making it listens on the whole stage: it keeps the pen cursor clip on the
// pointer and, while the pointer is held, draws straight segments into stroke clips that it adds to the
// drawing container, but only while the pen's tip overlaps the drawing area. A gesture that leaves the
// area ends its stroke there; coming back starts a new one.
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
}  // namespace rt

namespace textbook {

class ColorPen {
  public:
    // The pen cursor clip (on the stage, with the tip `_tagMc`), the drawing container and the drawing area.
    ColorPen(const std::shared_ptr<rt::DisplayObject>& _pen,
             const std::shared_ptr<rt::DisplayObjectContainer>& _drawStage,
             const std::shared_ptr<rt::DisplayObject>& _hitStage);
    ~ColorPen();
    ColorPen(const ColorPen&) = delete;
    ColorPen& operator=(const ColorPen&) = delete;

    // The style of the strokes opened from now on; an open stroke keeps its own. A size below 0 is 0 (a
    // hairline).
    void setDrawStyle(unsigned _color, double _alpha, double _size, const std::string& _drawName);
    // Removes the three stage listeners: the pen does nothing more; an open stroke stays as drawn.
    void removePen();
    // true: presses start no gesture (moves still carry the cursor, a gesture under way goes on);
    // false: they do again.
    void stopPen(bool stop);
    // A gesture is under way. Writing false makes moves draw and dispatch nothing, leaving the open stroke
    // open, so the next press goes on with it.
    bool isDrawing() const { return _isDrawing; }
    void setIsDrawing(bool on) { _isDrawing = on; }

    unsigned drawColor() const { return drawColor_; }
    double drawSize() const { return drawSizw_; }
    // The stroke that moves extend, while there is one.
    std::shared_ptr<rt::Sprite> openStroke() const;

  private:
    void onDown(rt::Event& e);
    void onMove(rt::Event& e);
    void onUp(rt::Event& e);
    bool tipInside() const;
    void openStrokeAt(double x, double y);
    enum class Slot { Down, Move, Up };
    void listen(Slot slot);

    std::weak_ptr<rt::DisplayObject> penClip_;
    std::weak_ptr<rt::DisplayObjectContainer> drawStage_;
    std::weak_ptr<rt::DisplayObject> hitStage_;
    std::string drawName_ = "dmc";
    unsigned drawColor_ = 0;
    double drawAlpha_ = 1;
    double drawSizw_ = 1;
    std::weak_ptr<rt::DisplayObject> penTag_;
    std::weak_ptr<rt::Sprite> newDrag_;
    bool _isDrawing = false;
    double oldx_ = 0, oldy_ = 0;

    // What the stage listeners hold weakly, so they lapse with the pen.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    rt::Listener listeners_[3];
};

}  // namespace textbook
