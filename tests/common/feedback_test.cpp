// Feedback sounds and the answer toggle on a page movie loaded from real bytes, pressed with the pointer,
// heard through the mixer on the virtual clock.
#include <gtest/gtest.h>

#include <set>

#include "common/AnswerToggle.h"
#include "common/FeedbackSound.h"
#include "rt/AudioEngine.h"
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

// goodBtn at (50, 50), btn_ans at (50, 150), the overlay ans over (300..600, 100..300), and below it a
// clip `under` at (350..450, 150..250) that counts its presses.
class FeedbackPage : public ::testing::Test {
  protected:
    // Builds a page holding just the sounds named, puts it on the stage and replaces `loader` and
    // `page`. A test may call it again after unloading the page before; pointers into the old page
    // then no longer belong to `page`, while the trace and `underPresses` carry on. The ASSERT
    // leaves only this function, not the test that called it.
    void load(const std::set<std::string>& sounds, bool withOverlay = true, int answerFrames = 2) {
        testsupport::MovieBuilder b;
        b.rect("face", 100, 40, 0x4477AA).rect("faceOn", 100, 40, 0xAA7744).rect("sheet", 300, 200, 0xEEEE88);
        b.rect("block", 100, 100, 0x88CC88);
        std::vector<mv::Placement> looks;
        for (int f = 1; f <= answerFrames; ++f)
            looks.push_back(placement(f == 1 ? "face" : "faceOn", "", 0, 0, f, f));
        // The stop on frame 1 holds the button there, so any later frame the tests see was set by
        // the toggle or by the test itself.
        b.clip("answerButton", timeline(answerFrames, looks, {{1, {mv::action::Stop{}}}}));
        b.clip("button", timeline(1, {placement("face")}));
        b.clip("overlay", timeline(1, {placement("sheet")}));
        b.clip("blockClip", timeline(1, {placement("block")}));
        // A sound left out of `sounds` is not in the library at all, which is how the tests get a
        // missing sound. The lengths in milliseconds matter to the tests that advance the clock
        // partway through one.
        for (const auto& [name, ms] : std::vector<std::pair<std::string, double>>{
                 {"sound_good", 2000}, {"sound_ans", 1500}, {"sound_right", 1000}, {"sound_wrong", 1000}})
            if (sounds.count(name)) b.sound(name + "Data", wavBytes(ms), name);
        b.place("button", "goodBtn", 50, 50).place("answerButton", "btn_ans", 50, 150);
        // Placed before the overlay, so it lies beneath it; the point (400, 200) is inside both.
        b.place("blockClip", "under", 350, 150);
        if (withOverlay) b.place("overlay", "ans", 300, 100);
        loader = testsupport::loadOnStage(h.stage(), b.bytes());
        page = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
        ASSERT_TRUE(page);
        page->getChildByName("under")->addEventListener(rt::ev::mouseDown,
                                                        [this](rt::Event&) { ++underPresses; });
    }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) {
        return page->childAs<rt::MovieClip>(name);
    }
    std::size_t voices() { return h.audio().mixer().voiceCount(); }
    // Counts whole lines equal to `line` since the harness began, across every page loaded in the
    // test, so a test that loads several pages may have to compare with an earlier count.
    int traced(const std::string& line) {
        int n = 0;
        for (const auto& l : h.traces().lines()) n += l == line;
        return n;
    }
    // The middle of goodBtn, which covers 50..150 by 50..90; the answer button's point is its
    // middle in the same way, 100 lower.
    void pressGood() { h.click(100, 70); }
    void pressAnswer() { h.click(100, 170); }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    std::shared_ptr<rt::MovieClip> page;
    int underPresses = 0;
};

}  // namespace

TEST_F(FeedbackPage, PraiseOnItsExclusiveChannelRestartsAndAMissingSoundLeavesItPlaying) {
    load({"sound_good", "sound_right"});
    FeedbackSound praise(FeedbackSound::Mode::Exclusive, MissingEnding::Paste);
    // Kept so that the end of the test can show that this first channel, handed out before any
    // sound, never reported an end.
    auto idle = praise.channel();
    ASSERT_TRUE(idle) << "a channel before the first play";
    int idleEnds = 0;
    idle->addEventListener(rt::ev::soundComplete, [&](rt::Event&) { ++idleEnds; });
    praise.stop();  // harmless before any sound

    // The handler reads `next` by reference at each press, so assigning another name changes what
    // the same button plays.
    std::string next = "sound_good";
    page->getChildByName("goodBtn")->addEventListener(rt::ev::mouseDown,
                                                      [&](rt::Event&) { praise.play(*page, next); });
    pressGood();
    auto first = praise.channel();
    // 800 of the praise's 2000 ms, so the first sound is still running and only the second press
    // can have ended it.
    h.advance(800);
    pressGood();
    EXPECT_FALSE(first->isPlaying()) << "the second press cuts the first praise off";
    EXPECT_DOUBLE_EQ(praise.channel()->position(), 0) << "and starts it again from its beginning";
    EXPECT_EQ(voices(), 1u) << "never two praise sounds at once";

    next = "sound_bad";  // the page lacks it
    auto playing = praise.channel();
    h.advance(300);
    pressGood();
    EXPECT_EQ(traced(noPasteWithout("sound_bad")), 1);
    EXPECT_TRUE(playing->isPlaying()) << "the praise that plays goes on";
    EXPECT_EQ(praise.channel(), playing);

    praise.stop();
    EXPECT_EQ(voices(), 0u);
    // Longer than any sound here, so an end wrongly reported would have arrived by now.
    h.advance(3000);
    EXPECT_EQ(idleEnds, 0) << "the stand-in channel never reports an end";
}

// Loads two pages per case: one without the wrong sound, to see the trace and what becomes of the
// sound already playing, and one with both, to count the voices. ExclusiveStopFirst alone silences
// the right sound when the wrong one is missing, since it stops before it looks the new one up.
TEST_F(FeedbackPage, RightAndWrongInEachPlayModeAndAMissingWrongSound) {
    using M = FeedbackSound::Mode;
    struct Case {
        M mode;
        MissingEnding ending;
        std::string missingLine;
        bool rightPlaysOn;   // when "sound_wrong" is missing
        std::size_t voices;  // right, then wrong, both in the library
    };
    for (const auto& c : std::vector<Case>{
             {M::OneShot, MissingEnding::Cancel, noPlayWithout("sound_wrong"), true, 2},
             {M::OneShot, MissingEnding::CancelNoName, kNoPlayWithoutName, true, 2},
             {M::Exclusive, MissingEnding::Cancel, noPlayWithout("sound_wrong"), true, 1},
             {M::Exclusive, MissingEnding::Paste, noPasteWithout("sound_wrong"), true, 1},
             {M::ExclusiveStopFirst, MissingEnding::Cancel, noPlayWithout("sound_wrong"), false, 1}}) {
        SCOPED_TRACE(c.missingLine + (c.mode == M::OneShot ? " one-shot" : " exclusive"));
        if (loader) loader->unloadAndStop();
        load({"sound_right"});
        FeedbackSound feedback(c.mode, c.ending);
        EXPECT_TRUE(feedback.play(*page, "sound_right"));
        auto right = feedback.channel();
        // The trace lasts through all cases and three of them share a line, so the count is
        // relative: the Exclusive case with Cancel, for example, starts from the 1 left by the
        // first case.
        const int before = traced(c.missingLine);
        EXPECT_FALSE(feedback.play(*page, "sound_wrong"));
        EXPECT_EQ(traced(c.missingLine), before + 1);
        EXPECT_EQ(right->isPlaying(), c.rightPlaysOn);
        EXPECT_EQ(feedback.channel(), right) << "a missing sound keeps the channel it had";
        // In most cases the right sound still plays here; left alone, it would be counted among
        // the voices below.
        rt::stopAllSounds();

        loader->unloadAndStop();
        load({"sound_right", "sound_wrong"});
        FeedbackSound both(c.mode, c.ending);
        both.play(*page, "sound_right");
        // 200 of 1000 ms, so the right sound is still on when the wrong one starts: two voices for
        // one-shots, one for an exclusive channel.
        h.advance(200);
        both.play(*page, "sound_wrong");
        EXPECT_EQ(voices(), c.voices) << "one-shots overlap; an exclusive channel cuts off the one before";
        // Only the sound started last is stopped, so the one-shot case goes from 2 voices to 1 and
        // the exclusive ones from 1 to 0.
        both.stop();
        EXPECT_EQ(voices(), c.voices - 1) << "a stop ends the latest only";
        rt::stopAllSounds();
    }
}

TEST_F(FeedbackPage, AnswerToggleClearsFirstShowsAndHidesWithItsSound) {
    load({"sound_ans"});
    int clears = 0;
    AnswerToggle toggle;
    RequiredChild required(*page, "test");
    ASSERT_TRUE(toggle.init(*page, required, {}, {[&] { ++clears; }, {}}));
    auto ans = page->getChildByName("ans");
    EXPECT_FALSE(ans->visible()) << "hidden at the start";
    EXPECT_EQ(clip("btn_ans")->currentFrame(), 1);

    pressAnswer();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(clip("btn_ans")->currentFrame(), 2);
    EXPECT_TRUE(ans->visible());
    EXPECT_TRUE(toggle.shown());
    // A point where the overlay covers `under`, so the press counts there only if the visible
    // overlay lets it through.
    h.click(400, 200);
    EXPECT_EQ(underPresses, 1) << "the overlay takes no presses: what lies below still does";

    // Well within the 1500 ms answer sound, so the first one still plays when the second press
    // starts another.
    h.advance(300);
    pressAnswer();
    EXPECT_EQ(clears, 2) << "the press that hides clears as well";
    EXPECT_EQ(clip("btn_ans")->currentFrame(), 1);
    EXPECT_FALSE(ans->visible());
    EXPECT_EQ(voices(), 2u) << "the two answer sounds overlap";

    toggle.exit();
    pressAnswer();
    EXPECT_EQ(clears, 2) << "no longer wired after the exit";
}

// With these settings a missing sound stops the switch but not the clearing, which therefore comes
// before the sound is looked up. The second half loads a page without the overlay, where init
// fails and wires nothing.
TEST_F(FeedbackPage, AnswerToggleWithoutItsSoundOrItsOverlay) {
    load({});
    int clears = 0;
    AnswerToggle toggle;
    RequiredChild required(*page, "test");
    ASSERT_TRUE(toggle.init(*page, required, {}, {[&] { ++clears; }, {}}));
    for (int press = 1; press <= 2; ++press) {
        pressAnswer();
        EXPECT_EQ(clears, press) << "every press still clears the drawing";
        EXPECT_EQ(traced(noPlayWithout("sound_ans")), press);
        EXPECT_EQ(clip("btn_ans")->currentFrame(), 1) << "and the answers never show";
        EXPECT_FALSE(page->getChildByName("ans")->visible());
    }

    loader->unloadAndStop();
    load({"sound_ans"}, /*withOverlay=*/false);
    AnswerToggle lacking;
    RequiredChild lackingPage(*page, "test");
    EXPECT_FALSE(lacking.init(*page, lackingPage, {}, {[&] { ++clears; }, {}}));
    EXPECT_TRUE(h.traces().contains(answerToggleOff("btn_ans", "ans")));
    pressAnswer();
    // Still the 2 from the first half: the failed init left the press without effect.
    EXPECT_EQ(clears, 2) << "a button without its overlay is left unwired";
}

TEST_F(FeedbackPage, TheTogglesOfTheOtherPagesSetTheirOwnFramesSoundAndOrder) {
    // An answer-reveal page: state from its overlay, frames 2 and 3, the nameless trace after the switch.
    load({}, true, 3);
    AnswerToggle reveal;
    AnswerToggle::Settings s;
    s.hiddenFrame = 2;
    s.shownFrame = 3;
    s.startFrame = 1;
    s.state = AnswerToggle::StateFrom::OverlayShown;
    s.ending = MissingEnding::CancelNoName;
    s.soundAt = AnswerToggle::SoundAt::AfterSwitch;
    // Leaves the button off its start frame, so that frame 1 after init can only come from
    // `startFrame`.
    clip("btn_ans")->gotoAndStop(3);
    RequiredChild revealPage(*page, "test");
    ASSERT_TRUE(reveal.init(*page, revealPage, s));
    EXPECT_EQ(clip("btn_ans")->currentFrame(), 1) << "this page sets its start frame";
    pressAnswer();
    EXPECT_EQ(clip("btn_ans")->currentFrame(), 3);
    EXPECT_TRUE(page->getChildByName("ans")->visible()) << "a missing sound does not undo the switch";
    EXPECT_EQ(traced(kNoPlayWithoutName), 1);
    pressAnswer();
    // Hiding goes to `hiddenFrame`, 2 here, and not back to the start frame 1. One full round is
    // therefore 1, 3, 2.
    EXPECT_EQ(clip("btn_ans")->currentFrame(), 2) << "hidden with the pointer still over it";
    EXPECT_FALSE(page->getChildByName("ans")->visible());

    // A game: no overlay of its own, its sound before the switch, switching even when it is missing.
    loader->unloadAndStop();
    load({});
    std::vector<bool> switched;
    AnswerToggle circles;
    AnswerToggle::Settings g;
    g.overlay = "";
    g.sound = "sound_right";
    g.ending = MissingEnding::Paste;
    // This page has no sounds at all, so both presses take the missing path; without this setting
    // the switch would not happen, as the test before shows.
    g.whenMissing = AnswerToggle::WhenMissing::SwitchAnyway;
    RequiredChild gamePage(*page, "test");
    ASSERT_TRUE(circles.init(*page, gamePage, g, {{}, [&](bool shown) { switched.push_back(shown); }}));
    pressAnswer();
    pressAnswer();
    // The second callback receives the new state after each switch, so two presses give shown,
    // then hidden.
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    EXPECT_EQ(traced(noPasteWithout("sound_right")), 2);
}
