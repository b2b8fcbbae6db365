// The FFmpeg stream on real clips: reports, time on the virtual clock, seeks, pictures, failures, close.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "rt/Domain.h"
#include "rt/VideoAudioSink.h"
#include "rt/VideoStream.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The name carries the length in seconds: clip(2) is clip_2s.mp4 below the directory that the
// build passes in as TEST_BINARY_DIR.
std::string clip(int seconds) {
    return std::string(TEST_BINARY_DIR) + "/test-media/clip_" + std::to_string(seconds) + "s.mp4";
}

// Everything a stream reported, in order: its status codes and "metadata".
struct Reports {
    std::vector<std::string> log;
    // Empty until the first metadata arrives, then the latest value. Clearing the log leaves it as
    // it is.
    std::optional<double> duration;

    // Both listeners hold `this`, so the object has to stay where it is for as long as the stream
    // can report. They write to one log, which is what lets the tests check the order of status
    // codes and metadata against each other.
    void listen(rt::VideoStream& s) {
        s.addEventListener(rt::ev::videoStatus, [this](rt::Event& e) {
            // The cast is unchecked and relies on events of this type being VideoStatusEvents.
            log.push_back(static_cast<rt::VideoStatusEvent&>(e).code);
        });
        s.addEventListener(rt::ev::videoMetadata, [this](rt::Event& e) {
            log.push_back("metadata");
            duration = static_cast<rt::VideoMetaEvent&>(e).duration;
        });
    }
    long count(const std::string& code) const { return std::count(log.begin(), log.end(), code); }
};

using Log = std::vector<std::string>;
const std::string started = rt::VideoStatusEvent::playStarted;
const std::string stopped = rt::VideoStatusEvent::playStopped;

// A picture of the test source, not a flat fill: many distinct colours.
bool looksLikeAPicture(const rt::VideoFrame& f) {
    // A flat fill would give one value and a blank frame likewise; more than 8 asks for real
    // content without tying the test to exact colours.
    std::set<std::uint32_t> colours(f.pixels.begin(), f.pixels.end());
    return colours.size() > 8;
}

// The harness's clock drives everything here: advance() moves it by milliseconds, and turn() lets
// work that is waiting be delivered. Tests start a clip with open(), move the clock, then look at
// the stream and at the log.
class VideoStreamTest : public ::testing::Test {
  protected:
    void SetUp() override { reports.listen(*stream); }
    void open(const std::string& path) {
        stream->play(path);
        // The reports of play() come on a later turn, so without this one the log would still be
        // empty and there would be no picture.
        h.turn();
    }

    // The order of these members matters: the harness is made before the stream and goes after it,
    // and the reports outlive the stream whose listeners point at them.
    testsupport::Harness h;
    Reports reports;
    std::shared_ptr<rt::VideoStream> stream = rt::VideoStream::create();
};

TEST_F(VideoStreamTest, EveryPlayReportsStartThenDurationWithTheWholeFileLoaded) {
    // The second clip is opened while the first is still playing, on the same stream.
    for (int seconds : {1, 2}) {
        SCOPED_TRACE(seconds);
        open(clip(seconds));
        // A duration that was not reported becomes -1 and fails the check. The tolerance is there
        // because the length of a file need not be a round number of seconds.
        EXPECT_NEAR(reports.duration.value_or(-1), seconds, 0.05);
        auto size = static_cast<std::int64_t>(fs::file_size(clip(seconds)));
        EXPECT_EQ(stream->bytesLoaded(), size);
        EXPECT_EQ(stream->bytesTotal(), size);
        ASSERT_TRUE(stream->currentFrame());
        EXPECT_EQ(stream->currentFrame()->width, 160);
        EXPECT_EQ(stream->currentFrame()->height, 120);
    }
    // The second play reopened the stream: no end was reported for the first file.
    EXPECT_EQ(reports.log, (Log{started, "metadata", started, "metadata"}));
}

TEST_F(VideoStreamTest, TheEndIsReportedOnceAfterTheDuration) {
    open(clip(1));
    const double duration = reports.duration.value();
    // 0.9 s lies inside the clip of one second; the 200 ms after it lead to 1.1 s, past the end.
    h.advance(900);
    EXPECT_DOUBLE_EQ(stream->time(), 0.9);
    EXPECT_EQ(reports.count(stopped), 0);
    h.advance(200);
    EXPECT_EQ(reports.count(stopped), 1);
    // Time stops at the reported duration itself and not at the 1.1 s the clock has reached.
    EXPECT_DOUBLE_EQ(stream->time(), duration);
    h.advance(2000);
    EXPECT_EQ(reports.count(stopped), 1);
    EXPECT_DOUBLE_EQ(stream->time(), duration);
}

TEST_F(VideoStreamTest, TimeFollowsTheClockAndHoldsWhilePaused) {
    open(clip(2));
    h.advance(300);
    EXPECT_DOUBLE_EQ(stream->time(), 0.3);
    stream->pause();
    // These 500 ms must not count: 0.3 s before the pause and 0.25 s after it make 0.55 s.
    h.advance(500);
    EXPECT_DOUBLE_EQ(stream->time(), 0.3);
    stream->resume();
    h.advance(250);
    EXPECT_DOUBLE_EQ(stream->time(), 0.55);
    EXPECT_EQ(reports.log, (Log{started, "metadata"}));
}

TEST_F(VideoStreamTest, SeeksInsideTheFileMoveTheTimeOnALaterTurnAndReportNoEnd) {
    open(clip(2));
    h.advance(500);
    stream->seek(1.5);
    EXPECT_DOUBLE_EQ(stream->time(), 0.5);  // asynchronous
    h.turn();
    EXPECT_DOUBLE_EQ(stream->time(), 1.5);
    h.advance(300);
    EXPECT_DOUBLE_EQ(stream->time(), 1.8);
    stream->seek(0.2);
    h.turn();
    EXPECT_DOUBLE_EQ(stream->time(), 0.2);
    // A target before the start is taken as 0.
    stream->seek(-3);
    h.turn();
    EXPECT_DOUBLE_EQ(stream->time(), 0.0);
    EXPECT_EQ(reports.count(stopped), 0);
    // Playing on from there still ends once, at the end.
    h.advance(2100);
    // From 0 the 2.1 s run past the end of the two-second clip. The seeks before it must not have
    // used up or doubled the report.
    EXPECT_EQ(reports.count(stopped), 1);
}

TEST_F(VideoStreamTest, ASeekPastTheEndGoesToTheEndAndReportsIt) {
    // Both rounds use the fixture's one stream, so the log is cleared for each, and open() sets it
    // playing again from the start.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        reports.log.clear();
        open(clip(1));
        const double duration = reports.duration.value();
        if (paused) stream->pause();
        h.advance(200);
        // 7 s in a clip of one second. The end has to be reported on the next turn even when
        // paused, where no passing of time would lead to it.
        stream->seek(7);
        h.turn();
        EXPECT_EQ(reports.count(stopped), 1);
        EXPECT_DOUBLE_EQ(stream->time(), duration);
        ASSERT_TRUE(stream->currentFrame());  // the last picture
        h.advance(500);
        EXPECT_EQ(reports.count(stopped), 1);
        // Back inside: no report, and when playing the end comes again.
        stream->seek(0.3);
        h.turn();
        EXPECT_DOUBLE_EQ(stream->time(), 0.3);
        EXPECT_EQ(reports.count(stopped), 1);
        // From 0.3 s another second passes the end. Playing reports it again, 2 in all; paused,
        // the time stands still and the count stays 1.
        h.advance(1000);
        EXPECT_EQ(reports.count(stopped), paused ? 1 : 2);
    }
}

TEST_F(VideoStreamTest, PauseRightAfterPlayShowsTheFirstPictureAndKeepsIt) {
    stream->play(clip(2));
    // Paused before any turn has run, so the first picture has to come although time does not
    // move.
    stream->pause();
    h.turn();
    auto first = stream->currentFrame();
    ASSERT_TRUE(first);
    EXPECT_TRUE(looksLikeAPicture(*first));
    // Four bytes to a pixel and no padding: 640 bytes for a row of 160.
    EXPECT_EQ(first->stride(), 160 * 4);
    EXPECT_EQ(first->pixel(80, 60) >> 24, 0xFFu);  // opaque
    // A copy of the values. The frame is shared, so comparing it with itself later would miss
    // pixels overwritten in place.
    const std::vector<std::uint32_t> pixels = first->pixels;
    h.advance(1500);
    EXPECT_EQ(stream->currentFrame(), first);
    EXPECT_EQ(stream->currentFrame()->pixels, pixels);
    EXPECT_DOUBLE_EQ(stream->time(), 0.0);
}

TEST_F(VideoStreamTest, ASeekWhilePausedShowsThePictureAtTheTarget) {
    // The reference: the picture that shows when playing reaches 1.25 s.
    auto reference = rt::VideoStream::create();
    reference->play(clip(2));
    h.turn();
    auto firstPicture = reference->currentFrame();
    h.advance(1250);
    reference->pause();
    auto atTarget = reference->currentFrame();
    ASSERT_TRUE(firstPicture && atTarget);
    // If the picture at 1.25 s were the same as the first one, a seek that did nothing would pass
    // as well.
    ASSERT_NE(firstPicture->pixels, atTarget->pixels);

    stream->play(clip(2));
    stream->pause();
    h.turn();
    stream->seek(1.25);
    h.turn();
    ASSERT_TRUE(stream->currentFrame());
    EXPECT_EQ(stream->currentFrame()->pixels, atTarget->pixels);
    EXPECT_DOUBLE_EQ(stream->time(), 1.25);
    // Still paused, so the picture has to stay even though the clock moves on.
    h.advance(500);
    EXPECT_EQ(stream->currentFrame()->pixels, atTarget->pixels);
}

TEST_F(VideoStreamTest, CloseDeliversNothingMoreEvenWithWorkUnderWay) {
    // Closed while the decoder is still opening the file.
    stream->play(clip(1));
    stream->close();
    h.advance(1500);
    EXPECT_TRUE(reports.log.empty());

    // Closed with an end report on its way.
    open(clip(1));
    h.advance(400);
    // The target lies past the end, so an end report would be due on the next turn; close() comes
    // before that turn and has to cancel it.
    stream->seek(9);
    stream->close();
    h.advance(1500);
    // The entries are those of this open() alone, as the play before it left the log empty.
    EXPECT_EQ(reports.log, (Log{started, "metadata"}));
    EXPECT_DOUBLE_EQ(stream->time(), 0.0);
    EXPECT_EQ(stream->bytesTotal(), 0);
    EXPECT_TRUE(stream->currentFrame());  // the last picture stays

    // It plays again after close, from the start.
    open(clip(1));
    h.advance(100);
    EXPECT_DOUBLE_EQ(stream->time(), 0.1);
    EXPECT_EQ(reports.log, (Log{started, "metadata", started, "metadata"}));

    // Closed by a listener of play-started: the metadata already queued behind it is dropped.
    reports.log.clear();
    // Added after the fixture's own listener, which has by then logged the code, so the one entry
    // is still expected.
    auto closer = stream->addEventListener(rt::ev::videoStatus, [this](rt::Event&) { stream->close(); });
    open(clip(1));
    h.advance(1500);
    EXPECT_EQ(reports.log, (Log{started}));
    // Taken off again so that it does not close the stream on later reports.
    closer.remove();

    // Dropped while playing: its queued work runs into nothing.
    stream->seek(0.5);
    // The test lets go of its stream while the harness lives on. The advance then runs what was
    // queued, and getting through it is the whole check.
    stream.reset();
    h.advance(1500);
}

TEST_F(VideoStreamTest, UnloadingTheDomainThatPlayedItClosesIt) {
    auto page = rt::Domain::create("page");
    {
        // The stream belongs to the domain in whose scope play() is called. The scope ends with
        // this block, before the first turn, so the tie has to be made by the call itself.
        rt::DomainScope scope(page);
        stream->play(clip(1));
    }
    h.turn();
    EXPECT_EQ(reports.log, (Log{started, "metadata"}));
    h.advance(500);
    // Unloaded half a second into the clip. The 1.5 s that follow would reach the end, so a
    // missing end report shows that the stream was closed.
    page->unload();
    h.advance(1500);
    EXPECT_EQ(reports.log, (Log{started, "metadata"}));
    EXPECT_EQ(stream->bytesTotal(), 0);
    EXPECT_DOUBLE_EQ(stream->time(), 0.0);
}

TEST(VideoStreamFailure, AMissingOrUndecodableFileReportsOnlyAFailureAndShowsNothing) {
    const fs::path dir = fs::path(TEST_BINARY_DIR) / "video-failure-test";
    fs::create_directories(dir);
    {
        std::ofstream junk(dir / "junk.mp4", std::ios::binary);
        // A fixed seed, so the 65536 junk bytes are the same each run. The block around the
        // writing closes the files before a stream opens them.
        std::mt19937 random(7);
        for (int i = 0; i < 64 * 1024; ++i) junk.put(static_cast<char>(random()));
        std::ofstream(dir / "empty.mp4").close();
        std::ofstream(dir / "text.mp4") << "not a video\n";
    }
    struct Case {
        std::string path;
        std::string code;
    };
    // An absent file, an empty path and a directory count as not found; files that exist but hold
    // no video count as failed.
    const std::vector<Case> cases = {
        {(dir / "missing.mp4").string(), rt::VideoStatusEvent::notFound},
        {"", rt::VideoStatusEvent::notFound},
        {dir.string(), rt::VideoStatusEvent::notFound},
        {(dir / "junk.mp4").string(), rt::VideoStatusEvent::failed},
        {(dir / "empty.mp4").string(), rt::VideoStatusEvent::failed},
        {(dir / "text.mp4").string(), rt::VideoStatusEvent::failed},
    };
    testsupport::Harness h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto stream = rt::VideoStream::create();
        Reports reports;
        reports.listen(*stream);
        // A good file first, so the failure must also empty the surface.
        stream->play(clip(1));
        h.turn();
        ASSERT_TRUE(stream->currentFrame());
        // Drops the reports of the good clip, so what is compared below comes from the failing
        // play alone.
        reports.log.clear();

        stream->play(c.path);
        h.turn();
        h.advance(1500);
        // The failure stands alone: no start before it, and no end after 1.5 s in which the
        // earlier clip would have finished.
        EXPECT_EQ(reports.log, (Log{c.code}));
        EXPECT_FALSE(stream->currentFrame());
        EXPECT_EQ(stream->bytesTotal(), 0);
        EXPECT_DOUBLE_EQ(stream->time(), 0.0);
        stream->seek(0.5);  // harmless
        h.turn();
        EXPECT_EQ(reports.log, (Log{c.code}));
    }
}

// Records what a stream hands to its sound output.
struct RecordingSink : rt::detail::VideoAudioSink {
    // Counts sample frames, one value for each of the two channels together, so a second at 44100
    // Hz is 44100 and not twice that.
    std::size_t frames = 0;
    float peak = 0;
    int flushes = 0;
    std::vector<bool> pauses;
    // -1 lies outside the range a stream passes on, so it shows that no volume has been set yet.
    double volume = -1;

    void write(const float* s, std::size_t n) override {
        frames += n;
        // The samples of the two channels alternate, so n frames are n * 2 floats.
        for (std::size_t i = 0; i < n * 2; ++i) peak = std::max(peak, std::fabs(s[i]));
    }
    void flush() override { ++flushes; }
    void setPaused(bool p) override { pauses.push_back(p); }
    void setVolume(double v) override { volume = v; }
};

TEST_F(VideoStreamTest, TheSoundGoesToTheSinkWithTheStreamsVolume) {
    auto sink = std::make_shared<RecordingSink>();
    // Installed before the clip is opened, so that the stream gets this sink. The test keeps a
    // share in it and reads the records from there.
    auto previous = rt::detail::setVideoAudioSinkFactory([sink](rt::Player&) { return sink; });
    stream->setVolume(0.5);
    open(clip(1));
    // The volume was set before there was anything playing, so it has to be handed over on
    // opening.
    EXPECT_EQ(sink->volume, 0.5);
    h.advance(1200);
    // After 1.2 s the clip of one second is over, and all its sound should have arrived: 44100
    // frames, give or take 2205.
    EXPECT_NEAR(static_cast<double>(sink->frames), 44100.0, 44100 * 0.05);
    EXPECT_GT(sink->peak, 0.05f);  // the tone, not silence

    struct VolumeCase {
        double set, expected;
    };
    // Volumes are held to 0 to 1: 2 becomes 1 and -1 becomes 0. NaN, which fails every comparison
    // and slips through a plain clamp, becomes 0.
    for (auto c : {VolumeCase{2, 1}, VolumeCase{-1, 0}, VolumeCase{NAN, 0}, VolumeCase{0.25, 0.25}}) {
        stream->setVolume(c.set);
        EXPECT_EQ(stream->volume(), c.expected);
        EXPECT_EQ(sink->volume, c.expected);
    }

    stream->pause();
    stream->resume();
    // The full list, so this also checks that starting and playing to the end did not touch the
    // pause state.
    EXPECT_EQ(sink->pauses, (std::vector<bool>{true, false}));
    // Compared with the count so far, since opening or reaching the end may flush as well.
    int flushes = sink->flushes;
    stream->seek(0.5);
    h.turn();
    EXPECT_GT(sink->flushes, flushes);
    // The factory is shared by the whole process, so the former one goes back. An ASSERT added
    // above would return early and leave this sink in place for other tests.
    rt::detail::setVideoAudioSinkFactory(std::move(previous));
}

TEST(VideoStreamRealClock, PlaysThroughInRealTime) {
    rt::PlayerOptions options;
    // With the virtual clock off, time passes by itself, but work still runs only when the loop
    // below calls runDue().
    options.virtualClock = false;
    testsupport::Harness h(options);
    auto stream = rt::VideoStream::create();
    Reports reports;
    reports.listen(*stream);
    std::set<std::uint64_t> pictures;
    auto begin = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> startedAt, stoppedAt;
    stream->play(clip(1));
    // Ends at the stop report, or after 10 s so that a stream that hangs fails the test and does
    // not block the run.
    while (!stoppedAt && std::chrono::steady_clock::now() - begin < std::chrono::seconds(10)) {
        h.player().runDue();
        // The serial tells pictures apart, so polling the same one several times counts once.
        if (auto f = stream->currentFrame()) pictures.insert(f->serial);
        if (!startedAt && reports.count(started)) startedAt = std::chrono::steady_clock::now();
        if (reports.count(stopped)) stoppedAt = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(reports.log, (Log{started, "metadata", stopped}));
    // Checked before both are dereferenced below; they are empty if the loop ran out of time.
    ASSERT_TRUE(startedAt && stoppedAt);
    // The moments are those at which the loop saw the reports, up to a poll late, so slightly less
    // than the clip's one second is accepted.
    EXPECT_GE(std::chrono::duration<double>(*stoppedAt - *startedAt).count(), 0.9);
    // A low bound, so that a slow machine that skips pictures still passes while a stream stuck on
    // one picture does not.
    EXPECT_GE(pictures.size(), 5u);
}

}  // namespace
