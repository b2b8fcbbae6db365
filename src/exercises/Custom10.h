#pragma once
// The three-column connecting exercise ("custom10"): with the pointer mode on, the pupil presses two items
// of the columns a, b and c. An item and the item of the same row in the next column form a right pair:
// the line between them shows and the feedback clip `ansAni` plays its right animation; any other pair
// across two columns plays the wrong one. While an animation plays the items take no presses.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/CursorClip.h"
#include "shell/ActivityComponent.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom10 : public ActivityComponent {
  public:
    explicit Custom10(ContentPage& host);

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override;

    // What a pair of items is worth, by their names (column letter, then the row).
    enum class Judgement { Nothing, Right, Wrong };
    // For a right pair, also the line that joins them.
    static Judgement judge(const std::string& selected, const std::string& pressed,
                           std::string* line = nullptr);

    bool pointerMode() const { return isMouse; }
    // The selected item's name, empty when nothing is selected.
    std::string selection() const;
    bool itemsArmed() const { return armed_; }

  private:
    void changeMouse(rt::Event& e);
    void showAns(rt::Event& e);
    void _clear();
    void playRight();
    void playWrong();
    void play(int frame);
    void onAniEnd(const std::weak_ptr<rt::MovieClip>& ani);
    void addEvt();
    void removeEvt();

    std::shared_ptr<rt::MovieClip> clip(const std::string& name) const;
    // For each row from 4 down to 1: its two lines hidden, its three items on their normal look.
    void resetRows();

    bool isMouse = false;
    std::weak_ptr<rt::MovieClip> _nowItem;
    CursorClip cursor_;
    bool armed_ = false;
    rt::Connections itemListeners_;
    rt::Connections buttons_;
};

}  // namespace textbook
