// Slot matching on a page movie started by its content page: keyed pieces dragged into keyed slots with
// the pointer, the eraser emptying one slot, the pointer button and clear.
#include "exercises/drop/Custom14.h"

#include "exercises/DropPages.h"
#include "rt/Player.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// Slots 100 by 100 from y 100: hit1a at x 300 and hit1b at x 350 (both key 1, hit1b above), hit2 at x 550.
// Pieces 60 by 60 at y 450, registration point top-left: photo12 (key 1, variant 2) at x 0, photo11 at
// 100, photo1 (no variant) at 200, photo2 at 300. A drag moves the registration point by its distance.
struct Layout {
    static constexpr rt::Point photo12{30, 480}, photo11{130, 480}, photo1{230, 480}, photo2{330, 480};
    static constexpr rt::Point eraserBtn{740, 480}, mouseBtn{740, 420}, clearBtn{740, 540};
};

class SlotMatchingTest : public DropPageTest, protected Layout {
  protected:
    void start(bool withSounds = true) {
        DropPageBuilder b("custom14");
        b.box("back", 0, 0, 800, 600, 0xFFFFFF);
        b.target("hit1a", 300, 100, 3).target("hit1b", 350, 100, 3).target("hit2", 550, 100, 3);
        int x = 0;
        for (const char* name : {"photo12", "photo11", "photo1", "photo2"}) {
            b.box(name, x, 450, 60, 60, 0xAA3300 + x);
            x += 100;
        }
        b.button("eraserBtn", 700, 460).button("btn_mouse", 700, 400).button("clearBtn", 700, 520);
        // Its artwork covers its registration point: presses go through it only because it takes none.
        b.drawn("eraserCursor", 720, 300, filled(-15, -15, 30, 30, 0x222222));
        mv::TextSymbol item;
        item.text = "content71";
        b.m.text("loadTxtArt", item).place("loadTxtArt", "loadTxt", 640, 20);
        if (withSounds) b.sounds({"sound_right", "sound_wrong"});
        load(b);
        ASSERT_NE(component<textbook::Custom14>(), nullptr);
    }
    // Drags the piece pressed at `from` so that its registration point moves from `home` to `to`.
    void dragTo(rt::Point from, rt::Point home, rt::Point to) {
        drag(from, {from.x + to.x - home.x, from.y + to.y - home.y});
    }
};

}  // namespace

TEST_F(SlotMatchingTest, TheTableOfSlotsAndKeys) {
    struct Case {
        const char* what;
        rt::Point press, home, to;
        const char* piece;
        std::string slot;  // the slot that takes it, or empty
        int frame;
        std::string sound;
    };
    const std::vector<Case> cases = {
        {"key 1, variant 2: frame 3", photo12, {0, 450}, {310, 120}, "photo12", "hit1a", 3, "sound_right"},
        {"key 1, variant 1: frame 2", photo11, {100, 450}, {310, 120}, "photo11", "hit1a", 2, "sound_right"},
        {"no variant: frame 2", photo1, {200, 450}, {310, 120}, "photo1", "hit1a", 2, "sound_right"},
        {"another key's slot", photo2, {300, 450}, {310, 120}, "photo2", "", 0, "sound_wrong"},
        {"two empty slots of the key: the lower",
         photo11,
         {100, 450},
         {380, 120},
         "photo11",
         "hit1a",
         2,
         "sound_right"},
        {"away from every slot", photo12, {0, 450}, {150, 300}, "photo12", "", 0, "sound_wrong"},
        {"the right key, just outside the box",
         photo1,
         {200, 450},
         {299, 120},
         "photo1",
         "",
         0,
         "sound_wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        dragTo(c.press, c.home, c.to);
        EXPECT_EQ(heard(), c.sound);
        expectAt(at(c.piece), c.home, "the piece goes back home");
        EXPECT_EQ(dragged(), nullptr);
        for (const char* slot : {"hit1a", "hit1b", "hit2"})
            EXPECT_EQ(frame(slot), slot == c.slot ? c.frame : 1) << slot;
        EXPECT_EQ(shown(c.piece), c.slot.empty()) << "a placed piece is hidden";
    }
}

TEST_F(SlotMatchingTest, AFilledSlotTakesNothingUnlessAnEmptyOneOfTheKeyAlsoHoldsThePoint) {
    start();
    dragTo(photo11, {100, 450}, {310, 120});  // fills hit1a
    ASSERT_EQ(heard(), "sound_right");
    dragTo(photo1, {200, 450}, {310, 120});  // inside hit1a only, which is full
    EXPECT_EQ(heard(), "sound_wrong");
    EXPECT_TRUE(shown("photo1"));
    dragTo(photo1, {200, 450}, {380, 120});  // inside hit1a and hit1b
    EXPECT_EQ(heard(), "sound_right");
    EXPECT_EQ(frame("hit1b"), 2);
    EXPECT_EQ(frame("hit1a"), 2) << "the first filling stands";

    click(photo2);  // a press and release without moving, in no slot of its key
    EXPECT_EQ(heard(), "sound_wrong");
}

TEST_F(SlotMatchingTest, EraserEmptiesOneSlotAndOnlyThePointerButtonEndsIt) {
    start();
    dragTo(photo12, {0, 450}, {310, 120});
    ASSERT_EQ(frame("hit1a"), 3);
    heard();

    click(eraserBtn);
    auto cursor = clip("eraserCursor");
    EXPECT_TRUE(cursor->visible());
    EXPECT_EQ(dragged(), cursor.get()) << "the cursor follows the pointer";
    EXPECT_TRUE(h.player().pointerShown()) << "the system pointer stays";
    click(eraserBtn);
    EXPECT_TRUE(component<textbook::Custom14>()->eraserOn()) << "a second press keeps the mode on";

    press(photo11);  // pieces are left alone in the mode
    EXPECT_EQ(dragged(), cursor.get());
    release(photo11);
    expectAt(at("photo11"), {100, 450}, "not moved");

    click({320, 150});  // on the filled slot, through the cursor that lies over it
    EXPECT_EQ(frame("hit1a"), 1);
    EXPECT_TRUE(shown("photo12"));
    expectAt(at("photo12"), {0, 450}, "the piece shows again at home");
    click({320, 150});  // now empty: nothing changes
    EXPECT_EQ(frame("hit1a"), 1);
    EXPECT_TRUE(component<textbook::Custom14>()->eraserOn());

    click(mouseBtn);
    EXPECT_FALSE(component<textbook::Custom14>()->eraserOn());
    EXPECT_FALSE(cursor->visible());
    EXPECT_DOUBLE_EQ(cursor->x(), 0);
    EXPECT_NE(dragged(), cursor.get());
    dragTo(photo12, {0, 450}, {310, 120});
    EXPECT_EQ(frame("hit1a"), 3) << "pieces drag again";
}

TEST_F(SlotMatchingTest, ClearEmptiesEverySlotAndPutsPiecesWhereThePagePlacedThem) {
    start();
    dragTo(photo12, {0, 450}, {310, 120});
    dragTo(photo2, {300, 450}, {560, 120});
    ASSERT_EQ(frame("hit2"), 2);
    click(eraserBtn);
    click(clearBtn);
    for (const char* slot : {"hit1a", "hit1b", "hit2"}) EXPECT_EQ(frame(slot), 1) << slot;
    for (const char* piece : {"photo12", "photo2"}) EXPECT_TRUE(shown(piece)) << piece;
    expectAt(at("photo2"), {300, 450}, "at its start position");
    EXPECT_TRUE(component<textbook::Custom14>()->eraserOn()) << "clear leaves the eraser on";
    click({320, 150});
    EXPECT_EQ(frame("hit1a"), 1);
}

TEST_F(SlotMatchingTest, APieceComesToTheTopAtThePressAndGoesHomeAtItsRelease) {
    start();
    press(photo11);
    EXPECT_EQ(page->getChildIndex(clip("photo11").get()), page->numChildren() - 1) << "raised at the press";
    move({380, 170});  // its registration point to (350, 140): inside hit1a and hit1b
    release({380, 170});
    EXPECT_EQ(heard(), "sound_right");
    EXPECT_EQ(frame("hit1a"), 2);
    expectAt(at("photo11"), {100, 450}, "back at its home");
    expectAt(at("photo2"), {300, 450}, "the other pieces never moved");
}

TEST_F(SlotMatchingTest, MissingSoundsAreTracedAndTheDropStands) {
    start(false);
    dragTo(photo12, {0, 450}, {310, 120});
    EXPECT_EQ(traced(noPlayWithout("sound_right")), 1);
    EXPECT_EQ(frame("hit1a"), 3);
    click(photo2);
    EXPECT_EQ(traced(noPlayWithout("sound_wrong")), 1);
}
