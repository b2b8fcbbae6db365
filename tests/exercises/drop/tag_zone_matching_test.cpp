// Tag-zone matching on a page movie started by its content page: pieces dropped on tag clips with the
// pointer, the eraser emptying the first zone under its cursor at each release, free stickers, clear,
// stepping with the eraser's kind and the application going to the background.
#include "exercises/drop/Custom7.h"

#include "exercises/DropPages.h"
#include "rt/Player.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// Tags 100 by 60 from y 100: tagA at x 300, tagB at x 350 above it. Zones 100 by 100 from y 250: hitA at
// x 300, hitB at x 350 above it. Pieces 60 by 60 at y 450: photoA at x 0, photoB at x 100; a banner 150
// by 20 above them at (300, 100). The sticker source stick1 at (700, 100); the buttons down the right; a
// white sheet under everything.
struct Layout {
    static constexpr rt::Point photoA{30, 480}, photoB{130, 480}, stick1{720, 120};
    static constexpr rt::Point eraserBtn{740, 480}, clearBtn{740, 540}, downBtn{740, 20};
};

class TagZoneMatchingTest : public DropPageTest, protected Layout {
  protected:
    void start(bool withSounds = true) {
        DropPageBuilder b("custom7");
        b.box("back", 0, 0, 800, 600, 0xFFFFFF);
        b.box("tagA", 300, 100, 100, 60, 0x8899AA).box("tagB", 350, 100, 100, 60, 0x99AA88);
        b.target("hitA", 300, 250, 2).target("hitB", 350, 250, 2);
        b.box("photoA", 0, 450, 60, 60, 0xAA3300).box("photoB", 100, 450, 60, 60, 0x33AA00);
        b.box("banner", 300, 100, 150, 20, 0x445566);  // above the pieces, over the tags' top
        b.box("stick1", 700, 100, 40, 40, 0xFFCC00);
        b.m.shape("starArt", filled(-15, -15, 30, 30, 0xFF8800));
        b.m.clip("starClip", testsupport::timeline(1, {testsupport::placement("starArt")}), "", "sticker1");
        b.button("eraserBtn", 700, 460).button("clearBtn", 700, 520).button("btn_down", 700, 0);
        // Its artwork covers its registration point: presses go through it only because it takes none.
        b.drawn("eraserCursor", 720, 300, filled(-15, -15, 30, 30, 0x222222));
        mv::TextSymbol item;
        item.text = "content71";
        b.m.text("loadTxtArt", item).place("loadTxtArt", "loadTxt", 640, 60);
        if (withSounds) b.sounds({"sound_ans", "sound_wrong"});
        load(b);
        ASSERT_NE(component<textbook::Custom7>(), nullptr);
    }
    // Drops the piece pressed at `from` so that it moves by (dx, dy).
    void dropBy(rt::Point from, double dx, double dy) { drag(from, {from.x + dx, from.y + dy}); }
    std::vector<std::shared_ptr<rt::DisplayObject>> stickers() {
        std::vector<std::shared_ptr<rt::DisplayObject>> found;
        for (const auto& c : page->children())
            if (c->name().rfind("immage", 0) == 0) found.push_back(c);
        return found;
    }
    bool eraserOn() { return component<textbook::Custom7>()->eraserOn(); }
};

// Where a piece from y 450 lands over the tags: over tagA only, over both, over tagB only.
constexpr double kUp = -340, kOverA = 270, kOverBoth = 300, kOverB = 410;

}  // namespace

TEST_F(TagZoneMatchingTest, TheLowerTagUnderThePieceJudgesIt) {
    struct Case {
        const char* what;
        rt::Point press;
        double home, to;
        const char* piece;
        std::string zone;  // the zone that shows its piece afterwards, or empty
        std::string sound;
    };
    const std::vector<Case> cases = {
        {"its own tag", photoA, 0, kOverA, "photoA", "hitA", "sound_ans"},
        {"another tag", photoB, 100, kOverA, "photoB", "", "sound_wrong"},
        {"both tags, the lower is another's", photoB, 100, kOverBoth, "photoB", "", "sound_wrong"},
        {"both tags, the lower is its own", photoA, 0, kOverBoth, "photoA", "hitA", "sound_ans"},
        {"the upper tag alone", photoB, 100, kOverB, "photoB", "hitB", "sound_ans"},
        {"no tag", photoA, 0, 500, "photoA", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        dropBy(c.press, c.to - c.home, kUp);
        EXPECT_EQ(heard(), c.sound);
        expectAt(at(c.piece), {c.home, 450}, "the piece goes back home");
        EXPECT_EQ(shown(c.piece), c.zone.empty());
        for (const char* zone : {"hitA", "hitB"}) EXPECT_EQ(frame(zone), zone == c.zone ? 2 : 1) << zone;
        EXPECT_EQ(frame("tagA"), 1);
    }
}

TEST_F(TagZoneMatchingTest, APieceLetGoOverAClipAboveItIsJudgedThereAndFollowsThePointerNoMore) {
    start();
    press(photoA);
    move({330, 110});  // the pointer over the banner; the piece over both tags
    release({330, 110});
    EXPECT_EQ(heard(), "sound_ans") << "judged where it was let go: the lower tag is its own";
    EXPECT_EQ(frame("hitA"), 2);
    EXPECT_EQ(dragged(), nullptr);
    move(clearBtn);
    expectAt(at("photoA"), {0, 450}, "back home, and it stays there");
    click(clearBtn);
    EXPECT_EQ(frame("hitA"), 1) << "the next press reaches the button under the pointer";
}

TEST_F(TagZoneMatchingTest, TheEraserEmptiesTheFirstZoneUnderItsCursorAtEveryRelease) {
    start();
    dropBy(photoA, kOverA, kUp);
    dropBy(photoB, kOverB - 100, kUp);
    ASSERT_EQ(frame("hitA"), 2);
    ASSERT_EQ(frame("hitB"), 2);
    heard();

    click(eraserBtn);  // its own release tests the cursor at the button: nothing there
    auto cursor = clip("eraserCursor");
    EXPECT_TRUE(eraserOn());
    EXPECT_EQ(dragged(), cursor.get());
    EXPECT_EQ(page->getChildIndex(cursor.get()), page->numChildren() - 1) << "raised";
    EXPECT_TRUE(h.player().pointerShown());

    click({375, 300});  // over both zones: the lower one, hitA, ends the walk
    EXPECT_EQ(frame("hitA"), 1);
    EXPECT_TRUE(shown("photoA"));
    EXPECT_EQ(frame("hitB"), 2);
    click({375, 300});  // hitA is empty now, and still ends the walk
    EXPECT_EQ(frame("hitB"), 2) << "an empty zone lower down keeps the filled one filled";
    click({430, 300});  // over hitB alone
    EXPECT_EQ(frame("hitB"), 1);
    EXPECT_TRUE(shown("photoB"));

    // A press on a piece ends the mode and drags the piece.
    dropBy(photoA, kOverA, kUp);
    EXPECT_FALSE(eraserOn());
    EXPECT_DOUBLE_EQ(cursor->x(), -1000);
    EXPECT_EQ(frame("hitA"), 2);
    click({330, 300});
    EXPECT_EQ(frame("hitA"), 2) << "with the mode off, releases empty nothing";
}

TEST_F(TagZoneMatchingTest, StickersAreMadeLeftAnywhereDraggedAgainAndOnlyClearRemovesThem) {
    start();
    dropBy(photoA, kOverA, kUp);
    heard();
    press(stick1);
    ASSERT_EQ(stickers().size(), 1u);
    auto sticker = stickers()[0];
    expectAt({sticker->x(), sticker->y()}, stick1, "made at the pointer");
    move({500, 520});
    release({500, 520});
    expectAt({sticker->x(), sticker->y()}, {500, 520}, "left where it was let go");
    EXPECT_EQ(heard(), "") << "never judged";
    drag({505, 525}, {205, 325});
    expectAt({sticker->x(), sticker->y()}, {200, 320}, "dragged again, keeping its offset");

    click(eraserBtn);
    press(stick1);  // the sticker takes the pointer; the cursor stays where it stood, the mode on
    EXPECT_TRUE(eraserOn());
    auto cursor = clip("eraserCursor");
    expectAt({cursor->x(), cursor->y()}, stick1, "the cursor stands at the press");
    move({330, 300});
    release({330, 300});  // the sticker lands over hitA; the cursor is still at the source
    expectAt({cursor->x(), cursor->y()}, stick1, "frozen");
    EXPECT_EQ(frame("hitA"), 2) << "the release tested the frozen cursor, away from every zone";
    EXPECT_EQ(stickers().size(), 2u);
    click(eraserBtn);  // follows again
    click({320, 270});
    EXPECT_EQ(frame("hitA"), 1);
    EXPECT_EQ(stickers().size(), 2u) << "the eraser leaves stickers alone";
    const int index = page->getChildIndex(sticker.get());
    drag({205, 325}, {255, 345});  // the mode still on
    expectAt({sticker->x(), sticker->y()}, {250, 340}, "a placed sticker is dragged again in any mode");
    EXPECT_EQ(page->getChildIndex(sticker.get()), index) << "and is not raised";

    click(clearBtn);
    EXPECT_TRUE(stickers().empty());
    EXPECT_FALSE(eraserOn());
    EXPECT_DOUBLE_EQ(cursor->x(), -1000);
    EXPECT_TRUE(shown("photoA"));
}

TEST_F(TagZoneMatchingTest, StepsCarryTheEraserAndTheBackgroundSilencesEverything) {
    start();
    click(downBtn);
    EXPECT_EQ(traced(opensPageWithKind("content72", 0)), 1);
    click(eraserBtn);
    click(downBtn);
    EXPECT_EQ(traced(opensPageWithKind("content72", 2)), 1);

    click(clearBtn);
    dropBy(photoB, kOverA - 100, kUp);  // wrong
    ASSERT_GT(voices(), 0u);
    h.player().deactivate();
    h.turn();
    EXPECT_EQ(voices(), 0u);
    h.player().activate();
    h.turn();
    EXPECT_EQ(voices(), 0u) << "nothing is resumed";
}

TEST_F(TagZoneMatchingTest, MissingSoundsAndStickersAreTracedAndTheDropStands) {
    start(false);
    dropBy(photoA, kOverA, kUp);
    EXPECT_EQ(traced(noPasteWithout("sound_ans")), 1);
    EXPECT_EQ(frame("hitA"), 2);
    dropBy(photoB, kOverA - 100, kUp);
    EXPECT_EQ(traced(noPasteWithout("sound_wrong")), 1);
}
