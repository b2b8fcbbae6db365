// Answer-reveal pages started by their content page: the answer button's hover frames and the overlay it
// shows and hides with its sound, the enlarged view of "custom18", stepping, and the page's going.
#include "exercises/MagnifierPages.h"
#include "exercises/reveal/Custom17.h"
#include "exercises/reveal/Custom18.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace droptest;

namespace {

// btn_ans at (700, 520), three frames; the overlay ansMc at (100, 100); btn_mag at (700, 460); the
// stepping buttons at (500, 520) and (600, 520); the enlarged view at (300, 150).
struct Layout {
    static constexpr rt::Point ansBtn{740, 540}, magBtn{740, 480}, downBtn{540, 540}, upBtn{640, 540},
        away{50, 550};
    static constexpr PanelAt big{{300, 150}};
};

struct Options {
    const char* kind = "custom17";
    bool sound = true, ansBtn = true, ansMc = true, magBtn = true, panel = true;
};

class AnswerRevealTest : public DropPageTest, protected Layout {
  protected:
    // Starts the page; a page started before goes first.
    void start(Options o = {}) {
        if (loader) loader->unloadAndStop();
        DropPageBuilder b(o.kind);
        if (o.ansMc) b.box("ansMc", 100, 100, 200, 100, 0xCC0000);
        if (o.panel) addPanel(b, big, 2);
        if (o.ansBtn) framedButton(b, "btn_ans", 700, 520, 3);
        if (o.magBtn) b.button("btn_mag", 700, 460);
        b.button("btn_down", 500, 520).button("btn_up", 600, 520);
        addItemName(b, "content7");
        if (o.sound) b.sounds({"sound_ans"});
        load(b);
        ASSERT_NE(component<textbook::Custom17>(), nullptr);
    }
    int btnFrame() { return frame("btn_ans"); }
};

}  // namespace

TEST_F(AnswerRevealTest, TheAnswerShowsAndHidesWithTheButtonsFramesAndItsSound) {
    start();
    EXPECT_FALSE(shown("ansMc"));
    EXPECT_EQ(btnFrame(), 1);
    EXPECT_TRUE(clip("btn_ans")->buttonMode());
    for (const char* other : {"btn_mag", "btn_up", "btn_down"})
        EXPECT_FALSE(clip(other)->buttonMode()) << other;
    EXPECT_FALSE(page->buttonMode());

    move(ansBtn);
    EXPECT_EQ(btnFrame(), 2) << "the pointer over it";
    move(away);
    EXPECT_EQ(btnFrame(), 1);

    click(ansBtn);
    EXPECT_TRUE(shown("ansMc"));
    EXPECT_EQ(btnFrame(), 3);
    EXPECT_EQ(heard(), "sound_ans");
    move(away);
    move(ansBtn);
    EXPECT_EQ(btnFrame(), 3) << "the pointer's coming and going leaves the shown frame";

    // Pressed again with the pointer come over it while the answer showed: no leaving is heard, so the
    // button keeps frame 2 after the pointer goes, until it comes over it and leaves it once more.
    click(ansBtn);
    EXPECT_FALSE(shown("ansMc"));
    EXPECT_EQ(btnFrame(), 2);
    move(away);
    EXPECT_EQ(btnFrame(), 2);
    move(ansBtn);
    move(away);
    EXPECT_EQ(btnFrame(), 1);

    // Quick presses: each switches, and their sounds overlap.
    h.advance(1000);
    ASSERT_EQ(voices(), 0u);
    click(ansBtn);
    click(ansBtn);
    EXPECT_FALSE(shown("ansMc"));
    EXPECT_EQ(btnFrame(), 2) << "the pointer has stayed over it";
    EXPECT_EQ(voices(), 2u);
}

TEST_F(AnswerRevealTest, WithoutItsSoundEveryPressIsTracedAndTheAnswerStillSwitches) {
    start({.sound = false});
    const std::string line = kNoPlayWithoutName;
    click(ansBtn);
    EXPECT_TRUE(shown("ansMc"));
    EXPECT_EQ(btnFrame(), 3);
    click(ansBtn);
    EXPECT_FALSE(shown("ansMc"));
    EXPECT_EQ(traced(line), 2);
    EXPECT_EQ(voices(), 0u);
}

TEST_F(AnswerRevealTest, BothButtonsOfASubPageOpenTheNextOne) {
    int opened = 0;
    for (const char* kind : {"custom17", "custom18"}) {
        SCOPED_TRACE(kind);
        start({.kind = kind});
        click(upBtn);
        click(downBtn);
        opened += 2;
        EXPECT_EQ(traced(opensPageKindLabel("content71")), opened);
    }
}

TEST_F(AnswerRevealTest, TheEnlargedViewOpensAtItsOwnFrameAndClosesApartFromTheAnswer) {
    start({.kind = "custom18"});
    auto& reveal = *component<textbook::Custom18>();
    auto panel = clip("bigMc");
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(clip("btn_mag")->buttonMode());

    click(magBtn);
    click(magBtn);
    EXPECT_TRUE(reveal.viewShown()) << "a second press leaves it shown";
    EXPECT_EQ(panel->currentFrame(), 1);
    click(big.next());
    EXPECT_EQ(panel->currentFrame(), 1) << "the view has no frame steps";

    click(ansBtn);
    EXPECT_TRUE(shown("ansMc"));
    EXPECT_TRUE(panel->visible()) << "the answer does not touch the view";
    click(big.close());
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(shown("ansMc")) << "nor the view the answer";

    click(magBtn);
    loader->unloadAndStop();
    EXPECT_FALSE(panel->visible()) << "the page is left with the view hidden";
    page = nullptr;
    click(magBtn);
    click(ansBtn);
    EXPECT_EQ(h.audio().mixer().voiceCount(), 0u) << "nothing answers once the page has gone";
}

TEST_F(AnswerRevealTest, MissingChildrenLeaveOutWhatNeedsThem) {
    struct Case {
        Options o;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{.kind = "custom18", .magBtn = false}, {pageHasNo("custom18", "btn_mag")}},
        {{.kind = "custom18", .panel = false}, {pageHasNo("custom18", "bigMc")}},
        {{.ansMc = false, .panel = false}, {answerToggleOff("btn_ans", "ansMc")}},
    };
    for (const Case& c : cases) {
        start(c.o);
        for (const auto& line : c.lines) EXPECT_EQ(traced(line), 1) << line;
        click(magBtn);
        click(ansBtn);
        move(away);
        if (c.o.panel) {
            EXPECT_FALSE(shown("bigMc"));
        }
        if (!c.o.ansMc) {
            EXPECT_EQ(btnFrame(), 1) << "a button without its overlay is left alone";
        }
    }
}
