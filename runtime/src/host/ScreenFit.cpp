#include "ScreenFit.h"

#include <X11/extensions/Xrandr.h>

#include "X11Window.h"
#include "rt/Trace.h"

namespace rt {

struct ScreenFit::X11 {
    Display* display = nullptr;
    Window window = 0;
    Window root = 0;
    int randrEvents = -1;  // the first event number of the screen-change extension, or -1

    // A window manager is the one client that redirects the root's structure requests.
    bool managed() const {
        XWindowAttributes a{};
        return XGetWindowAttributes(display, root, &a) && (a.all_event_masks & SubstructureRedirectMask);
    }
};

ScreenFit::ScreenFit(SDL_Window* window) {
    auto x = x11WindowOf(window);
    if (!x) return;
    x11_ = std::make_unique<X11>();
    x11_->display = x->display;
    x11_->window = x->window;
    x11_->root = DefaultRootWindow(x11_->display);
    int errorBase = 0;
    if (XRRQueryExtension(x11_->display, &x11_->randrEvents, &errorBase)) {
        // The screen's size and its monitors; the output changes keep what the window library asks for.
        XRRSelectInput(x11_->display, x11_->root,
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    } else {
        x11_->randrEvents = -1;
    }
    // The events reach us through the window library's queue.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

ScreenFit::~ScreenFit() = default;

void ScreenFit::fit() {
    if (!x11_ || x11_->managed()) return;
    Display* d = x11_->display;
    XWindowAttributes win{};
    if (!XGetWindowAttributes(d, x11_->window, &win)) return;
    // The monitor under the window's centre, else the first; the whole screen without monitor data.
    int x = 0, y = 0, w = 0, h = 0;
    {
        XWindowAttributes root{};
        if (XGetWindowAttributes(d, x11_->root, &root)) {
            w = root.width;
            h = root.height;
        }
    }
    if (x11_->randrEvents >= 0) {
        int count = 0;
        if (XRRMonitorInfo* monitors = XRRGetMonitors(d, x11_->root, True, &count)) {
            const int cx = win.x + win.width / 2, cy = win.y + win.height / 2;
            int pick = count > 0 ? 0 : -1;
            for (int i = 0; i < count; ++i) {
                const XRRMonitorInfo& m = monitors[i];
                if (cx >= m.x && cx < m.x + m.width && cy >= m.y && cy < m.y + m.height) pick = i;
            }
            if (pick >= 0) {
                x = monitors[pick].x;
                y = monitors[pick].y;
                w = monitors[pick].width;
                h = monitors[pick].height;
            }
            XRRFreeMonitors(monitors);
        }
    }
    if (w <= 0 || h <= 0) return;
    if (win.x == x && win.y == y && win.width == w && win.height == h) return;
    trace("window: " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," +
          std::to_string(y) + ", the whole screen (no window manager)");
    // The window library learns the new size from the server's answer, as for any other resize.
    XMoveResizeWindow(d, x11_->window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XRaiseWindow(d, x11_->window);
    XFlush(d);
}

void ScreenFit::handle(const SDL_SysWMmsg& msg) {
    if (!x11_ || msg.subsystem != SDL_SYSWM_X11) return;
    const XEvent& e = msg.msg.x11.event;
    const bool screenChanged =
        x11_->randrEvents >= 0 && e.type >= x11_->randrEvents && e.type < x11_->randrEvents + RRNumberEvents;
    if (!screenChanged) return;
    // Keep Xlib's own idea of the screen's size current as well.
    XRRUpdateConfiguration(const_cast<XEvent*>(&e));
    fit();
}

}  // namespace rt
