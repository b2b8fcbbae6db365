#pragma once
// The return-home drag of the drag-to-target exercises: a press picks a piece up, the piece follows the
// pointer, and at the release the exercise's placement rule looks for a drop target under it; whatever the
// outcome, the piece then goes back to where it was picked up (hidden there when it was placed).
//
// How the exercises vary it (their drop test, its order and what a placement shows are their own):
//
// |                         | Custom6, Custom11, Custom7  | Custom14        | Custom3                    |
// |-------------------------|-----------------------------|-----------------|----------------------------|
// | press while home held   | drag again, home kept       | press ignored   | home taken at every press  |
// | raised at the press     | no                          | yes             | yes                        |
// | follows the pointer     | offset kept                 | offset kept     | centre locked              |
// | release heard on        | host page (Custom7: piece)  | host page       | the piece, once per drag   |
//
// A held home belongs to the piece it was taken from. A home is held from the press to the release that
// ends the drag; a release that never arrives (made off the page's content) leaves it held. A press on the
// same piece then follows the table; a press on another piece first sends the stale piece back to its own
// home without judging it, so no piece ever ends at another piece's home or stranded away from its own.
#include <functional>
#include <memory>

#include "rt/EventDispatcher.h"
#include "rt/Geometry.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace textbook {

class ReturnHomeDrag {
  public:
    // A press on the dragged piece while its home is held (its release was lost).
    enum class HeldHome {
        Keep,    // its drag starts again from where it is; the home stays
        Retake,  // its present position becomes its home
        Ignore,  // the press does nothing
    };
    enum class Raise { No, ToTop };
    enum class Follow {
        OffsetKept,    // keeps the offset between the pointer and its registration point at the press
        CentreLocked,  // its registration point jumps to the pointer
    };
    enum class ReleaseOn { HostPage, Piece };

    struct Settings {
        HeldHome heldHome = HeldHome::Keep;
        Raise raise = Raise::No;
        Follow follow = Follow::OffsetKept;
        ReleaseOn releaseOn = ReleaseOn::HostPage;
    };
    // The exercise's placement rule, run at the release while the piece still stands where it was let go.
    using Place = std::function<void(rt::DisplayObject& piece)>;

    ReturnHomeDrag() = default;
    ~ReturnHomeDrag() { release_.remove(); }
    ReturnHomeDrag(const ReturnHomeDrag&) = delete;
    ReturnHomeDrag& operator=(const ReturnHomeDrag&) = delete;

    void init(rt::DisplayObjectContainer& host, Settings settings, Place place);
    // A press on `piece`: picks it up. False when the press is ignored.
    bool pickUp(rt::DisplayObject& piece);
    // Stops hearing the release. A drag under way ends with the page.
    void exit() { release_.remove(); }

    std::shared_ptr<rt::DisplayObject> dragged() const { return dragged_.lock(); }
    bool homeHeld() const { return homeHeld_; }
    rt::Point home() const { return home_; }

  private:
    void onRelease();
    // The piece stops following the pointer and stands at its home again; the home is dropped.
    void sendHome(rt::DisplayObject& piece);

    std::weak_ptr<rt::DisplayObjectContainer> host_;
    Settings settings_;
    Place place_;
    std::weak_ptr<rt::DisplayObject> dragged_;
    rt::Point home_;
    bool homeHeld_ = false;
    rt::Listener release_;
};

}  // namespace textbook
