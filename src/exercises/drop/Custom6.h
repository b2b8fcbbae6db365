#pragma once
// Free frame filling ("custom6"): the pupil drags picture pieces ("photo" + N) into frames ("hit" +
// suffix); any piece may go into any frame, which then shows it (frame N + 1), plays its own animation
// ("ani" + the same suffix) and praises with "sound_good". A piece dropped on a filled frame takes the
// place of the one shown there, which comes back. The optional eraser empties one frame at a time and
// `clearBtn` empties them all. Nothing is judged right or wrong.
#include <map>
#include <memory>
#include <vector>

#include "common/CursorClip.h"
#include "common/FeedbackSound.h"
#include "exercises/drop/ReturnHomeDrag.h"
#include "shell/ActivityComponent.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class Custom6 : public ActivityComponent {
  public:
    explicit Custom6(ContentPage& host) : ActivityComponent(host) {}

    void init(const ActivityArgs& args) override;
    void exit() override;
    bool offersPause() const override { return true; }
    void stopMusic() override;
    void continueMusic() override {}

    const FeedbackSound& feedback() const { return _sound; }

  private:
    void onDrag(rt::MovieClip& piece);
    void onStopDrag(rt::DisplayObject& piece);
    void _eraser(rt::Event& e);
    void eraserDown(rt::MovieClip& target);
    void _clear();
    void goodSnd();

    // The drop targets in the order of the start scan, topmost first; judged from the end.
    std::vector<std::weak_ptr<rt::MovieClip>> hitList_;
    // The piece that each filled target shows: the one that comes back when the target is emptied.
    std::map<const rt::MovieClip*, std::weak_ptr<rt::DisplayObject>> shown_;
    ReturnHomeDrag drag_;
    CursorClip cursor_;
    FeedbackSound _sound{FeedbackSound::Mode::Exclusive, MissingEnding::Paste};
};

}  // namespace textbook
