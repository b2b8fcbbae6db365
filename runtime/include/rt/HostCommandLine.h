#pragma once
// The desktop host's options as a program's command line and environment give them.
#include <string>

#include "rt/DesktopHost.h"

namespace rt {

// The command line of a program that runs the desktop host. Development and test settings: `--windowed`,
// `--windowed=WxH` or `--size WxH` on the command line, or TEXTBOOK_WINDOWED=WxH in the environment, open a
// window instead of the full screen (the command line's size wins). A size that is not two whole numbers
// from 64 to 8192 joined by "x", and a `--size` with nothing after it, are refused, wherever they are given
// (the environment's too, even when the command line gives a size of its own). `--help` and `--version`
// ask the program to say what it is instead of running; any other argument is refused, so that a mistyped
// option or size is never silently ignored.
struct HostCommandLine {
    enum class Ask {
        Run,      // open the window with `options`
        Help,     // `--help` was given
        Version,  // `--version` was given, and not `--help`
        Refused,  // an argument that is none of these; nothing else counts then
    };
    Ask ask = Ask::Run;
    HostOptions options;
    // What was refused first: "unknown option '--x'", "unexpected argument 'x'", "invalid window size 'x' for
    // '--size' (...)", "option '--size' needs a window size WxH".
    std::string error;
};
HostCommandLine parseHostCommandLine(int argc, const char* const* argv);

// The lines that describe the options above, for a program's `--help`.
std::string hostOptionsHelp();

}  // namespace rt
