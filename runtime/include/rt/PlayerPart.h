#pragma once
// What another area of the runtime attaches to every player, without the player naming it: the sound
// engine, the workers that decode movie pictures. The area registers how to make its part once, at the
// start of the program; every player made afterwards makes one of each, and ends them first when it goes,
// before the queue that their threads post into.
#include <memory>
#include <vector>

namespace rt {

class Player;

class PlayerPart {
  public:
    virtual ~PlayerPart() = default;
    // Waits until what the part does on other threads is done and handed to the event thread (tests and
    // benchmarks, through Player::finishBackgroundWork).
    virtual void finish() {}
};

// Makes one player's part; null when that player has none (its options ask for none).
using PlayerPartMaker = std::unique_ptr<PlayerPart> (*)(Player& player);

// Every player made from now on makes a part with `make`, after those registered before it. Returns true,
// so that an area registers from the initialiser of a constant in its own source file: the part is then
// in every program that can reach the area's code.
bool registerPlayerPart(PlayerPartMaker make);

namespace detail {
// The parts of a new player, in the order their makers were registered.
std::vector<std::unique_ptr<PlayerPart>> makePlayerParts(Player& player);
}  // namespace detail

}  // namespace rt
