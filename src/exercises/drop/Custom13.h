#pragma once
// The arrangement board ("custom13"; "custom19", in Custom19.h, with pieces at their natural size while
// moved): the pupil drags the picture pieces ("photo" clips) anywhere, and each stays where it is let go (one
// let go beyond the stage comes in just far enough to be taken again). Nothing is judged and nothing sounds.
// The eraser cursor (`eraserBtn`) sends each pressed piece back to where the author put it, `clearBtn` sends
// every piece back, and `btn_mouse` returns to the plain pointer. A page with the detail panel `bigMc` also
// has the magnifier: `btn_mag` switches the glass on and off, and while it is on the hot spots ("touch" + N)
// open the panel at frame N. Exactly one of the pointer, the eraser and the magnifier is on at a time.
#include <map>
#include <memory>

#include "common/CursorClip.h"
#include "common/Magnifier.h"
#include "rt/Geometry.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom13 : public ActivityComponent {
  public:
    // What the board does to a piece's size.
    enum class Scale {
        Authored,           // never changes it
        NaturalWhileMoved,  // natural size (1) from the pick-up on; the authored size again when sent back
    };

    explicit Custom13(ContentPage& host, Scale scale = Scale::Authored)
        : ActivityComponent(host), scale_(scale) {}

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool isEraser() const { return cursor_.isOn(); }
    bool isMag() const { return magnifier_.isOn(); }

  private:
    // Where the author put a piece, and at what size.
    struct Start {
        std::weak_ptr<rt::MovieClip> piece;
        rt::Point at;
        double scaleX = 1, scaleY = 1;
    };

    void onItemDown(rt::MovieClip& piece, const rt::Event& e);
    void onItemUp(const rt::Event& e);
    void _eraser(const rt::Event& e);
    void _clear();
    void showMouse();
    void changeMag(const rt::Event& e);
    // Back to where the author put it (and, where the board changes sizes, at the authored size).
    void sendBack(rt::MovieClip& piece);

    Scale scale_;
    std::map<const rt::MovieClip*, Start> starts_;
    std::weak_ptr<rt::DisplayObject> _nowItem;
    rt::Listener release_;
    CursorClip cursor_;
    Magnifier magnifier_;
    bool hasGlass_ = false;
    SubPageStepping stepping_;
};

}  // namespace textbook
