// The looping story sound, on a page shown by the shell, through the clock and the application.
#include "media/EventImport.h"

#include "SoundPages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using mediatest::SoundPageTest;
using testsupport::wavBytes;

namespace {

constexpr double kStoryMs = 15000;

// The fixture for the looping story: each test shows an EventImport page through the shell, then
// moves the clock and reads the channel the component holds and the mixer's count of voices.
class EventImportTest : public SoundPageTest {
  protected:
    // Returns null when the page started no EventImport, so callers assert first. Without the
    // sound the page still gets its component.
    EventImport* showStory(bool withSound = true) {
        auto m = contentPage("EventImport");
        if (withSound) m.sound("story", wavBytes(kStoryMs), "sound_story");
        show(m);
        return component<EventImport>();
    }
};

TEST_F(EventImportTest, TheStoryLoopsAndOnlyItsFirstPassStartsAt1Ms) {
    auto* story = showStory();
    ASSERT_TRUE(story && story->channel());
    auto first = story->channel();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_DOUBLE_EQ(first->position(), 1);
    b.h.advance(kStoryMs);  // the first pass ends 1 ms early, and its end is heard a turn later
    auto second = story->channel();
    ASSERT_NE(second, first) << "a new pass at the end of the first";
    EXPECT_TRUE(second->isPlaying());
    EXPECT_NEAR(second->position(), 0, 2);
    // Three more whole lengths: a pass started on top of a running one would raise the voice count
    // above 1.
    for (int pass = 0; pass < 3; ++pass) b.h.advance(kStoryMs);
    EXPECT_TRUE(story->channel()->isPlaying());
    EXPECT_NE(story->channel(), second);
    EXPECT_EQ(voices(), 1u) << "one pass at a time";
}

TEST_F(EventImportTest, PauseResumesWhereTheFirstDeactivationStoppedIt) {
    auto* story = showStory();
    ASSERT_TRUE(story);
    b.h.advance(kStoryMs);  // into the second pass, which starts at 0
    b.h.advance(12300);
    double at = story->channel()->position();
    EXPECT_NEAR(at, 12300, 2);
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 0u);
    b.h.advance(4000);
    // A second deactivation in the background must not overwrite the stored position.
    b.h.player().deactivate();
    // Two story lengths, so a loop still running would have begun a new pass.
    b.h.advance(30000);
    EXPECT_EQ(voices(), 0u) << "no pass begins while in the background";
    b.h.player().activate();
    auto resumed = story->channel();
    EXPECT_DOUBLE_EQ(resumed->position(), at);
    // With the position near 12300 about 2700 ms remain; the extra 1 ms carries the clock past the
    // end.
    b.h.advance(kStoryMs - at + 1);
    EXPECT_NE(story->channel(), resumed);
    EXPECT_NEAR(story->channel()->position(), 0, 2) << "after the resumed pass the loop goes on from 0";
}

TEST_F(EventImportTest, LeavingWhileInTheBackgroundLeavesSilence) {
    auto* story = showStory();
    ASSERT_TRUE(story);
    b.h.advance(5000);
    b.h.player().deactivate();
    leave();
    b.h.player().activate();
    b.h.advance(3 * kStoryMs);
    EXPECT_EQ(voices(), 0u);
}

TEST_F(EventImportTest, WithoutTheStorySoundOneLineThenNothing) {
    auto* story = showStory(false);
    ASSERT_TRUE(story);
    EXPECT_EQ(traced(noPasteWithout("sound_story")), 1);
    // The count is taken after the one expected line, so pausing, resuming and waiting must add
    // none.
    auto lines = b.h.traces().lines().size();
    b.h.player().deactivate();
    b.h.player().activate();
    b.h.advance(1000);
    EXPECT_EQ(voices(), 0u);
    EXPECT_EQ(b.h.traces().lines().size(), lines);
    leave();
    EXPECT_EQ(traced(noPasteWithout("sound_story")), 1);
}

}  // namespace
