#pragma once
// Drawing over a photo ("DrawWithPhoto"): the page shows a picture in its print area, and the pupil draws
// over it with the pen, wipes things away with the area eraser, sticks pictures from the sticker strip on
// it, turns the hands of a clock face where the page has one, hears the explanation on `btn_vol`, prints
// what the print area shows and steps to the neighbouring sub-page, taking the chosen tool along.
#include <memory>

#include "common/LibrarySounds.h"
#include "common/StickerFactory.h"
#include "common/StickerStrip.h"
#include "drawing/DrawTools.h"
#include "shell/SubPageStepping.h"

namespace rt {
class BitmapData;
class DisplayObject;
}  // namespace rt

namespace textbook {

class DrawMain : public DrawTools {
  public:
    explicit DrawMain(ContentPage& host);
    ~DrawMain() override;

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // The picture that printing hands to the print job: what the pupil sees in the print area's rectangle
    // on the page (the print area with its picture, then the page's strokes and stickers over it, clipped
    // to it; cursors, controls and the eraser rectangle left out), on opaque white. Null when the print
    // area is missing or smaller than one unit either way. A huge area is drawn at a reduced scale.
    std::shared_ptr<rt::BitmapData> printPicture() const;

    // What the tests read.
    bool explanationPlaying() const { return _isPlay; }
    const rt::DisplayObject* turningHand() const { return _nowArrow.lock().get(); }

  private:
    void wireStickers();
    void wireHands();
    void onArrowDown(const std::shared_ptr<rt::DisplayObject>& hand);
    void turnArrow();
    void stopArrow();
    void onVolDown();
    void printPage();
    ToolKind toolKind() const;

    StickerFactory stickers_;
    StickerStrip strip_;
    SubPageStepping stepping_;
    // The explanation's channel: a new press stops it first; a pause keeps its position.
    ExclusiveChannel _sc{ExclusiveChannel::PauseMode::KeepPosition};
    bool _isPlay = false;
    // The clock hand being turned, and what turns it until the release.
    std::weak_ptr<rt::DisplayObject> _nowArrow;
    rt::Listener turnFrame_, turnRelease_;
    rt::Connections hands_;
};

}  // namespace textbook
