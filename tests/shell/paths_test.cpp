// Book configuration, path rules and the whole-file reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rt/Files.h"
#include "shell/PathConst.h"
#include "shell/ResolvePath.h"
#include "shell/bytesContent.h"
#include "support/Harness.h"

using namespace textbook;

namespace {
// The active configuration and the application directory are shared by the whole process. The
// configuration found at the start is put back after each test, so that later tests in the same
// run don't inherit a changed one.
class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = PathConst::active();
        rt::Files::setApplicationDirectory("/opt/book");
    }
    void TearDown() override {
        PathConst::setActive(saved_);
        rt::Files::setApplicationDirectory("");
    }
    PathConst saved_;
    rt::TraceCapture traces_;
};
}  // namespace

TEST_F(PathsTest, CompiledInConfigurationIsTheDemoBook) {
    PathConst c = PathConst::compiledIn();
    EXPECT_EQ(c.XML_NAME, "demo_5");
    EXPECT_EQ(c.OS, "PC");
    EXPECT_EQ(c.FOLDER_PATH, "/storage/external_storage/sdcard1/ZQ_2015B/demo_5/");
}

TEST_F(PathsTest, RulesOnAPcAndOnATablet) {
    struct Case {
        std::string os;
        std::string (*rule)(const std::string&);
        std::string name;
        std::string expected;
    };
    const std::string tablet = "/storage/external_storage/sdcard1/ZQ_2018A/art_1/";
    // The exact text "PC" selects the application directory; "pc" and "Android" both give the
    // tablet root, which is built from the third and first arguments of forBook. resolveOther and
    // resolvePage add ".movie" themselves, while the movie, swf and game rules take a name that
    // has its extension. A name that climbs out with ".." gives an empty path.
    std::vector<Case> cases = {
        {"PC", &ResolvePath::resolveOther, "HomePage", "/opt/book/HomePage.movie"},
        {"PC", &ResolvePath::resolvePage, "1-2-3-31", "/opt/book/page/1-2-3-31.movie"},
        {"PC", &ResolvePath::resolveMovie, "clip.mp4", "/opt/book/video/clip.mp4"},
        {"PC", &ResolvePath::resolveSwf, "nothing.movie", "/opt/book/swf/nothing.movie"},
        {"PC", &ResolvePath::resolveGame, "g.movie", "/opt/book/game/g.movie"},
        {"pc", &ResolvePath::resolveOther, "HomePage", tablet + "HomePage.movie"},
        {"Android", &ResolvePath::resolveMovie, "a.mp4", tablet + "video/a.mp4"},
        {"PC", &ResolvePath::resolveSwf, "../../etc/passwd", ""},
    };
    for (const auto& c : cases) {
        // The rules take nothing but the name, so the configuration has to be made active before
        // each call.
        PathConst::setActive(PathConst::forBook("art_1", c.os, "ZQ_2018A"));
        EXPECT_EQ(c.rule(c.name), c.expected) << c.os << " " << c.name;
    }
    EXPECT_TRUE(traces_.lines().empty()) << "only resolveDir traces";
}

TEST_F(PathsTest, ResolveDirTracesTheUrlTwice) {
    EXPECT_EQ(ResolvePath::resolveDir("dir2"), "/opt/book/dir/dir2.movie");
    EXPECT_EQ(traces_.lines(), (std::vector<std::string>{"dir:file:///opt/book/dir/dir2.movie",
                                                         "file:///opt/book/dir/dir2.movie"}));
    // Without this the two lines of the first call would stand before those of the refused name,
    // and the comparison below would fail.
    traces_.clear();
    // A name the path rules refuse has no location, and its traces name none (not the working folder).
    EXPECT_EQ(ResolvePath::resolveDir("../dir2"), "");
    EXPECT_EQ(traces_.lines(), (std::vector<std::string>{"dir:", ""}));
}

TEST_F(PathsTest, ReadGivesTheWholeFileOrFails) {
    // The process id in the name keeps test runs that overlap out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "empty.movie").close();
    std::ofstream(dir / "three.movie") << "abc";
    // An empty file is a success with no bytes, while a missing one throws, so a caller can tell
    // the two apart.
    EXPECT_TRUE(bytesContent::read((dir / "empty.movie").string()).empty());
    EXPECT_EQ(bytesContent::read((dir / "three.movie").string()).size(), 3u);
    EXPECT_THROW(bytesContent::read((dir / "missing.movie").string()), std::runtime_error);
    EXPECT_THROW(bytesContent::read(""), std::runtime_error);
    std::filesystem::remove_all(dir);
}
