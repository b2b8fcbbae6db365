#include "rt/SoundAsset.h"

#include "rt/Trace.h"

namespace rt {

Sound SoundAsset::sound() const {
    std::call_once(opened_, [this] {
        std::string why;
        // Bytes that a damaged archive could not give are empty, and the archive said so already.
        const bool empty = !bytes_ || bytes_->empty();
        source_ = SoundSource::encoded(std::move(bytes_), &why);
        bytes_.reset();
        if (!source_ && !empty) trace("sound" + (name_.empty() ? std::string() : " '" + name_ + "'") + " not played: " + why);
    });
    return Sound(source_);
}

}  // namespace rt
