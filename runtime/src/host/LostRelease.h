#pragma once
// A release of the left button that the window system will never deliver (the window was hidden or lost
// the pointer with the button held, or a dialog took the pointer during a press), handed to the window
// library as if it had come from the window system. The library then ends the press as it ends any other,
// and its own idea of the button matches the user's again: while it believes the button held, it takes the
// next real press for a repeat and drops it.
#include <SDL.h>

#include <memory>

namespace rt {

class LostRelease {
  public:
    explicit LostRelease(SDL_Window* window);
    ~LostRelease();
    LostRelease(const LostRelease&) = delete;
    LostRelease& operator=(const LostRelease&) = delete;

    // Queues the release at window position (x, y), to arrive after the events already queued. False where
    // the window system offers no such way; the caller then ends the press itself.
    bool queue(int x, int y);

  private:
    struct X11;
    std::unique_ptr<X11> x11_;
};

}  // namespace rt
