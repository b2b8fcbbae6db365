// The sticker sorting page in a small book with the real shell: stickers pulled off the strip with the
// pointer and dropped into the sorting area, judged per sub-page, the strip stepped on the virtual clock,
// the answer toggle, stepping between the two sub-pages and the explanation paused with the application.
#include <gtest/gtest.h>

#include <set>

#include "common/ChildScan.h"
#include "exercises/Custom5.h"
#include "media/SoundPages.h"
#include "rt/MovieClip.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;
namespace mv = rt::movie;

namespace {

// The strip: sources 60 by 60, 65 apart, in `itemGroup` at (40, 50), seen through `displayZone` at
// (30, 50); arrowUp at (40, 10) and arrowDown at (40, 460), 60 by 30.
constexpr double kGroupX = 40, kGroupY = 50, kRow = 65, kZoneY = 50;
const std::vector<std::string> kSources = {"photo1", "photo6", "photo2", "photo123", "photo01", "photo7",
                                           "photo13", "photo3",  "photo4", "photo5",  "photo8", "photo9",
                                           "photo10", "photo14"};
// The sorting area: x 300.6 to 600.6, y 100.6 to 300.2. Stickers are 40 by 40 about their centre.
constexpr double kAreaX = 300.6, kAreaY = 100.6, kAreaW = 300, kAreaH = 199.6;

struct Layout {
    std::string item = "content4";
    int rows = 14;
    double zoneHeight = 400;
    std::set<std::string> missing;  // library symbols the page lacks

    static Layout page(std::string item) {
        Layout l;
        l.item = std::move(item);
        return l;
    }
    Layout& without(std::set<std::string> symbols) {
        missing = std::move(symbols);
        return *this;
    }
    Layout& strip(int n, double window) {
        rows = n;
        zoneHeight = window;
        return *this;
    }
};

class StickerSorting : public mediatest::SoundPageTest {
  protected:
    void SetUp() override {
        SoundPageTest::SetUp();
        b.h.player().setEpochSource([] { return 1700000000123.0; });
    }

    testsupport::MovieBuilder sortingPage(const Layout& l) {
        auto m = contentPage("custom5", l.item);
        auto has = [&](const std::string& s) { return !l.missing.count(s); };
        m.rect("cell", 60, 60, 0x44AA44).rect("dot", 10, 10, 0x226622).rect("window", 80, l.zoneHeight, 0);
        m.rect("arrow", 60, 30, 0x555555).rect("area", kAreaW, kAreaH, 0xEEEEAA).rect("sheet", 200, 100, 0x8888FF);
        m.rect("btnFace", 60, 30, 0x4477AA).rect("btnFaceOn", 60, 30, 0xAA7744);
        m.clip("windowClip", timeline(1, {placement("window")}));
        m.clip("dotClip", timeline(1, {placement("dot")}));
        m.clip("cellClip", timeline(1, {placement("cell"), placement("dotClip", "dot", 5, 5)}));
        m.clip("arrowClip", timeline(1, {placement("arrow")}));
        m.clip("areaClip", timeline(1, {placement("area")}));
        m.clip("sheetClip", timeline(1, {placement("sheet")}));
        m.clip("button", timeline(1, {placement("btnFace")}));
        m.clip("answerButton", timeline(2, {placement("btnFace", "", 0, 0, 1, 1), placement("btnFaceOn", "", 0, 0, 2, 2)},
                                        {{1, {mv::action::Stop{}}}}));
        std::vector<mv::Placement> cells;
        for (int i = 0; i < l.rows; ++i) cells.push_back(placement("cellClip", kSources[i], 0, kRow * i));
        m.clip("group", timeline(1, cells));
        for (const char* n : {"1", "6", "2", "12", "01", "7", "13"}) {
            const std::string symbol = std::string("sticker") + n;
            if (!has(symbol)) continue;
            m.rect(symbol + "Art", 40, 40, 0xCC3344);
            m.clip(symbol + "Clip", timeline(1, {placement(symbol + "Art", "", -20, -20)}), "", symbol);
        }
        for (auto [name, ms] : std::vector<std::pair<std::string, double>>{
                 {"sound_right", 600}, {"sound_wrong", 1500}, {"sound_ans", 900}, {"sound_explain", 6000}})
            if (has(name)) m.sound(name + "Data", wavBytes(ms), name);
        m.place("areaClip", "hitMc", kAreaX, kAreaY);
        m.place("group", "itemGroup", kGroupX, kGroupY);
        m.place("windowClip", "displayZone", 30, kZoneY);
        m.place("arrowClip", "arrowUp", 40, 10).place("arrowClip", "arrowDown", 40, 460);
        m.place("sheetClip", "ans", 350, 350).place("answerButton", "btn_ans", 650, 100);
        m.place("button", "btn_up", 650, 200).place("button", "btn_down", 650, 250);
        return m;
    }
    ContentPage* showSorting(const Layout& l = {}) { return show(sortingPage(l)); }

    // The centre of a source row as the strip stands at its start.
    static double rowY(int row) { return kGroupY + kRow * row + 30; }
    // Presses the source of that row, carries its sticker to (x, y) and lets go there.
    void drop(int row, double x, double y) {
        b.h.press(70, rowY(row));
        b.h.move((70 + x) / 2, (rowY(row) + y) / 2);
        b.h.release(x, y);
    }
    std::vector<std::shared_ptr<rt::DisplayObject>> stickers() {
        return childrenWithPrefix(*b.page(), "immage");
    }
    std::shared_ptr<rt::MovieClip> child(const std::string& name) {
        return b.page()->childAs<rt::MovieClip>(name);
    }
    Custom5* sorting() { return component<Custom5>(); }
    // Which feedback sound is on the feedback channel: they differ in length, so after 800 ms only the
    // wrong one still sounds.
    std::string feedbackHeard() {
        auto ch = sorting()->feedback().channel();
        if (!ch->isPlaying()) return "none";
        b.h.advance(800);
        return ch->isPlaying() ? "wrong" : "right";
    }
    void moveDone() { b.h.advance(1000 + b.h.player().frameInterval()); }
};

}  // namespace

TEST_F(StickerSorting, StickersAreJudgedByTheAnswerSetOfTheirSubPage) {
    struct Case {
        const char* source;
        bool kept;
        const char* sound;
    };
    const std::vector<std::pair<std::string, std::vector<Case>>> pages = {
        {"content4",
         {{"photo6", true, "right"},
          {"photo2", false, "wrong"},
          {"photo123", true, "right"},  // sticker12, judged as 12
          {"photo1", true, "right"},
          {"photo01", false, "wrong"},  // 01 is not 1
          {"photo7", false, "wrong"}}},
        {"content41",
         {{"photo6", false, "wrong"},
          {"photo2", true, "right"},
          {"photo123", false, "wrong"},
          {"photo7", true, "right"}}},
        {"content9", {{"photo6", true, "none"}, {"photo2", true, "none"}}},
    };
    for (const auto& [item, cases] : pages) {
        showSorting(Layout::page(item));
        ASSERT_TRUE(sorting()) << item;
        std::size_t kept = 0;
        for (const auto& c : cases) {
            const int row = static_cast<int>(std::find(kSources.begin(), kSources.end(), c.source) - kSources.begin());
            drop(row, 450, 200);
            kept += c.kept;
            EXPECT_EQ(stickers().size(), kept) << item << " " << c.source;
            EXPECT_EQ(feedbackHeard(), c.sound) << item << " " << c.source;
            b.h.advance(2000);
        }
        for (const auto& s : stickers()) {
            EXPECT_DOUBLE_EQ(s->x(), 450) << "a kept sticker stays where it was let go";
            EXPECT_FALSE(s->buttonMode());
        }
        // A kept sticker is never picked up again: pressing it and moving leaves it where it is.
        if (!stickers().empty()) {
            b.h.press(450, 200);
            b.h.move(500, 250);
            b.h.release(500, 250);
            EXPECT_DOUBLE_EQ(stickers().front()->x(), 450) << item;
        }
    }
    EXPECT_FALSE(b.h.traces().contains(noPasteWithout("sticker12")));
}

TEST_F(StickerSorting, OnlyAStickerWhollyInsideTheAreaIsJudgedWithItsEdgesCutToWholeNumbers) {
    showSorting();
    struct Case {
        double x, y;
        bool kept;
        const char* why;
    };
    // The area spans x 300.6..600.6 (cut to 300..600) and y 100.6..300.2 (cut to 100..300).
    for (const auto& c :
         std::vector<Case>{{450, 120.3, true, "top 100.3 and the area's 100.6 both count as 100"},
                           {450, 119.4, false, "top 99.4 counts as 99, above the area's 100"},
                           {450, 280.9, true, "bottom 300.9 and the area's 300.2 both count as 300"},
                           {450, 281, false, "bottom 301 lies below the area's 300"},
                           {320.3, 200, true, "left 300.3 counts as 300, on the area's edge"},
                           {319.4, 200, false, "left 299.4 counts as 299"},
                           {600, 200, false, "half across the right side"},
                           {450, 450, false, "not touching the area at all"},
                           {700, 200, false, "beside the area"}}) {
        const auto before = stickers().size();
        drop(1, c.x, c.y);  // photo6, accepted here
        EXPECT_EQ(stickers().size(), before + (c.kept ? 1 : 0)) << c.why;
        EXPECT_EQ(feedbackHeard(), c.kept ? "right" : "none") << c.why;
        b.h.advance(2000);
    }
}

TEST_F(StickerSorting, AFeedbackSoundCutsOffTheOneBefore) {
    showSorting();
    drop(1, 450, 200);
    auto first = sorting()->feedback().channel();
    b.h.advance(200);
    drop(1, 400, 200);  // a second photo6 stays beside the first
    EXPECT_EQ(stickers().size(), 2u);
    EXPECT_FALSE(first->isPlaying()) << "the second right answer cuts the first off";
    auto second = sorting()->feedback().channel();
    EXPECT_NE(first, second);
    drop(2, 450, 200);  // photo2, wrong here
    EXPECT_FALSE(second->isPlaying()) << "a wrong answer cuts the right one off";
    EXPECT_EQ(voices(), 2u) << "the explanation and one feedback sound, never two";
}

TEST_F(StickerSorting, MissingSymbolsSkipOnlyTheirStep) {
    showSorting(Layout().without({"sticker1", "sticker7", "sound_wrong"}));
    drop(5, 450, 200);  // photo7: no sticker7
    EXPECT_TRUE(b.h.traces().contains(noPasteWithout("sticker7")));
    EXPECT_TRUE(stickers().empty());
    // Without sticker1 nothing is judged: a wrong sticker inside the area stays, silent.
    drop(2, 450, 200);
    EXPECT_EQ(stickers().size(), 1u);
    EXPECT_TRUE(b.h.traces().contains(noPlayWithout("sticker1")));
    EXPECT_EQ(feedbackHeard(), "none");
    b.h.move(100, 550);
    EXPECT_DOUBLE_EQ(stickers().front()->x(), 450) << "it stopped following the pointer";

    showSorting(Layout().without({"sound_wrong"}));
    drop(2, 450, 200);
    EXPECT_TRUE(stickers().empty()) << "the wrong sticker goes although its sound is missing";
    EXPECT_TRUE(b.h.traces().contains(noPlayWithout("sound_wrong")));
}

TEST_F(StickerSorting, TheStripStepsByItsArrowsWithinItsBounds) {
    showSorting();
    auto group = child("itemGroup");
    auto up = child("arrowUp"), down = child("arrowDown");
    EXPECT_EQ(group->mask(), b.page()->getChildByName("displayZone"));
    EXPECT_FALSE(up->visible()) << "the strip starts at its start";
    EXPECT_TRUE(down->visible());
    // The group is 905 tall: its lowest y is 50 + 400 - 905 - 40 = -495.
    b.h.click(70, 470);
    EXPECT_TRUE(up->visible());
    b.h.advance(500);
    const double midway = group->y();
    EXPECT_GT(midway, 50 - 390.3);
    EXPECT_LT(midway, 50.0);
    b.h.click(70, 470);  // from where the first move has got to, past the bound: stops at it
    EXPECT_FALSE(down->visible());
    moveDone();
    EXPECT_DOUBLE_EQ(group->y(), -495) << "the newer move took over and stopped at the bound";
    // A source further down the strip now shows in the window and makes its sticker.
    const double row13 = -495 + kRow * 13 + 30;  // photo14, which has no sticker
    b.h.click(70, row13);
    EXPECT_TRUE(b.h.traces().contains(noPasteWithout("sticker14")));

    b.h.click(70, 25);
    EXPECT_TRUE(down->visible());
    moveDone();
    EXPECT_NEAR(group->y(), -495 + 390.3, 1e-9);
    b.h.click(70, 25);
    moveDone();
    EXPECT_DOUBLE_EQ(group->y(), kZoneY) << "back at its start, not past it";
    EXPECT_FALSE(up->visible());
}

TEST_F(StickerSorting, AStripNoTallerThanItsWindow) {
    // 6 rows are 385 tall: less than a 400 window, shown whole, without arrows; as tall: masked.
    showSorting(Layout().strip(6, 400));
    EXPECT_FALSE(child("itemGroup")->mask());
    EXPECT_FALSE(child("arrowUp")->visible());
    EXPECT_FALSE(child("arrowDown")->visible());
    EXPECT_FALSE(child("displayZone")->visible());
    b.h.click(70, 470);
    EXPECT_DOUBLE_EQ(child("itemGroup")->y(), kGroupY) << "the arrows are not wired";
    drop(1, 450, 200);
    EXPECT_EQ(stickers().size(), 1u) << "its sources still make stickers";

    showSorting(Layout().strip(6, 385));
    auto group = child("itemGroup");
    EXPECT_TRUE(group->mask());
    EXPECT_FALSE(child("arrowUp")->visible());
    b.h.click(70, 470);
    moveDone();
    EXPECT_DOUBLE_EQ(group->y(), kGroupY - 40) << "stepped down by the end margin only";
}

TEST_F(StickerSorting, TheAnswerToggleClearsEveryStickerAtEachPress) {
    showSorting(Layout::page("content9"));  // no answer set: every sticker inside the area stays, silent
    auto ans = child("ans");
    auto btn = child("btn_ans");
    EXPECT_FALSE(ans->visible());
    EXPECT_TRUE(btn->buttonMode());
    drop(1, 450, 200);
    drop(0, 400, 150);
    ASSERT_EQ(stickers().size(), 2u);
    b.h.click(660, 110);
    EXPECT_TRUE(stickers().empty());
    EXPECT_TRUE(ans->visible());
    EXPECT_EQ(btn->currentFrame(), 2);
    drop(0, 450, 200);  // the overlay takes no presses: stickers are placed where it lies as well
    drop(1, 400, 380);  // outside the area, over the overlay: removed as anywhere else
    EXPECT_EQ(stickers().size(), 1u);
    b.h.click(660, 110);
    EXPECT_TRUE(stickers().empty());
    EXPECT_FALSE(ans->visible());
    EXPECT_EQ(btn->currentFrame(), 1);
    EXPECT_EQ(voices(), 2u) << "the two answer sounds overlap";

    showSorting(Layout::page("content9").without({"sound_ans"}));
    drop(1, 450, 200);
    b.h.click(660, 110);
    EXPECT_TRUE(stickers().empty()) << "the stickers go first";
    EXPECT_FALSE(child("ans")->visible());
    EXPECT_EQ(child("btn_ans")->currentFrame(), 1);
    EXPECT_TRUE(b.h.traces().contains(noPlayWithout("sound_ans")));
}

TEST_F(StickerSorting, TheStepButtonsLinkTheTwoSubPages) {
    b.write("page/5-1-1-4.movie", sortingPage(Layout::page("content4")).bytes());
    b.write("page/5-1-1-41.movie", sortingPage(Layout::page("content41")).bytes());
    b.shell().changePage("content4");
    b.settle();
    ASSERT_TRUE(sorting());
    b.h.click(660, 260);
    b.settle();
    EXPECT_TRUE(b.h.traces().contains(opensPage("content41")));
    ASSERT_TRUE(sorting());
    EXPECT_EQ(dynamic_cast<ContentPage*>(b.page())->loadItem(), "content41");
    b.h.click(660, 210);
    b.settle();
    EXPECT_TRUE(b.h.traces().contains(opensPage("content4")));
    EXPECT_EQ(dynamic_cast<ContentPage*>(b.page())->loadItem(), "content4");
}

TEST_F(StickerSorting, TheExplanationOfContent4PausesAndResumesWithTheApplication) {
    showSorting(Layout::page("content41"));
    EXPECT_FALSE(sorting()->explanation().isPlaying()) << "only content4 explains";
    EXPECT_EQ(voices(), 0u);

    showSorting();
    const auto& explain = sorting()->explanation();
    ASSERT_TRUE(explain.isPlaying());
    b.h.advance(1000);
    drop(1, 450, 200);  // a right answer sounds beside the explanation
    auto feedback = sorting()->feedback().channel();
    b.h.advance(200);
    b.h.player().deactivate();
    EXPECT_NEAR(explain.pausedPosition(), 1200, 30);
    EXPECT_FALSE(explain.channel()->isPlaying());
    EXPECT_TRUE(feedback->isPlaying()) << "the feedback sound is not paused";
    b.h.advance(3000);
    b.h.player().activate();
    EXPECT_TRUE(explain.channel()->isPlaying());
    EXPECT_NEAR(explain.channel()->position(), 1200, 30) << "it goes on from where it stopped";
    b.h.advance(4900);
    EXPECT_FALSE(explain.isPlaying());
    EXPECT_EQ(traced(kExplanationEnded), 1);
    b.h.player().deactivate();
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u) << "once ended, pause and resume leave it alone";
}

TEST_F(StickerSorting, NothingMovesOrJudgesAfterThePageHasGone) {
    showSorting();
    auto group = child("itemGroup");
    b.h.click(70, 470);
    b.h.advance(300);
    b.h.press(70, rowY(1));  // a sticker on the pointer as the page goes
    b.h.move(300, 300);
    leave();
    const double y = group->y();
    moveDone();
    EXPECT_DOUBLE_EQ(group->y(), y) << "the strip's move stopped with the page";
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
    b.h.release(450, 200);
    EXPECT_EQ(voices(), 0u);
}
