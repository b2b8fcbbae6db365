// Opens the desktop host in a real window (under a virtual X server), checks what the screen shows at known
// stage positions, and presses a button through the window's event queue. Then opens it full screen, as a
// kiosk without a window manager runs it: the stage must cover the whole screen, corners included, and the
// real pointer (moved by xdotool) must land where the stretch puts it; with `--screen-change WxH` the
// screen is then resized (xrandr) and the same must hold at the new size. Exits 0 when all of it holds,
// 1 when something does not, 77 when there is no display or a tool is missing.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rt/DesktopHost.h"
#include "rt/DisplayObject.h"
#include "rt/Event.h"
#include "rt/ImageDecoder.h"
#include "rt/Player.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "support/Harness.h"

extern char** environ;

namespace {
void paint(rt::Sprite& s, double w, double h, unsigned color) {
    s.graphics().clear();
    s.graphics().beginFill(color);
    s.graphics().drawRect(0, 0, w, h);
    s.graphics().endFill();
}

void runFor(rt::DesktopHost& host, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
        if (!host.runOnce(10)) return;
}

// The whole screen through the X server, or the host's own last frame when no screenshot tool is there.
struct Screen {
    std::shared_ptr<rt::BitmapData> shot;
    int width() const { return shot ? shot->width() : 0; }
    int height() const { return shot ? shot->height() : 0; }
    rt::Image frame;
    double offsetX = 0, offsetY = 0;
    std::uint32_t at(double x, double y) const {
        if (shot) return shot->getPixel32(int(x), int(y));
        return frame.getPixel(int(x - offsetX), int(y - offsetY));
    }
};

// Runs a program and waits for it; true when it ran and exited 0.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
           waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool have(const char* tool) {
    return run({"sh", "-c", std::string("command -v ") + tool + " >/dev/null"});
}

Screen capture(rt::DesktopHost& host, const std::string& path) {
    Screen s;
    if (run({"import", "-window", "root", path})) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        s.shot = rt::decodeImage(bytes);
    }
    if (!s.shot) {
        std::puts("no screenshot tool: reading the window's last frame instead");
        s.frame = host.lastFrame();
        rt::Rect r = host.windowRect();
        s.offsetX = r.x;
        s.offsetY = r.y;
    }
    return s;
}

bool near(std::uint32_t actual, std::uint32_t expected, const char* what) {
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > 8) {
            std::printf("FAIL %s: 0x%06X, expected 0x%06X\n", what, unsigned(actual & 0xFFFFFF),
                        unsigned(expected));
            return false;
        }
    }
    std::printf("ok   %s: 0x%06X\n", what, unsigned(actual & 0xFFFFFF));
    return true;
}
}  // namespace

// The corners of the stage in colours of their own, and a button.
struct Scene {
    std::shared_ptr<rt::Sprite> button;
    bool heard = false;
};

// Full screen: the window covers the screen, the stage's corners are the screen's, and the real pointer
// lands where the stretch puts it. The screen's size is what the X server's screenshot shows.
bool checkFullScreen(rt::Player& player, rt::DesktopHost& host, Scene& scene, const std::string& shot) {
    scene.heard = false;
    paint(*scene.button, 200, 150, 0x2040D0);
    runFor(host, 100);
    Screen screen = capture(host, shot);
    if (!screen.shot) {
        std::puts("FAIL no screenshot of the full screen");
        return false;
    }
    const int w = screen.width(), h = screen.height();
    rt::Rect win = host.windowRect();
    std::printf("screen %dx%d, window at %g,%g size %gx%g\n", w, h, win.x, win.y, win.width, win.height);
    bool ok = win.x == 0 && win.y == 0 && win.width == w && win.height == h;
    std::printf("%s   the window covers the screen\n", ok ? "ok  " : "FAIL");
    ok &= near(screen.at(1, 1), 0xE03030, "top-left corner");
    ok &= near(screen.at(w - 2, 1), 0x30B030, "top-right corner");
    ok &= near(screen.at(1, h - 2), 0x3030E0, "bottom-left corner");
    ok &= near(screen.at(w - 2, h - 2), 0xE0E030, "bottom-right corner");
    ok &= near(screen.at(w * 400.0 / 800, h * 50.0 / 600), 0xFFF4D6, "page at stage 400,50");

    // The real pointer, moved in screen pixels computed from the screen's own size.
    const int px = int(w * 600.0 / 800), py = int(h * 425.0 / 600);
    run({"xdotool", "mousemove", std::to_string(px), std::to_string(py)});
    runFor(host, 300);
    rt::Point at = {player.stage().mouseX(), player.stage().mouseY()};
    bool mapped = std::abs(at.x - 600) <= 1 && std::abs(at.y - 425) <= 1;
    std::printf("%s   the pointer at screen %d,%d is at stage %g,%g\n", mapped ? "ok  " : "FAIL", px, py,
                at.x, at.y);
    run({"xdotool", "click", "1"});
    runFor(host, 400);
    std::printf("%s   the button heard the real press\n", scene.heard ? "ok  " : "FAIL");
    return ok && mapped && scene.heard;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--skip") {
        std::puts("skipped: no virtual X server on this machine");
        return 77;
    }
    if (argc > 1 && std::string(argv[1]) == "--no-display") {
        // With no display at all the host says so and gives up at once, instead of opening a window
        // nobody sees.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        rt::Player player(rt::PlayerOptions{.virtualClock = false});
        rt::DesktopHost host(player, rt::HostOptions{.fullscreen = false});
        const auto start = std::chrono::steady_clock::now();
        const bool opened = host.open();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s   open() without a display: %s after %.2f s\n", opened ? "FAIL" : "ok  ",
                    opened ? "opened" : "refused", s);
        return !opened && s < 5 ? 0 : 1;
    }
    std::string shotBase = "window_shot", screenChange;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--screen-change" && i + 1 < argc)
            screenChange = argv[++i];
        else
            shotBase = a;
    }
    if (!std::getenv("DISPLAY")) {
        std::puts("skipped: no display");
        return 77;
    }

    for (const char* tool : {"import", "xdotool"})
        if (!have(tool)) {
            std::printf("skipped: no %s on this machine\n", tool);
            return 77;
        }
    if (!screenChange.empty() && !have("xrandr")) {
        std::puts("skipped: no xrandr on this machine");
        return 77;
    }

    rt::Player player(rt::PlayerOptions{.virtualClock = false});
    rt::Stage& stage = player.stage();
    stage.addChild(testsupport::box("page", 0, 0, 800, 600, 0xFFF4D6));
    stage.addChild(testsupport::box("panel", 100, 100, 200, 150, 0xD02020));
    stage.addChild(testsupport::box("topLeft", 0, 0, 20, 20, 0xE03030));
    stage.addChild(testsupport::box("topRight", 780, 0, 20, 20, 0x30B030));
    stage.addChild(testsupport::box("bottomLeft", 0, 580, 20, 20, 0x3030E0));
    stage.addChild(testsupport::box("bottomRight", 780, 580, 20, 20, 0xE0E030));
    Scene scene;
    auto button = testsupport::box("button", 500, 350, 200, 150, 0x2040D0);
    scene.button = button;
    button->setButtonMode(true);
    stage.addChild(button);
    bool& heard = scene.heard;
    button->addEventListener(rt::ev::mouseDown, [&](rt::Event&) {
        heard = true;
        paint(*button, 200, 150, 0x20A040);
    });

    bool ok = true;
    if (screenChange.empty()) {
        // Not the stage's 4:3, so the exact-fit stretch is seen to differ across and down.
        rt::HostOptions options;
        options.fullscreen = false;
        options.width = 1000;
        options.height = 450;
        rt::DesktopHost host(player, options);
        if (!host.open()) {
            std::puts("skipped: the window could not open");
            return 77;
        }
        runFor(host, 400);

        rt::Rect win = host.windowRect();
        std::printf("window at %g,%g size %gx%g\n", win.x, win.y, win.width, win.height);
        auto onScreen = [&](double sx, double sy) {
            rt::Point p = host.stageToWindow(sx, sy);
            return rt::Point{win.x + p.x, win.y + p.y};
        };
        Screen before = capture(host, shotBase + "_before.png");
        rt::Point red = onScreen(200, 175), blue = onScreen(600, 425), page = onScreen(400, 50);
        ok &= near(before.at(red.x, red.y), 0xD02020, "red panel at stage 200,175");
        ok &= near(before.at(blue.x, blue.y), 0x2040D0, "button at stage 600,425");
        ok &= near(before.at(page.x, page.y), 0xFFF4D6, "page at stage 400,50");
        // Just outside the panel's right edge (stage x 300 maps to window x 375).
        rt::Point beside = onScreen(306, 175);
        ok &= near(before.at(beside.x, beside.y), 0xFFF4D6, "page right of the panel");

        rt::Point press = host.stageToWindow(600, 425);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = host.windowId();
        e.motion.x = int(press.x);
        e.motion.y = int(press.y);
        SDL_PushEvent(&e);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event b{};
            b.type = type;
            b.button.windowID = host.windowId();
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = int(press.x);
            b.button.y = int(press.y);
            SDL_PushEvent(&b);
        }
        runFor(host, 400);
        std::printf("%s   the button heard the press\n", heard ? "ok  " : "FAIL");
        ok &= heard;
        Screen after = capture(host, shotBase + "_after.png");
        ok &= near(after.at(blue.x, blue.y), 0x20A040, "pressed button turned green");

        // A pointer that moves faster than pictures are drawn: every move that has arrived is heard, in turn,
        // and the one picture that follows them shows what the last did; none is drawn between them, though
        // each move asks for a picture at once.
        auto trail = testsupport::box("trail", 20, 300, 60, 60, 0x808080);
        stage.addChild(trail);
        runFor(host, 100);
        const rt::Point trailAt = host.stageToWindow(50, 330);
        const auto trailShown = [&] {
            return host.lastFrame().getPixel(int(trailAt.x), int(trailAt.y)) & 0xFFFFFFu;
        };
        const std::uint32_t trailBefore = trailShown();
        int moves = 0;
        bool drawnBetween = false;
        rt::Listener onMove = stage.addEventListener(rt::ev::mouseMove, [&](rt::Event&) {
            drawnBetween = drawnBetween || trailShown() != trailBefore;
            ++moves;
            paint(*trail, 60, 60, moves % 2 ? 0x10C0C0 : 0xC010C0);
            player.updateAfterEvent();
        });
        constexpr int kQueuedMoves = 40;
        for (int i = 0; i < kQueuedMoves; ++i) {
            SDL_Event m{};
            m.type = SDL_MOUSEMOTION;
            m.motion.windowID = host.windowId();
            m.motion.x = 100 + i * 10;
            m.motion.y = 200 + i % 3;
            SDL_PushEvent(&m);
        }
        runFor(host, 200);
        onMove.remove();
        std::printf("%s   %d of %d queued moves heard, %s\n",
                    moves == kQueuedMoves && !drawnBetween ? "ok  " : "FAIL", moves, kQueuedMoves,
                    drawnBetween ? "pictures drawn between them" : "one picture after them");
        ok &= moves == kQueuedMoves && !drawnBetween;
        ok &= near(trailShown(), 0xC010C0, "the picture after them shows the last move");

        // Work that finishes between frame ticks (a page that completes loading) shows at once, not at the
        // next tick: with two seconds between ticks, a change posted just after one shows within a few turns.
        stage.setFrameRate(0.5);
        bool between = false, shownAtOnce = false;
        for (int attempt = 0; attempt < 3 && !between; ++attempt) {
            runFor(host, 100);  // the tick due at the old rate passes
            const std::uint64_t frames = player.framesRendered();
            const unsigned color = attempt % 2 ? 0xD02020u : 0x8020C0u;
            player.post([&, color] {
                auto panel = stage.getChildByName("panel");
                paint(static_cast<rt::Sprite&>(*panel), 200, 150, color);
            });
            runFor(host, 150);
            between = player.framesRendered() == frames;
            rt::Image f = host.lastFrame();
            rt::Point at = host.stageToWindow(200, 175);
            shownAtOnce = between && near(f.getPixel(int(at.x), int(at.y)), color,
                                          "a change between ticks shows at once");
        }
        std::printf("%s   checked between two ticks\n", between ? "ok  " : "FAIL");
        ok &= between && shownAtOnce;
        stage.setFrameRate(24);

        // Keys, focus and quit arrive through the same queue.
        int key = 0;
        stage.addEventListener(rt::ev::keyDown,
                               [&](rt::Event& ev) { key = static_cast<rt::KeyboardEvent&>(ev).keyCode; });
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.windowID = host.windowId();
        k.key.keysym.sym = SDLK_LEFT;
        SDL_PushEvent(&k);
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.windowID = host.windowId();
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&lost);
        runFor(host, 100);
        std::printf("%s   left arrow arrived as key code %d\n", key == 37 ? "ok  " : "FAIL", key);
        std::printf("%s   focus lost deactivates the player\n", !player.isActive() ? "ok  " : "FAIL");
        ok &= key == 37 && !player.isActive();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        bool goesOn = true;
        for (int i = 0; i < 20 && goesOn; ++i) goesOn = host.runOnce(10);
        std::printf("%s   quitting ends the loop\n", !goesOn ? "ok  " : "FAIL");
        ok &= !goesOn;
    }

    // Full screen, as the kiosk runs it.
    player.activate();
    rt::DesktopHost full(player);
    if (!full.open()) {
        std::puts("FAIL the full-screen window could not open");
        return 1;
    }
    runFor(full, 500);
    ok &= checkFullScreen(player, full, scene, shotBase + "_full.png");
    if (!screenChange.empty()) {
        std::printf("the screen changes to %s\n", screenChange.c_str());
        if (!run({"xrandr", "-s", screenChange})) {
            std::puts("FAIL xrandr could not change the screen's size");
            return 1;
        }
        runFor(full, 800);
        ok &= checkFullScreen(player, full, scene, shotBase + "_changed.png");
    }
    return ok ? 0 : 1;
}
