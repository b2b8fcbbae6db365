#pragma once
// The quit signals (SIGTERM, SIGINT) while a modal dialog of the desktop runs GLib's loop. The window's loop,
// which turns them into a quit, does not run then, so on their own they would wait for the dialog to be
// closed by hand. A QuitWatch held around the dialog takes them over: a quit signal runs `onQuit` on GLib's
// loop (which ends the dialog), and when the watch ends the signals go back to whoever handled them before
// and each one that came is raised again, so the program quits as at any other time. A signal the process
// ignores stays ignored.
#include <functional>
#include <memory>

namespace rt::platform {

class QuitWatch {
  public:
    explicit QuitWatch(std::function<void()> onQuit);
    ~QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

    // A quit signal came while the watch was held.
    bool quitAsked() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt::platform
