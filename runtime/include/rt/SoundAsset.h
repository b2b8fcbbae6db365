#pragma once
// The sound of one library symbol: its encoded bytes, decoded on first use (once, on any thread) and then
// shared immutably by every Sound made from it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "rt/Sound.h"

namespace rt {

class SoundAsset {
  public:
    explicit SoundAsset(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // A new sound over the shared data; without data when the bytes cannot be decoded.
    Sound sound() const;

  private:
    mutable std::once_flag decoded_;
    mutable std::vector<std::uint8_t> bytes_;  // released once decoded
    mutable std::shared_ptr<const SampleData> data_;
};

}  // namespace rt
