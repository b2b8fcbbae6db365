// The region-colouring activity on a page shown by the shell: tools picked, regions coloured and cleared,
// read-aloud buttons pressed, all with the pointer.
#include "TimedPagesFixture.h"
#include "exercises/OpActivity.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using namespace timedpages;

namespace {

// Regions are 100 by 100 from (100, 100), (250, 100), (100, 250), (250, 250).
rt::Point region(int n) {
    // Works for n from 1 to 4 and gives a region's centre. The remainder picks the column and the
    // whole-number division the row: n = 4 gives column 1, row 1 and so (300, 300), while n = 3
    // gives (150, 300).
    return {100 + ((n - 1) % 2) * 150 + 50.0, 100 + ((n - 1) / 2) * 150 + 50.0};
}
// Buttons are 100 by 40 with a small clip "icon" of their own at (70, 10) to (90, 30).
constexpr double kButtonX = 520, kIconX = 580;
// Centres again, each 20 below its button's top. With the buttons at x 500 the icon spans 570 to
// 590, so a tap at x 580 hits it and one at x 520 hits the bare face.
constexpr double kBucketY = 120, kEraserY = 190, kRead1Y = 320, kRead2Y = 390;

class OpActivityTest : public PageTest {
  protected:
    // The flags leave out the second button's sound, move the cursors' art under the pointer, or
    // leave out the bucket's cursor.
    void showRegions(bool read2Sound = true, bool cursorOverPointer = false, bool bucketCursor = true) {
        auto m = contentPage("opActivity");
        m.rect("plain", 100, 100, 0xDDDDDD).rect("painted", 100, 100, 0xE04040).rect("spot", 30, 30, 0x222222);
        m.rect("face", 100, 40, 0x4477AA).rect("iconArt", 20, 20, 0xFFFFFF);
        m.clip("spotClip", timeline(1, {placement("spot")}));
        m.clip("iconClip", timeline(1, {placement("iconArt")}));
        // "plain" shows on frame 1 only and "painted" on frame 2 only, so the frame number tells
        // whether a region is coloured. "patch" covers 35 to 65 both ways, so a tap at the centre
        // lands on the region's own child and must still count for the region.
        m.clip("regionClip", timeline(2, {placement("plain", "", 0, 0, 1, 1), placement("painted", "", 0, 0, 2, 2),
                                          placement("spotClip", "patch", 35, 35)}));
        m.clip("toolClip", timeline(1, {placement("face"), placement("iconClip", "icon", 70, 10)}));
        // At 8 the art covers 8 to 38 from the pointer and leaves the spot under it free; at -15
        // it covers -15 to 15 and lies right over it.
        const double art = cursorOverPointer ? -15 : 8;
        m.shape("cursorArt", {mv::shape::BeginFill{0x000000, 1}, mv::shape::DrawRect{art, art, 30, 30},
                              mv::shape::EndFill{}});
        m.clip("cursorClip", timeline(1, {placement("cursorArt")}));
        m.sound("three", wavBytes(1500), "sound_3");
        if (read2Sound) m.sound("four", wavBytes(1500), "sound_4");
        for (int n = 1; n <= 4; ++n) {
            auto p = region(n);
            m.place("regionClip", "click" + std::to_string(n), p.x - 50, p.y - 50);
        }
        m.place("toolClip", "bucketBtn", 500, kBucketY - 20).place("toolClip", "eraserBtn", 500, kEraserY - 20);
        m.place("toolClip", "mc_read1", 500, kRead1Y - 20).place("toolClip", "mc_read2", 500, kRead2Y - 20);
        if (bucketCursor) m.place("cursorClip", "mc_bucket", 0, 0);
        m.place("cursorClip", "mc_eraser", 0, 0);
        ASSERT_TRUE(show(m));
        op = component<OpActivity>();
        ASSERT_TRUE(op);
    }
    void pressRegion(int n) {
        auto p = region(n);
        tap(p.x, p.y);
    }
    // Listed in the order of the regions, so {2, 1, 1, 2} means that 1 and 4 are coloured.
    std::vector<int> regionFrames() {
        std::vector<int> out;
        for (int n = 1; n <= 4; ++n) out.push_back(frameOf("click" + std::to_string(n)));
        return out;
    }
    OpActivity* op = nullptr;
};

TEST_F(OpActivityTest, TheBucketColoursAndTheEraserClears) {
    showRegions();
    pressRegion(1);
    EXPECT_EQ(regionFrames(), (std::vector<int>{1, 1, 1, 1})) << "no tool yet";
    EXPECT_FALSE(shown("mc_bucket"));

    tap(kButtonX, kBucketY);
    EXPECT_EQ(op->status(), "bucket");
    EXPECT_EQ(regionFrames(), (std::vector<int>{1, 1, 1, 1})) << "the pick itself colours nothing";
    EXPECT_TRUE(shown("mc_bucket"));
    EXPECT_DOUBLE_EQ(child("mc_bucket")->x(), kButtonX);
    pressRegion(1);
    pressRegion(4);
    // The repeated press shows that the bucket sets the colour and does not switch it back and
    // forth.
    pressRegion(4);
    EXPECT_EQ(regionFrames(), (std::vector<int>{2, 1, 1, 2})) << "a coloured region stays coloured";
    EXPECT_DOUBLE_EQ(child("mc_bucket")->x(), region(4).x) << "the bucket follows the pointer";
    EXPECT_TRUE(pointerShown()) << "beside the system pointer";

    tap(kButtonX, kEraserY);
    EXPECT_EQ(op->status(), "eraser");
    EXPECT_FALSE(shown("mc_bucket"));
    EXPECT_TRUE(shown("mc_eraser"));
    EXPECT_DOUBLE_EQ(child("mc_eraser")->y(), kEraserY);
    EXPECT_EQ(regionFrames(), (std::vector<int>{2, 1, 1, 2})) << "the regions keep their colours";
    pressRegion(4);
    // Region 2 was never coloured, so erasing it must leave it on frame 1.
    pressRegion(2);
    EXPECT_EQ(regionFrames(), (std::vector<int>{2, 1, 1, 1}));
    // Noted before the pointer moves: the bucket's hidden cursor has to stay at this x while the
    // eraser's goes to 700.
    const double bucketX = child("mc_bucket")->x();
    b.h.move(700, 500);
    EXPECT_DOUBLE_EQ(child("mc_bucket")->x(), bucketX) << "the bucket no longer follows";
    EXPECT_DOUBLE_EQ(child("mc_eraser")->x(), 700);
    EXPECT_TRUE(pointerShown());

    tap(kButtonX, kBucketY);
    pressRegion(3);
    EXPECT_EQ(regionFrames(), (std::vector<int>{2, 1, 2, 1})) << "the bucket again, picked a second time";
}

TEST_F(OpActivityTest, APressOnAButtonsOwnChildDoesNothingAndOneThroughTheCursorColours) {
    showRegions(true, true);
    // The same height as the tap at x 520 below, which does pick the tool, so only the child under
    // the pointer makes the difference.
    tap(kIconX, kBucketY);
    EXPECT_EQ(op->status(), "") << "a press on the tool button's child picks nothing";
    EXPECT_FALSE(shown("mc_bucket"));
    tap(kIconX, kRead1Y);
    EXPECT_EQ(voices(), 0u) << "nor does one on the read-aloud button's child read";

    tap(kButtonX, kBucketY);
    pressRegion(2);
    EXPECT_EQ(regionFrames(), (std::vector<int>{1, 2, 1, 1}))
        << "the cursor's art over the pointer takes no press: the region under it does";
}

TEST_F(OpActivityTest, ReadAloudSoundsOverlapAndPlayOnInTheBackground) {
    showRegions(false);
    EXPECT_TRUE(child("mc_read1")->buttonMode()) << "the hand pointer over the read-aloud buttons";
    tap(kButtonX, kRead1Y);
    // The sounds last 1.5 s, so the first is still playing when the second press comes 300 ms
    // later.
    b.h.advance(300);
    tap(kButtonX, kRead1Y);
    EXPECT_EQ(voices(), 2u) << "two presses, two overlapping sounds";
    b.h.player().deactivate();
    EXPECT_EQ(voices(), 2u) << "the activity does not pause";
    b.h.player().activate();
    tap(kButtonX, kRead2Y);
    EXPECT_EQ(traced(noPasteWithout("sound_4")), 1);
    EXPECT_EQ(voices(), 2u);
}

TEST_F(OpActivityTest, WithoutItsCursorTheBucketStillColours) {
    showRegions(true, false, false);
    EXPECT_EQ(traced(pageHasNo("opActivity", "mc_bucket")), 1);
    // The eraser is picked first so that its cursor is showing; picking the bucket must hide it
    // even with no bucket cursor to show instead.
    tap(kButtonX, kEraserY);
    tap(kButtonX, kBucketY);
    EXPECT_FALSE(shown("mc_eraser"));
    pressRegion(3);
    EXPECT_EQ(regionFrames(), (std::vector<int>{1, 1, 2, 1}));
}

TEST_F(OpActivityTest, LeavingThePageUnwiresEveryPress) {
    showRegions();
    tap(kButtonX, kBucketY);
    // Shares ownership of the page, so that its listeners can still be asked about after it has
    // been left. The bucket is in use at that point, so leaving happens with a tool picked.
    auto page = b.page()->shared_from_this();
    auto bucketBtn = child("bucketBtn"), read1 = child("mc_read1");
    leave();
    EXPECT_FALSE(bucketBtn->hasEventListener(rt::ev::mouseDown));
    EXPECT_FALSE(read1->hasEventListener(rt::ev::mouseDown));
    EXPECT_FALSE(page->hasEventListener(rt::ev::mouseDown));
    EXPECT_TRUE(pointerShown());
}

}  // namespace
