// The volume pop-up's knob follows the pointer while it is pressed and stops at its release, wherever the
// pointer is then, on the page bar and on the full-size bar.
#include <gtest/gtest.h>

#include "PlayerPage.h"
#include "support/FakeVideoStream.h"

using namespace playerpage;
using testsupport::FakeVideoStreams;

TEST(VolumePopup, ItsKnobLetGoAwayFromThePageStopsFollowingThePointer) {
    struct Case {
        const char* what;
        bool fullSize;
        rt::Point away;  // where the knob is let go: beyond the stage's edge, where the page is not
    };
    for (const Case& c : {Case{"page bar, below the stage", false, {kVolumeX + 15, 700}},
                          Case{"page bar, left of the stage", false, {-40, 300}},
                          Case{"full-size bar, right of the stage", true, {900, 500}}}) {
        SCOPED_TRACE(c.what);
        FakeVideoStreams fakes;
        PlayerBook book;
        book.show({});
        auto& h = book.b.h;
        h.turn();
        // The pop-up's button, and its knob at volume 1 (y -100 inside it).
        rt::Point popup{kVolumeX, kVolumeY};
        if (c.fullSize) {
            h.click(kMaxX + 5, kMaxY + 5);
            popup = {kMaxBarX + kMaxVolumeX, kMaxBarY + kMaxVolumeY};
        }
        h.click(popup.x + 5, popup.y + 5);
        h.press(popup.x + 15, popup.y - 100);
        h.move(popup.x + 15, popup.y - 64);
        ASSERT_DOUBLE_EQ(fakes.last().volume(), 0.5) << "the knob follows the pointer";
        h.move(c.away.x, c.away.y);
        h.release(c.away.x, c.away.y);
        h.move(popup.x + 15, popup.y - 40);
        EXPECT_DOUBLE_EQ(fakes.last().volume(), 0.5) << "the release ended the knob's drag";
        if (c.fullSize) {
            h.advance(3100);
            EXPECT_FALSE(book.child("maxBar")->visible()) << "the release armed the hide timer again";
        }
    }
}
