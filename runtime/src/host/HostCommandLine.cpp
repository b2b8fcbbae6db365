#include "rt/HostCommandLine.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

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
        return ec == std::errc() && end == part.data() + part.size() && v >= 64 && v <= 8192;
    };
    if (!parse(s.substr(0, x), out.w) || !parse(s.substr(x + 1), out.h)) return std::nullopt;
    return out;
}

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
    if (const char* env = std::getenv("TEXTBOOK_WINDOWED")) windowed(o, parseSize(env));
    bool help = false, version = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        std::string_view a = argv[i];
        if (a == "--windowed") {
            windowed(o, std::nullopt);
        } else if (a.starts_with("--windowed=")) {
            windowed(o, parseSize(a.substr(11)));
        } else if (a == "--size") {
            windowed(o, i + 1 < argc && argv[i + 1] ? parseSize(argv[++i]) : std::nullopt);
        } else if (a == "--help") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else {
            c.ask = HostCommandLine::Ask::Refused;
            c.error = std::string(a.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                      std::string(a) + "'";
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
}  // namespace rt
