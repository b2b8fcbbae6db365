#pragma once
// The game holder of a content page ("loadGame"): loads a game movie of the book package into the page's
// box `mc_movie`, fitted to the box, and ends it with everything it runs when the page goes. A game is
// never paused: it keeps running while the application is in the background.
#include <memory>
#include <string>

#include "rt/EventDispatcher.h"
#include "shell/ActivityComponent.h"

namespace rt {
class Loader;
}

namespace textbook {

class GameLoader : public ActivityComponent {
  public:
    explicit GameLoader(ContentPage& host);
    ~GameLoader() override;

    void init(const ActivityArgs& args) override;
    void exit() override;

    const std::shared_ptr<rt::Loader>& loader() const { return _loader; }

  private:
    void onComplete();

    std::string _targetFile;
    std::shared_ptr<rt::Loader> _loader;
    rt::Listener completeListener_;
};

}  // namespace textbook
