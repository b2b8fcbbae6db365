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

// The command line of a program that runs the desktop host. Development and test settings: `--windowed`,
// `--windowed=WxH` or `--size WxH` on the command line, or TEXTBOOK_WINDOWED=WxH in the environment, open a
// window instead of the full screen (the command line's size wins). A size outside 64..8192 or not of the
// form WxH leaves the default size. `--help` and `--version` ask the program to say what it is instead of
// running; any other argument is refused, so that a mistyped option is never silently ignored.
struct HostCommandLine {
    enum class Ask {
        Run,      // open the window with `options`
        Help,     // `--help` was given
        Version,  // `--version` was given, and not `--help`
        Refused,  // an argument that is none of these; nothing else counts then
    };
    Ask ask = Ask::Run;
    HostOptions options;
    std::string error;  // "unknown option '--x'" or "unexpected argument 'x'" for the first one refused
};
HostCommandLine parseHostCommandLine(int argc, const char* const* argv);

// The lines that describe the options above, for a program's `--help`.
std::string hostOptionsHelp();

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
