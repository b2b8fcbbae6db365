#pragma once
// The return-home drag of the drag-to-target exercises: a press picks a piece up, the piece follows the
// pointer, and at the release the exercise's placement rule looks for a drop target under it; whatever the
// outcome, the piece then goes back to where it was picked up (hidden there when it was placed).
//
// How the exercises vary it (their drop test, its order and what a placement shows are their own):
//
// |                         | Custom6, Custom11, Custom7  | Custom14        | Custom3                    |
// |-------------------------|-----------------------------|-----------------|----------------------------|
// | raised at the press     | no                          | yes             | yes                        |
// | follows the pointer     | offset kept                 | offset kept     | centre locked              |
// | release heard on        | host page (Custom7: piece)  | host page       | the piece, once per drag   |
//
// The release that ends the drag reaches the piece and the host page wherever the pointer is then (over a
// clip above the piece, beside its art, off the page), so a home is held only from a press to its release.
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
    enum class Raise { No, ToTop };
    enum class Follow {
        OffsetKept,    // keeps the offset between the pointer and its registration point at the press
        CentreLocked,  // its registration point jumps to the pointer
    };
    enum class ReleaseOn { HostPage, Piece };

    struct Settings {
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
    // A press on `piece`: picks it up.
    void pickUp(rt::DisplayObject& piece);
    // Stops hearing the release. A drag under way ends with the page.
    void exit() { release_.remove(); }

    std::shared_ptr<rt::DisplayObject> dragged() const { return dragged_.lock(); }
    rt::Point home() const { return home_; }

  private:
    void onRelease();
    // The piece stops following the pointer and stands at its home again.
    void sendHome(rt::DisplayObject& piece);

    std::weak_ptr<rt::DisplayObjectContainer> host_;
    Settings settings_;
    Place place_;
    std::weak_ptr<rt::DisplayObject> dragged_;
    rt::Point home_;
    rt::Listener release_;
};

}  // namespace textbook
