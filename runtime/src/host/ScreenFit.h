#pragma once
// Keeps a full-screen window covering its screen where nobody else does it: on an X display without a
// window manager (a bare kiosk session) a full-screen request changes nothing, so the window is moved and
// sized over its monitor itself, at the start and again whenever the screen's size changes. With a window
// manager, or on another window system, the window is left to the system.
#include <SDL.h>

#include <memory>

namespace rt {

class ScreenFit {
  public:
    explicit ScreenFit(SDL_Window* window);
    ~ScreenFit();
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

    // Moves and sizes the window over the monitor under its centre when no one else will.
    void fit();
    // A window-system event: fits again when it says that the screen changed.
    void handle(const SDL_SysWMmsg& msg);

  private:
    struct X11;
    std::unique_ptr<X11> x11_;
};

}  // namespace rt
