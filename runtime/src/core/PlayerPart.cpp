#include "rt/PlayerPart.h"

namespace rt {

namespace {
// Filled while the program starts, before any player is made; read-only afterwards.
std::vector<PlayerPartMaker>& makers() {
    static std::vector<PlayerPartMaker> all;
    return all;
}
}  // namespace

bool registerPlayerPart(PlayerPartMaker make) {
    if (make) makers().push_back(make);
    return true;
}

namespace detail {
std::vector<std::unique_ptr<PlayerPart>> makePlayerParts(Player& player) {
    std::vector<std::unique_ptr<PlayerPart>> parts;
    for (PlayerPartMaker make : makers())
        if (auto part = make(player)) parts.push_back(std::move(part));
    return parts;
}
}  // namespace detail

}  // namespace rt
