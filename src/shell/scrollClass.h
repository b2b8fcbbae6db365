#pragma once
// The note area's scroll bar: a thumb sized to the share of the note on view (18 lines), dragged along a
// 400 px track from y 22, and two arrows that scroll by one line on release.
#include <memory>

#include "rt/MovieClip.h"
#include "rt/TextField.h"

namespace textbook {

class scrollClass : public rt::MovieClip {
  public:
    void onConstructed() override;

    // The field the bar scrolls (the note area's `textArea`), or null.
    static std::shared_ptr<rt::TextField> target();
    static void setTarget(const std::shared_ptr<rt::TextField>& field);

    // Re-sizes and places the thumb for the target's line count, then shows the bar when asked and when
    // the note is longer than what is on view.
    void setVisible(bool v) override;

    // One line up or down; the thumb follows.
    void _moveTextUp(rt::Event* e = nullptr);
    void _moveTextDown(rt::Event* e = nullptr);

    // Author-placed children.
    std::shared_ptr<rt::MovieClip> sb_btn;
    std::shared_ptr<rt::DisplayObject> sb_up;
    std::shared_ptr<rt::DisplayObject> sb_down;

    static constexpr int kLinesOnView = 18;
    static constexpr double kTrack = 400;
    static constexpr double kTrackTop = 22;
    // The thumb's body is never shorter than this, so that a note of thousands of lines keeps a thumb a
    // finger or a pointer can take (its share of the track would be a pixel or less).
    static constexpr double kMinThumb = 24;

  private:
    void checkBtnPos();
    void startThumbDrag();
    void endThumbDrag();
    void followThumb();
    void showThumbLook(int frame);
    std::shared_ptr<rt::MovieClip> thumbPart(const char* name) const;

    rt::Listener dragFrame_;
    rt::Listener dragEnd_;
};

}  // namespace textbook
