/*
 * Decides once per player whether it gets a PictureDecoder, by handing a factory to the player
 * part registry. The part owns the decoder, and pictureWorkers looks it up again through the
 * player.
 */
#include "render/PictureWorkers.h"

#include <algorithm>
#include <thread>

#include "render/PictureDecoder.h"
#include "rt/Player.h"
#include "rt/PlayerPart.h"

namespace rt::detail {

namespace {
struct Workers : PlayerPart {
    Workers(Player& player, int threads) : decoder(std::make_shared<PictureDecoder>(player, threads)) {}
    void finish() override { decoder->finishAll(); }
    std::shared_ptr<PictureDecoder> decoder;
};

std::unique_ptr<PlayerPart> makeWorkers(Player& player) {
    const PlayerOptions& o = player.options();
    const bool workers = o.pictureDecoding == PictureDecoding::workers ||
                         (o.pictureDecoding == PictureDecoding::automatic && !o.virtualClock);
    // With automatic decoding, a virtual clock also ends up here, so pictureWorkers returns null.
    if (!workers) return nullptr;
    // Enough workers that a page of photos decodes side by side; one core is left to the event thread.
    const int cores = int(std::thread::hardware_concurrency());
    // Eight cores give seven workers; an unknown count, reported as 0, still gives one.
    return std::make_unique<Workers>(player, std::clamp(cores - 1, 1, 8));
}

[[maybe_unused]] const bool registered = registerPlayerPart(makeWorkers);
}  // namespace

std::shared_ptr<PictureDecoder> pictureWorkers(const Player& player) {
    const Workers* w = player.part<Workers>();
    return w ? w->decoder : nullptr;
}

}  // namespace rt::detail
