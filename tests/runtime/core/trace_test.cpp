// Trace lines held over an event or a frame: written in one go and in order when the batch ends, never lost,
// and a capture installed meanwhile sees what is traced after it.
#include <gtest/gtest.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rt/Trace.h"

namespace {

// Standard error sent into a pipe while it lives; `take` reads what has arrived.
class StderrPipe {
  public:
    // Keeps a copy of the real standard error for the destructor. Nothing reads the pipe between
    // calls to `take`, so what is written in between must fit its buffer or the writer blocks.
    StderrPipe() {
        EXPECT_EQ(pipe(fds_), 0);
        saved_ = dup(2);
        dup2(fds_[1], 2);
    }
    ~StderrPipe() {
        // Restored before the pipe closes, so that later output never goes to a pipe without a
        // reader.
        dup2(saved_, 2);
        close(saved_);
        close(fds_[0]);
        close(fds_[1]);
    }
    std::string take() {
        std::fflush(stderr);
        std::string out;
        char buf[4096];
        for (;;) {
            // Built anew each round, since select overwrites the set.
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fds_[0], &set);
            // A zero timeout only asks whether data is there. This process holds the write end
            // open, so a read on the empty pipe would block instead of reporting the end.
            timeval none{0, 0};
            if (select(fds_[0] + 1, &set, nullptr, nullptr, &none) <= 0) break;
            const ssize_t n = read(fds_[0], buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

  private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
};

}  // namespace

TEST(Trace, ABatchHoldsItsLinesUntilTheOutermostEndsThenWritesThemInOrder) {
    StderrPipe err;
    rt::trace("alone");
    EXPECT_EQ(err.take(), "alone\n") << "outside a batch a line goes out at once";
    {
        const rt::TraceBatch event;
        rt::trace("一");
        {
            const rt::TraceBatch inner;
            rt::trace("two");
        }
        // The inner batch has ended by now, and its end must write nothing.
        EXPECT_EQ(err.take(), "") << "held while the outer batch lives";
        rt::trace("three");
    }
    EXPECT_EQ(err.take(), "一\ntwo\nthree\n");
    {
        const rt::TraceBatch event;
        rt::trace("before a dialog");
        // Writes the held lines while the batch goes on.
        rt::flushTrace();
        EXPECT_EQ(err.take(), "before a dialog\n");
        rt::trace("after it");
    }
    EXPECT_EQ(err.take(), "after it\n");
}

TEST(Trace, ACaptureInsideABatchGetsWhatFollowsItAndTheHeldLinesGoOutFirst) {
    StderrPipe err;
    {
        const rt::TraceBatch event;
        rt::trace("held");
        {
            // Installing the capture pushes out the held line first; otherwise it could end up in
            // the capture or after later output.
            rt::TraceCapture capture;
            EXPECT_EQ(err.take(), "held\n");
            rt::trace("captured");
            EXPECT_EQ(capture.lines(), std::vector<std::string>{"captured"});
        }
        rt::trace("after the capture");
    }
    EXPECT_EQ(err.take(), "after the capture\n");
}

TEST(Trace, AnExitInsideABatchLosesNoLine) {
    StderrPipe err;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rt::TraceBatch event;
        rt::trace("the last words");
        // std::exit does not unwind the stack, so the batch's destructor never runs and the held
        // line has to be written during exit itself.
        std::exit(0);
    }
    int status = 0;
    // Once the child has ended, its output is already in the pipe, which `take` needs because it
    // does not wait.
    waitpid(child, &status, 0);
    EXPECT_EQ(err.take(), "the last words\n");
}
