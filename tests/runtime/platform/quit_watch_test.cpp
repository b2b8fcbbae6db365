// A quit signal while a desktop dialog runs GLib's loop: it ends the loop's wait at once, and reaches the
// program's own handling of it (the window's quit) only once the dialog is gone.
#include "platform/QuitWatch.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using rt::platform::QuitWatch;

namespace {

std::atomic<int> heardBefore{0};

// The program's own handler (the window's, which turns the signal into a quit), in place for each test.
class QuitWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        heardBefore = 0;
        struct sigaction own = {};
        own.sa_handler = [](int) { ++heardBefore; };
        sigemptyset(&own.sa_mask);
        ASSERT_EQ(sigaction(SIGTERM, &own, &saved_), 0);
        loop_ = g_main_loop_new(nullptr, FALSE);
    }
    void TearDown() override {
        g_main_loop_unref(loop_);
        sigaction(SIGTERM, &saved_, nullptr);
    }
    // Runs GLib's loop, as a dialog does, until something quits it or `ms` have passed; false when the time
    // ran out.
    bool runLoop(guint ms) {
        struct Limit {
            GMainLoop* loop;
            bool reached = false;
        } limit{loop_};
        guint timer = g_timeout_add(
            ms,
            [](gpointer data) -> gboolean {
                auto* l = static_cast<Limit*>(data);
                l->reached = true;
                g_main_loop_quit(l->loop);
                return G_SOURCE_REMOVE;
            },
            &limit);
        g_main_loop_run(loop_);
        if (!limit.reached) g_source_remove(timer);
        return !limit.reached;
    }
    sighandler_t handlerNow() {
        struct sigaction now = {};
        sigaction(SIGTERM, nullptr, &now);
        return now.sa_handler;
    }

    GMainLoop* loop_ = nullptr;
    struct sigaction saved_ = {};
};

}  // namespace

TEST_F(QuitWatchTest, ASignalFromAnotherThreadEndsTheWaitAndIsHandedOnAfterIt) {
    const sighandler_t own = handlerNow();
    {
        QuitWatch watch([this] { g_main_loop_quit(loop_); });
        // Sent to the process, as `kill` does: any thread may take it.
        std::thread sender([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            kill(getpid(), SIGTERM);
        });
        const bool ended = runLoop(5000);
        sender.join();
        EXPECT_TRUE(ended) << "the signal ended the wait";
        EXPECT_TRUE(watch.quitAsked());
        EXPECT_EQ(heardBefore, 0) << "held back while the dialog runs";
    }
    EXPECT_EQ(heardBefore, 1) << "handed on once, when the watch ends";
    EXPECT_EQ(handlerNow(), own) << "the program's own handler is back";
}

TEST_F(QuitWatchTest, WithoutASignalNothingIsHandedOnAndAnIgnoredSignalStaysIgnored) {
    {
        QuitWatch watch([this] { g_main_loop_quit(loop_); });
        EXPECT_FALSE(runLoop(20));
        EXPECT_FALSE(watch.quitAsked());
    }
    EXPECT_EQ(heardBefore, 0);

    std::signal(SIGTERM, SIG_IGN);
    {
        QuitWatch watch([this] { g_main_loop_quit(loop_); });
        raise(SIGTERM);
        EXPECT_FALSE(runLoop(200)) << "an ignored signal does not end the dialog";
        EXPECT_FALSE(watch.quitAsked());
    }
    EXPECT_EQ(handlerNow(), SIG_IGN);
}
