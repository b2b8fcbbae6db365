#include "rt/SoundAsset.h"

namespace rt {

Sound SoundAsset::sound() const {
    std::call_once(decoded_, [this] {
        data_ = SampleData::decode(bytes_);
        std::vector<std::uint8_t>().swap(bytes_);
    });
    return Sound(data_);
}

}  // namespace rt
