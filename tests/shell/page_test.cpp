// Navigation pages: which children are buttons, hover looks and sounds, presses, and the teardown.
#include <gtest/gtest.h>

#include "Components.h"
#include "rt/AudioEngine.h"
#include "rt/MovieClip.h"
#include "rt/SimpleButton.h"
#include "shell/Main.h"
#include "shell/Page.h"
#include "support/BookFixture.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using testsupport::BookFixture;
using testsupport::PageSpec;

// Names are matched from their first letter and with case: "dir1" counts, "mydir1" and "Dir1" do
// not. The whiteboard's name has to fit as a whole, so "open_wb2" is refused though it starts with
// "open_wb".
TEST(Page, NavigationNames) {
    struct Case {
        const char* name;
        bool nav;
    };
    for (Case c :
         {Case{"dir1", true}, Case{"section3", true}, Case{"content41", true}, Case{"backPrev", true},
          Case{"exitBtn", true}, Case{"book9", true}, Case{"pdfBtn", true}, Case{"open_wb", true},
          Case{"mydir1", false}, Case{"Dir1", false}, Case{"open_wb2", false}, Case{"", false}})
        EXPECT_EQ(textbook::Page::isNavigationName(c.name), c.nav) << c.name;
}

TEST(Page, ClipButtonsShowFrameTwoWhileHoveredAndEveryHoverPlaysTheSound) {
    BookFixture b;
    b.writeStandardBook();
    // The first list makes simple buttons and the second makes movie clips. mydir3 is a clip whose
    // name is no navigation name, so it must keep its first frame under the pointer.
    b.writePage("HomePage.movie",
                {"Page", {{"dir1", {50, 100}}}, {{"dir2", {200, 100}}, {"mydir3", {350, 100}}}});
    b.startShell();
    auto* page = b.page();
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(page->getChildByName("dir2"));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->buttonMode());
    EXPECT_FALSE(clip->mouseChildren());
    auto& audio = b.h.audio();
    auto before = audio.liveChannels();
    b.h.move(250, 120);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(b.h.player().handCursor());
    b.h.move(500, 300);
    EXPECT_EQ(clip->currentFrame(), 1);
    b.h.move(100, 120);  // the simple button
    b.h.move(250, 120);
    // dir2, dir1 and dir2 again make three hovers, hence three more live channels; the move to
    // (500, 300) adds none.
    EXPECT_EQ(audio.liveChannels(), before + 3) << "a new sound on every hover, none stopped";
    auto other = std::dynamic_pointer_cast<rt::MovieClip>(page->getChildByName("mydir3"));
    b.h.move(400, 120);
    EXPECT_EQ(other->currentFrame(), 1) << "not a navigation button";
}

TEST(Page, APageRunByItselfOnlyTraces) {
    testsupport::Harness h;
    textbook::registerSystem();
    // The page goes straight onto the stage with no shell around it, so a press only traces the
    // button's name and turns no page.
    auto loader =
        testsupport::loadOnStage(h.stage(), testsupport::pageMovie({"Page", {{"dir1", {0, 0}}}, {}}).bytes());
    h.press(10, 10);
    h.release(10, 10);
    EXPECT_TRUE(h.traces().contains("dir1"));
    EXPECT_FALSE(h.traces().contains(turnsPageTo("dir1")));
}

TEST(Page, AfterTheTeardownButtonsDoNothing) {
    BookFixture b;
    b.writeStandardBook();
    b.startShell();
    auto home = b.shell().shownLoader()->content();
    // home and button are shared pointers that keep the old page's objects alive past the change,
    // so their listeners can still be asked about afterwards.
    auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(home)->getChildByName("dir1");
    b.shell().changePage("dir2");
    b.settle();
    EXPECT_FALSE(button->hasEventListener(rt::ev::mouseDown));
    EXPECT_FALSE(button->hasEventListener(rt::ev::mouseOver));
    EXPECT_FALSE(button->hasEventListener(rt::ev::mouseOut));
}
