/*
 * Turns the TEXTBOOK_WINDOWED variable and the program's arguments into one HostCommandLine, and
 * builds the help text for them. The variable is read first and the arguments after it from left
 * to right, so a later size overwrites an earlier one. The first bad size or argument ends the
 * parse with Ask::Refused and a message. The two side limits feed both the check and the texts, so
 * these stay in step.
 */
#include "rt/HostCommandLine.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

namespace {
// Each side of a window size given by hand, in pixels.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

struct Size {
    int w, h;
};

// "WxH", each a whole number from kMinSide to kMaxSide, and nothing more.
std::optional<Size> parseSize(std::string_view s) {
    auto x = s.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    Size out{};
    auto parse = [](std::string_view part, int& v) {
        // from_chars takes no leading space or plus sign and stops at the first character that is
        // not part of the number, so the end check refuses "640x480x2": the height part "480x2"
        // stops at its x. A number too large for int sets ec.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        return ec == std::errc() && end == part.data() + part.size() && v >= kMinSide && v <= kMaxSide;
    };
    if (!parse(s.substr(0, x), out.w) || !parse(s.substr(x + 1), out.h)) return std::nullopt;
    return out;
}

std::string sideRange() {
    return "each " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
}

HostCommandLine& refuse(HostCommandLine& c, std::string why) {
    c.ask = HostCommandLine::Ask::Refused;
    c.error = std::move(why);
    return c;
}

// A window of `value`'s size; false (and the command line refused, saying `where` the value stood) when
// it is not a size.
bool windowOfSize(HostCommandLine& c, std::string_view value, const char* where) {
    const std::optional<Size> size = parseSize(value);
    if (!size) {
        refuse(c,
               "invalid window size '" + std::string(value) + "' " + where + " (WxH, " + sideRange() + ")");
        return false;
    }
    // Reached only with a valid size, so a refused value leaves the options as they were.
    c.options.fullscreen = false;
    c.options.width = size->w;
    c.options.height = size->h;
    return true;
}
}  // namespace

HostCommandLine parseHostCommandLine(int argc, const char* const* argv) {
    HostCommandLine c;
    if (const char* env = std::getenv("TEXTBOOK_WINDOWED"))
        if (!windowOfSize(c, env, "in TEXTBOOK_WINDOWED")) return c;
    bool help = false, version = false;
    for (int i = 1; i < argc && argv[i]; ++i) {
        std::string_view a = argv[i];
        if (a == "--windowed") {
            // Width and height stay as they are: after TEXTBOOK_WINDOWED=800x600 a bare --windowed
            // still gives 800x600.
            c.options.fullscreen = false;
        } else if (a.starts_with("--windowed=")) {
            if (!windowOfSize(c, a.substr(11), "for '--windowed'")) return c;
        } else if (a == "--size") {
            if (i + 1 >= argc || !argv[i + 1]) return refuse(c, "option '--size' needs a window size WxH");
            // Moving i on consumes the value, so the loop does not read it again as an argument;
            // "--size --help" is refused as a bad size.
            if (!windowOfSize(c, argv[++i], "for '--size'")) return c;
        } else if (a == "--help") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else {
            return refuse(c, std::string(a.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                                 std::string(a) + "'");
        }
    }
    // Decided after the loop, so a bad argument following --help is still refused; help wins over
    // version in either order.
    if (help)
        c.ask = HostCommandLine::Ask::Help;
    else if (version)
        c.ask = HostCommandLine::Ask::Version;
    return c;
}

std::string hostOptionsHelp() {
    const HostOptions defaults;
    const std::string size = std::to_string(defaults.width) + "x" + std::to_string(defaults.height);
    std::string help;
    help += "  --windowed        open a window of " + size + " instead of the full screen\n";
    help += "  --windowed=WxH    open a window of W by H pixels (" + sideRange() + ")\n";
    help +=
        "  --size WxH        the same as --windowed=WxH\n"
        "  --help            print this help and exit\n"
        "  --version         print the version and exit\n"
        "TEXTBOOK_WINDOWED=WxH in the environment also opens a window; a size on the command line wins.\n"
        "A size of any other form is refused, wherever it is given.\n";
    return help;
}

}  // namespace rt
