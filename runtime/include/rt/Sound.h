#pragma once
// A playable sound: a shared, immutable source, or none. Copies are cheap and share the source, so every
// sound made from one library symbol plays the same data.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "rt/SoundChannel.h"
#include "rt/SoundSource.h"

namespace rt {

class Sound {
  public:
    // No data: length 0, and every play gives an idle channel that ends at once.
    Sound() = default;
    explicit Sound(std::shared_ptr<const SoundSource> data) : data_(std::move(data)) {}
    // Undecodable input gives a sound without data.
    static Sound fromBytes(std::span<const std::uint8_t> bytes);
    static Sound fromFile(const std::string& path);

    double length() const { return data_ ? data_->lengthMs() : 0.0; }
    bool hasData() const { return data_ != nullptr; }
    const std::shared_ptr<const SoundSource>& data() const { return data_; }

    // Plays once on a new channel of the current player, in the current domain. Always returns a channel:
    // a start at or past the end (or no data) completes at once and reports its end on a later turn.
    // Without a player with an audio engine the channel is idle and reports nothing.
    std::shared_ptr<SoundChannel> play(double startMs = 0, double volume = 1) const;

  private:
    std::shared_ptr<const SoundSource> data_;
};

}  // namespace rt
