#pragma once
// The desktop window: shows the stage stretched to an SDL2 window (full screen unless asked otherwise),
// feeds the player pointer, keyboard, text input, focus and quit, and runs the frame loop on the real clock.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/Geometry.h"
#include "rt/Image.h"

namespace rt {

class Player;

struct HostOptions {
    bool fullscreen = true;
    int width = 1024;  // the window's size when not full screen
    int height = 768;
    std::string title = "Textbook";
};

// The classic key code of an SDL key code (backspace 8, enter 13, left 37, A 65 ...); 0 for keys without one.
int classicKeyCode(int sdlKey);

class DesktopHost {
  public:
    explicit DesktopHost(Player& player, HostOptions options = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window; false (and a trace line) when there is no display to open it on.
    bool open();
    // Runs until the window is closed or the player asks to exit; returns the process exit code.
    int run();
    // One turn of the loop: whatever is due, then the events that arrive within `maxWaitMs` (at most until
    // the next due item). False once the host is quitting.
    bool runOnce(double maxWaitMs);

    // Window coordinates to stage units and back (the stage's scale mode: exact fit, or none).
    Point windowToStage(double x, double y) const;
    Point stageToWindow(double x, double y) const;
    // The window's place on the screen and its size, in screen pixels.
    Rect windowRect() const;
    std::uint32_t windowId() const;
    // The last frame drawn into the window.
    Image lastFrame() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
