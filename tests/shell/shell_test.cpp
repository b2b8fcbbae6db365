// The shell: start-up, the navigation names, page changes, exit, the section PDF and the tool carry-over.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "Components.h"
#include "rt/ClassRegistry.h"
#include "rt/Files.h"
#include "rt/MoviePack.h"
#include "rt/Opener.h"
#include "shell/Main.h"
#include "shell/Page.h"
#include "support/BookFixture.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using testsupport::BookFixture;

namespace {

// Goes through all the lines and keeps overwriting, so the path logged last wins; with no such
// line the result is empty.
std::string lastPath(const rt::TraceCapture& t) {
    std::string last;
    for (auto& l : t.lines())
        if (l.rfind("此頁路徑為:", 0) == 0) last = l.substr(std::string("此頁路徑為:").size());
    return last;
}

// Gives the path inside the book, which is the text after the root folder's name and its slash:
// with a root folder "b1", "/tmp/b1/dir/dir2.movie" gives "dir/dir2.movie". The answer comes from
// the trace log, and the loader is only checked for being there, so tests that must know whether a
// page really changed compare shownLoader() as well.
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
    auto& main = b.loadShell(4);
    ASSERT_TRUE(main.initAni);
    EXPECT_EQ(b.h.stage().displayState(), "fullScreenInteractive");
    EXPECT_EQ(b.h.stage().scaleMode(), "exactFit");
    // Frame by frame: the animation runs from frame 2 to its last, and only then is the home page asked.
    std::vector<int> frames{main.initAni->currentFrame()};
    EXPECT_TRUE(main.initAni->visible());
    // Two ticks are enough with four frames: the first goes from 2 to 3, the second reaches 4,
    // where the clip goes back to 1, is hidden, and the home page is asked for. The check comes
    // before each tick, so it covers frames 2 and 3.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(b.h.traces().contains(turnsPageTo("HomePage"))) << "still at frame " << frames.back();
        b.h.ticks(1);
        frames.push_back(main.initAni->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1})) << "frame 4 reached: back to frame 1";
    EXPECT_FALSE(main.initAni->visible());
    EXPECT_TRUE(b.h.traces().contains(turnsPageTo("HomePage")));
    b.h.ticks(3);
    EXPECT_EQ(main.initAni->currentFrame(), 1) << "it is not played again";
    b.settle();
    EXPECT_EQ(shownFile(b), "HomePage.movie");
    // The unit is preset to dir1 though no unit page was opened, while the section starts empty.
    // That is why a section name works from the home page and a content name does not.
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
    // The rows run in order on one shell, and each starts from the state the last one left. A
    // section file's name holds the unit's digit, then the section's: section3 gives section13
    // under dir1 and section23 under dir2. A content file adds its own number, so content41 in
    // unit 2, section 3 gives 5-2-3-41.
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
    EXPECT_TRUE(b.h.traces().contains(turnsPageTo("WhiteBoard")));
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
    // A content path needs a section's digit and none is set yet, so the change is dropped and the
    // names stay as they were. A missing file is treated differently: there the names do move on,
    // as the next test shows.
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
    // nowPage says content5 by now while the section page is still on the stage. A press there
    // must still build its path from dir2 and section3, which the failed change left alone.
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
    // The old page stays on the stage until the new file has loaded, so its teardown is logged
    // after "loading" and not during changePage.
    home->addEventListener(rt::ev::removedFromStage, [&](rt::Event&) { log.push_back("home torn down"); });
    main.changePage("dir1");
    EXPECT_TRUE(main.loadAni->visible()) << "shown while the page loads";
    EXPECT_EQ(main.getChildIndex(main.loadAni.get()), main.numChildren() - 1);
    log.push_back("loading");
    b.settle();
    log.push_back(b.page() && b.page() != home ? "unit shown" : "?");
    EXPECT_EQ(log, (std::vector<std::string>{"loading", "home torn down", "unit shown"}));
}

TEST(Shell, APageChangeShowsThePointerAtOnce) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    for (std::string name : {"dir1", "bookmark"}) {
        b.h.player().hidePointer();
        main.changePage(name);
        EXPECT_TRUE(b.h.player().pointerShown()) << name << ": before anything loads";
        b.settle();
    }
}

TEST(Shell, ExitTearsThePageDownThenQuits) {
    BookFixture b;
    b.writeStandardBook();
    b.startShell();
    bool tornDown = false;
    // The listener notes whether an exit was already requested at the moment of the teardown, so
    // tornDown ends up true only if the page went first.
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
    // This takes the place of the registered "Main", so the host builds a shell set up for
    // Android. The registry is global, which is why registerSystem() is called again at the end.
    rt::ClassRegistry::global().add("Main", [] {
        return std::make_shared<textbook::Main>(
            textbook::PathConst::forBook("demo_5", "Android", "ZQ_2015B"));
    });
    // The tablet package lies elsewhere; only the exit matters here.
    std::weak_ptr<rt::DisplayObject> shell = b.startShell().weak_from_this();
    // The test holds only a weak pointer to the shell, so expired() afterwards shows that the
    // shell is really destroyed and not just taken off the stage.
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
        // The script stands in for the program that opens files. It writes its first argument
        // without a line break, so the record can be compared with the path as it is.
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
    // The section's digit outlives the move to another unit: dir2 and section3 followed by dir1
    // ask for 5_1_3.pdf. Since 5_2_3.pdf exists as well, the recorded path tells which of the two
    // was chosen.
    main.changePage("dir1");  // another unit: its digit with the earlier section's
    b.settle();
    std::filesystem::copy_file(pdf, b.root() / "pdf" / "5_1_3.pdf");
    main.openPDF();
    // The opener runs as a process of its own and the record may appear later, so this waits up to
    // 200 times 10 ms, two seconds.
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
    // The page is made through the class registry and the test never holds it, so the log is
    // static. It outlives the pages and has to be cleared before it is compared.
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
    // dir9 has no file, so no page starts that could take the kind. It waits for the next change
    // that completes, even one asked with plain changePage, is handed over after init(), and then
    // goes back to 0.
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
    // The page change in between shows that the volume belongs to the shell and not to a page.
    main.changePage("dir1");
    b.settle();
    EXPECT_DOUBLE_EQ(main.nowVolume(), 0.35);
}

TEST(Shell, TheLatestPageChangeWithAFileWins) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    auto home = main.shownLoader();
    main.changePage("dir1");
    main.changePage("dir2");  // before dir1 has loaded
    b.settle();
    EXPECT_EQ(shownFile(b), "dir/dir2.movie");
    EXPECT_EQ(main.nowDir(), "dir2");
    EXPECT_NE(main.shownLoader(), home);

    // A change that gives no file, asked while another is under way, changes nothing: the change under
    // way still shows, the names still point at it and the back buttons still work from it.
    struct Case {
        const char* first;
        const char* noFile;
        const char* shown;
        const char* nowPage;
    };
    // The rows follow one another from the unit page of dir2: section3, content41, back to
    // section3, back to dir2. The last one must leave dir2 shown, as the press after the loop
    // needs its backPrev button.
    const Case cases[] = {
        {"section3", "backPrev", "dir/section23.movie", "section3"},  // backPrev from a section: nowhere
        {"content41", "bookmark", "page/5-2-3-41.movie", "content41"},
        {"backPrev", "backSomething", "dir/section23.movie", "section3"},
        {"backDir", "exitNow", "dir/dir2.movie", "dir2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.noFile);
        auto before = main.shownLoader();
        main.changePage(c.first);
        // Asked before the first change has settled. If this call cancelled the load or changed
        // nowPage, the checks below would see the old loader or the wrong name.
        main.changePage(c.noFile);
        EXPECT_TRUE(main.loadAni->visible()) << "the change under way is still loading";
        b.settle();
        EXPECT_NE(main.shownLoader(), before);
        EXPECT_EQ(shownFile(b), c.shown);
        EXPECT_EQ(main.nowPage(), c.nowPage);
        EXPECT_FALSE(main.loadAni->visible());
    }
    b.pressButton(200, 500);  // backPrev on the unit page
    EXPECT_EQ(shownFile(b), "HomePage.movie");
}

namespace {
// Movie bytes whose movie.json gives the stage's width as text.
std::vector<std::uint8_t> wrongTypes() {
    std::string json = rt::movie::movieJson(testsupport::pageMovie({}).data());
    std::string key = "\"width\": ";
    auto at = json.find(key);
    // The first insert puts a quote before the number. The search then starts one past that quote,
    // and the second quote goes before the next comma, line break or brace, so "width": 800,
    // becomes "width": "800", and the JSON stays well formed with only the type wrong.
    json.insert(at + key.size(), "\"");
    json.insert(json.find_first_of(",\n}", at + key.size() + 1), "\"");
    return rt::movie::writeArchive({{"movie.json", std::vector<std::uint8_t>(json.begin(), json.end())}});
}
}  // namespace

TEST(Shell, APageFileThatCannotBeShownIsTracedAndTheShownPageStaysInUse) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    auto valid = testsupport::pageMovie({"Page", {{"backBook", {50, 500}}}, {}}).bytes();
    struct Case {
        const char* what;
        std::function<void()> make;  // writes dir/dir7.movie
        const char* reason;          // part of the traced reason
    };
    // The rows break dir7.movie in different ways, from the file itself to a class that is unknown
    // or lacks its parts. All must end alike: one traced error that names the file, and the old
    // page still in use.
    const Case cases[] = {
        {"missing", [] {}, "No such file"},
        {"truncated",
         [&] {
             b.write("dir/dir7.movie",
                     std::vector<std::uint8_t>(valid.begin(), valid.begin() + valid.size() / 2));
         },
         ""},
        {"not a movie",
         [&] {
             b.write("dir/dir7.movie", {'%', 'P', 'D', 'F', '-', '1', '.', '4'});
         },
         ""},
        {"wrong types", [&] { b.write("dir/dir7.movie", wrongTypes()); }, "width"},
        {"an unknown class",
         [&] {
             b.writePage("dir/dir7.movie", {"NoSuchPage", {}, {}});
         },
         "NoSuchPage"},
        {"a whiteboard without its parts",
         [&] {
             b.writePage("dir/dir7.movie", {"whiteBoardMain", {{"close_wb", {0, 0}}}, {}});
         },
         "add_btn"},
        {"too large",
         [&] {
             b.write("dir/dir7.movie", valid);
             rt::Files::setReadLimit(valid.size() - 1);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.changePage("dir1");
        b.settle();
        auto unit = main.shownLoader();
        std::filesystem::remove(b.root() / "dir/dir7.movie");
        c.make();
        // The log also holds the errors of earlier rows, so only the lines from here on are
        // counted.
        std::size_t before = b.h.traces().lines().size();
        main.changePage("dir7");
        b.settle();
        // The limit outlasts the row that set it, so it is put back before the press below, which
        // has to read the home page.
        rt::Files::setReadLimit(rt::Files::kDefaultReadLimit);
        std::vector<std::string> errors;
        for (std::size_t i = before; i < b.h.traces().lines().size(); ++i)
            if (b.h.traces().lines()[i].rfind("Error: ", 0) == 0) errors.push_back(b.h.traces().lines()[i]);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("dir/dir7.movie"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_EQ(main.shownLoader(), unit) << "the unit page stays";
        EXPECT_FALSE(main.loadAni->visible());
        b.pressButton(50, 500);  // its backBook button still works
        EXPECT_EQ(shownFile(b), "HomePage.movie");
    }
}

TEST(Shell, ExitTearsDownTheShownPageEvenWhileAChangeIsPending) {
    BookFixture b;
    b.writeStandardBook();
    auto& main = b.startShell();
    bool tornDown = false;
    b.page()->addEventListener(rt::ev::removedFromStage, [&](rt::Event&) { tornDown = true; });
    main.changePage("dir1");  // pending
    // exitALL tears down the page that is shown, not the one being loaded. The load under way
    // comes to nothing too: after settle() the loader is there but has no content.
    main.exitALL();
    EXPECT_TRUE(tornDown);
    EXPECT_TRUE(b.h.player().exitRequested());
    b.settle();
    EXPECT_FALSE(main.shownLoader()->content()) << "the pending page never shows";
}

TEST(Shell, NamesThatWouldLeaveThePackageLoadNothing) {
    BookFixture b;
    b.writeStandardBook();
    // Joined to the dir folder as plain text, "dir/../../outside" would lead to this real movie in
    // the book's root. The unchanged loader thus shows that the name was refused, not merely that
    // no file was found.
    b.write("outside.movie", testsupport::pageMovie({}).bytes());
    auto& main = b.startShell();
    auto shown = main.shownLoader();
    for (std::string name : {"dir/../../outside", "dir..", "section../x", "dir/../HomePage"}) {
        main.changePage(name);
        b.settle();
        EXPECT_EQ(main.shownLoader(), shown) << name;
    }
}
