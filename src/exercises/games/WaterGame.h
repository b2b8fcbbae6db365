#pragma once
// The pair-matching game ("WaterGame"): after the explanation, the pupil presses an item ("wate" + key)
// and then its partner ("pool" + key), or the other way round. A right pair sounds right, the item shows
// its matched frame and both stop reacting; a wrong pair sounds wrong. The last pair plays the end sound;
// `clearBtn` starts over.
#include <memory>

#include "exercises/games/ArmedPresses.h"
#include "exercises/games/ExplanationFirstGame.h"

namespace rt {
class MovieClip;
}

namespace textbook {

class WaterGame : public ExplanationFirstGame {
  public:
    explicit WaterGame(ContentPage& host);

    // The item or partner pressed first and waiting for its pair, or null.
    std::shared_ptr<rt::MovieClip> selected() const { return _nowItem.lock(); }

  private:
    void prepare() override;
    void wire() override;
    void unwire() override { armed_.clear(); }
    void arm(const std::shared_ptr<rt::MovieClip>& clip);
    void selectItem(const std::shared_ptr<rt::MovieClip>& clip);
    void clear();

    std::weak_ptr<rt::MovieClip> _nowItem;
    ArmedPresses<rt::MovieClip> armed_{[this] { return life(); }};
};

}  // namespace textbook
