/*
 * Reads the window choice from the environment and the arguments, gives the help text for it, and
 * maps SDL key codes to another set of key numbers. Sizes pass from parseSize to windowed, which
 * turns full screen off in every case but changes width and height only for a size that parsed.
 * Only an unknown argument refuses the command line. The key mapping shares no state with the
 * parsing.
 */
#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "rt/DesktopHost.h"

namespace rt {

namespace {
struct Size {
    int w, h;
};

std::optional<Size> parseSize(std::string_view s) {
    auto x = s.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    Size out{};
    auto parse = [](std::string_view part, int& v) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The number must fill its whole part and lie in 64 to 8192: "800x600" gives 800 and 600,
        // while "800x60" fails on its height.
        return ec == std::errc() && end == part.data() + part.size() && v >= 64 && v <= 8192;
    };
    if (!parse(s.substr(0, x), out.w) || !parse(s.substr(x + 1), out.h)) return std::nullopt;
    return out;
}

// Without a size the former width and height stay, be they the defaults or an earlier size.
void windowed(HostOptions& o, std::optional<Size> size) {
    o.fullscreen = false;
    if (size) {
        o.width = size->w;
        o.height = size->h;
    }
}
}  // namespace

HostCommandLine parseHostCommandLine(int argc, const char* const* argv) {
    HostCommandLine c;
    HostOptions& o = c.options;
    // Read before the arguments so that they can override it. Whatever the value, full screen goes
    // off: "1" has no x, so the default size stays.
    if (const char* env = std::getenv("TEXTBOOK_WINDOWED")) windowed(o, parseSize(env));
    bool help = false, version = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        std::string_view a = argv[i];
        if (a == "--windowed") {
            windowed(o, std::nullopt);
        } else if (a.starts_with("--windowed=")) {
            windowed(o, parseSize(a.substr(11)));
        } else if (a == "--size") {
            // The index moves on only when a next argument exists, which is then consumed as the
            // size whatever it holds.
            windowed(o, i + 1 < argc && argv[i + 1] ? parseSize(argv[++i]) : std::nullopt);
        } else if (a == "--help") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else {
            c.ask = HostCommandLine::Ask::Refused;
            c.error = std::string(a.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                      std::string(a) + "'";
            // Returning here skips the choice below, so a refusal wins over an earlier --help.
            return c;
        }
    }
    if (help)
        c.ask = HostCommandLine::Ask::Help;
    else if (version)
        c.ask = HostCommandLine::Ask::Version;
    return c;
}

std::string hostOptionsHelp() {
    // Default-built options supply the size, so the text follows a change of the defaults.
    const HostOptions defaults;
    const std::string size = std::to_string(defaults.width) + "x" + std::to_string(defaults.height);
    return "  --windowed        open a window of " + size +
           " instead of the full screen\n"
           "  --windowed=WxH    open a window of W by H pixels (each 64 to 8192)\n"
           "  --size WxH        the same as --windowed=WxH\n"
           "  --help            print this help and exit\n"
           "  --version         print the version and exit\n"
           "TEXTBOOK_WINDOWED=WxH in the environment also opens a window; a size on the command line wins.\n";
}

int classicKeyCode(int key) {
    // SDL numbers the letters in one run, so the offset carries over: SDLK_c gives 65 + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_INSERT:
            return 45;
        case SDLK_DELETE:
            return 46;
        default:
            return 0;
    }
}

}  // namespace rt
