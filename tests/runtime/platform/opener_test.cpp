#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "PlatformTestSupport.h"
#include "rt/Files.h"
#include "rt/Opener.h"
#include "rt/Trace.h"

using platformtest::ScopedEnv;
using platformtest::TempDir;
using platformtest::writeFile;

namespace {

// Points the opener at a script that writes its arguments, NUL-separated, into a file, and collects the
// platform trace.
class OpenerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        rt::setOpenerProgram("");
    }

    // The script waits for `gate` (a FIFO) when given, so a test can show the caller did not wait.
    std::string makeRecorder(const std::string& gate = "") {
        std::string script = tmp_ / "opener";
        std::string body = "#!/bin/sh\n";
        if (!gate.empty()) body += "read line < '" + gate + "'\n";
        body += "printf '%s\\0' \"$@\" > '" + (tmp_ / "args.tmp") + "'\nmv '" + (tmp_ / "args.tmp") + "' '" +
                (tmp_ / "args") + "'\n";
        writeFile(script, body, 0755);
        rt::setOpenerProgram(script);
        return script;
    }

    // The recorded arguments, once the detached opener has written them.
    std::vector<std::string> recordedArgs() {
        for (int i = 0; i < 1000 && !std::filesystem::exists(tmp_ / "args"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> args = platformtest::readNulSeparated(tmp_ / "args");
        std::filesystem::remove(tmp_ / "args");
        return args;
    }

    TempDir tmp_;
    rt::TraceCapture capture_;
    const std::vector<std::string>& trace_ = capture_.lines();
};

}  // namespace

TEST_F(OpenerTest, PassesThePathAsExactlyOneAbsoluteArgument) {
    makeRecorder();
    const std::string names[] = {
        "1_2_3.pdf",
        "with space.pdf",
        "quote'and\"double.pdf",
        "$(touch pwned).pdf",
        "`touch pwned`;x|y&.pdf",
        "-x.pdf",
        "--help",
        "教材 1.pdf",
        "line\nbreak.pdf",
    };
    for (const std::string& name : names) {
        std::string path = tmp_ / name;
        writeFile(path, "%PDF-1.4");
        ASSERT_TRUE(rt::openWithDefaultApplication(path)) << name;
        EXPECT_EQ(recordedArgs(), std::vector<std::string>{path}) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(trace_.empty());
}

TEST_F(OpenerTest, ARelativePathLeadingWithADashArrivesAbsolute) {
    makeRecorder();
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(tmp_.path());
    writeFile(tmp_ / "-n.pdf", "%PDF-1.4");
    bool started = rt::openWithDefaultApplication("-n.pdf");
    std::filesystem::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(recordedArgs(), std::vector<std::string>{tmp_ / "-n.pdf"});
}

TEST_F(OpenerTest, DoesNotWaitForTheOpenerAndLeavesNoChildBehind) {
    std::string gate = tmp_ / "gate";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    makeRecorder(gate);
    writeFile(tmp_ / "a.pdf", "%PDF-1.4");

    // The opener blocks on the gate until this test opens it, so returning at all shows nobody waited.
    ASSERT_TRUE(rt::openWithDefaultApplication(tmp_ / "a.pdf"));
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);  // nothing of ours is left to reap: the opener was handed to init

    std::ofstream(gate) << "go\n";
    EXPECT_EQ(recordedArgs(), std::vector<std::string>{tmp_ / "a.pdf"});
}

TEST_F(OpenerTest, AMissingOpenerOpensNothingAndSaysSo) {
    writeFile(tmp_ / "a.pdf", "%PDF-1.4");
    rt::setOpenerProgram(tmp_ / "no-such-opener");
    EXPECT_FALSE(rt::openWithDefaultApplication(tmp_ / "a.pdf"));
    ASSERT_EQ(trace_.size(), 1u);
    EXPECT_NE(trace_[0].find("no-such-opener"), std::string::npos) << trace_[0];

    // Looked up on PATH: an empty PATH folder has no xdg-open.
    rt::setOpenerProgram("");
    std::filesystem::create_directory(tmp_ / "bin");
    ScopedEnv path("PATH", tmp_ / "bin");
    EXPECT_FALSE(rt::openWithDefaultApplication(tmp_ / "a.pdf"));
    ASSERT_EQ(trace_.size(), 2u);
    EXPECT_NE(trace_[1].find("xdg-open"), std::string::npos) << trace_[1];
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}
