// Library sounds and music clips, through a page movie loaded from real bytes and the virtual clock.
#include "common/LibrarySounds.h"

#include <gtest/gtest.h>

#include "rt/AudioEngine.h"
#include "rt/Library.h"
#include "rt/Mixer.h"
#include "rt/MovieClip.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;
namespace mv = rt::movie;

namespace {

// Puts a page on the stage whose library holds timed sounds, an exported shape, an exported clip
// and a ten-frame music clip with its own sound, and gives each test a fresh one. The tests call
// the sound helpers with that page as the place to look names up, then move the harness clock and
// read the voices, channel positions and trace lines. Time passes only through the harness, so the
// lengths set here decide which sounds have ended at each step. The music clip is stopped at the
// start so that it adds no voice until a test starts it.
class LibrarySoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Frame 10 carries a script of the author's that dispatches an event. The count of those
        // events later shows whether MusicClip's own last-frame step took its place.
        auto loop = timeline(10, {placement("dot")}, {{10, {mv::action::Dispatch{"authorEnd", true}}}});
        loop.sound = mv::BoundSound{"long", 1};
        testsupport::MovieBuilder b;
        b.rect("dot", 20, 20)
            .rect("panel", 50, 50, 0x22AA22, "a_shape")
            .sound("s1", wavBytes(2000), "sound_1")
            .sound("s2", wavBytes(5000), "sound_2")
            .sound("exp", wavBytes(6000), "sound_explain")
            .sound("long", wavBytes(10000))
            .clip("sticker", timeline(2, {placement("dot")}), "", "sticker1")
            .clip("musicSym", loop)
            .place("musicSym", "mc_music", 100, 100)
            .place("dot", "mc_plain", 300, 100);
        loader = testsupport::loadOnStage(h.stage(), b.bytes());
        page = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
        ASSERT_TRUE(page);
        auto music = page->childAs<rt::MovieClip>("mc_music");
        music->gotoAndStop(1);  // its sound is counted only once a test starts it
        music->addEventListener("authorEnd", [this](rt::Event&) { ++authorEnds; });
    }
    std::size_t voices() { return h.audio().mixer().voiceCount(); }
    int traced(const std::string& line) {
        int n = 0;
        for (auto& l : h.traces().lines()) n += l == line;
        return n;
    }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    std::shared_ptr<rt::MovieClip> page;
    int authorEnds = 0;
};

// Each row makes one lookup and compares the trace before and after: a hit adds no line, a miss
// adds exactly one, worded by the MissingEnding passed in.
TEST_F(LibrarySoundsTest, LookupsTraceTheSiteWordingAndTreatAnotherKindAsMissing) {
    struct Case {
        const char* what;
        std::string name;
        MissingEnding ending;
        bool found;
        std::string line;
    };
    // Names are matched with their case, so Sound_1 is missing although sound_1 exists. An export
    // of another kind is missing too: sticker1 is a clip and no sound, and a_shape is a display
    // object but no clip.
    const std::vector<Case> sounds = {
        {"sound", "sound_1", MissingEnding::Cancel, true, ""},
        {"sound", "sound_3", MissingEnding::Cancel, false, noPlayWithout("sound_3")},
        {"sound", "Sound_1", MissingEnding::Paste, false, noPasteWithout("Sound_1")},
        {"sound", "sticker1", MissingEnding::Paste, false, noPasteWithout("sticker1")},
        {"sound", "sound_9", MissingEnding::CancelNoName, false, kNoPlayWithoutName},
        {"object", "a_shape", MissingEnding::Paste, true, ""},
        {"object", "sound_1", MissingEnding::Paste, false, noPasteWithout("sound_1")},
        {"clip", "sticker1", MissingEnding::Paste, true, ""},
        {"clip", "a_shape", MissingEnding::Paste, false, noPasteWithout("a_shape")},
    };
    for (const auto& c : sounds) {
        const auto before = h.traces().lines().size();
        bool found = false;
        std::string w = c.what;
        if (w == "sound") found = lookupSound(*page, c.name, c.ending) != nullptr;
        if (w == "object") found = lookupObject(*page, c.name, c.ending) != nullptr;
        if (w == "clip") found = lookupClip(*page, c.name, c.ending) != nullptr;
        EXPECT_EQ(found, c.found) << w << " " << c.name;
        const auto& lines = h.traces().lines();
        if (c.found) {
            EXPECT_EQ(lines.size(), before) << c.name;
        } else {
            ASSERT_EQ(lines.size(), before + 1) << c.name;
            EXPECT_EQ(lines.back(), c.line);
        }
    }
    // No cache: each use makes a new instance, and a missing name is traced at every attempt.
    EXPECT_NE(lookupClip(*page, "sticker1", MissingEnding::Paste),
              lookupClip(*page, "sticker1", MissingEnding::Paste));
    // The table already missed sound_3 once, so this second attempt brings the count to 2; a
    // remembered miss would leave it at 1.
    lookupSound(*page, "sound_3", MissingEnding::Cancel);
    EXPECT_EQ(traced(noPlayWithout("sound_3")), 2);
    // A child of the page finds the page's library.
    EXPECT_TRUE(lookupSound(*page->getChildByName("mc_plain"), "sound_2", MissingEnding::Cancel));
}

// The child name must start with the button prefix, case included, and what follows is appended to
// the sound prefix: music12 loses music and gives sound_12. Nothing after the prefix gives the
// bare sound_, while a name that does not match, such as Music1, gives an empty string.
TEST(NumberedSound, TakesEveryCharacterAfterTheButtonPrefix) {
    struct Case {
        std::string prefix, child, buttonPrefix, name;
    };
    for (const auto& c : std::vector<Case>{{"sound_", "music3", "music", "sound_3"},
                                           {"sound_", "music12", "music", "sound_12"},
                                           {"sound_", "musicDrum", "music", "sound_Drum"},
                                           {"sound_", "music", "music", "sound_"},
                                           {"sound_", "Music1", "music", ""},
                                           {"music_", "music2", "music", "music_2"}})
        EXPECT_EQ(numberedSoundName(c.prefix, c.child, c.buttonPrefix), c.name) << c.child;
}

TEST_F(LibrarySoundsTest, OneShotsOverlapAndTheLatestCanBeStopped) {
    auto a = playOneShot(*page, "sound_1", MissingEnding::Cancel);
    // The second sound starts 300 ms into the first one's 2000, so both are playing and the voice
    // count is 2.
    h.advance(300);
    auto b = playOneShot(*page, "sound_1", MissingEnding::Cancel);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isPlaying() && b->isPlaying());
    EXPECT_EQ(voices(), 2u);
    EXPECT_FALSE(playOneShot(*page, "sound_7", MissingEnding::Cancel));
    EXPECT_EQ(voices(), 2u);

    int ends = 0;
    {
        // The two sounds above are still playing when this starts, so the checks here look at the
        // channel and the end count, not at the voices.
        OneShotSounds shots;
        shots.play(*page, "sound_1", MissingEnding::Cancel, [&] { ++ends; });
        auto second = shots.play(*page, "sound_2", MissingEnding::Cancel, [&] { ++ends; });
        shots.stopLatest();
        EXPECT_FALSE(second->isPlaying());
        // Past the first shot's 2000 ms. Only it reports an end; the second was stopped at once,
        // and its callback stays silent.
        h.advance(2100);
        EXPECT_EQ(ends, 1) << "the first plays to its end; a stop is no end";
        // Its owner goes at the closing brace while the sound has its full 2000 ms left. The
        // callback must be dropped then, or the 2100 ms that follow would raise the count to 2.
        shots.play(*page, "sound_1", MissingEnding::Cancel, [&] { ++ends; });
    }
    h.advance(2100);
    EXPECT_EQ(ends, 1) << "no end reaches a component that has gone";
}

TEST_F(LibrarySoundsTest, ExclusiveChannelRestartsCutsAndKeepsItsSoundWhenOneIsMissing) {
    ExclusiveChannel ch;
    ASSERT_TRUE(ch.play(*page, "sound_1", MissingEnding::Cancel));
    auto first = ch.channel();
    // 500 of 2000 ms, so the first sound would still be playing if the second play did not cut it
    // off.
    h.advance(500);
    ASSERT_TRUE(ch.play(*page, "sound_1", MissingEnding::Cancel));
    EXPECT_FALSE(first->isPlaying()) << "the same sound again restarts it";
    EXPECT_DOUBLE_EQ(ch.channel()->position(), 0);
    EXPECT_EQ(voices(), 1u);
    ASSERT_TRUE(ch.play(*page, "sound_2", MissingEnding::Cancel));
    auto second = ch.channel();
    h.advance(300);
    // The lookup comes before the stop by default, so a miss returns false with the old sound and
    // channel untouched. With `stopBeforeLookup`, below, the order turns round and the same miss
    // silences the channel.
    EXPECT_FALSE(ch.play(*page, "sound_3", MissingEnding::Cancel));
    EXPECT_TRUE(second->isPlaying()) << "a missing sound leaves the channel playing";
    EXPECT_EQ(ch.channel(), second);
    EXPECT_TRUE(h.traces().contains(noPlayWithout("sound_3")));
    EXPECT_FALSE(ch.play(*page, "sound_3", MissingEnding::Cancel, /*stopBeforeLookup=*/true));
    EXPECT_FALSE(second->isPlaying()) << "a lookup that stops first stops even when the sound is missing";
}

TEST_F(LibrarySoundsTest, ExclusiveChannelPauseModes) {
    ExclusiveChannel keep;
    keep.pause();
    keep.resume();
    EXPECT_FALSE(keep.channel()) << "nothing to pause before the first sound";
    keep.play(*page, "sound_2", MissingEnding::Cancel);
    // The sound is 5000 ms long. Pausing at 3500 leaves 1500 to play, and the 2000 ms advanced
    // after the resume carry it past its end.
    h.advance(3500);
    keep.pause();
    h.advance(1000);
    keep.pause();  // a second deactivation keeps the first position
    EXPECT_DOUBLE_EQ(keep.pausedPosition(), 3500);
    EXPECT_EQ(voices(), 0u);
    keep.resume();
    ASSERT_TRUE(keep.channel()->isPlaying());
    EXPECT_DOUBLE_EQ(keep.channel()->position(), 3500);
    EXPECT_DOUBLE_EQ(keep.pausedPosition(), 0);
    // Resuming set the paused position back to 0, so a further resume finds no pause to undo and
    // must not start a second voice.
    keep.resume();  // no pause before it: nothing more
    EXPECT_EQ(voices(), 1u);
    h.advance(2000);  // it ends
    keep.pause();
    keep.resume();
    EXPECT_FALSE(keep.channel()->isPlaying()) << "a sound that had ended is not heard again";

    // In this mode a pause ends the sound for good, and the resume that follows starts nothing.
    ExclusiveChannel stopOnly(ExclusiveChannel::PauseMode::StopOnly);
    stopOnly.play(*page, "sound_2", MissingEnding::Cancel);
    h.advance(1000);
    stopOnly.pause();
    stopOnly.resume();
    EXPECT_FALSE(stopOnly.channel()->isPlaying());
    EXPECT_EQ(voices(), 0u);
}

// The first sound is cut at 1000 ms; its own end would have fallen within the next 1500. The
// second is paused at 1500 of its 2000 ms, and the 5000 ms that pass meanwhile do not count. After
// the resume 500 ms are left, so advancing 600 brings the one end expected.
TEST_F(LibrarySoundsTest, ExclusiveChannelHearsOnlyTheEndOfTheSoundItPlays) {
    int ends = 0;
    ExclusiveChannel ch;
    ch.play(*page, "sound_1", MissingEnding::Cancel, [&] { ++ends; });
    h.advance(1000);
    ch.play(*page, "sound_1", MissingEnding::Cancel, [&] { ++ends; });  // cuts the first
    h.advance(1500);
    ch.pause();
    h.advance(5000);
    EXPECT_EQ(ends, 0) << "neither a cut nor a pause is an end";
    ch.resume();
    h.advance(600);
    EXPECT_EQ(ends, 1) << "the resumed sound still reports its end";
    // This overload takes a sound already looked up and a start position. From 1900 of 2000 ms
    // only 100 remain, so 200 ms are enough for the end.
    ch.play(
        lookupSound(*page, "sound_1", MissingEnding::Cancel), [&] { ++ends; }, 1900);
    h.advance(200);
    EXPECT_EQ(ends, 2) << "a sound made elsewhere, from a start position";
    {
        // Destroyed while its sound has 2000 ms to go, so the callback must not reach `ends`
        // afterwards.
        ExclusiveChannel gone;
        gone.play(*page, "sound_1", MissingEnding::Cancel, [&] { ++ends; });
    }
    h.advance(2100);
    EXPECT_EQ(ends, 2);
}

// The explanation lasts 6000 ms. Paused at 4200, it stays there through 10000 ms of clock time and
// needs 1800 more after the resume, so 1900 bring the end line and the callback once each.
// Repeated pauses and resumes must neither move the position nor add a voice.
TEST_F(LibrarySoundsTest, ExplanationPausesAndResumesWhereItStood) {
    ExplanationSound ex;
    int ends = 0;
    ASSERT_TRUE(ex.start(*page, {}, [&] { ++ends; }));
    EXPECT_TRUE(ex.isPlaying());
    h.advance(4200);
    ex.pause();
    ex.pause();
    EXPECT_TRUE(ex.isPlaying()) << "paused still counts as playing";
    EXPECT_EQ(voices(), 0u);
    h.advance(10000);
    EXPECT_EQ(traced(kExplanationEnded), 0);
    ex.resume();
    EXPECT_DOUBLE_EQ(ex.channel()->position(), 4200);
    ex.resume();
    EXPECT_EQ(voices(), 1u);
    h.advance(1900);
    EXPECT_EQ(traced(kExplanationEnded), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ex.isPlaying());
    ex.pause();
    ex.resume();
    EXPECT_EQ(voices(), 0u) << "an explanation that ended is not heard again";
    // Longer than the whole explanation, so one started again by the resume would have written a
    // second end line.
    h.advance(7000);
    EXPECT_EQ(traced(kExplanationEnded), 1);
}

TEST_F(LibrarySoundsTest, ExplanationVariations) {
    {
        ExplanationSound whole;
        whole.start(*page, {MissingEnding::Paste, false, true, "sound_explain"});
        // The position is cut down to whole milliseconds with these settings, not rounded: 1234.6
        // is kept as 1234, where rounding would give 1235. About 4766 ms then remain, which the
        // later 6000 cover.
        h.advance(1234.6);
        whole.pause();
        EXPECT_DOUBLE_EQ(whole.pausedPosition(), 1234);
        whole.resume();
        h.advance(6000);
        EXPECT_EQ(traced(kExplanationEnded), 0) << "this site writes no end line";
        EXPECT_FALSE(whole.isPlaying());
    }
    {
        ExplanationSound left;
        left.start(*page);
        h.advance(1000);
        left.pause();
        // The exit drops the pause, so the resume after it starts nothing; the 8000 ms below would
        // be enough for the whole sound to play and write its end line.
        left.exit();  // the page goes while it is paused
        left.resume();
    }
    h.advance(8000);
    EXPECT_EQ(voices(), 0u);
    EXPECT_EQ(traced(kExplanationEnded), 0);

    ExplanationSound stopped;
    stopped.start(*page);
    // Unlike a pause, a stop leaves it counted as not playing and gives resume nothing to
    // continue, and it writes no end line.
    stopped.stop();
    EXPECT_FALSE(stopped.isPlaying());
    stopped.resume();
    h.advance(7000);
    EXPECT_EQ(voices(), 0u);
    EXPECT_EQ(traced(kExplanationEnded), 0);

    ExplanationSound missing;
    // A failed start leaves the object idle, and pause and resume on it do nothing.
    EXPECT_FALSE(missing.start(*page, {MissingEnding::Paste, true, false, "sound_none"}));
    EXPECT_TRUE(h.traces().contains(noPasteWithout("sound_none")));
    missing.pause();
    missing.resume();
    EXPECT_FALSE(missing.isPlaying());
}

// Attaches a new MusicClip to the same page clip for each way of ending and reaches the last frame
// twice, once by playing and once by a jump. The callback must run both times, and the author's
// script on that frame not at all.
TEST_F(LibrarySoundsTest, MusicClipEndsAsAskedAndReplacesTheAuthorsLastFrameScript) {
    struct Case {
        MusicClip::End end;
        int frame;
        bool playing;
    };
    for (const auto& c : {Case{MusicClip::End::Loop, 1, true}, Case{MusicClip::End::StopOnLast, 10, false},
                          Case{MusicClip::End::BackToFirst, 1, false}}) {
        auto mc = page->childAs<rt::MovieClip>("mc_music");
        mc->gotoAndStop(1);
        MusicClip music;
        int after = 0;
        ASSERT_TRUE(music.attach(*page, "mc_music", c.end, [&] { ++after; }));
        music.start();
        EXPECT_TRUE(mc->timelineSoundPlaying());
        // Nine ticks take the ten-frame clip from frame 1 to frame 10, where the hook runs: Loop
        // is back on frame 1 and playing, StopOnLast rests on 10, BackToFirst rests on 1.
        h.ticks(9);
        EXPECT_EQ(mc->currentFrame(), c.frame);
        EXPECT_EQ(mc->isPlaying(), c.playing);
        EXPECT_EQ(mc->timelineSoundPlaying(), c.playing);
        EXPECT_EQ(after, 1);
        // A jump straight to the last frame runs the hook before the jump returns.
        mc->gotoAndStop(5);
        // The jump starts from frame 5 because StopOnLast had left the clip on frame 10 already,
        // and the last frame has to be entered anew. With Loop the clip plays on although it got
        // there by gotoAndStop.
        mc->gotoAndStop(10);
        EXPECT_EQ(mc->currentFrame(), c.frame);
        EXPECT_EQ(mc->isPlaying(), c.playing);
        EXPECT_EQ(after, 2);
        h.ticks(1);
    }
    EXPECT_EQ(authorEnds, 0) << "the author's last-frame script never runs";
}

TEST_F(LibrarySoundsTest, MusicClipStartFramePauseAndLifetime) {
    auto mc = page->childAs<rt::MovieClip>("mc_music");
    mc->gotoAndStop(1);
    int after = 0;
    {
        MusicClip music;
        music.attach(mc, MusicClip::End::Loop, [&] { ++after; });
        music.start(4);
        EXPECT_EQ(mc->currentFrame(), 4);
        // Starting on frame 4 starts the sound there too: three frames at 24 a second put it at
        // 125 ms.
        EXPECT_NEAR(mc->timelineSoundPosition(), 3 * 1000.0 / 24, 1e-6);
        h.ticks(2);
        music.pause();
        music.pause();
        h.ticks(5);
        EXPECT_EQ(mc->currentFrame(), 6);
        EXPECT_FALSE(mc->timelineSoundPlaying());
        music.resume();
        EXPECT_TRUE(mc->isPlaying()) << "two pauses, one resume: it plays on";
        // Paused on frame 6, the clip needs four ticks to reach frame 10, where it loops back to 1
        // and runs the callback.
        h.ticks(4);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(mc->currentFrame(), 1);

        // Pause remembers whether the clip was playing, so resume does not set in motion one that
        // the page itself had stopped.
        mc->gotoAndStop(3);
        music.pause();
        music.resume();
        EXPECT_FALSE(mc->isPlaying()) << "a clip that stood still at the pause stays still";
        mc->play();
    }
    // From frame 3 seven ticks reach the last frame and the loop sends the clip round again. Only
    // the callback went with its MusicClip, so the count stays at 1.
    h.ticks(10);
    EXPECT_EQ(after, 1) << "the further step no longer runs once its owner is gone";
    EXPECT_TRUE(mc->isPlaying()) << "the loop itself stays with the clip";

    MusicClip none;
    EXPECT_FALSE(none.attach(*page, "mc_none", MusicClip::End::Loop));
    EXPECT_FALSE(none.attach(*page, "mc_plain", MusicClip::End::Loop)) << "not a clip";
    // With no clip attached these calls do nothing, so a page without its music clip can make them
    // as usual.
    none.start();
    none.pause();
    none.resume();
    EXPECT_FALSE(none);
}

}  // namespace
