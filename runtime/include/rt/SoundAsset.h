#pragma once
// The sound of one library symbol: its encoded bytes, looked at once on first use (on any thread) and then
// shared by every Sound made from it. The sound is decoded as it plays, never whole.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "rt/Sound.h"

namespace rt {

class SoundAsset {
  public:
    explicit SoundAsset(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}
    explicit SoundAsset(std::vector<std::uint8_t> bytes)
        : SoundAsset(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}
    // A new sound over the shared source; without data when the bytes cannot be read as a sound.
    Sound sound() const;

  private:
    mutable std::once_flag opened_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // held by the source once opened
    mutable std::shared_ptr<const SoundSource> source_;
};

}  // namespace rt
