// What a component registers through its helpers ends with its exit and never outlives it: presses on the
// page, timers on the clock and guarded callbacks, driven through a real content page.
#include <gtest/gtest.h>

#include "Components.h"
#include "rt/Player.h"
#include "shell/ComponentRegistry.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"

using namespace textbook;
using testsupport::BookFixture;

namespace {

struct Heard {
    int presses = 0, timers = 0, guarded = 0;
};
Heard heard;
std::function<void()> leftBehind;  // a callback handed to something that outlives the component

class Listening : public ActivityComponent {
  public:
    using ActivityComponent::ActivityComponent;
    void init(const ActivityArgs&) override {
        // Keyed: the second subscription of the same handler changes nothing.
        for (int i = 0; i < 2; ++i)
            listen(*_nowThis, rt::ev::mouseDown, [](rt::Event&) { ++heard.presses; }, {this, 1});
        after(500, [] { ++heard.timers; });
        leftBehind = guard([] { ++heard.guarded; });
    }
    // No exit of its own: the page's close ends what the helpers registered.
};

class ComponentRegistrations : public ::testing::Test {
  protected:
    void SetUp() override {
        heard = {};
        ComponentRegistry::global().add<Listening>("custom5");
        b.writeStandardBook();
        auto m = testsupport::pageMovie({"ContentPage", {{"backPrev", {200, 500}}}, {}});
        m.rect("area", 400, 300).place("area", "area", 0, 0);
        testsupport::mv::TextSymbol t;
        t.text = "custom5";
        m.text("attributeTxt", t).place("attributeTxt", "attributeTxt", 600, 10);
        b.write("page/5-1-1-7.movie", m.bytes());
        b.startShell();
        b.shell().changePage("section1");
        b.settle();
        b.shell().changePage("content7");
        b.settle();
    }
    void TearDown() override {
        ComponentRegistry::global().remove("custom5");
        registerSystem();  // the real component of that kind, where there is one
        leftBehind = nullptr;
    }
    BookFixture b;
};

}  // namespace

TEST_F(ComponentRegistrations, LiveUntilExitThenSilent) {
    b.h.click(100, 100);
    EXPECT_EQ(heard.presses, 1) << "a keyed handler subscribed twice hears a press once";
    leftBehind();
    EXPECT_EQ(heard.guarded, 1);

    b.shell().changePage("backPrev");  // the section page again: the component's exit runs
    b.settle();
    b.h.advance(1000);
    leftBehind();
    EXPECT_EQ(heard.timers, 0) << "a timer armed before the exit never fires";
    EXPECT_EQ(heard.guarded, 1) << "a guarded callback does nothing after the exit";
}

TEST_F(ComponentRegistrations, TimerFiresWhileTheComponentListens) {
    b.h.advance(600);
    EXPECT_EQ(heard.timers, 1);
}
