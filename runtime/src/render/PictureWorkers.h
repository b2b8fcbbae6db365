#pragma once
// The workers that decode one player's movie pictures: a part of every player whose options have its
// pictures decoded off the event thread (see PictureDecoding).
#include <memory>

namespace rt {
class Player;

namespace detail {
class PictureDecoder;

// The player's workers; null when its pictures are decoded on the event thread.
std::shared_ptr<PictureDecoder> pictureWorkers(const Player& player);

}  // namespace detail
}  // namespace rt
