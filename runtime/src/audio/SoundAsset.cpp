/*
 * Builds its sound source from the held bytes once, then drops them.
 */
#include "rt/SoundAsset.h"

namespace rt {

Sound SoundAsset::sound() const {
    std::call_once(opened_, [this] {
        source_ = SoundSource::encoded(std::move(bytes_));
        bytes_.reset();
    });
    return Sound(source_);
}

}  // namespace rt
