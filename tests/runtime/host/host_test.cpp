// Desktop host settings that need no window: command-line and environment options, key codes.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "rt/DesktopHost.h"
#include "rt/HostCommandLine.h"

using namespace rt;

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
          Case{{"--windowed=20x20"}, nullptr, false, defaults.width, defaults.height},
          Case{{"--size"}, "x500", false, defaults.width, defaults.height},
          Case{{"--windowed=12ax4"}, nullptr, false, defaults.width, defaults.height}}) {
        if (c.env)
            setenv("TEXTBOOK_WINDOWED", c.env, 1);
        else
            unsetenv("TEXTBOOK_WINDOWED");
        std::vector<const char*> argv{"textbook"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const HostCommandLine line = parseHostCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(line.ask, HostCommandLine::Ask::Run);
        const HostOptions& o = line.options;
        std::string what = (c.args.empty() ? "" : c.args[0]) + std::string(" env=") + (c.env ? c.env : "-");
        EXPECT_EQ(o.fullscreen, c.fullscreen) << what;
        EXPECT_EQ(o.width, c.w) << what;
        EXPECT_EQ(o.height, c.h) << what;
    }
    unsetenv("TEXTBOOK_WINDOWED");
}

TEST(HostOptions, HelpAndVersionAnswerInsteadOfRunningAndAnythingElseIsRefused) {
    using Ask = HostCommandLine::Ask;
    struct Case {
        std::vector<const char*> args;
        Ask ask;
        std::string error;
    };
    unsetenv("TEXTBOOK_WINDOWED");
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
        std::vector<const char*> argv{"textbook"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string what;
        for (const char* a : c.args) what += std::string(what.empty() ? "" : " ") + a;
        const HostCommandLine line = parseHostCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(line.ask, c.ask) << what;
        EXPECT_EQ(line.error, c.error) << what;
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
