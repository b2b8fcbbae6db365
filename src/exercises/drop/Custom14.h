#pragma once
// Slot matching ("custom14"): the pupil sorts picture pieces ("photo" + key + variant) into slots ("hit" +
// key). A piece let go with its registration point inside an empty slot of its own key fills it (frame 3
// for variant "2", frame 2 otherwise) with "sound_right"; every other release sounds "sound_wrong". The
// piece always goes back home, hidden when it was placed. The eraser (`eraserBtn`, ended by `btn_mouse`)
// empties one slot at a time; `clearBtn` empties them all and puts every piece back where the page placed
// it; `btn_up` and `btn_down` step to the neighbouring sub-page.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/CursorClip.h"
#include "exercises/drop/ReturnHomeDrag.h"
#include "rt/Geometry.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom14 : public ActivityComponent {
  public:
    explicit Custom14(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool eraserOn() const { return cursor_.isOn(); }

  private:
    struct Slot {
        std::weak_ptr<rt::MovieClip> clip;
        std::string piece;  // the name of the piece that fills it; empty: the slot is empty
    };
    void onItemDown(rt::MovieClip& piece);
    void onItemUp(rt::DisplayObject& piece);
    void recoverImg(Slot& slot);
    void onEraser(rt::Event& e);
    void changeMouse();
    void clear();

    std::vector<Slot> slots_;  // topmost first; judged from the end
    std::map<const rt::DisplayObject*, rt::Point> start_;
    ReturnHomeDrag drag_;
    CursorClip cursor_;
    SubPageStepping stepping_;
};

}  // namespace textbook
