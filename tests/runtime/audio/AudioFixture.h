#pragma once
// A harness player with its audio engine on the virtual clock, and sounds of a known length and level.
#include <gtest/gtest.h>

#include <memory>

#include "rt/AudioEngine.h"
#include "rt/Mixer.h"
#include "rt/Sound.h"
#include "support/Harness.h"
#include "support/Sounds.h"

namespace audiotest {

using testsupport::tone;

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        // A player owns its engine; a player that does not (yet) gets one here.
        if (!rt::AudioEngine::forPlayer(h.player())) own_ = std::make_unique<rt::AudioEngine>(h.player());
    }
    rt::AudioEngine& engine() { return *rt::AudioEngine::forPlayer(h.player()); }
    // The first rendered left sample: what the mix sounds like right now.
    float sample() {
        float out[2];
        engine().mixer().render(out, 1);
        return out[0];
    }
    int ends(const std::shared_ptr<rt::SoundChannel>& ch) {
        auto count = std::make_shared<int>(0);
        counters_.push_back(count);
        ch->addEventListener(rt::ev::soundComplete, [count](rt::Event&) { ++*count; });
        return static_cast<int>(counters_.size() - 1);
    }
    int count(int counter) const { return *counters_[static_cast<std::size_t>(counter)]; }

    testsupport::Harness h;

  private:
    std::unique_ptr<rt::AudioEngine> own_;
    std::vector<std::shared_ptr<int>> counters_;
};

}  // namespace audiotest
