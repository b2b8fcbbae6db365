// The textbook executable: opens the desktop window, loads the shell movie from its own folder and runs.
// `--help` and `--version` answer on standard output; an argument it does not know, or a window size that is
// not one, is refused on standard error with exit status 2, before any window opens.
#include <cstdio>
#include <iostream>

#include "rt/DesktopHost.h"
#include "rt/Files.h"
#include "rt/HostCommandLine.h"
#include "rt/Loader.h"
#include "rt/Player.h"
#include "rt/Stage.h"
#include "rt/Trace.h"
#include "Components.h"
#include "shell/bytesContent.h"

namespace {
void printHelp() {
    std::cout << "usage: textbook [--windowed | --windowed=WxH | --size WxH]\n"
                 "       textbook --help | --version\n"
                 "Shows the book beside the executable (its shell movie Main.movie), full screen.\n\n"
              << rt::hostOptionsHelp();
}
}  // namespace

int main(int argc, char** argv) {
    const rt::HostCommandLine commandLine = rt::parseHostCommandLine(argc, argv);
    switch (commandLine.ask) {
        case rt::HostCommandLine::Ask::Help:
            printHelp();
            return 0;
        case rt::HostCommandLine::Ask::Version:
            std::cout << "textbook " TEXTBOOK_VERSION "\n";
            return 0;
        case rt::HostCommandLine::Ask::Refused:
            std::cerr << "textbook: " << commandLine.error << "\nTry 'textbook --help'.\n";
            return 2;
        case rt::HostCommandLine::Ask::Run:
            break;
    }
    textbook::registerSystem();
    rt::Player player(rt::PlayerOptions{.virtualClock = false});
    rt::DesktopHost host(player, commandLine.options);
    if (!host.open()) return 1;
    std::string shellFile = rt::Files::applicationDirectory() + "/Main.movie";
    std::vector<std::uint8_t> bytes;
    try {
        bytes = textbook::bytesContent::read(shellFile);
    } catch (const std::exception& e) {
        rt::trace(std::string("Error: the shell movie cannot be read: ") + e.what());
        return 1;
    }
    auto loader = rt::make<rt::Loader>();
    int status = 0;
    loader->contentLoaderInfo().addEventListener(rt::ev::ioError, [&](rt::Event&) {
        rt::trace("Error: the shell movie cannot be loaded: " + loader->contentLoaderInfo().error());
        status = 1;
        player.exit();
    });
    loader->contentLoaderInfo().addEventListener(rt::ev::complete, [&](rt::Event&) {
        player.stage().setFrameRate(loader->contentLoaderInfo().frameRate());
    });
    player.stage().addChild(loader);
    loader->loadBytes(std::move(bytes));
    int rc = host.run();
    player.stage().removeChildren();
    return status ? status : rc;
}
