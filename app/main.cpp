// The textbook executable: opens the desktop window and runs the shell movie.
#include "PlaceholderScene.h"
#include "rt/DesktopHost.h"
#include "rt/Player.h"

int main(int argc, char** argv) {
    rt::Player player(rt::PlayerOptions{.virtualClock = false});
    rt::DesktopHost host(player, rt::hostOptionsFrom(argc, argv));
    if (!host.open()) return 1;
    buildPlaceholderScene(player);
    return host.run();
}
