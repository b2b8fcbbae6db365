#include <gtest/gtest.h>

#include <stdexcept>

#include "PlatformTestSupport.h"
#include "rt/FakePrintBackend.h"
#include "rt/Player.h"
#include "rt/PrintJob.h"
#include "rt/Trace.h"

using platformtest::ScopedEnv;
using rt::FakePrintBackend;
using rt::PrintJob;
using rt::Rgba;

namespace {

class PrintJobTest : public ::testing::Test {
  protected:
    void SetUp() override {}
    void TearDown() override { PrintJob::setBackendFactory(nullptr); }
    rt::TraceCapture capture_;
    const std::vector<std::string>& trace_ = capture_.lines();
};

void redSquare(cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 20, 30, 40);
    cairo_fill(cr);
}

}  // namespace

TEST_F(PrintJobTest, TheFakeRecordsWhatThePainterDrewAtThePrintableSize) {
    auto log = FakePrintBackend::install({.pageWidth = 200, .pageHeight = 100.5});
    PrintJob job;
    EXPECT_EQ(job.pageWidth(), 0);
    ASSERT_TRUE(job.start());
    EXPECT_EQ(job.pageWidth(), 200);
    EXPECT_EQ(job.pageHeight(), 100.5);

    double seenWidth = 0, seenHeight = 0;
    ASSERT_TRUE(job.addPage([&](cairo_t* cr, double w, double h) {
        seenWidth = w, seenHeight = h;
        redSquare(cr, w, h);
        cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
        cairo_rectangle(cr, 150, 0, 50, 10);
        cairo_fill(cr);
    }));
    EXPECT_EQ(seenWidth, 200);
    EXPECT_EQ(seenHeight, 100.5);
    ASSERT_TRUE(job.send());

    ASSERT_EQ(log->jobs.size(), 1u);
    EXPECT_TRUE(log->jobs[0].sent);
    ASSERT_EQ(log->jobs[0].pages.size(), 1u);
    const rt::FakePrintedPage& page = log->jobs[0].pages[0];
    EXPECT_EQ(page.width, 200);
    EXPECT_EQ(page.height, 101);
    EXPECT_EQ(page.pixel(25, 40), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(page.pixel(9, 40), (Rgba{}));
    EXPECT_EQ(page.pixel(25, 59), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(page.pixel(25, 60), (Rgba{}));
    EXPECT_EQ(page.pixel(175, 5), (Rgba{0, 0, 255, 128}));
    EXPECT_EQ(page.pixel(-1, 0), (Rgba{}));
}

TEST_F(PrintJobTest, AJobFollowsStartAddSendOnce) {
    auto log = FakePrintBackend::install();
    PrintJob job;
    EXPECT_FALSE(job.addPage(redSquare));  // not started
    EXPECT_FALSE(job.send());
    ASSERT_TRUE(job.start());
    EXPECT_FALSE(job.start());
    EXPECT_FALSE(job.send());  // nothing to print
    EXPECT_FALSE(job.addPage(nullptr));
    EXPECT_TRUE(job.addPage(redSquare));
    EXPECT_TRUE(job.addPage(redSquare));
    EXPECT_TRUE(job.send());
    EXPECT_FALSE(job.send());
    EXPECT_FALSE(job.addPage(redSquare));
    EXPECT_EQ(job.pageWidth(), 0);
    ASSERT_EQ(log->jobs.size(), 1u);
    EXPECT_EQ(log->jobs[0].pages.size(), 2u);
}

TEST_F(PrintJobTest, TheDialogRunsOnlyOnceThePointerIsGivenBack) {
    auto log = FakePrintBackend::install();
    rt::Player player;
    std::vector<std::size_t> dialogsOpenWhenGivenBack;
    player.setModalDialogHook([&] { dialogsOpenWhenGivenBack.push_back(log->jobs.size()); });
    PrintJob job;
    ASSERT_TRUE(job.start());
    EXPECT_EQ(dialogsOpenWhenGivenBack, std::vector<std::size_t>{0}) << "once, before the dialog";
}

TEST_F(PrintJobTest, ACancelledOrRefusedJobPrintsNothing) {
    auto log = FakePrintBackend::install({.startResult = false});
    PrintJob cancelled;
    EXPECT_FALSE(cancelled.start());
    EXPECT_FALSE(cancelled.addPage(redSquare));
    EXPECT_FALSE(cancelled.send());

    log->script = {.sendResult = false};
    PrintJob refused;
    ASSERT_TRUE(refused.start());
    ASSERT_TRUE(refused.addPage(redSquare));
    EXPECT_FALSE(refused.send());

    ASSERT_EQ(log->jobs.size(), 2u);
    EXPECT_FALSE(log->jobs[0].started);
    EXPECT_TRUE(log->jobs[0].pages.empty());
    EXPECT_FALSE(log->jobs[1].sent);
}

TEST_F(PrintJobTest, AFailingPainterAddsNoPage) {
    auto log = FakePrintBackend::install();
    PrintJob job;
    ASSERT_TRUE(job.start());
    EXPECT_FALSE(job.addPage([](cairo_t* cr, double w, double h) {
        redSquare(cr, w, h);
        throw std::runtime_error("bitmap gone");
    }));
    EXPECT_FALSE(job.addPage([](cairo_t* cr, double, double) { cairo_restore(cr); }));  // unbalanced restore
    EXPECT_FALSE(job.send());                                                           // still no page
    EXPECT_TRUE(job.addPage(redSquare));
    EXPECT_TRUE(job.send());
    ASSERT_EQ(log->jobs[0].pages.size(), 1u);
    ASSERT_FALSE(trace_.empty());
    EXPECT_NE(trace_[0].find("bitmap gone"), std::string::npos);
}

// The real backend, with no display for its dialog.
TEST_F(PrintJobTest, WithoutADisplayTheJobCannotStart) {
    ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    PrintJob job;
    EXPECT_FALSE(job.start());
    EXPECT_FALSE(job.addPage(redSquare));
    EXPECT_FALSE(job.send());
    ASSERT_EQ(trace_.size(), 1u);
    EXPECT_NE(trace_[0].find("print dialog"), std::string::npos) << trace_[0];
}
