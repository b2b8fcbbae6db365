// Stickers and the sticker strip on page movies loaded from real bytes: sources pressed, stickers dragged
// and dropped with the pointer, the strip stepped by its arrows on the virtual clock.
#include <gtest/gtest.h>

#include "common/ChildScan.h"
#include "common/StickerFactory.h"
#include "common/StickerStrip.h"
#include "rt/MovieClip.h"
#include "rt/Player.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::placement;
using testsupport::timeline;
namespace mv = rt::movie;

namespace {

constexpr double kEpoch = 1700000000123;
const rt::Rect kPrintArea{100, 100, 400, 300};

// The sticker symbols, each its own size so a test can tell which one a source made; their registration
// point is their centre, except sticker9's, whose art lies off it.
void addStickers(testsupport::MovieBuilder& b) {
    for (auto [exportName, side] : std::vector<std::pair<std::string, double>>{
             {"sticker1", 40}, {"sticker07", 30}, {"sticker12", 50}, {"sticker3", 36}}) {
        b.rect(exportName + "Art", side, side, 0xCC3344);
        b.clip(exportName + "Clip", timeline(1, {placement(exportName + "Art", "", -side / 2, -side / 2)}),
               "", exportName);
    }
    b.rect("offArt", 20, 20, 0x3344CC);
    b.clip("sticker9Clip", timeline(1, {placement("offArt", "", 30, 30)}), "", "sticker9");
}

// A 60 by 60 sticker source with a child of its own, so that its children's presses matter.
void addSource(testsupport::MovieBuilder& b) {
    b.rect("sourceFace", 60, 60, 0x44AA44).rect("sourceMark", 20, 20, 0x226622);
    b.clip("markClip", timeline(1, {placement("sourceMark")}));
    b.clip("source", timeline(1, {placement("sourceFace"), placement("markClip", "mark", 5, 5)}));
}

class StickerPage : public ::testing::Test {
  protected:
    void SetUp() override {
        h.player().setEpochSource([] { return kEpoch; });
    }

    void load(testsupport::MovieBuilder& b) {
        loader = testsupport::loadOnStage(h.stage(), b.bytes());
        page = std::dynamic_pointer_cast<rt::MovieClip>(loader->content());
        ASSERT_TRUE(page);
    }
    // The print area, and sources on the page itself at x 600 and 700.
    void loadSourcePage() {
        testsupport::MovieBuilder b;
        addStickers(b);
        addSource(b);
        b.rect("paper", kPrintArea.width, kPrintArea.height, 0xFFFFFF);
        b.clip("paperClip", timeline(1, {placement("paper")}));
        b.place("paperClip", "printContainer", kPrintArea.x, kPrintArea.y);
        int row = 0;
        for (const char* name : {"photo1", "photo07", "photo123", "photo7", "photo9"})
            b.place("source", name, 600, 20 + 100 * row++);
        row = 0;
        for (const char* name : {"stick3", "stick123"}) b.place("source", name, 700, 20 + 100 * row++);
        load(b);
    }
    // A strip of `rows` sources 100 tall, 130.8 apart, at (650, 50); its window at (640, 50), `zoneHeight`
    // tall (0: none); arrowUp at (660, 5) and arrowDown at (660, 520).
    void loadStripPage(int rows, double zoneHeight) {
        testsupport::MovieBuilder b;
        addStickers(b);
        b.rect("cell", 100, 100, 0x44AA44).rect("window", 120, zoneHeight > 0 ? zoneHeight : 1, 0x000000);
        b.rect("arrow", 100, 40, 0x555555);
        b.clip("cellClip", timeline(1, {placement("cell")}));
        b.clip("arrowClip", timeline(1, {placement("arrow")}));
        std::vector<mv::Placement> cells;
        for (int i = 0; i < rows; ++i)
            cells.push_back(placement("cellClip", "photo" + std::to_string(i + 1), 0, 130.8 * i));
        b.clip("group", timeline(1, cells));
        b.place("group", "itemGroup", 650, 50);
        if (zoneHeight > 0) b.place("window", "displayZone", 640, 50);
        b.place("arrowClip", "arrowUp", 660, 5).place("arrowClip", "arrowDown", 660, 520);
        load(b);
    }

    // A strip move takes a second, and its last step lands on the first frame after that.
    void moveDone() { h.advance(1000 + h.player().frameInterval()); }
    std::vector<std::shared_ptr<rt::DisplayObject>> stickers() { return childrenWithPrefix(*page, "immage"); }
    std::shared_ptr<rt::DisplayObject> child(const std::string& name) { return page->getChildByName(name); }
    void drag(double fromX, double fromY, double toX, double toY) {
        h.press(fromX, fromY);
        h.move((fromX + toX) / 2, (fromY + toY) / 2);
        h.release(toX, toY);
    }

    // The drawing-over-a-photo rules: a pointer-tool switch first, kept only inside the print area, dragged
    // again in the pointer tool only, raised and held inside the print area.
    StickerFactory::Settings printAreaRules() {
        StickerFactory::Settings s;
        s.beforeMake = [this] {
            ++beforeMakes;
            tool = "mouse";
        };
        s.drop = [this](rt::MovieClip& sticker) {
            ++drops;
            return liesWithin(centredBox(sticker), kPrintArea) ? StickerFactory::Verdict::Keep
                                                               : StickerFactory::Verdict::Remove;
        };
        s.redrag.allowed = [this] { return tool == "mouse"; };
        s.redrag.raise = StickerFactory::Raise::ToTop;
        s.redrag.bounds = [](const rt::DisplayObject& sticker) { return keepWithin(sticker, kPrintArea); };
        return s;
    }

    testsupport::Harness h;
    std::shared_ptr<rt::Loader> loader;
    std::shared_ptr<rt::MovieClip> page;
    std::string tool = "brush";
    int beforeMakes = 0, drops = 0;
};

}  // namespace

TEST_F(StickerPage, TakenFromTheStripDroppedOnThePageAndDraggedAgain) {
    loadStripPage(6, 400);
    StickerStrip strip;
    RequiredChild required(*page, "test");
    ASSERT_TRUE(strip.init(*page, required));
    StickerFactory factory;
    factory.init(*page, printAreaRules());
    factory.wireSources(*strip.group());

    h.press(700, 100);  // photo1, first row of the strip
    EXPECT_EQ(beforeMakes, 1);
    EXPECT_EQ(tool, "mouse") << "the pointer tool is chosen before the sticker is made";
    auto sticker = factory.dragged();
    ASSERT_TRUE(sticker);
    EXPECT_EQ(sticker->name(), "immage1700000000123");
    EXPECT_EQ(sticker->parent(), page.get()) << "a child of the host page, not of the strip";
    EXPECT_EQ(page->getChildIndex(sticker.get()), page->numChildren() - 1);
    EXPECT_FALSE(sticker->mouseChildren());
    EXPECT_DOUBLE_EQ(sticker->x(), 700);
    h.move(400, 300);
    EXPECT_DOUBLE_EQ(sticker->x(), 400) << "it follows the pointer, its centre on it";
    h.release(300, 250);
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(factory.dragged());
    ASSERT_EQ(stickers().size(), 1u) << "kept: it lies inside the print area";
    EXPECT_DOUBLE_EQ(sticker->x(), 300);
    EXPECT_DOUBLE_EQ(sticker->y(), 250);

    // A second sticker on top of the first, then the first picked up again by its corner.
    drag(700, 100, 330, 250);
    ASSERT_EQ(stickers().size(), 2u);
    h.press(285, 245);
    EXPECT_EQ(page->getChildIndex(sticker.get()), page->numChildren() - 1) << "raised to the top";
    h.move(305, 265);
    EXPECT_DOUBLE_EQ(sticker->x(), 320) << "the offset between the pointer and the sticker is kept";
    EXPECT_DOUBLE_EQ(sticker->y(), 270);
    h.move(795, 595);
    EXPECT_DOUBLE_EQ(sticker->x(), 480) << "held so that its box stays in the print area";
    EXPECT_DOUBLE_EQ(sticker->y(), 380);
    h.release(480, 380);  // back over the sticker, where the page hears the release
    h.move(700, 500);
    EXPECT_DOUBLE_EQ(sticker->x(), 480) << "the release ended the drag";
    EXPECT_EQ(drops, 2) << "a later drag is not judged";

    tool = "eraser";
    drag(470, 370, 200, 200);
    EXPECT_DOUBLE_EQ(sticker->x(), 480) << "under another tool the press does not move it";
}

TEST_F(StickerPage, TheDropTestKeepsStickersWhoseBoxLiesInsideThePrintArea) {
    loadSourcePage();
    StickerFactory factory;
    factory.init(*page, printAreaRules());
    factory.wireSources(*page);
    struct Case {
        double x, y;
        bool kept;
        const char* why;
    };
    for (const auto& c : std::vector<Case>{{300, 250, true, "wholly inside"},
                                           {120, 120, true, "touching the top left exactly"},
                                           {480, 380, true, "touching the bottom right exactly"},
                                           {300, 381, false, "its bottom edge below the print area's"},
                                           {100, 250, false, "half outside the left side"},
                                           {300, 500, false, "on the page but outside the print area"}}) {
        const auto before = stickers().size();
        drag(630, 50, c.x, c.y);
        EXPECT_EQ(stickers().size(), before + (c.kept ? 1 : 0)) << c.why;
    }
}

TEST_F(StickerPage, SourceNamesGiveTheStickerSymbolAndAMissingOneIsTraced) {
    loadSourcePage();
    StickerFactory photos, sticks;
    auto keepAll = [this] {
        StickerFactory::Settings s;
        s.beforeMake = [this] { ++beforeMakes; };
        s.cursor = StickerFactory::Cursor::Hand;
        return s;
    };
    photos.init(*page, keepAll());
    photos.wireSources(*page);
    auto stickSettings = keepAll();
    stickSettings.sourcePrefix = "stick";
    stickSettings.number = StickerFactory::Number::Rest;
    sticks.init(*page, stickSettings);
    sticks.wireSources(*page);

    struct Case {
        double x, y;  // where the source lies
        std::string source, number;
        double side;  // the size of the sticker made; 0: none, the symbol is missing
    };
    for (const auto& c : std::vector<Case>{{630, 50, "photo1", "1", 40},
                                           {630, 150, "photo07", "07", 30},
                                           {630, 250, "photo123", "12", 50},
                                           {630, 350, "photo7", "7", 0},
                                           {730, 50, "stick3", "3", 36},
                                           {730, 150, "stick123", "123", 0}}) {
        SCOPED_TRACE(c.source);
        const auto before = stickers().size();
        const int makesBefore = beforeMakes;
        drag(c.x, c.y, 300, 250);
        EXPECT_EQ(beforeMakes, makesBefore + 1) << "the step before runs also for a missing sticker";
        auto& factory = c.source[0] == 'p' ? photos : sticks;
        EXPECT_EQ(factory.lastNumber(), c.number);
        if (c.side == 0) {
            EXPECT_EQ(stickers().size(), before);
            EXPECT_TRUE(h.traces().contains(noPasteWithout("sticker" + c.number)));
            continue;
        }
        ASSERT_EQ(stickers().size(), before + 1);
        EXPECT_DOUBLE_EQ(factory.lastMade()->width(), c.side);
        EXPECT_TRUE(factory.lastMade()->buttonMode()) << "this page's stickers show the hand cursor";
    }
    EXPECT_TRUE(child("photo1")->buttonMode());
    EXPECT_FALSE(std::dynamic_pointer_cast<rt::MovieClip>(child("photo1"))->mouseChildren());
}

TEST_F(StickerPage, StickersOfOneMillisecondShareANameAndAreClearedTogether) {
    loadSourcePage();
    StickerFactory factory;
    factory.init(*page, {});
    factory.wireSources(*page);
    const int authored = page->numChildren();
    drag(630, 50, 200, 200);
    drag(630, 50, 300, 300);
    auto made = stickers();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->name(), made[1]->name());
    StickerFactory::removeStickers(*page);
    EXPECT_TRUE(stickers().empty());
    EXPECT_EQ(page->numChildren(), authored) << "the page's own children stay";
}

TEST_F(StickerPage, StickersThatGoOrAreReleasedOffThePageLeaveNothingBehind) {
    loadSourcePage();
    StickerFactory factory;
    tool = "mouse";
    factory.init(*page, printAreaRules());
    factory.wireSources(*page);

    // Cleared while it is dragged again: the drag ends with it.
    drag(630, 50, 300, 250);
    h.press(300, 250);
    StickerFactory::removeStickers(*page);
    h.move(310, 260);
    h.release(310, 260);
    EXPECT_FALSE(factory.dragged());
    EXPECT_FALSE(h.player().dragTarget());

    // sticker9's art lies off its centre, so its release over the bare stage lands on nothing of the page;
    // the release still ends the drag and judges the sticker where it is, outside the print area.
    const int dropsBefore = drops;
    h.press(630, 450);
    h.release(790, 590);
    EXPECT_EQ(drops, dropsBefore + 1) << "the release off the page ended the drag";
    EXPECT_FALSE(h.player().dragTarget());
    EXPECT_TRUE(stickers().empty()) << "outside the print area it went";
    drag(630, 50, 300, 250);
    EXPECT_EQ(drops, dropsBefore + 2);
    EXPECT_EQ(stickers().size(), 1u);

    // The factory's exit during a first drag: the drag ends, and the release judges nothing.
    h.press(630, 50);
    factory.exit();
    EXPECT_FALSE(h.player().dragTarget());
    h.release(300, 250);
    EXPECT_EQ(drops, dropsBefore + 2);
    drag(630, 50, 300, 250);
    EXPECT_EQ(drops, dropsBefore + 2) << "the sources are unwired";
}

TEST_F(StickerPage, StripArrowsStepToTheirLimitsAndTheNewestMoveWins) {
    loadStripPage(6, 400);  // 754 tall in a 400 window: the lowest y is 50 + 400 - 754 - 40 = -344
    StickerStrip strip;
    RequiredChild required(*page, "test");
    ASSERT_TRUE(strip.init(*page, required));
    auto group = strip.group();
    auto up = child("arrowUp"), down = child("arrowDown");
    EXPECT_EQ(group->mask(), child("displayZone"));
    EXPECT_FALSE(up->visible()) << "the strip starts at its start";
    EXPECT_TRUE(down->visible());

    StickerFactory factory;
    factory.init(*page, {});
    factory.wireSources(*group);
    h.click(700, 500);  // photo4 lies there, below the window
    EXPECT_TRUE(stickers().empty()) << "a masked-out source takes no presses";

    const std::vector<double> downs = {-80.8, -211.6, -342.4, -344};
    for (double expected : downs) {
        h.click(710, 540);
        moveDone();
        EXPECT_NEAR(group->y(), expected, 1e-9);
        EXPECT_TRUE(up->visible());
    }
    EXPECT_FALSE(down->visible()) << "hidden at the lowest y";
    h.click(710, 540);
    moveDone();
    EXPECT_NEAR(group->y(), -344, 1e-9) << "a hidden arrow takes no presses";

    h.click(710, 25);
    EXPECT_TRUE(down->visible());
    h.advance(500);
    const double midway = group->y();
    EXPECT_GT(midway, -344);
    EXPECT_LT(midway, -213.2);
    h.click(710, 25);  // during the move: steps from where the strip has got to
    EXPECT_NEAR(strip.targetY(), midway + 130.8, 1e-9);
    moveDone();
    EXPECT_NEAR(group->y(), midway + 130.8, 1e-9) << "the newer move took over";
    for (int i = 0; i < 4; ++i) {
        h.click(710, 25);
        moveDone();
    }
    EXPECT_NEAR(group->y(), 50, 1e-9) << "never past the strip's start";
    EXPECT_FALSE(up->visible());

    strip.exit();
    h.click(710, 540);
    moveDone();
    EXPECT_NEAR(group->y(), 50, 1e-9) << "the arrows no longer step after the exit";
}

TEST_F(StickerPage, StripsAsTallAsTheirWindowShorterOrWithoutOne) {
    struct Case {
        int rows;
        double zone;
        bool masked;
        double afterDown;  // the strip's y after a press on arrowDown
    };
    for (const auto& c : std::vector<Case>{{1, 100, true, 10},    // as tall: steps down by the end margin
                                           {1, 101, false, 50},   // shorter: shown whole, never stepped
                                           {6, 0, false, 50}}) {  // no window: neither masked nor stepped
        SCOPED_TRACE(std::to_string(c.rows) + " rows, window " + std::to_string(c.zone));
        if (loader) loader->unloadAndStop();
        loadStripPage(c.rows, c.zone);
        StickerStrip strip;
        RequiredChild required(*page, "test");
        ASSERT_TRUE(strip.init(*page, required));
        EXPECT_EQ(strip.group()->mask() != nullptr, c.masked);
        EXPECT_EQ(child("arrowDown")->visible(), c.masked);
        if (auto zone = child("displayZone")) {
            EXPECT_EQ(zone->visible(), c.masked);
        }
        h.click(710, 540);
        moveDone();
        EXPECT_NEAR(strip.group()->y(), c.afterDown, 1e-9);
        if (c.masked) {
            EXPECT_FALSE(child("arrowDown")->visible());
        }

        StickerFactory factory;
        factory.init(*page, {});
        factory.wireSources(*strip.group());
        h.click(700, strip.group()->y() + 50);
        EXPECT_EQ(stickers().size(), 1u) << "its sources work in every case";
    }
}
