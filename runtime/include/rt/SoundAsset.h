#pragma once
// The sound of one library symbol: its encoded bytes, looked at once on first use (on any thread) and then
// shared by every Sound made from it. The sound is decoded as it plays, never whole.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rt/Sound.h"

namespace rt {

class SoundAsset {
  public:
    // `name` (the asset's path) names the sound in the trace line of a sound that is refused.
    explicit SoundAsset(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string name = {})
        : bytes_(std::move(bytes)), name_(std::move(name)) {}
    explicit SoundAsset(std::vector<std::uint8_t> bytes, std::string name = {})
        : SoundAsset(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), std::move(name)) {}
    // A new sound over the shared source; without data when the bytes cannot be read as a sound, or are
    // over the decoder's bounds (traced once, with the reason).
    Sound sound() const;

  private:
    mutable std::once_flag opened_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // held by the source once opened
    mutable std::shared_ptr<const SoundSource> source_;
    std::string name_;
};

}  // namespace rt
