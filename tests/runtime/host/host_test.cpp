// Desktop host settings that need no window: command-line and environment options, key codes.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "rt/DesktopHost.h"
#include "rt/HostCommandLine.h"

using namespace rt;

namespace {
// The command line "textbook ARGS..." read with TEXTBOOK_WINDOWED set to `env` (unset when null).
HostCommandLine parse(const std::vector<const char*>& args, const char* env) {
    if (env)
        setenv("TEXTBOOK_WINDOWED", env, 1);
    else
        unsetenv("TEXTBOOK_WINDOWED");
    std::vector<const char*> argv{"textbook"};
    argv.insert(argv.end(), args.begin(), args.end());
    HostCommandLine line = parseHostCommandLine(int(argv.size()), argv.data());
    unsetenv("TEXTBOOK_WINDOWED");
    return line;
}

// The same, as a failure message says it.
std::string said(const std::vector<const char*>& args, const char* env) {
    std::string out = env ? std::string("TEXTBOOK_WINDOWED=") + env : "";
    for (const char* a : args) out += std::string(out.empty() ? "" : " ") + a;
    return out;
}
}  // namespace

TEST(HostOptions, WindowedSizeFromCommandLineOrEnvironment) {
    struct Case {
        std::vector<const char*> args;
        const char* env;
        bool fullscreen;
        int w, h;
    };
    HostOptions defaults;
    for (const Case& c :
         {Case{{}, nullptr, true, defaults.width, defaults.height},
          Case{{"--windowed"}, nullptr, false, defaults.width, defaults.height},
          Case{{"--windowed=800x600"}, nullptr, false, 800, 600},
          Case{{"--size", "640x480"}, nullptr, false, 640, 480}, Case{{}, "900x500", false, 900, 500},
          Case{{"--windowed=1000x700"}, "900x500", false, 1000, 700},
          Case{{"--windowed", "--size", "64x8192"}, nullptr, false, 64, 8192},
          // A plain --windowed keeps the environment's size.
          Case{{"--windowed"}, "900x500", false, 900, 500}}) {
        const HostCommandLine line = parse(c.args, c.env);
        const std::string what = said(c.args, c.env);
        EXPECT_EQ(line.ask, HostCommandLine::Ask::Run) << what;
        EXPECT_EQ(line.options.fullscreen, c.fullscreen) << what;
        EXPECT_EQ(line.options.width, c.w) << what;
        EXPECT_EQ(line.options.height, c.h) << what;
    }
}

TEST(HostOptions, HelpAndVersionAnswerInsteadOfRunningAndAnythingElseIsRefused) {
    using Ask = HostCommandLine::Ask;
    struct Case {
        std::vector<const char*> args;
        Ask ask;
        std::string error;
    };
    for (const Case& c : {
             Case{{"--help"}, Ask::Help, ""},
             Case{{"--version"}, Ask::Version, ""},
             Case{{"--version", "--help"}, Ask::Help, ""},
             // A size's value is the size's, not an argument of its own.
             Case{{"--size", "640x480", "--version"}, Ask::Version, ""},
             Case{{"--bogus"}, Ask::Refused, "unknown option '--bogus'"},
             Case{{"-h"}, Ask::Refused, "unknown option '-h'"},
             Case{{"--Windowed"}, Ask::Refused, "unknown option '--Windowed'"},
             // Refused whatever else the line asks: the mistake is not hidden behind the help.
             Case{{"--help", "--sise", "640x480"}, Ask::Refused, "unknown option '--sise'"},
             Case{{"--windowed", "book.movie"}, Ask::Refused, "unexpected argument 'book.movie'"},
         }) {
        const HostCommandLine line = parse(c.args, nullptr);
        EXPECT_EQ(line.ask, c.ask) << said(c.args, nullptr);
        EXPECT_EQ(line.error, c.error) << said(c.args, nullptr);
    }
}

// Never the default window in its place: the teacher learns at once that the size was mistyped.
TEST(HostOptions, ASizeThatIsNotOneIsRefusedWhereverItIsGiven) {
    struct Case {
        std::vector<const char*> args;
        const char* env;
        std::string error;
    };
    auto bad = [](const std::string& value, const std::string& where) {
        return "invalid window size '" + value + "' " + where + " (WxH, each 64 to 8192)";
    };
    std::vector<Case> cases = {
        {{"--windowed=abc"}, nullptr, bad("abc", "for '--windowed'")},
        {{"--windowed="}, nullptr, bad("", "for '--windowed'")},
        {{"--size"}, nullptr, "option '--size' needs a window size WxH"},
        // The first mistake is the one told, whatever follows it.
        {{"--size", "0x0", "--bogus"}, nullptr, bad("0x0", "for '--size'")},
        // The environment's too, even when the command line gives a size of its own or asks for the help.
        {{}, "x500", bad("x500", "in TEXTBOOK_WINDOWED")},
        {{"--size", "800x600"}, "", bad("", "in TEXTBOOK_WINDOWED")},
        {{"--help"}, "big", bad("big", "in TEXTBOOK_WINDOWED")},
    };
    // Out of range, negative, signed, overflowing, with trailing junk or spaces, a capital X, a side missing,
    // and an option where the value belongs (it is taken as the value).
    for (const char* v : {"0x0", "63x600", "800x8193", "-800x600", "+800x600", "4294968096x600", "800x600px",
                          "800x600x2", " 800x600", "800X600", "x600", "800x", "800", "--help"})
        cases.push_back({{"--size", v}, nullptr, bad(v, "for '--size'")});
    for (const Case& c : cases) {
        const HostCommandLine line = parse(c.args, c.env);
        EXPECT_EQ(line.ask, HostCommandLine::Ask::Refused) << said(c.args, c.env);
        EXPECT_EQ(line.error, c.error) << said(c.args, c.env);
    }
}

TEST(HostKeys, ClassicKeyCodes) {
    struct Case {
        int sdl, classic;
    };
    for (Case c :
         {Case{SDLK_BACKSPACE, 8}, Case{SDLK_TAB, 9},    Case{SDLK_RETURN, 13}, Case{SDLK_KP_ENTER, 13},
          Case{SDLK_LSHIFT, 16},   Case{SDLK_RCTRL, 17}, Case{SDLK_ESCAPE, 27}, Case{SDLK_PAGEUP, 33},
          Case{SDLK_PAGEDOWN, 34}, Case{SDLK_END, 35},   Case{SDLK_HOME, 36},   Case{SDLK_LEFT, 37},
          Case{SDLK_UP, 38},       Case{SDLK_RIGHT, 39}, Case{SDLK_DOWN, 40},   Case{SDLK_DELETE, 46},
          Case{SDLK_a, 65},        Case{SDLK_z, 90},     Case{SDLK_0, 48},      Case{SDLK_9, 57},
          Case{SDLK_SPACE, 32},    Case{SDLK_F1, 112},   Case{SDLK_VOLUMEUP, 0}})
        EXPECT_EQ(classicKeyCode(c.sdl), c.classic) << c.sdl;
}
