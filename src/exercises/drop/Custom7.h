#pragma once
// Tag-zone matching with stickers ("custom7"): a piece ("photo" + key) dropped on the tag clip of its own
// key ("tag" + key) fills that tag's answer zone ("hit" + key, frame 2) with "sound_ans"; on another tag it
// sounds "sound_wrong"; either way it goes back home. Sticker sources ("stick" + n) put free stickers on
// the page that are never judged. The optional eraser empties the first answer zone under its cursor at
// every release; `clearBtn` empties every zone and removes the stickers; `btn_up` and `btn_down` step,
// carrying the eraser to the next sub-page.
#include <memory>
#include <vector>

#include "common/CursorClip.h"
#include "common/StickerFactory.h"
#include "exercises/drop/ReturnHomeDrag.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom7 : public ActivityComponent {
  public:
    explicit Custom7(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override {}

    bool eraserOn() const { return eraser_; }

  private:
    void onDrag(rt::MovieClip& piece);
    void onStopDrag(rt::DisplayObject& piece);
    void eraserDown(rt::Event& e);
    void endEraser();
    void clearHit();
    void _clear();

    std::vector<std::weak_ptr<rt::MovieClip>> zones_;  // topmost first; tested from the end
    std::vector<std::weak_ptr<rt::MovieClip>> tags_;
    ReturnHomeDrag drag_;
    CursorClip cursor_;
    bool eraser_ = false;
    rt::Listener clearHit_;
    StickerFactory stickers_;
    SubPageStepping stepping_;
};

}  // namespace textbook
