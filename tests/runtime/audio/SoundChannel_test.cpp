/*
 * Plays tones of known length on the fixture's virtual clock and checks a channel's position, its
 * completion report, its volume and its release. Time moves only through the harness: turn() lets
 * queued reports run and advance() moves the clock, so a test can stop a channel or unload its
 * domain between an end and its report. ends() adds a listener and returns an index that count()
 * reads later. The last tests cover the ways to silence many channels at once, through
 * stopAllSounds() and through a domain's unload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioFixture.h"
#include "SoundFiles.h"
#include "rt/Domain.h"
#include "rt/SoundAsset.h"

namespace {

using audiotest::AudioTest;
using audiotest::tone;

class Channel : public AudioTest {};

// The position keeps the fractional start: 100.5 + 250 = 350.5. Read back from whole mixer frames
// it would be off, as 100.5 ms is 4432.05 frames.
TEST_F(Channel, PositionFollowsTheClock) {
    auto ch = tone(1000).play(100.5);
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->position(), 100.5);
    h.advance(250);
    EXPECT_DOUBLE_EQ(ch->position(), 350.5);
    EXPECT_EQ(engine().mixer().voiceCount(), 1u);
}

TEST_F(Channel, StopKeepsThePositionAndNeverEnds) {
    auto ch = tone(1000).play();
    const int e = ends(ch);
    h.advance(400);
    ch->stop();
    EXPECT_DOUBLE_EQ(ch->position(), 400);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(engine().mixer().voiceCount(), 0u);
    h.advance(2000);
    // A second stop, long after the tone would have ended, must neither move the position nor
    // bring a late report.
    ch->stop();
    EXPECT_DOUBLE_EQ(ch->position(), 400);
    EXPECT_EQ(count(e), 0);
    EXPECT_EQ(engine().liveChannels(), 0u);
}

// From 100.5 ms a 1000 ms tone has 899.5 ms left, so nothing is due at 899 and the end falls
// inside the next 2 ms step.
TEST_F(Channel, NaturalEndIsReportedOnceOnTimeWithThePositionAtTheLength) {
    const auto sound = tone(1000);
    auto ch = sound.play(100.5);
    double endedAt = -1;
    int reports = 0;
    ch->addEventListener(rt::ev::soundComplete, [&](rt::Event& ev) {
        ++reports;
        endedAt = h.player().clock().now();
        EXPECT_EQ(ev.target(), ch.get());
        // The position must already be the full length while the listener runs, not only after it.
        EXPECT_DOUBLE_EQ(ch->position(), sound.length());
    });
    h.advance(899);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(ch->isPlaying());
    h.advance(2);
    EXPECT_EQ(reports, 1);
    // The clock seen by the listener is the time of the end itself, within about two frames, and
    // not the 901 ms at which the advance stops.
    EXPECT_NEAR(endedAt, 899.5, 0.05);
    h.advance(3000);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->position(), 1000);
    EXPECT_EQ(engine().liveChannels(), 0u);
}

// Ends found together are reported on later turns, and a stop in between wins over the queued report.
TEST_F(Channel, StopBeforeAQueuedEndReportsNothing) {
    auto a = tone(100).play();
    auto b = tone(100).play();
    const int eb = ends(b);
    int ea = 0;
    // Both tones end at 100 ms. This listener runs first and stops b while b's own report is still
    // queued, so b has reached its length but stays unreported.
    a->addEventListener(rt::ev::soundComplete, [&](rt::Event&) {
        ++ea;
        b->stop();
    });
    h.advance(200);
    EXPECT_EQ(ea, 1);
    EXPECT_EQ(count(eb), 0);
    EXPECT_DOUBLE_EQ(b->position(), 100);
}

struct StartCase {
    const char* name;
    double startMs;
    // Whether a voice starts at all; if not, the completion is due on the next turn.
    bool sounds;
    double position;  // right after play
};

class ChannelStart : public AudioTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ChannelStart, AtOrPastTheEndCompletesOnALaterTurn) {
    const StartCase& c = GetParam();
    auto ch = tone(1000).play(c.startMs);
    ASSERT_TRUE(ch);
    // The listener is added after play() has returned, so a start past the end can be heard only
    // because its report waits for a turn.
    const int e = ends(ch);
    EXPECT_EQ(ch->isPlaying(), c.sounds);
    EXPECT_DOUBLE_EQ(ch->position(), c.position);
    EXPECT_EQ(count(e), 0);  // never inside play()
    h.turn();
    EXPECT_EQ(count(e), c.sounds ? 0 : 1);
    h.advance(2000);
    EXPECT_EQ(count(e), 1);
    EXPECT_DOUBLE_EQ(ch->position(), 1000);
}

// NaN and negative starts count as 0. 999.98 ms is frame 44099.1, inside the last of the 44100
// frames, so it still sounds. 1e300 fits no integer frame index, so it has to be limited to the
// length before any such conversion.
INSTANTIATE_TEST_SUITE_P(
    Starts, ChannelStart,
    ::testing::Values(StartCase{"zero", 0, true, 0}, StartCase{"negative", -50, true, 0},
                      StartCase{"nan", std::numeric_limits<double>::quiet_NaN(), true, 0},
                      StartCase{"lastFrame", 999.98, true, 999.98}, StartCase{"atEnd", 1000, false, 1000},
                      StartCase{"pastEnd", 5000, false, 1000}, StartCase{"huge", 1e300, false, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// The requested start of 250 is limited to the length, which is 0 here, so the position is 0. The
// channel still completes, so code waiting for the end of a broken sound is not left hanging.
TEST_F(Channel, UndecodableSoundGivesAnIdleChannelThatEndsOnALaterTurn) {
    const std::vector<std::uint8_t> garbage(512, 0x7f);
    const rt::Sound sound = rt::Sound::fromBytes(garbage);
    EXPECT_FALSE(sound.hasData());
    EXPECT_EQ(sound.length(), 0);
    auto ch = sound.play(250);
    ASSERT_TRUE(ch);
    const int e = ends(ch);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->position(), 0);
    ch->setVolume(0.3);  // harmless
    EXPECT_EQ(count(e), 0);
    h.turn();
    EXPECT_EQ(count(e), 1);
    ch->stop();
    EXPECT_EQ(count(e), 1);
}

TEST_F(Channel, DecodedSoundPlaysItsLength) {
    rt::SoundAsset asset(soundfiles::wav(300));
    auto a = asset.sound(), b = asset.sound();
    EXPECT_EQ(a.data(), b.data());  // one decode shared by every sound of the asset
    auto ch = a.play();
    const int e = ends(ch);
    h.advance(299);
    EXPECT_EQ(count(e), 0);
    h.advance(2);
    EXPECT_EQ(count(e), 1);
    EXPECT_NEAR(ch->position(), 300, 1000.0 / 44100);
}

// Samples are level times volume: 0.8 * 0.5 = 0.4, then 0.8 * 0.25 = 0.2. Volumes outside 0 to 1
// are clamped, and raising the volume of a stopped channel must not make it sound again. Each
// sample() call renders a frame, so it also moves the voice on by one.
TEST_F(Channel, VolumeScalesTheChannelAtOnce) {
    auto ch = tone(1000, 0.8f).play(0, 0.5);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.5);
    EXPECT_FLOAT_EQ(sample(), 0.4f);
    ch->setVolume(0.25);
    EXPECT_FLOAT_EQ(sample(), 0.2f);
    ch->setVolume(7);
    EXPECT_DOUBLE_EQ(ch->volume(), 1);
    ch->setVolume(-1);
    EXPECT_DOUBLE_EQ(ch->volume(), 0);
    EXPECT_FLOAT_EQ(sample(), 0.0f);
    ch->stop();
    ch->setVolume(1);
    EXPECT_FLOAT_EQ(sample(), 0.0f);
}

// A one-shot sound whose channel nobody keeps sounds to its end, and its voice and data are then released.
TEST_F(Channel, DroppedChannelPlaysOnAndIsReleased) {
    std::weak_ptr<rt::SoundChannel> w;
    {
        auto sound = tone(200);
        // Only a weak pointer is kept and the sound itself goes at the brace, so the channel lives
        // on only if the playing side holds it.
        w = sound.play();
    }
    EXPECT_FALSE(w.expired());
    EXPECT_EQ(engine().mixer().voiceCount(), 1u);
    h.advance(300);
    EXPECT_EQ(engine().mixer().voiceCount(), 0u);
    EXPECT_TRUE(w.expired());
}

TEST_F(Channel, GlobalStopSilencesEveryDomainWithoutReports) {
    auto movie = rt::Domain::create("movie");
    std::shared_ptr<rt::SoundChannel> fromMovie, pending;
    {
        // The domain current at play() is the one the channel belongs to, so the scope closes
        // before the shell's tone starts.
        rt::DomainScope in(movie);
        fromMovie = tone(1000).play();
    }
    auto fromShell = tone(1000).play();
    h.advance(100);
    {
        rt::DomainScope in(movie);
        pending = tone(1000).play(2000);  // its report waits for the next turn
    }
    std::vector<int> e{ends(fromMovie), ends(pending), ends(fromShell)};
    rt::stopAllSounds();
    // The pending channel is left out because it started past the end and never played to 100 ms.
    for (auto* ch : {fromMovie.get(), fromShell.get()}) {
        EXPECT_FALSE(ch->isPlaying());
        EXPECT_DOUBLE_EQ(ch->position(), 100);
    }
    EXPECT_EQ(engine().mixer().voiceCount(), 0u);
    h.advance(3000);
    for (int c : e) EXPECT_EQ(count(c), 0);
    EXPECT_EQ(engine().liveChannels(), 0u);
}

// Three channels start in the page, one of them past its end and one kept by nobody. After the
// unload only b's voice is left, so the unkept one was stopped too; b then ends at 1000 ms, within
// the 1300 ms run.
TEST_F(Channel, DomainUnloadStopsOnlyThatDomainsChannels) {
    auto page = rt::Domain::create("page");
    auto other = rt::Domain::create("other");
    std::shared_ptr<rt::SoundChannel> a, pendingA, b;
    {
        rt::DomainScope in(page);
        a = tone(1000).play();
        pendingA = tone(1000).play(1000);
        tone(1000).play();  // not kept by anyone
    }
    {
        rt::DomainScope in(other);
        b = tone(1000).play();
    }
    const int ea = ends(a), ep = ends(pendingA), eb = ends(b);
    h.advance(300);
    page->unload();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_DOUBLE_EQ(a->position(), 300);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(engine().mixer().voiceCount(), 1u);
    h.advance(1000);
    EXPECT_EQ(count(ea), 0);
    EXPECT_EQ(count(ep), 1);  // reported on the first turn, before the unload
    EXPECT_EQ(count(eb), 1);
    // Code of an unloaded movie gets stopped channels.
    rt::DomainScope in(page);
    auto late = tone(1000).play();
    EXPECT_FALSE(late->isPlaying());
    EXPECT_EQ(engine().mixer().voiceCount(), 0u);
}

TEST_F(Channel, UnloadBeforeTheTurnDropsTheReportOfAPastEndStart) {
    auto page = rt::Domain::create("page");
    std::shared_ptr<rt::SoundChannel> ch;
    {
        rt::DomainScope in(page);
        ch = tone(100).play(500);
    }
    const int e = ends(ch);
    // No turn has run since play(), so the report is still queued and the unload must discard it.
    // In the test above, the same kind of report had already gone out.
    page->unload();
    h.advance(100);
    EXPECT_EQ(count(e), 0);
    EXPECT_EQ(engine().liveChannels(), 0u);
}

}  // namespace
