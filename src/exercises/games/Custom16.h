#pragma once
// The hidden-item hunt ("custom16"): the page's items (its clips named from "a") lie fully transparent in
// the picture. Once the pupil has pressed `btn_mouse`, a press on an item reveals it, a press on a wrong
// area (`hit1`, `hit2`) says so, and the last item found plays the win sound; `clearBtn` hides every item
// again. The sounds play on while the application is in the background.
#include <memory>

#include "exercises/games/ArmedPresses.h"
#include "shell/ActivityComponent.h"
#include "shell/SubPageStepping.h"

namespace rt {
class DisplayObject;
class MovieClip;
class SoundChannel;
}  // namespace rt

namespace textbook {

class Custom16 : public ActivityComponent {
  public:
    explicit Custom16(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;

    bool isStarted() const { return _isStart; }
    int itemCount() const { return _itemCount; }
    int count() const { return _count; }

  private:
    void startPage();
    void clear();
    void initBtn();
    void onRightDown(const std::shared_ptr<rt::MovieClip>& item);
    void onWrongDown();

    bool _isStart = false;
    int _itemCount = 0;
    int _count = 0;
    std::shared_ptr<rt::SoundChannel> _winSch;  // the latest win sound, stopped by a clear
    ArmedPresses<rt::MovieClip> armed_{[this] { return life(); }};
    SubPageStepping stepping_;
};

}  // namespace textbook
