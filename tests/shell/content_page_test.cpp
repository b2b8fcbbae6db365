// Content pages: the activity dispatch, pause and resume, the tool hooks and the teardown.
#include <gtest/gtest.h>

#include <optional>

#include "Components.h"
#include "rt/AudioEngine.h"
#include "rt/Files.h"
#include "rt/Player.h"
#include "rt/TextField.h"
#include "shell/ComponentRegistry.h"
#include "shell/ContentPage.h"
#include "shell/Main.h"
#include "support/BookFixture.h"
#include "support/Sounds.h"

using namespace textbook;
using testsupport::BookFixture;

namespace {

// Stands in for a component: records what the page asks of it.
struct Record {
    // Calls in the order they arrive, so a test can check sequence as well as presence.
    std::vector<std::string> calls;
    ActivityArgs args;
    std::string kind;
};
// Global because the page creates and ends its component itself, leaving the tests no handle on
// it. Entries pile up across pages until a test resets it.
Record record;

// The constructor flags decide which optional features the component claims to offer. Each call is
// logged before anything is thrown, so a failing init or exit still leaves its trace in the
// record.
class Recorder : public ActivityComponent {
  public:
    Recorder(ContentPage& host, bool pauses, bool tools, bool failExit)
        : ActivityComponent(host), pauses_(pauses), tools_(tools), failExit_(failExit) {}
    void init(const ActivityArgs& a) override {
        record.args = a;
        record.calls.push_back("init");
        if (failExit_) throw std::runtime_error("a required child is missing");
    }
    void exit() override {
        record.calls.push_back("exit");
        if (failExit_) throw std::runtime_error("exit failed");
    }
    bool offersPause() const override { return pauses_; }
    void stopMusic() override { record.calls.push_back("stopMusic"); }
    void continueMusic() override { record.calls.push_back("continueMusic"); }
    bool offersSpecOne() const override { return tools_; }
    bool offersSpecTwo() const override { return tools_; }
    void specOne() override { record.calls.push_back("specOne"); }
    void specTwo() override { record.calls.push_back("specTwo"); }

  private:
    bool pauses_, tools_, failExit_;
};

const std::vector<std::string> kKinds = {"loadSwf",      "loadGame",    "loadVideo", "custom4",
                                         "custom5",      "PhotoViewer", "AnsNDraw",  "DrawWithPhoto",
                                         "MusicWithAni", "opActivity"};

class ContentPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        record = {};
        // The real kinds must be registered first, because the loop below looks up each one's
        // start step to carry it over.
        registerSystem();
        // Each kind keeps what the page does at its start; only its component is a recorder.
        for (const auto& k : kKinds) {
            bool pauses = k == "custom5" || k == "custom4" || k == "AnsNDraw";
            bool tools = k == "AnsNDraw";
            bool fails = k == "opActivity";
            // The start step is copied out of the real entry while the arguments are built, before
            // add() runs for the same kind. A kind without a real entry gets an empty step.
            const auto* real = ComponentRegistry::global().find(k);
            ComponentRegistry::global().add(
                k,
                [k, pauses, tools, fails](ContentPage& host) {
                    // Set when the factory runs, so it shows which kind the page chose, even
                    // before init.
                    record.kind = k;
                    return std::make_unique<Recorder>(host, pauses, tools, fails);
                },
                real ? real->start : KindStart{});
        }
        b.writeStandardBook();
        b.startShell();
        // The section has to be open first: from there "content7" leads to page/5-1-1-7.movie, the
        // file that show() writes.
        b.shell().changePage("section1");
        b.settle();
    }
    void TearDown() override {
        for (const auto& k : kKinds) ComponentRegistry::global().remove(k);
        registerSystem();  // the real components of those kinds, where there are some
    }

    // Shows a content page whose fields hold these texts (none: the field is absent).
    ContentPage* show(std::optional<std::string> kind, std::optional<std::string> item) {
        auto m =
            testsupport::pageMovie({"ContentPage", {{"backBook", {50, 500}}, {"backPrev", {200, 500}}}, {}});
        auto field = [&](const std::string& id, const std::string& text) {
            testsupport::mv::TextSymbol t;
            t.text = text;
            m.text(id, t);
            m.place(id, id, 600, 10);
        };
        // No value leaves the field out of the page, while an empty string places a field with
        // empty text; the page treats the two differently.
        if (kind) field("attributeTxt", *kind);
        if (item) field("loadTxt", *item);
        // Written before the page change, so that the page opens with the new fields. Every call
        // reuses the same file and replaces the previous page.
        b.write("page/5-1-1-7.movie", m.bytes());
        b.shell().changePage("content7");
        b.settle();
        // Null when the page now open is not a content page.
        return dynamic_cast<ContentPage*>(b.page());
    }

    // Strips the book's root and the separator after it; the path must lie under the root.
    std::string rel(const std::string& path) { return path.substr(b.root().string().size() + 1); }

    BookFixture b;
};

}  // namespace

TEST_F(ContentPageTest, DispatchTableAndItemFiles) {
    struct Case {
        std::string kind, item;
        std::vector<std::string> files;
        std::string trace;
    };
    // The video rows show the split at "_": a third name is dropped, and an empty second part
    // yields the bare folder "video". PhotoViewer looks in swf only for a lower-case ".movie"
    // ending and in video otherwise. custom4 keeps its text whole, underscore included, and gets
    // no files. An empty trace means that none is checked.
    std::vector<Case> cases = {
        {"loadVideo", "a.mp4_b.mp4", {"video/a.mp4", "video/b.mp4"}, "VIDEO"},
        {"loadVideo", "a.mp4_b.mp4_c.mp4", {"video/a.mp4", "video/b.mp4"}, "VIDEO"},
        {"loadVideo", "a.mp4_", {"video/a.mp4", "video"}, "VIDEO"},
        {"loadSwf", "ani.movie", {"swf/ani.movie"}, "SWF"},
        {"loadGame", "g.movie", {"game/g.movie"}, "GAME"},
        {"PhotoViewer", "p1.movie", {"swf/p1.movie"}, "photoViewer"},
        {"PhotoViewer", "p1.MOVIE", {"video/p1.MOVIE"}, "photoViewer"},
        {"PhotoViewer", "p1.jpg", {"video/p1.jpg"}, "photoViewer"},
        {"custom4", "any text_here", {}, ""},
    };
    for (auto& c : cases) {
        record = {};
        auto* page = show(c.kind, c.item);
        ASSERT_TRUE(page) << c.kind;
        EXPECT_EQ(record.kind, c.kind);
        std::vector<std::string> files;
        for (auto& f : record.args.files) files.push_back(rel(f));
        EXPECT_EQ(files, c.files) << c.kind << " " << c.item;
        EXPECT_EQ(record.args.item, c.item);
        if (!c.trace.empty()) {
            EXPECT_TRUE(b.h.traces().contains(c.trace)) << c.kind;
        }
        // Both fields only carry settings for the page, so they must be hidden once it is up.
        EXPECT_FALSE(page->getChildByName("attributeTxt")->visible());
        EXPECT_FALSE(page->getChildByName("loadTxt")->visible());
    }
    // Traces are kept across pages, so the line from the loadGame row can still be found after the
    // loop.
    EXPECT_TRUE(b.h.traces().contains("path:" + rt::Files::fileUrl((b.root() / "game/g.movie").string())));
}

TEST_F(ContentPageTest, KindsThatMatchNoRowStartNothingAndTraceNothing) {
    // The match is exact: a different case, a trailing space or a trailing line break is enough to
    // miss.
    for (std::string kind : {"loadvideo", "loadVideo ", "loadVideo\n", "custom20", "Custom5"}) {
        record = {};
        // Earlier traces stay in the list, so only the lines added from here on are examined.
        auto lines = b.h.traces().lines().size();
        auto* page = show(kind, "x.mp4");
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->component()) << kind;
        EXPECT_TRUE(record.calls.empty());
        for (auto i = lines; i < b.h.traces().lines().size(); ++i)
            EXPECT_NE(b.h.traces().lines()[i], "VIDEO") << kind;
    }
}

TEST_F(ContentPageTest, EmptyAndMissingFields) {
    auto* page = show(std::string(), std::nullopt);
    EXPECT_TRUE(b.h.traces().contains("未設定內容屬性或是不需要加載特殊設定"));
    EXPECT_FALSE(page->component());
    EXPECT_FALSE(page->loadItem().has_value()) << "no loadTxt: absent, not empty";
    page = show(std::string("custom4"), std::nullopt);
    EXPECT_EQ(record.args.item, "") << "custom4 without loadTxt gets the empty text";
    page = show(std::string("custom4"), std::string());
    EXPECT_TRUE(page->loadItem().has_value());
    EXPECT_TRUE(b.h.traces().contains("未填入載入檔名"));
    // A file name alone starts nothing; the kind decides.
    page = show(std::nullopt, std::string("x"));
    EXPECT_FALSE(page->component());
}

TEST_F(ContentPageTest, PauseAndResumeReachOnlyComponentsThatOfferThem) {
    show(std::string("custom5"), std::nullopt);
    auto& p = b.h.player();
    p.activate();  // an activate without an earlier deactivate
    p.deactivate();
    p.deactivate();
    p.activate();
    p.activate();
    // The first activate is ignored, as nothing was paused. Each deactivate passes on a stopMusic,
    // even the repeated one, but only the first activate after them passes on continueMusic.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"init", "stopMusic", "stopMusic", "continueMusic"}));
    show(std::string("loadVideo"), std::string("a.mp4"));
    // Clears the exit of the previous page and the init of this one, so that anything recorded
    // afterwards comes from the two events.
    record = {};
    p.deactivate();
    p.activate();
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(ContentPageTest, ToolHooksGoToComponentsThatOfferThem) {
    show(std::string("AnsNDraw"), std::nullopt);
    b.shell().changePageWtihFunc("content7", 1);
    b.settle();
    // Only the last call is checked here, since the record still holds those of the first showing.
    EXPECT_EQ(record.calls.back(), "specOne");
    record = {};
    b.shell().changePageWtihFunc("content7", 2);
    b.settle();
    // Going to the page already open builds it anew: the old component exits, the new one starts,
    // and only then does the tool hook arrive.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"exit", "init", "specTwo"}));
    record = {};
    show(std::string("DrawWithPhoto"), std::nullopt);
    // The hook is called directly on a page whose component offers no tools, so nothing may follow
    // "init".
    dynamic_cast<ContentPage*>(b.page())->specialOne();
    EXPECT_EQ(record.calls, (std::vector<std::string>{"exit", "init"}));
}

TEST_F(ContentPageTest, AFailingExitDoesNotStopTheTeardown) {
    auto* page = show(std::string("opActivity"), std::nullopt);
    ASSERT_TRUE(page->component()) << "a failing init keeps its component";
    // Fetched while the page is still open, to ask about its listeners after the page has been
    // left.
    auto back = page->getChildByName("backBook");
    // Hidden on purpose, so that a visible pointer at the end proves that the teardown went on
    // past the throwing exit.
    b.h.player().hidePointer();
    b.shell().changePage("HomePage");
    b.settle();
    // Both calls threw, yet exit still ran for a component whose init had failed.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"init", "exit"}));
    EXPECT_TRUE(b.h.player().pointerShown());
    EXPECT_FALSE(back->hasEventListener(rt::ev::mouseDown));
    EXPECT_FALSE(b.h.player().application().hasEventListener(rt::ev::deactivate));
}

TEST_F(ContentPageTest, LeavingAContentPageSilencesEverySoundAndShowsThePointer) {
    // A sound of the shell's own, which no page's unloading ends.
    auto channel = testsupport::tone(60000).play();
    ASSERT_TRUE(channel->isPlaying());
    b.shell().changePage("dir1");  // a navigation page leaves it sounding
    b.settle();
    b.shell().changePage("section1");
    b.settle();
    EXPECT_TRUE(channel->isPlaying());

    show(std::string("custom5"), std::nullopt);
    b.shell().changePage("section1");
    // The change has been requested but not settled, so the pointer is hidden before the wait in
    // which the old page is torn down.
    b.h.player().hidePointer();  // hidden while the next page loads, as a component may
    b.settle();
    EXPECT_FALSE(channel->isPlaying()) << "the content page's teardown stops every sound";
    EXPECT_TRUE(b.h.player().pointerShown()) << "and shows the pointer";
}
