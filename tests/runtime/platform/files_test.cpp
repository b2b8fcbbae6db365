/*
 * Checks the Files functions against real files in a scratch folder: where the standard folders
 * are found, how paths are joined and turned into URLs, and how files are read, replaced, moved
 * and removed. Failures that a disk rarely gives on demand are produced by swapping the low-level
 * read or write function for a lambda. The application directory, the read limit and those
 * functions are set through calls that outlast a test's objects, so each test that changes one
 * puts it back before it ends. Write tests also list the folder afterwards, which exposes a
 * leftover temporary file.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "PlatformTestSupport.h"
#include "rt/Files.h"
#include "rt/detail/FileWriteHook.h"

using platformtest::listDir;
using platformtest::readFile;
using platformtest::ScopedEnv;
using platformtest::TempDir;
using platformtest::writeFile;
using rt::Files;

namespace {

// Converts char by char to unsigned values, so \xff compares as 255 with what readBytes returns.
std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Installs a write function for one scope. The destructor takes it out again even when an ASSERT
// returns early, so later tests write normally.
struct WriteHookGuard {
    explicit WriteHookGuard(rt::detail::FileWriteFunction f) {
        rt::detail::setFileWriteFunction(std::move(f));
    }
    ~WriteHookGuard() { rt::detail::setFileWriteFunction(nullptr); }
};

}  // namespace

TEST(FilesApplicationDirectory, IsTheFolderOfTheRunningExecutableUnlessOverridden) {
    std::string dir = Files::applicationDirectory();
    ASSERT_FALSE(dir.empty());
    // Ties the test to its program's name: the executable must be called test_runtime_platform and
    // lie in the folder reported.
    EXPECT_TRUE(Files::exists(dir + "/test_runtime_platform")) << dir;

    // The trailing slash is dropped from the folder given. The second call withdraws the override,
    // so later tests see the real folder again.
    Files::setApplicationDirectory("/opt/book/");
    EXPECT_EQ(Files::applicationDirectory(), "/opt/book");
    Files::setApplicationDirectory("");
    EXPECT_EQ(Files::applicationDirectory(), dir);
}

// One test, in this order: once the desktop has named a documents folder, a later reading that names none
// keeps it for the rest of the process, so every fallback comes before the first folder named.
TEST(FilesDocumentsDirectory, FallsBackToHomeDocumentsThenFollowsUserDirs) {
    TempDir tmp;
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    {
        ScopedEnv home("HOME", std::nullopt);
        // This folder is not created, so there is no user-dirs.dirs to read and the home folder
        // alone decides the result.
        ScopedEnv config("XDG_CONFIG_HOME", tmp / "empty-config");
        EXPECT_EQ(Files::documentsDirectory(), std::string(pw->pw_dir) + "/Documents")
            << "without HOME, the home folder of the password entry";
    }

    ScopedEnv home("HOME", tmp / "home");
    ScopedEnv config("XDG_CONFIG_HOME", tmp / "config");
    std::string h = tmp / "home";
    struct Case {
        const char* file;  // content of user-dirs.dirs, or null for none
        std::string expected;
    };
    // The named forms show that spaces inside the quotes are kept, blanks before the name and
    // around the equals sign are skipped, a trailing slash is dropped, $HOME may stand alone, and
    // the last of two assignments wins.
    const Case cases[] = {
        {nullptr, h + "/Documents"},
        // Forms the file format does not allow fall back rather than produce a relative or odd folder.
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", h + "/Documents"},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/commented\"\n", h + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"docs\"\n", h + "/Documents"},
        {"XDG_DOCUMENTS_DIR=$HOME/unquoted\n", h + "/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", h + "/Documents"},
        // From here on a folder is named.
        {"XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\n", h + "/My Docs"},
        {"# written by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR = "
         "\"$HOME/文件\"\n",
         h + "/文件"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", h},
        {"XDG_DOCUMENTS_DIR=\"$HOME/one\"\nXDG_DOCUMENTS_DIR=\"$HOME/two\"\n", h + "/two"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so a case with a null file really runs without one.
        std::filesystem::remove_all(tmp / "config");
        if (c.file) writeFile(tmp / "config/user-dirs.dirs", c.file);
        EXPECT_EQ(Files::documentsDirectory(), c.expected) << (c.file ? c.file : "(no file)");
    }

    // HOME now is the scratch folder itself, so ~/.config is the .config folder written below.
    // These objects are destroyed before the earlier pair, which then restores the values from
    // before the test.
    ScopedEnv homeAgain("HOME", tmp.path());
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    writeFile(tmp / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(Files::documentsDirectory(), tmp / "Papers") << "without XDG_CONFIG_HOME, ~/.config";
}

TEST(FilesJoin, StaysInsideTheFolder) {
    struct Case {
        std::string_view relative;
        std::optional<std::string> expected;
    };
    using namespace std::string_view_literals;
    // A segment that is exactly ".." is refused even where the result would stay inside, as in
    // "page/..", while "..hidden" is an ordinary name. Single dots and doubled slashes vanish. The
    // sv suffix keeps the bytes after the NUL, which a plain literal would lose.
    const Case cases[] = {
        {"page/1-2-3-41.movie", "/book/page/1-2-3-41.movie"},
        {"./dir//dir2.movie", "/book/dir/dir2.movie"},
        {"..hidden/x", "/book/..hidden/x"},
        {".", "/book"},
        {"", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"../secret", std::nullopt},
        {"page/../../secret", std::nullopt},
        {"page/..", std::nullopt},
        {"a\0b"sv, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Files::join("/book/", c.relative), c.expected) << c.relative;
    // A root folder must not produce a doubled slash at the front.
    EXPECT_EQ(Files::join("/", "pdf/1_2_3.pdf"), "/pdf/1_2_3.pdf");
    EXPECT_EQ(Files::join("", "x"), std::nullopt);
}

TEST(FilesUrl, PercentEncodesEverythingButUnreservedAndSlash) {
    // Escaping goes byte by byte over UTF-8, so one Chinese character becomes three escapes: 教 is
    // %E6%95%99.
    EXPECT_EQ(Files::fileUrl("/home/u/My Docs/教學.xml"), "file:///home/u/My%20Docs/%E6%95%99%E5%AD%B8.xml");
    EXPECT_EQ(Files::fileUrl("/a-b_c.d~e/%#?&+;=@'\"\\"),
              "file:///a-b_c.d~e/%25%23%3F%26%2B%3B%3D%40%27%22%5C");
    EXPECT_EQ(Files::nativePath("/a/./b/../c/"), "/a/c");
    std::string cwd = std::filesystem::current_path().string();
    // A relative path is resolved against the current directory, and fileUrl does the same before
    // it encodes.
    EXPECT_EQ(Files::nativePath("sub/x.pdf"), cwd + "/sub/x.pdf");
    EXPECT_EQ(Files::fileUrl("x"), Files::fileUrl(cwd + "/x"));
}

TEST(FilesRead, ReadsRegularFilesWhole) {
    TempDir tmp;
    writeFile(tmp / "empty", "");
    // The explicit length of 4 carries the NUL and the byte after it into the file; without it the
    // string would end after "a".
    writeFile(tmp / "data", std::string("a\0b\xff", 4));
    std::filesystem::create_symlink(tmp / "data", tmp / "link");

    // An empty file gives an empty vector, which differs from the nullopt of a failed read.
    EXPECT_EQ(Files::readBytes(tmp / "empty"), std::vector<std::uint8_t>{});
    EXPECT_EQ(Files::readBytes(tmp / "data"), bytesOf(std::string("a\0b\xff", 4)));
    EXPECT_EQ(Files::readBytes(tmp / "link"), bytesOf(std::string("a\0b\xff", 4)));
    EXPECT_TRUE(Files::exists(tmp / "data"));
    EXPECT_FALSE(Files::exists(tmp / "missing"));

    std::string error;
    EXPECT_EQ(Files::readBytes(tmp / "missing", &error), std::nullopt);
    // The reason has to name the file concerned.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST(FilesRead, RefusesWhatIsNotARegularFileWithoutBlocking) {
    TempDir tmp;
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
    // A FIFO without writer would block a plain open; /dev/zero would never end.
    for (const std::string& path :
         {tmp / "fifo", tmp.path(), std::string("/dev/zero"), std::string("/dev/null")}) {
        std::string error;
        // The kind of file decides, not its content: /dev/null would end at once and is refused
        // all the same.
        EXPECT_EQ(Files::readBytes(path, &error), std::nullopt) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

TEST(FilesRead, RefusesFilesOverTheLimit) {
    TempDir tmp;
    writeFile(tmp / "ten", "0123456789");
    writeFile(tmp / "eleven", "0123456789A");
    // The limit is inclusive: 10 bytes pass and 11 do not. Both reads finish before the default
    // limit is put back, and the results are checked after that.
    Files::setReadLimit(10);
    auto ten = Files::readBytes(tmp / "ten");
    auto eleven = Files::readBytes(tmp / "eleven");
    Files::setReadLimit(Files::kDefaultReadLimit);
    EXPECT_TRUE(ten.has_value());
    EXPECT_FALSE(eleven.has_value());
}

TEST(FilesRead, TextDropsOnlyALeadingByteOrderMark) {
    TempDir tmp;
    // The same three bytes stand at the start and again inside the element; the second set is
    // content and must survive.
    writeFile(tmp / "bom", "\xEF\xBB\xBF<a>\xEF\xBB\xBF</a>");
    writeFile(tmp / "plain", "教學紀錄");
    EXPECT_EQ(Files::readText(tmp / "bom"), "<a>\xEF\xBB\xBF</a>");
    EXPECT_EQ(Files::readText(tmp / "plain"), "教學紀錄");
    EXPECT_EQ(Files::readText(tmp / "missing"), std::nullopt);
}

TEST(FilesWriteTextAtomic, CreatesTheFileAndMissingFolders) {
    TempDir tmp;
    std::string path = tmp / "Documents/sub/demo_5.xml";
    ASSERT_TRUE(Files::writeTextAtomic(path, "<?xml?>\n\t<r/>"));
    EXPECT_EQ(readFile(path), "<?xml?>\n\t<r/>");
    EXPECT_EQ(listDir(tmp / "Documents/sub"), std::vector<std::string>{"demo_5.xml"});

    // A new file gets the mode a plain create would give it, not the temporary file's 0600.
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // With a umask of 022, for example, the expected mode is 0666 & ~022 = 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(FilesWriteTextAtomic, ReplacesKeepingTheModeAndWritesThroughALink) {
    TempDir tmp;
    std::string path = tmp / "record.xml";
    // Longer than its replacement, so a write that failed to shorten the file would leave a
    // visible tail.
    writeFile(path, "old content that is longer", 0640);
    ASSERT_TRUE(Files::writeTextAtomic(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // The link must stay a link and its target receive the text; renaming a new file over the
    // link's own name would break both.
    std::filesystem::create_symlink(path, tmp / "link.xml");
    ASSERT_TRUE(Files::writeTextAtomic(tmp / "link.xml", "through the link"));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp / "link.xml"));
    EXPECT_EQ(readFile(path), "through the link");
    EXPECT_EQ(listDir(tmp.path()), (std::vector<std::string>{"link.xml", "record.xml"}));
}

TEST(FilesWriteTextAtomic, AFailedWriteLeavesTheOldFileWholeAndNoTemporary) {
    TempDir tmp;
    std::string path = tmp / "record.xml";
    writeFile(path, "the old record");
    std::string big(100000, 'x');

    // Declared before the hook that captures it by reference, so it outlives the hook.
    std::size_t written = 0;
    // Acts as a disk that fills up after 4096 bytes: the write that reaches the limit is cut
    // short, and the next one fails with ENOSPC. The 100000 bytes of text therefore fail midway,
    // after real data has gone out.
    WriteHookGuard hook([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (written >= 4096) {
            errno = ENOSPC;
            return -1;
        }
        ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 4096 - written));
        if (n > 0) written += static_cast<std::size_t>(n);
        return n;
    });
    std::string error;
    EXPECT_FALSE(Files::writeTextAtomic(path, big, &error));
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "the old record");
    EXPECT_EQ(listDir(tmp.path()), std::vector<std::string>{"record.xml"});
}

TEST(FilesWriteTextAtomic, ShortWritesStillWriteEverything) {
    TempDir tmp;
    // Takes at most 7 bytes a call, so the 1006 bytes (1000 letters and two characters of 3 bytes)
    // need at least 144 calls. A writer that ignored the returned count would lose data.
    WriteHookGuard hook([](int fd, const void* data, std::size_t size) -> ssize_t {
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    });
    std::string text(1000, 'a');
    text += "末尾";
    ASSERT_TRUE(Files::writeTextAtomic(tmp / "f", text));
    EXPECT_EQ(readFile(tmp / "f"), text);
}

TEST(FilesWriteTextAtomic, RefusesToReplaceAFolder) {
    TempDir tmp;
    std::filesystem::create_directory(tmp / "record.xml");
    EXPECT_FALSE(Files::writeTextAtomic(tmp / "record.xml", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "record.xml"));
    EXPECT_EQ(listDir(tmp.path()), std::vector<std::string>{"record.xml"});
    // As a C string this path would end at the NUL and name "a", so it has to be refused before it
    // reaches the system.
    EXPECT_FALSE(Files::writeTextAtomic(std::string("a\0b", 3), "x"));
}

TEST(FilesMoveAside, RenamesWithoutEverReplacing) {
    TempDir tmp;
    std::string record = tmp / "notes.xml", side = tmp / "notes.xml.bad";
    writeFile(record, "first");
    ASSERT_TRUE(Files::moveAside(record, side));
    EXPECT_FALSE(Files::exists(record));
    EXPECT_EQ(readFile(side), "first");

    // With the side name taken, the move must fail and leave both files with their own content.
    writeFile(record, "second");
    std::string error;
    EXPECT_FALSE(Files::moveAside(record, side, &error)) << "the name is taken";
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(readFile(side), "first");
    EXPECT_EQ(readFile(record), "second");

    EXPECT_TRUE(Files::removeFile(record));
    EXPECT_FALSE(Files::exists(record));
    EXPECT_TRUE(Files::removeFile(record)) << "a missing file counts as removed";
}

TEST(FilesDataDirectory, IsXdgDataHomeOrTheHomesLocalShare) {
    TempDir tmp;
    ScopedEnv home("HOME", tmp / "home");
    {
        // Lives in an inner block, so its value is gone before the relative one is tried. The
        // trailing slash does not appear in the result.
        ScopedEnv data("XDG_DATA_HOME", tmp / "data/");
        EXPECT_EQ(Files::dataDirectory(), tmp / "data");
    }
    ScopedEnv relative("XDG_DATA_HOME", "data");
    EXPECT_EQ(Files::dataDirectory(), tmp / "home/.local/share") << "a relative folder is ignored";
}

TEST(FilesRead, AFailedReadGivesTheReasonAndNoPartOfTheFile) {
    TempDir tmp;
    std::string path = tmp / "a.movie";
    writeFile(path, "content");
    // No guard object here, so nothing before the reset below may return early; that is why the
    // check between them is an EXPECT and not an ASSERT.
    rt::detail::setFileReadFunction([](const std::string&, int, void*, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
    });
    std::string error;
    EXPECT_FALSE(Files::readBytes(path, &error));
    rt::detail::setFileReadFunction(nullptr);
    EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
    // The same file reads normally once the function is reset, so the earlier failure came from
    // the read and leaves nothing behind.
    EXPECT_TRUE(Files::readBytes(path));
}
