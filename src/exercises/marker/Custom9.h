#pragma once
// Path tracing with a pen ("custom9"): the page's marker `mc_drag`, dragged inside the marker bounds,
// leaves a red trail 5 px wide behind it; `brushBtn` gives a red pen 5 px wide over the drawing area
// `hitMc`; `goodBtn` praises and `clearBtn` takes the trails and strokes away and the marker back to
// where it started. Every press on the marker and on the two buttons first puts the pen down.
#include <memory>
#include <optional>

#include "common/CursorClip.h"
#include "common/FeedbackSound.h"
#include "rt/Geometry.h"
#include "shell/ActivityComponent.h"

namespace rt {
class DisplayObject;
class Sprite;
}  // namespace rt

namespace textbook {

class ColorPen;

class Custom9 : public ActivityComponent {
  public:
    enum class Tool { Mouse, Brush };

    explicit Custom9(ContentPage& host);
    ~Custom9() override;

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    Tool nowTool() const { return _nowTool; }
    // The pen of the brush now on or last on (none before the first).
    ColorPen* currentPen() const { return pen.get(); }
    // The trail the marker's last drag draws into, while it is on the page.
    std::shared_ptr<rt::Sprite> trail() const { return rect.lock(); }
    const FeedbackSound& praise() const { return _goodCh; }

  private:
    void toolHandler(Tool tool, std::optional<rt::Point> at = std::nullopt);
    void stopTool();
    void detectPen();
    void onBrushDown(rt::Event& e);
    void onDragDown();
    void onDragUp();
    void onMove();
    void onStageUp();
    void goodSnd();
    void _clear();
    std::shared_ptr<rt::DisplayObject> marker() const;
    // Ends the drag under way when it is one of this page's: the marker's or the pen cursor's.
    void endOwnDrag() const;

    Tool _nowTool = Tool::Mouse;
    unsigned _nowColor = 0xFF0000;
    double _brushSize = 5;
    std::shared_ptr<ColorPen> pen;
    bool isDraw = false;
    std::weak_ptr<rt::Sprite> rect;
    double startX = 0, startY = 0;
    double _orix = 0, _oriy = 0;
    FeedbackSound _goodCh{FeedbackSound::Mode::Exclusive, MissingEnding::Paste};
    CursorClip penCursor_;
    rt::Listener markerUp_, markerMove_;
};

}  // namespace textbook
