// The shell: start-up, the navigation names, page changes, exit, the section PDF and the tool carry-over.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "rt/ClassRegistry.h"
#include "rt/Files.h"
#include "rt/Opener.h"
#include "Components.h"
#include "shell/Main.h"
#include "shell/Page.h"
#include "support/BookFixture.h"

using testsupport::BookFixture;

namespace {

std::string lastPath(const rt::TraceCapture& t) {
    std::string last;
    for (auto& l : t.lines())
        if (l.rfind("此頁路徑為:", 0) == 0) last = l.substr(std::string("此頁路徑為:").size());
    return last;
}

std::string shownFile(BookFixture& b) {
    auto& l = b.shell().shownLoader();
    if (!l) return "";
    std::string p = lastPath(b.h.traces());
    return p.substr(p.find(b.root().filename().string()) + b.root().filename().string().size() + 1);
}

}  // namespace

TEST(Shell, StartUpPlaysTheOpeningAnimationThenLoadsTheHomePage) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell(4);
    ASSERT_TRUE(main.initAni);
    EXPECT_FALSE(main.initAni->visible());
    EXPECT_EQ(main.initAni->currentFrame(), 1);
    EXPECT_EQ(b.h.stage().displayState(), "fullScreenInteractive");
    EXPECT_EQ(b.h.stage().scaleMode(), "exactFit");
    EXPECT_TRUE(b.h.traces().contains("翻頁至HomePage"));
    EXPECT_EQ(shownFile(b), "HomePage.movie");
    EXPECT_EQ(main.nowDir(), "dir1");
    EXPECT_EQ(main.nowSection(), "");
    EXPECT_FALSE(main.loadAni->visible());
    EXPECT_EQ(main.getChildIndex(main.loadAni.get()), 0) << "lowered to the bottom";
    EXPECT_EQ(main.xmlName(), "demo_5");
    ASSERT_TRUE(b.page());
    EXPECT_TRUE(b.h.traces().contains("啟動Page功能"));
}

TEST(Shell, NavigationNamesMapToPageFiles) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    struct Step {
        std::string name;
        std::string file;  // empty: nothing loads, the shown page stays
        std::string nowPage;
    };
    std::vector<Step> steps = {
        {"section3", "dir/section13.movie", "section3"},  // the unit is dir1 until a unit was visited
        {"backPrev", "", "section3"},                     // from a section page: nowhere
        {"dir2", "dir/dir2.movie", "dir2"},
        {"backPrev", "HomePage.movie", "HomePage"},
        {"dir2", "dir/dir2.movie", "dir2"},
        {"section3", "dir/section23.movie", "section3"},
        {"content41", "page/5-2-3-41.movie", "content41"},
        {"backPrev", "dir/section23.movie", "section3"},
        {"backDir", "dir/dir2.movie", "dir2"},
        {"backHome", "HomePage.movie", "HomePage"},
        {"open_wb", "WhiteBoard.movie", "WhiteBoard"},
        {"close_wb", "HomePage.movie", "HomePage"},
        {"bookmark", "", "HomePage"},
        {"backSomething", "", "HomePage"},
        {"dir12", "", "dir12"},  // no such file: the names change, the page stays
    };
    for (auto& s : steps) {
        auto before = main.shownLoader();
        main.changePage(s.name);
        b.settle();
        EXPECT_EQ(main.nowPage(), s.nowPage) << s.name;
        if (s.file.empty()) {
            EXPECT_EQ(main.shownLoader(), before) << s.name << " loads nothing";
        } else {
            EXPECT_NE(main.shownLoader(), before) << s.name;
            EXPECT_EQ(shownFile(b), s.file) << s.name;
        }
        EXPECT_FALSE(main.loadAni->visible()) << s.name;
    }
    EXPECT_TRUE(b.h.traces().contains("翻頁至WhiteBoard"));
    EXPECT_EQ(main.nowDir(), "dir12");
    main.changePage("section1");
    b.settle();
    EXPECT_EQ(shownFile(b), "dir/section21.movie") << "dir12 gives the unit digit 2 (no file here: stays)";
}

TEST(Shell, ContentNameBeforeAnySectionLoadsNothingAndChangesNothing) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    auto shown = main.shownLoader();
    main.changePage("content1");
    b.settle();
    EXPECT_EQ(main.nowPage(), "HomePage");
    EXPECT_EQ(main.nowContent(), "");
    EXPECT_EQ(main.shownLoader(), shown);
}

TEST(Shell, AMissingContentFileLeavesTheSectionPageShownAndWorking) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    main.changePage("dir2");
    b.settle();
    main.changePage("section3");
    b.settle();
    auto section = main.shownLoader();
    main.changePage("content5");
    b.settle();
    EXPECT_EQ(main.shownLoader(), section);
    EXPECT_EQ(main.nowPage(), "content5");
    EXPECT_EQ(main.nowContent(), "content5");
    b.pressButton(250, 120);  // content41 still works
    EXPECT_EQ(shownFile(b), "page/5-2-3-41.movie");
}

TEST(Shell, PressesOnButtonsWalkTheBook) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    b.pressButton(250, 120);  // dir2
    EXPECT_EQ(shownFile(b), "dir/dir2.movie");
    b.pressButton(250, 120);  // section3
    EXPECT_EQ(shownFile(b), "dir/section23.movie");
    b.pressButton(100, 120);  // content1
    EXPECT_EQ(shownFile(b), "page/5-2-3-1.movie");
    b.pressButton(250, 520);  // backPrev
    EXPECT_EQ(shownFile(b), "dir/section23.movie");
    b.pressButton(250, 520);  // backDir
    EXPECT_EQ(shownFile(b), "dir/dir2.movie");
    b.pressButton(100, 520);  // backBook
    EXPECT_EQ(shownFile(b), "HomePage.movie");
    EXPECT_EQ(main.nowPage(), "HomePage");
}

TEST(Shell, TheOldPageIsTornDownBeforeTheNewOneStarts) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    auto* home = b.page();
    std::vector<std::string> log;
    home->addEventListener(rt::ev::removedFromStage, [&](rt::Event&) { log.push_back("home torn down"); });
    main.changePage("dir1");
    EXPECT_TRUE(main.loadAni->visible()) << "shown while the page loads";
    EXPECT_EQ(main.getChildIndex(main.loadAni.get()), main.numChildren() - 1);
    log.push_back("loading");
    b.settle();
    log.push_back(b.page() && b.page() != home ? "unit shown" : "?");
    EXPECT_EQ(log, (std::vector<std::string>{"loading", "home torn down", "unit shown"}));
}

TEST(Shell, ExitTearsThePageDownThenQuits) {
    BookFixture b;
    b.writeStandardBook();
    b.startShell();
    bool tornDown = false;
    b.page()->addEventListener(rt::ev::removedFromStage,
                               [&](rt::Event&) { tornDown = !b.h.player().exitRequested(); });
    b.pressButton(700, 520);  // exitBtn
    EXPECT_TRUE(tornDown);
    EXPECT_TRUE(b.h.player().exitRequested());
    EXPECT_TRUE(b.h.traces().contains("exitBtn"));
}

TEST(Shell, OnATabletBuildExitUnloadsTheShellFromItsHost) {
    BookFixture b;
    b.writeStandardBook();
    rt::ClassRegistry::global().add("Main", [] {
        return std::make_shared<textbook::Main>(
            textbook::PathConst::forBook("demo_5", "Android", "ZQ_2015B"));
    });
    // The tablet package lies elsewhere; only the exit matters here.
    std::weak_ptr<rt::DisplayObject> shell = b.startShell().weak_from_this();
    b.shell().exitALL();
    EXPECT_FALSE(b.h.player().exitRequested());
    EXPECT_FALSE(b.hostLoader()->content()) << "the host unloaded the shell";
    EXPECT_TRUE(shell.expired());
    textbook::registerSystem();
}

TEST(Shell, OpenPdfTakesTheSectionPdfFromTheApplicationFolder) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    auto recorder = b.root() / "opener.sh";
    auto record = b.root() / "opened.txt";
    {
        std::ofstream s(recorder);
        s << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << "'\n";
    }
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    rt::setOpenerProgram(recorder.string());
    main.openPDF();  // no section yet: nothing
    EXPECT_FALSE(std::filesystem::exists(record));
    main.changePage("dir2");
    b.settle();
    main.changePage("section3");
    b.settle();
    main.openPDF();  // no such file: traced, not opened
    auto pdf = b.root() / "pdf" / "5_2_3.pdf";
    EXPECT_TRUE(b.h.traces().contains(pdf.string()));
    std::filesystem::create_directories(pdf.parent_path());
    std::ofstream(pdf) << "%PDF-1.4";
    main.changePage("dir1");  // another unit: its digit with the earlier section's
    b.settle();
    std::filesystem::copy_file(pdf, b.root() / "pdf" / "5_1_3.pdf");
    main.openPDF();
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string opened((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(opened, (b.root() / "pdf" / "5_1_3.pdf").string());
    rt::setOpenerProgram("");
}

namespace {
// A page class that records the tool carry-over.
class ToolPage : public textbook::Page {
  public:
    static inline std::vector<std::string> log;
    void init() override {
        Page::init();
        log.push_back("init");
    }
    void specialOne() override { log.push_back("one"); }
    void specialTwo() override { log.push_back("two"); }
};
}  // namespace

TEST(Shell, ToolKindIsDeliveredAfterTheNextCompletedChange) {
    BookFixture b;
    b.writeStandardBook();
    rt::ClassRegistry::global().add<ToolPage>("ToolPage");
    b.writePage("dir/dir1.movie", {"ToolPage", {}, {}});
    auto& main = b.startShell();
    ToolPage::log.clear();
    main.changePageWtihFunc("dir9", 2);  // fails: the kind stays pending
    b.settle();
    EXPECT_EQ(main.pendingKind(), 2);
    main.changePage("dir1");
    b.settle();
    EXPECT_EQ(ToolPage::log, (std::vector<std::string>{"init", "two"}));
    EXPECT_EQ(main.pendingKind(), 0);
    EXPECT_TRUE(b.h.traces().contains("kind:2"));
    main.changePageWtihFunc("HomePage", 1);  // a navigation page uses it up all the same
    b.settle();
    EXPECT_EQ(main.pendingKind(), 0);
    main.changePageWtihFunc("dir1", 0);
    b.settle();
    EXPECT_EQ(ToolPage::log.back(), "init");
}

TEST(Shell, VolumeIsStoredUnchanged) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    EXPECT_DOUBLE_EQ(main.nowVolume(), 1);
    main.setNowVolume(0.35);
    main.changePage("dir1");
    b.settle();
    EXPECT_DOUBLE_EQ(main.nowVolume(), 0.35);
}

TEST(Shell, TheLatestPageChangeWins) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    auto home = main.shownLoader();
    main.changePage("dir1");
    main.changePage("dir2");  // before dir1 has loaded
    b.settle();
    EXPECT_EQ(shownFile(b), "dir/dir2.movie");
    EXPECT_EQ(main.nowDir(), "dir2");
    auto unit2 = main.shownLoader();
    main.changePage("dir1");
    main.changePage("nothing");  // the latest change loads nothing: dir1 is abandoned too
    b.settle();
    EXPECT_EQ(main.shownLoader(), unit2);
    EXPECT_FALSE(main.loadAni->visible());
    EXPECT_NE(home, unit2);
}

TEST(Shell, ExitTearsDownTheShownPageEvenWhileAChangeIsPending) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    bool tornDown = false;
    b.page()->addEventListener(rt::ev::removedFromStage, [&](rt::Event&) { tornDown = true; });
    main.changePage("dir1");  // pending
    main.exitALL();
    EXPECT_TRUE(tornDown);
    EXPECT_TRUE(b.h.player().exitRequested());
    b.settle();
    EXPECT_FALSE(main.shownLoader()->content()) << "the pending page never shows";
}

TEST(Shell, NamesThatWouldLeaveThePackageLoadNothing) {
    BookFixture b;
    b.writeStandardBook();
    b.write("outside.movie", testsupport::pageMovie({}).bytes());
    auto& main = b.startShell();
    auto shown = main.shownLoader();
    for (std::string name : {"dir/../../outside", "dir..", "section../x", "dir/../HomePage"}) {
        main.changePage(name);
        b.settle();
        EXPECT_EQ(main.shownLoader(), shown) << name;
    }
}
