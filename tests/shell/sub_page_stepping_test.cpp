// Sub-page stepping through the real shell: a content page whose item name is its own content name, its
// btn_up and btn_down pressed with the pointer, and the neighbouring page the shell then opens.
#include "shell/SubPageStepping.h"

#include <gtest/gtest.h>

#include <optional>

#include "Components.h"
#include "shell/ComponentRegistry.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::BookFixture;
namespace mv = rt::movie;

namespace {

constexpr double kUpX = 150, kDownX = 350, kButtonY = 320;

// What the pages of the test kind do: step as the test says, and count the carried-over tool.
struct Recipe {
    SubPageStepping::Settings settings;
    ToolKind tool = ToolKind::None;
    int specOnes = 0, specTwos = 0;
} recipe;

class SteppingPage : public ActivityComponent {
  public:
    using ActivityComponent::ActivityComponent;
    void init(const ActivityArgs&) override {
        auto settings = recipe.settings;
        settings.toolKind = [] { return recipe.tool; };
        stepping_.init(*_nowThis, settings);
    }
    void exit() override { stepping_.exit(); }
    bool offersSpecOne() const override { return true; }
    bool offersSpecTwo() const override { return true; }
    void specOne() override { ++recipe.specOnes; }
    void specTwo() override { ++recipe.specTwos; }

  private:
    SubPageStepping stepping_;
};

// A content page of `kind` with both stepping buttons; no loadTxt field when the item is absent.
std::vector<std::uint8_t> steppingPage(const std::optional<std::string>& item,
                                       const std::string& kind = "AnsNDraw") {
    auto m = testsupport::pageMovie(
        {"ContentPage",
         {},
         {{"btn_up", {kUpX - 50, kButtonY - 20}}, {"btn_down", {kDownX - 50, kButtonY - 20}}}});
    auto field = [&](const std::string& id, const std::string& text) {
        mv::TextSymbol t;
        t.text = text;
        m.text(id, t).place(id, id, 600, 10);
    };
    field("attributeTxt", kind);
    if (item) field("loadTxt", *item);
    return m.bytes();
}

class Stepping : public ::testing::Test {
  protected:
    void SetUp() override {
        recipe = {};
        ComponentRegistry::global().add<SteppingPage>("AnsNDraw");
        b.writeStandardBook();
        b.startShell();
        b.shell().changePage("section1");
        b.settle();
    }
    void TearDown() override {
        ComponentRegistry::global().remove("AnsNDraw");
        registerSystem();  // the real component of that kind, once there is one
    }
    // Shows a stepping page with that item name as content 7 of section 1-1.
    void show(const std::optional<std::string>& item) {
        b.write("page/5-1-1-7.movie", steppingPage(item));
        b.shell().changePage("content7");
        b.settle();
        ASSERT_EQ(b.shell().nowContent(), "content7");
    }
    // The trace lines that a press at x writes.
    std::vector<std::string> press(double x) {
        const auto before = b.h.traces().lines().size();
        b.h.click(x, kButtonY);
        const auto& lines = b.h.traces().lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
    }
    BookFixture b;
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(Stepping, EachNameFormOpensItsNeighbourAndNamesWithNoRowDoNothing) {
    struct Case {
        std::optional<std::string> item;
        double button;
        std::optional<std::string> opens;  // none: nothing happens
    };
    const std::vector<Case> cases = {
        {"content4", kUpX, "content41"},  // the first page of a content number: up and down agree
        {"content4", kDownX, "content41"},
        {"content41", kUpX, "content4"},
        {"content41", kDownX, "content42"},
        {"content45", kUpX, "content44"},
        {"content49", kDownX, "content410"},  // a page the book does not have: the shell loads nothing
        {"content12", kUpX, "content11"},     // content number 1, sub-page 2
        {"content12", kDownX, "content13"},
        {"content413", kDownX, "content42"},  // what follows the ninth character is ignored
        {"", kUpX, "content1"},               // no content number or sub-page
        {"cont", kDownX, "content1"},         // too short for either
        {"content40", kUpX, std::nullopt},    // sub-page 0 has no neighbour either way
        {"content40", kDownX, std::nullopt},
        {"content4x", kUpX, std::nullopt},     // not a digit: read as 0
        {std::nullopt, kDownX, std::nullopt},  // no item name at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.value_or("(no loadTxt)") + (c.button == kUpX ? " up" : " down"));
        show(c.item);
        const auto lines = press(c.button);
        if (!c.opens) {
            for (const auto& l : lines) {
                EXPECT_EQ(l.rfind(kOpensPageLead, 0), std::string::npos) << l;
                EXPECT_EQ(l.rfind(kTurnsPageLead, 0), std::string::npos) << l;
            }
            continue;
        }
        EXPECT_TRUE(has(lines, opensPageKindLabel(*c.opens))) << "the form the settings name";
        EXPECT_TRUE(has(lines, turnsPageTo(*c.opens))) << "the shell was asked for the neighbour";
    }
}

TEST_F(Stepping, TheNeighbourPageReplacesThisOne) {
    b.write("page/5-1-1-42.movie", steppingPage("content42"));
    show("content41");
    press(kDownX);
    b.settle();
    EXPECT_EQ(b.shell().nowContent(), "content42");
    auto* page = dynamic_cast<ContentPage*>(b.page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->loadItem(), "content42");
    press(kUpX);
    b.settle();
    EXPECT_EQ(dynamic_cast<ContentPage*>(b.page())->loadItem(), "content42")
        << "content41 has no page file: the page stays";
}

TEST_F(Stepping, TraceFormsAndTheToolKindSentWithTheStep) {
    struct Case {
        SubPageStepping::Call call;
        SubPageStepping::TraceForm form;
        ToolKind tool;
        std::string line;
        int specOnes, specTwos;
    };
    using S = SubPageStepping;
    const std::vector<Case> cases = {
        {S::Call::WithToolKind, S::TraceForm::WithKind, ToolKind::Brush, opensPageWithKind("content42", 1), 1,
         0},
        {S::Call::WithToolKind, S::TraceForm::WithKind, ToolKind::Eraser, opensPageWithKind("content42", 2),
         0, 1},
        {S::Call::WithToolKind, S::TraceForm::WithKind, ToolKind::None, opensPageWithKind("content42", 0), 0,
         0},
        // The kind written for the trace only: the plain page change carries no tool.
        {S::Call::Plain, S::TraceForm::WithKind, ToolKind::Brush, opensPageWithKind("content42", 1), 0, 0},
        {S::Call::Plain, S::TraceForm::PageOnly, ToolKind::Eraser, opensPage("content42"), 0, 0},
    };
    b.write("page/5-1-1-42.movie", steppingPage("content42"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        recipe.settings.call = c.call;
        recipe.settings.trace = c.form;
        recipe.tool = c.tool;
        recipe.specOnes = recipe.specTwos = 0;
        show("content41");
        EXPECT_TRUE(has(press(kDownX), c.line));
        b.settle();
        EXPECT_EQ(b.shell().nowContent(), "content42");
        EXPECT_EQ(recipe.specOnes, c.specOnes) << "the next page's component hears the carried tool";
        EXPECT_EQ(recipe.specTwos, c.specTwos);
        EXPECT_EQ(b.shell().pendingKind(), 0) << "the kind is forgotten once delivered";
    }
}

TEST_F(Stepping, APageNotLoadedByTheShellOnlyTracesAndExitUnwires) {
    // The same page movie run by itself, outside the shell.
    auto loader = testsupport::loadOnStage(b.h.stage(), steppingPage("content41"));
    auto* page = dynamic_cast<ContentPage*>(loader->content().get());
    ASSERT_TRUE(page && page->component());
    b.h.ticks(1);
    auto lines = press(kDownX);
    EXPECT_TRUE(has(lines, opensPageKindLabel("content42")));
    for (const auto& l : lines)
        EXPECT_EQ(l.rfind(kTurnsPageLead, 0), std::string::npos) << "no shell was asked";

    page->component()->close();
    EXPECT_FALSE(has(press(kDownX), opensPageKindLabel("content42")))
        << "the buttons no longer step after the exit";
}

// The kinds that step, each on a page that holds only its stepping buttons and its item name: the trace form
// each one writes, and the neighbour the shell opens.
TEST(SteppingKinds, EachWritesItsOwnTraceFormAndTheShellOpensTheNeighbour) {
    const std::string withKind = opensPageWithKind("content42", 0),
                      kindLabel = opensPageKindLabel("content42"), pageOnly = opensPage("content42");
    const std::pair<const char*, std::string> kinds[] = {
        {"DrawWithPhoto", withKind}, {"DrawBoard", kindLabel}, {"AnsNDraw", withKind},
        {"custom2", kindLabel},      {"custom5", pageOnly},    {"custom7", withKind},
        {"custom12", withKind},      {"custom13", kindLabel},  {"custom14", kindLabel},
        {"custom15", kindLabel},     {"custom16", kindLabel},  {"custom17", kindLabel},
        {"custom18", kindLabel},     {"custom19", kindLabel},
    };
    registerSystem();
    for (const auto& [kind, line] : kinds) {
        SCOPED_TRACE(kind);
        BookFixture b;
        b.writeStandardBook();
        b.write("page/5-1-1-41.movie", steppingPage("content41", kind));
        b.write("page/5-1-1-42.movie", steppingPage("content42", ""));
        b.startShell();
        b.shell().changePage("section1");
        b.settle();
        b.shell().changePage("content41");
        b.settle();
        ASSERT_EQ(b.shell().nowContent(), "content41");
        const auto before = b.h.traces().lines().size();
        b.h.click(kDownX, kButtonY);
        std::vector<std::string> steps;
        for (auto l = b.h.traces().lines().begin() + static_cast<std::ptrdiff_t>(before);
             l != b.h.traces().lines().end(); ++l)
            if (l->rfind(kOpensPageLead, 0) == 0) steps.push_back(*l);
        EXPECT_EQ(steps, std::vector<std::string>{line});
        b.settle();
        EXPECT_EQ(b.shell().nowContent(), "content42") << "the shell opened the neighbour";
        EXPECT_EQ(b.shell().pendingKind(), 0);
    }
}
