#include "LostRelease.h"

#include "X11Window.h"

namespace rt {

struct LostRelease::X11 : X11Window {};

LostRelease::LostRelease(SDL_Window* window) {
    if (auto x = x11WindowOf(window)) x11_ = std::make_unique<X11>(X11{*x});
}

LostRelease::~LostRelease() = default;

bool LostRelease::queue(int x, int y) {
    if (!x11_) return false;
    Display* d = x11_->display;
    XEvent e{};
    XButtonEvent& b = e.xbutton;
    b.type = ButtonRelease;
    b.display = d;
    b.window = x11_->window;
    b.root = DefaultRootWindow(d);
    b.subwindow = None;
    b.time = CurrentTime;
    b.x = x;
    b.y = y;
    b.state = Button1Mask;
    b.button = Button1;
    b.same_screen = True;
    // With no event mask the server hands the event to the client that made the window: the window library.
    if (!XSendEvent(d, x11_->window, False, NoEventMask, &e)) return false;
    XFlush(d);
    return true;
}

}  // namespace rt
