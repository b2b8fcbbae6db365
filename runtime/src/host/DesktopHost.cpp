#include "rt/DesktopHost.h"

#include "rt/Clipboard.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cairo.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "LostRelease.h"
#include "ScreenFit.h"
#include "X11Window.h"
#include "rt/Player.h"
#include "rt/Renderer.h"
#include "rt/Stage.h"
#include "rt/Trace.h"

namespace rt {

namespace {
// Ends the host's wait for the window system when work is queued for the event thread from another thread.
// Shared by the host and the wake-up it hands the player, so that it stays open while a thread may call it.
class WakeSignal {
  public:
    WakeSignal() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~WakeSignal() {
        if (fd_ >= 0) close(fd_);
    }
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;
    int fd() const { return fd_; }
    void raise() const {
        const std::uint64_t one = 1;
        (void)!write(fd_, &one, sizeof one);
    }
    void lower() const {
        std::uint64_t n = 0;
        (void)!read(fd_, &n, sizeof n);
    }

  private:
    int fd_;
};
}  // namespace

struct DesktopHost::Impl {
    Player& player;
    HostOptions options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    // The picture is drawn straight into the window's own pixels when their layout is cairo's; otherwise
    // into a frame of our own whose changed parts are converted into the window's.
    SDL_Surface* windowSurface = nullptr;
    SDL_Surface* frameAsSdl = nullptr;  // the frame seen by SDL, when it is our own
    cairo_surface_t* frame = nullptr;
    int frameW = 0, frameH = 0;
    FrameRenderer renderer;
    std::uint32_t wakeEvent = 0;
    // The window system's connection, where the host waits on it itself (see waitForEvent), and what else
    // ends that wait.
    Display* display = nullptr;
    std::shared_ptr<const WakeSignal> wake;
    bool quitting = false;
    // The events that had arrived are being handled: a refresh they ask for is the picture drawn after them.
    bool handlingArrived = false;
    bool pointerShown = true;
    bool handShown = false;
    bool textInputOn = false;
    const DisplayObject* imeFor = nullptr;
    std::unique_ptr<ScreenFit> screenFit;
    std::unique_ptr<LostRelease> lostRelease;

    Impl(Player& p, HostOptions o) : player(p), options(std::move(o)) {}
    ~Impl();

    Matrix stageToPixels(double w, double h) const;
    bool makeFrame();
    void dropFrame();
    void renderFrame(bool force);
    void present();
    // Waits up to `ms` for the next event; false when none came.
    bool waitForEvent(SDL_Event& e, int ms);
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void syncInputState();
    void handleButton(const SDL_MouseButtonEvent& e);
    // Gives back the hold on the pointer, and sees that the press under way ends with a release (at the
    // last position) even though the window system will not send one. `now`: the release may be delivered
    // at once where it cannot come through the window library; otherwise only the hold is given back.
    void endHeldPress(bool now);
    Point toStage(double x, double y) const;
    Point toWindow(double x, double y) const;
    Matrix windowMatrix() const;
};

DesktopHost::Impl::~Impl() {
    player.setModalDialogHook(nullptr);
    lostRelease.reset();
    screenFit.reset();
    player.setRenderer(nullptr);
    player.setWakeup(nullptr);
    dropFrame();
    if (window) SDL_DestroyWindow(window);
    if (arrow) SDL_FreeCursor(arrow);
    if (hand) SDL_FreeCursor(hand);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Matrix DesktopHost::Impl::stageToPixels(double w, double h) const {
    const Stage& s = player.stage();
    if (s.scaleMode() == "noScale") return {};
    // Exact fit: the whole stage fills the window, stretched without keeping the aspect ratio.
    return Matrix::scaling(w / s.stageWidth(), h / s.stageHeight());
}

// Pointer positions come in window coordinates, which can differ from the drawable's pixels.
Matrix DesktopHost::Impl::windowMatrix() const {
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return stageToPixels(std::max(w, 1), std::max(h, 1));
}

Point DesktopHost::Impl::toStage(double x, double y) const {
    return windowMatrix().inverted().apply({x, y});
}

Point DesktopHost::Impl::toWindow(double x, double y) const {
    return windowMatrix().apply({x, y});
}

void DesktopHost::Impl::dropFrame() {
    if (frame) cairo_surface_destroy(frame);
    if (frameAsSdl) SDL_FreeSurface(frameAsSdl);
    frame = nullptr;
    frameAsSdl = nullptr;
    windowSurface = nullptr;  // owned by the window
    frameW = frameH = 0;
}

// The window's pixels (again after a resize) and the cairo frame over them or beside them.
bool DesktopHost::Impl::makeFrame() {
    dropFrame();
    windowSurface = SDL_GetWindowSurface(window);
    if (!windowSurface || windowSurface->w <= 0 || windowSurface->h <= 0) {
        trace(std::string("Error: cannot make the window's frame: ") + SDL_GetError());
        windowSurface = nullptr;
        return false;
    }
    const int w = windowSurface->w, h = windowSurface->h;
    const Uint32 format = windowSurface->format->format;
    const bool direct = !SDL_MUSTLOCK(windowSurface) && windowSurface->pitch % 4 == 0 &&
                        (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
    if (direct) {
        frame = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(windowSurface->pixels),
            format == SDL_PIXELFORMAT_RGB888 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h,
            windowSurface->pitch);
    } else {
        frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(frame) == CAIRO_STATUS_SUCCESS)
            frameAsSdl = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(frame), w, h, 32,
                                                            cairo_image_surface_get_stride(frame),
                                                            SDL_PIXELFORMAT_ARGB8888);
    }
    if (cairo_surface_status(frame) != CAIRO_STATUS_SUCCESS || (!direct && !frameAsSdl)) {
        trace(std::string("Error: cannot make the window's frame: ") + SDL_GetError());
        dropFrame();
        return false;
    }
    frameW = w;
    frameH = h;
    return true;
}

void DesktopHost::Impl::renderFrame(bool force) {
    if (!window) return;
    if (force || !frame) {
        if (!makeFrame()) return;
        renderer.invalidate();
    }
    // Only what changed since the last frame is drawn and shown; a frame without change costs a walk over
    // the display list.
    const auto& rects = renderer.draw(frame, player.stage(), stageToPixels(frameW, frameH));
    if (rects.empty()) return;
    std::vector<SDL_Rect> shown;
    shown.reserve(rects.size());
    for (const auto& r : rects) shown.push_back({r.x, r.y, r.w, r.h});
    if (frameAsSdl)
        for (SDL_Rect r : shown) {
            SDL_Rect to = r;
            SDL_BlitSurface(frameAsSdl, &r, windowSurface, &to);
        }
    if (SDL_UpdateWindowSurfaceRects(window, shown.data(), int(shown.size())) != 0) {
        // The window's surface went stale (a resize not yet heard of): start again with a new one.
        dropFrame();
    }
}

void DesktopHost::Impl::present() {
    if (window && frame) SDL_UpdateWindowSurface(window);
}

void DesktopHost::Impl::syncInputState() {
    bool shown = player.pointerShown();
    if (shown != pointerShown) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        pointerShown = shown;
    }
    bool handNow = player.handCursor();
    if (handNow != handShown) {
        SDL_Cursor* c = handNow ? hand : arrow;
        if (c) SDL_SetCursor(c);
        handShown = handNow;
    }
    DisplayObject* focus = player.focus();
    if (focus && focus != imeFor) {
        // Put the input method's window beside the focused object.
        Rect b = focus->getBounds(&player.stage());
        Point tl = toWindow(b.x, b.y), br = toWindow(b.right(), b.bottom());
        auto px = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e6, 1e6)) : 0; };
        SDL_Rect r{px(tl.x), px(tl.y), std::max(1, px(br.x - tl.x)), std::max(1, px(br.y - tl.y))};
        SDL_SetTextInputRect(&r);
    }
    imeFor = focus;
    bool wantText = focus != nullptr;
    if (wantText != textInputOn) {
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInputOn = wantText;
    }
}

void DesktopHost::Impl::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!player.isActive()) player.activate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Another window took the pointer or the window went: the release of a press under way will
            // not come here.
            endHeldPress(true);
            if (player.isActive()) player.deactivate();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            endHeldPress(true);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // While the pointer is held the window hears it everywhere; leaving without that hold, with the
            // button down, the window has lost it.
            if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_CAPTURE)) endHeldPress(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderFrame(true);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            present();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitting = true;
            break;
        default:
            break;
    }
}

void DesktopHost::Impl::handle(const SDL_Event& e) {
    const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0, shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    switch (e.type) {
        case SDL_QUIT:
            quitting = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window);
            break;
        case SDL_SYSWMEVENT:
            if (screenFit && e.syswm.msg) screenFit->handle(*e.syswm.msg);
            break;
        case SDL_MOUSEMOTION: {
            Point p = toStage(e.motion.x, e.motion.y);
            player.pointerMove(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleButton(e.button);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (int code = classicKeyCode(e.key.keysym.sym)) {
                if (e.type == SDL_KEYDOWN)
                    player.keyDown(code, ctrl, shift);
                else
                    player.keyUp(code, ctrl, shift);
            }
            break;
        case SDL_TEXTINPUT:
            player.textInput(e.text.text);
            break;
        case SDL_TEXTEDITING:
            player.textEditing(e.edit.text, e.edit.start);
            break;
        case SDL_TEXTEDITING_EXT:
            if (e.editExt.text) {
                player.textEditing(e.editExt.text, e.editExt.start);
                SDL_free(e.editExt.text);
            }
            break;
        default:
            break;  // the wake-up event only ends the wait
    }
}

void DesktopHost::Impl::handleButton(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Keep the pointer ours while the button is held, so a release outside the window arrives.
    SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
    // A release of a press that was already ended (its window lost it) ends nothing.
    if (!down && !player.pointerHeld()) return;
    Point p = toStage(e.x, e.y);
    if (down)
        player.pointerDown(p.x, p.y);
    else
        player.pointerUp(p.x, p.y);
}

void DesktopHost::Impl::endHeldPress(bool now) {
    SDL_CaptureMouse(SDL_FALSE);
    if (!player.pointerHeld()) return;
    const bool libraryHolds = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    const Point at = toWindow(player.mouseX(), player.mouseY());
    if (libraryHolds && lostRelease && lostRelease->queue(int(std::lround(at.x)), int(std::lround(at.y))))
        return;
    if (now) player.pointerUp(player.mouseX(), player.mouseY());
}

// --- DesktopHost -----------------------------------------------------------------------------------

DesktopHost::DesktopHost(Player& player, HostOptions options)
    : impl_(std::make_unique<Impl>(player, std::move(options))) {}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::open() {
    Impl& d = *impl_;
    if (d.window) return true;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The pointer is held from a press to its release by the host alone (see handleButton), so that it can
    // be given back before a dialog runs.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        trace(std::string("Error: no display to open the window on: ") + SDL_GetError());
        return false;
    }
    d.videoStarted = true;
    // With no display SDL falls back to drivers that draw nowhere; a window nobody can see is no window,
    // unless a developer asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") && !(asked && *asked)) {
        trace("Error: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY names one)");
        return false;
    }
    Uint32 flags = d.options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = d.options.width, h = d.options.height;
    SDL_Rect screen{};
    if (d.options.fullscreen && SDL_GetDisplayBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
        // Made as large as the screen from the start: without a window manager the full-screen request
        // alone leaves the window at its first size, while the picture would be drawn for the screen's.
        x = screen.x;
        y = screen.y;
        w = screen.w;
        h = screen.h;
    }
    d.window = SDL_CreateWindow(d.options.title.c_str(), x, y, w, h, flags);
    if (!d.window) {
        trace(std::string("Error: cannot open the window: ") + SDL_GetError());
        return false;
    }
    // Every picture is drawn with cairo into the window's own pixels; no GPU driver stack is loaded to show
    // it (that would take far more memory than it saves time).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!d.makeFrame()) {
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        return false;
    }
    if (d.options.fullscreen) {
        d.screenFit = std::make_unique<ScreenFit>(d.window);
        d.screenFit->fit();
    }
    d.lostRelease = std::make_unique<LostRelease>(d.window);
    // A dialog run inside a press handler would otherwise find the pointer held by this window, and take no
    // presses; the press ends with the release that follows the dialog. What the event traced so far is
    // written before the dialog waits for the user.
    d.player.setModalDialogHook([&d] {
        flushTrace();
        d.renderFrame(false);
        d.endHeldPress(false);
    });
    d.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    d.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_StopTextInput();  // SDL starts with text input on; it follows the focus from here
    // Copy and paste in text fields go through the desktop's clipboard.
    Clipboard::setBackend(
        [] {
            std::string text;
            if (char* t = SDL_GetClipboardText()) {
                text = t;
                SDL_free(t);
            }
            return text;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    d.wakeEvent = SDL_RegisterEvents(1);
    if (auto x = x11WindowOf(d.window)) {
        auto wake = std::make_shared<const WakeSignal>();
        if (wake->fd() >= 0) {
            d.display = x->display;
            d.wake = std::move(wake);
        }
    }
    if (d.wakeEvent != std::uint32_t(-1)) {
        std::uint32_t type = d.wakeEvent;
        // Called from any thread when a task is queued for the event thread.
        d.player.setWakeup([type, wake = d.wake] {
            SDL_Event e;
            std::memset(&e, 0, sizeof e);
            e.type = type;
            SDL_PushEvent(&e);
            if (wake) wake->raise();
        });
    }
    d.player.setRenderer([&d] {
        if (!d.handlingArrived) d.renderFrame(false);
    });
    d.renderFrame(true);
    return true;
}

bool DesktopHost::runOnce(double maxWaitMs) {
    Impl& d = *impl_;
    if (!d.window || d.quitting || d.player.exitRequested()) return false;
    double due = 0;
    {
        // The lines a frame traces are written together when it has been drawn, those of an event when it
        // has been handled.
        const TraceBatch lines;
        due = d.player.runDue();
        d.syncInputState();
        if (d.quitting || d.player.exitRequested()) return false;
        // What queued work or the last events changed (a page that finished loading) shows now, not at the
        // next frame tick.
        d.renderFrame(false);
    }
    double wait = std::min(due, std::isfinite(maxWaitMs) ? maxWaitMs : 1000.0);
    int ms = static_cast<int>(std::clamp(std::ceil(wait), 0.0, 1000.0));
    SDL_Event e;
    if (d.waitForEvent(e, ms)) {
        const auto handle = [&d](const SDL_Event& event) {
            const TraceBatch lines;
            d.handle(event);
        };
        // Every event that has arrived is handled, each in turn, and then one picture shows what they did:
        // a pointer that moves faster than pictures are drawn is still followed move by move (a pen needs
        // every point), only its pictures are fewer. Events that come meanwhile wait for the next turn, so
        // that a stream of them never holds the picture back.
        d.handlingArrived = true;
        handle(e);
        for (int n = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
             n > 0 && !d.quitting; --n) {
            if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) break;
            handle(e);
        }
        d.handlingArrived = false;
        const TraceBatch lines;
        d.renderFrame(false);
    }
    d.syncInputState();
    return !d.quitting && !d.player.exitRequested();
}

bool DesktopHost::Impl::waitForEvent(SDL_Event& e, int ms) {
    if (!display) return SDL_WaitEventTimeout(&e, ms) != 0;
    // On X the wait is on the connection itself. The window library's own wait sends its waiting thread a
    // message through the window system for every event it takes in while it waits (a round trip for each
    // pointer move), and reads the connection again and again: at a pen's 100 moves a second that was a
    // good part of what a move cost.
    if (XEventsQueued(display, QueuedAlready) > 0) SDL_PumpEvents();  // read in meanwhile (a picture shown)
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) return true;
    XFlush(display);
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake->fd(), POLLIN, 0}};
    poll(fds, 2, ms);
    if (fds[1].revents & POLLIN) wake->lower();
    SDL_PumpEvents();
    return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

int DesktopHost::run() {
    if (!open()) return 1;
    while (runOnce(1000)) {
    }
    return 0;
}

Point DesktopHost::windowToStage(double x, double y) const {
    return impl_->toStage(x, y);
}

Point DesktopHost::stageToWindow(double x, double y) const {
    return impl_->toWindow(x, y);
}

Rect DesktopHost::windowRect() const {
    if (!impl_->window) return {};
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(impl_->window, &x, &y);
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {double(x), double(y), double(w), double(h)};
}

std::uint32_t DesktopHost::windowId() const {
    return impl_->window ? SDL_GetWindowID(impl_->window) : 0;
}

Image DesktopHost::lastFrame() const {
    cairo_surface_t* f = impl_->frame;
    if (!f) return {};
    cairo_surface_flush(f);
    Image img(impl_->frameW, impl_->frameH);
    const unsigned char* data = cairo_image_surface_get_data(f);
    const int stride = cairo_image_surface_get_stride(f);
    // The window's pixels are opaque whatever their unused byte holds.
    const std::uint32_t opaque = cairo_image_surface_get_format(f) == CAIRO_FORMAT_RGB24 ? 0xFF000000u : 0;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint32_t* out = img.pixels().data() + static_cast<std::size_t>(y) * img.width();
        for (int x = 0; x < img.width(); ++x) out[x] = row[x] | opaque;
    }
    return img;
}

}  // namespace rt
