// Free frame filling on a page movie started by its content page: pieces dragged into frames with the
// pointer, a filled frame giving its piece back, the eraser cursor and clear.
#include "exercises/drop/Custom6.h"

#include "exercises/DropPages.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// Frames hit1 (300..400) and hit2 (350..450) overlap, hit2 above; hit3 at 550..650; all 100 tall from
// y 100, with pictures of pieces 1 to 4. Pieces of 60 by 60 along y 450, photo1 at x 0, each above the one
// before; photo9 has no picture in any frame, photo01 at x 400 shares piece 1's picture. ani1 and ani3 belong
// to hit1 and hit3.
struct Layout {
    // Each point is the middle of a 60 by 60 piece, where the pointer presses it: photo1 has its
    // corner at (0, 450), so it is pressed at (30, 480).
    static constexpr rt::Point photo1{30, 480}, photo2{130, 480}, photo3{230, 480}, photo9{330, 480},
        photo01{430, 480};
    // The frame boxes decide these x values: 330 lies in hit1 but left of hit2's edge at 350, 375
    // lies in both (350 to 400), and 600 is the middle of hit3. Moving a frame in start() means
    // moving these too.
    static constexpr rt::Point onHit1{330, 150}, onHit1And2{375, 150}, onHit3{600, 150}, nowhere{150, 300};
    static constexpr rt::Point clearBtn{740, 540}, eraserBtn{740, 480};
};

// Each flag set to false leaves that one item off the page, so a test can check how the page runs
// without it; the defaults build the complete page.
struct Options {
    bool clearBtn = true, eraserBtn = true, eraserCursor = true, sound = true;
};

class FrameFillingTest : public DropPageTest, protected Layout {
  protected:
    void start(Options o = {}) {
        DropPageBuilder b("custom6");
        // The order of these calls matters: hit1 is placed before hit2 and so lies below it, which
        // the overlap test relies on. Five frames are the empty one plus pictures of pieces 1 to
        // 4.
        b.target("hit1", 300, 100, 5).target("hit2", 350, 100, 5).target("hit3", 550, 100, 5);
        b.animation("ani1", 300, 220, 40).animation("ani3", 550, 220, 40);
        int x = 0;
        for (const char* name : {"photo1", "photo2", "photo3", "photo9", "photo01"}) {
            // Adding x gives each piece its own colour as well as its own place.
            b.box(name, x, 450, 60, 60, 0xAA3300 + x);
            x += 100;
        }
        if (o.clearBtn) b.button("clearBtn", 700, 520);
        if (o.eraserBtn) b.button("eraserBtn", 700, 460);
        if (o.eraserCursor) b.cursor("eraserCursor", 720, 300);
        if (o.sound) b.sounds({"sound_good"});
        load(b);
        ASSERT_NE(component<textbook::Custom6>(), nullptr);
    }
};

}  // namespace

TEST_F(FrameFillingTest, APieceFillsAFrameAndAFilledFrameGivesItsPieceBack) {
    start();
    EXPECT_TRUE(clip("photo1")->buttonMode());
    drag(photo3, onHit3);
    EXPECT_EQ(frame("hit3"), 4) << "frame N + 1 shows piece N";
    EXPECT_FALSE(shown("photo3"));
    expectAt(at("photo3"), {200, 450}, "a placed piece goes back home, hidden");
    EXPECT_TRUE(clip("ani3")->isPlaying()) << "the frame's own animation plays";
    EXPECT_FALSE(clip("ani1")->isPlaying());
    EXPECT_EQ(dragged(), nullptr);

    // Time has to pass so that the animation leaves frame 1; otherwise a restart could not be told
    // from playing on in the check after the next drop.
    h.advance(300);
    const int aniFrame = frame("ani3");
    ASSERT_GT(aniFrame, 1);
    // hit3 still shows piece 3, so this drop replaces it: the frame goes from 4 to 2 + 1 = 3.
    drag(photo2, onHit3);
    EXPECT_EQ(frame("hit3"), 3);
    EXPECT_EQ(frame("ani3"), aniFrame) << "the animation plays on from where it is";
    EXPECT_TRUE(shown("photo3")) << "the piece that was shown comes back";
    expectAt(at("photo3"), {200, 450}, "at its own home");
    EXPECT_FALSE(shown("photo2"));
    EXPECT_EQ(voices(), 1u) << "one feedback channel";
    EXPECT_EQ(heard(), "sound_good") << "praise starts again from its beginning";

    // Piece 9 would need frame 10, and hit1 ends at frame 5.
    drag(photo9, onHit1);
    EXPECT_EQ(frame("hit1"), 1) << "a frame without a picture of the piece takes nothing";
    EXPECT_TRUE(shown("photo9"));
    expectAt(at("photo9"), {300, 450}, "back home");
    EXPECT_EQ(heard(), "");

    drag(photo1, nowhere);
    expectAt(at("photo1"), {0, 450}, "a home at x 0 is a home like any other");
    EXPECT_TRUE(shown("photo1"));
    EXPECT_EQ(heard(), "") << "no frame, no sound";
}

TEST_F(FrameFillingTest, OfOverlappingFramesTheOneLowerInTheChildOrderTakesThePiece) {
    start();
    drag(photo1, onHit1And2);
    EXPECT_EQ(frame("hit1"), 2);
    EXPECT_EQ(frame("hit2"), 1);
}

TEST_F(FrameFillingTest, TheEraserEmptiesOneFrameAndLeavesItsAnimationAlone) {
    start();
    drag(photo3, onHit3);
    // Moves ani3 off its first frame, so that a rewind by the eraser would show up in the later
    // comparison.
    h.ticks(3);
    const int aniFrame = frame("ani3");
    auto cursor = clip("eraserCursor");
    EXPECT_FALSE(cursor->visible());
    // The last child index is the top of the page, so the cursor is drawn over the frames and
    // pieces.
    EXPECT_EQ(page->getChildIndex(cursor.get()), page->numChildren() - 1) << "raised at start";

    click(onHit3);
    EXPECT_EQ(frame("hit3"), 4) << "no eraser yet: presses on frames do nothing";
    click(eraserBtn);
    EXPECT_TRUE(cursor->visible());
    EXPECT_FALSE(h.player().pointerShown());
    move(onHit3);
    expectAt({cursor->x(), cursor->y()}, onHit3, "the cursor follows the pointer");

    click(onHit3);  // through the cursor, onto the frame
    EXPECT_EQ(frame("hit3"), 1);
    EXPECT_TRUE(shown("photo3"));
    expectAt(at("photo3"), {200, 450}, "the piece shows again at home");
    EXPECT_EQ(frame("ani3"), aniFrame) << "the eraser does not touch the animation";
    EXPECT_TRUE(clip("ani3")->isPlaying());
    // The frame is already empty here: a second press changes nothing in it and does not end the
    // mode.
    click(onHit3);
    EXPECT_EQ(frame("hit3"), 1);
    EXPECT_FALSE(h.player().pointerShown()) << "the mode stays on";

    click(eraserBtn);
    EXPECT_FALSE(cursor->visible());
    expectAt({cursor->x(), cursor->y()}, {0, 0}, "parked at the origin");
    EXPECT_TRUE(h.player().pointerShown());

    // A press on a piece ends the mode and drags the piece.
    click(eraserBtn);
    // Press and release are kept apart so that the checks between them see the drag while it is
    // under way.
    press(photo2);
    EXPECT_TRUE(h.player().pointerShown());
    EXPECT_FALSE(cursor->visible());
    EXPECT_EQ(dragged(), clip("photo2").get());
    release(photo2);
}

TEST_F(FrameFillingTest, AnEmptiedFrameGivesBackThePieceItTookNotOneOfTheSameNumber) {
    start();
    // photo01 counts as number 1, so hit3 shows frame 2, just as it would for photo1. The frame
    // number alone therefore cannot tell which piece has to come back.
    drag(photo01, onHit3);
    EXPECT_EQ(frame("hit3"), 2);
    click(eraserBtn);
    click(onHit3);
    EXPECT_TRUE(shown("photo01")) << "photo1 is shown already; photo01 must not stay hidden for good";
    // Fills the frame again, so that the next drop tests the other way out of it, being replaced
    // instead of erased.
    drag(photo01, onHit3);
    drag(photo3, onHit3);
    EXPECT_TRUE(shown("photo01")) << "the same for a piece taking its place";
}

TEST_F(FrameFillingTest, ClearEmptiesEveryFrameAndKeepsTheEraserOn) {
    start();
    drag(photo1, onHit1);
    drag(photo3, onHit3);
    // Both animations must be past frame 1 before clear, or finding them there afterwards would
    // prove nothing. Unlike the eraser, clear stops and rewinds them.
    h.ticks(2);
    click(eraserBtn);
    click(clearBtn);
    for (const char* target : {"hit1", "hit2", "hit3"}) EXPECT_EQ(frame(target), 1) << target;
    for (const char* piece : {"photo1", "photo3"}) EXPECT_TRUE(shown(piece)) << piece;
    for (const char* ani : {"ani1", "ani3"}) {
        EXPECT_EQ(frame(ani), 1) << ani;
        EXPECT_FALSE(clip(ani)->isPlaying()) << ani;
    }
    EXPECT_FALSE(h.player().pointerShown()) << "the eraser stays on";
    EXPECT_TRUE(clip("eraserCursor")->visible());
    // Emptied by clear, the frames take pieces again and the eraser finds nothing to undo in them.
    click(onHit3);
    EXPECT_TRUE(shown("photo3"));
}

TEST_F(FrameFillingTest, TheApplicationGoingAwayCutsPraiseForGood) {
    start();
    drag(photo1, onHit1);
    ASSERT_EQ(voices(), 1u);
    // Voices are counted both after leaving and after coming back: the first check shows the
    // praise is cut, the second that it is not resumed.
    h.player().deactivate();
    EXPECT_EQ(voices(), 0u);
    h.player().activate();
    EXPECT_EQ(voices(), 0u);
}

TEST_F(FrameFillingTest, WhatThePageLacksIsSkippedWithATraceLine) {
    // The eraser button stays while its cursor is left out, so that the press further down reaches
    // a button that has nothing to show.
    start({.clearBtn = false, .eraserBtn = true, .eraserCursor = false, .sound = false});
    EXPECT_EQ(traced(pageHasNo("custom6", "clearBtn")), 1);
    EXPECT_EQ(traced(pageHasNo("custom6", "eraserCursor")), 1);
    drag(photo3, onHit3);
    EXPECT_EQ(traced(noPasteWithout("sound_good")), 1);
    EXPECT_EQ(frame("hit3"), 4) << "the placement stands without its sound";
    click(eraserBtn);
    // The system pointer is hidden only while the eraser is on, so seeing it here means that the
    // press did not start the mode.
    EXPECT_TRUE(h.player().pointerShown());
    click(onHit3);
    EXPECT_EQ(frame("hit3"), 4) << "no eraser mode";
}

TEST_F(FrameFillingTest, NothingAnswersOnceThePageHasGone) {
    start();
    drag(photo1, onHit1);
    click(eraserBtn);
    // This press ends the eraser mode and starts a drag, so the page is unloaded with a piece
    // still held and praise begun by the first drop.
    press(photo2);
    move(onHit3);
    loader->unloadAndStop();
    page = nullptr;
    release(onHit3);
    click(eraserBtn);
    // Lets plenty of time go by, so that anything still due to run after the unload would have its
    // chance before the checks.
    h.advance(2000);
    EXPECT_EQ(dragged(), nullptr);
    EXPECT_EQ(voices(), 0u);
}
