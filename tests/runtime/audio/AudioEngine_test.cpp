#include "rt/AudioEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "AudioFixture.h"
#include "rt/Player.h"
#include "rt/Trace.h"

namespace {

using audiotest::tone;

TEST(AudioEngine, OnePerPlayer) {
    rt::Player player;
    std::unique_ptr<rt::AudioEngine> own;
    if (!rt::AudioEngine::forPlayer(player)) own = std::make_unique<rt::AudioEngine>(player);
    rt::AudioEngine* engine = rt::AudioEngine::forPlayer(player);
    ASSERT_TRUE(engine);
    EXPECT_EQ(rt::AudioEngine::current(), engine);
    EXPECT_FALSE(engine->hasDevice());  // a virtual clock is always silent
    EXPECT_EQ(engine->rate(), 44100);
    EXPECT_THROW(rt::AudioEngine(player, {}), std::logic_error);
}

TEST(AudioEngine, WithoutAPlayerPlayGivesAnIdleChannel) {
    ASSERT_EQ(rt::Player::current(), nullptr);
    auto ch = tone(1000).play(10);
    ASSERT_TRUE(ch);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->position(), 0);
    ch->stop();
    rt::stopAllSounds();
}

// A channel kept after its player and engine are gone stays frozen and harmless.
TEST(AudioEngine, ChannelOutlivesItsEngine) {
    std::shared_ptr<rt::SoundChannel> ch;
    {
        testsupport::Harness h;
        std::unique_ptr<rt::AudioEngine> own;
        if (!rt::AudioEngine::forPlayer(h.player())) own = std::make_unique<rt::AudioEngine>(h.player());
        ch = tone(1000).play();
        ch->addEventListener(rt::ev::soundComplete,
                             [](rt::Event&) { ADD_FAILURE() << "no end after teardown"; });
        h.advance(250);
    }
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->position(), 250);
    ch->stop();
    ch->setVolume(0.5);
}

// A player on the real clock whose sound goes to the sound device.
struct DevicePlayer {
    rt::Player player{rt::PlayerOptions{.virtualClock = false}};
    std::unique_ptr<rt::AudioEngine> own;
    DevicePlayer() {
        rt::AudioEngine::Options audio;
        audio.output = rt::AudioEngine::Output::device;
        if (!rt::AudioEngine::forPlayer(player)) own = std::make_unique<rt::AudioEngine>(player, audio);
    }
    rt::AudioEngine& engine() { return *rt::AudioEngine::forPlayer(player); }
};

// The device path: the mixer renders on SDL's own thread (the dummy driver here, or the silent output when
// no device opens) and its end reaches the event thread through the player's queue.
TEST(AudioEngine, DeviceOutputReportsEndsThroughTheQueue) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    DevicePlayer device;
    rt::Player& player = device.player;
    auto ch = tone(60).play();
    int reports = 0;
    ch->addEventListener(rt::ev::soundComplete, [&](rt::Event&) { ++reports; });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (reports == 0 && std::chrono::steady_clock::now() < give_up) {
        player.runDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(reports, 1);
    EXPECT_DOUBLE_EQ(ch->position(), 60);
    EXPECT_FALSE(ch->isPlaying());
}

// Without a sound card the sound library has much to say on standard error; the book says one line.
TEST(AudioEngine, LookingForTheDeviceWritesOneLineOfOursAndNoneOfTheSoundLibrary) {
    ::unsetenv("SDL_AUDIODRIVER");  // the search a classroom machine makes
    char path[] = "/tmp/audio_stderr_XXXXXX";
    int file = ::mkstemp(path);
    ASSERT_GE(file, 0);
    int saved = ::dup(2);
    ::dup2(file, 2);
    rt::TraceCapture traces;
    const bool device = DevicePlayer().engine().hasDevice();
    ::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ifstream in(path);
    std::string written((std::istreambuf_iterator<char>(in)), {});
    ::close(file);
    ::unlink(path);
    EXPECT_EQ(written, "") << "the sound library wrote to standard error";
    int lines = 0;
    for (const auto& l : traces.lines()) lines += l.rfind("Sound is silent: ", 0) == 0;
    EXPECT_EQ(lines, device ? 0 : 1);
}

}  // namespace
