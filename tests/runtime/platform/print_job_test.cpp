#include <gtest/gtest.h>

#include <stdexcept>

#include "PlatformTestSupport.h"
#include "rt/FakePrintBackend.h"
#include "rt/Trace.h"
#include "rt/PrintJob.h"

using platformtest::listDir;
using platformtest::readFile;
using platformtest::ScopedEnv;
using platformtest::TempDir;
using platformtest::writeFile;
using rt::FakePrintBackend;
using rt::PrintJob;
using rt::Rgba;

namespace {

class PrintJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
    }
    void TearDown() override {
        PrintJob::setBackendFactory(nullptr);
    }
    rt::TraceCapture capture_;
    const std::vector<std::string>& trace_ = capture_.lines();
};

void redSquare(cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 20, 30, 40);
    cairo_fill(cr);
}

std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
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

// The real backends, with the environment arranged so no dialog can appear.
class SystemPrintTest : public PrintJobTest {
  protected:
    SystemPrintTest()
        : display_("DISPLAY", std::nullopt),
          wayland_("WAYLAND_DISPLAY", std::nullopt),
          path_("PATH", tmp_ / "bin"),
          tmpdir_("TMPDIR", tmp_ / "spool") {
        std::filesystem::create_directories(tmp_ / "bin");
        std::filesystem::create_directories(tmp_ / "spool");
    }

    // Stand-ins for the CUPS client: lpstat answers as told, lp records its arguments and keeps a copy of
    // the file it was given, then exits with lpExit.
    void installCupsClient(const std::string& lpstatAnswer, int lpExit = 0) {
        writeFile(tmp_ / "bin/lpstat", "#!/bin/sh\nprintf '%s\\n' '" + lpstatAnswer + "'\n", 0755);
        writeFile(tmp_ / "bin/lp",
                  "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + (tmp_ / "lp-args") +
                      "'\nfor last; do :; done\n/bin/cp \"$last\" '" + (tmp_ / "printed.pdf") + "'\nexit " +
                      std::to_string(lpExit) + "\n",
                  0755);
    }

    std::vector<std::string> lpArgs() { return platformtest::readNulSeparated(tmp_ / "lp-args"); }

    TempDir tmp_;
    ScopedEnv display_, wayland_, path_, tmpdir_;
};

TEST_F(SystemPrintTest, WithoutADisplayOrACupsClientStartFails) {
    PrintJob job;
    EXPECT_FALSE(job.start());
    EXPECT_FALSE(job.addPage(redSquare));
    ASSERT_EQ(trace_.size(), 1u);
    EXPECT_NE(trace_[0].find("no CUPS client"), std::string::npos) << trace_[0];
}

TEST_F(SystemPrintTest, WithoutADefaultPrinterStartFails) {
    installCupsClient("no system default destination");
    PrintJob job;
    EXPECT_FALSE(job.start());
    ASSERT_EQ(trace_.size(), 1u);
    EXPECT_NE(trace_[0].find("no default printer"), std::string::npos) << trace_[0];
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "lp-args"));
}

TEST_F(SystemPrintTest, SendsAPdfOfThePagesToTheDefaultPrinter) {
    installCupsClient("system default destination: Class-Room_2");
    PrintJob job;
    ASSERT_TRUE(job.start());
    // A4 with quarter-inch margins.
    EXPECT_NEAR(job.pageWidth(), 595.28 - 36, 0.01);
    EXPECT_NEAR(job.pageHeight(), 841.89 - 36, 0.01);
    ASSERT_TRUE(job.addPage(redSquare));
    ASSERT_TRUE(job.addPage(redSquare));
    ASSERT_TRUE(job.send());

    std::vector<std::string> args = lpArgs();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "-d");
    EXPECT_EQ(args[1], "Class-Room_2");
    EXPECT_EQ(args[2].rfind(tmp_ / "spool/", 0), 0u) << args[2];
    std::string pdf = readFile(tmp_ / "printed.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(count(pdf, "/Type /Page\n") + count(pdf, "/Type /Page "), 2u);
    EXPECT_EQ(count(pdf, "/MediaBox [ 0 0 595.275591 841.889764 ]"), 2u);
    EXPECT_TRUE(listDir(tmp_ / "spool").empty());  // the temporary PDF is gone once lp has it
}

TEST_F(SystemPrintTest, ARefusedSubmissionFailsAndCleansUp) {
    installCupsClient("system default destination: office", 1);
    PrintJob job;
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(job.addPage(redSquare));
    EXPECT_FALSE(job.send());
    EXPECT_TRUE(std::filesystem::exists(tmp_ / "lp-args"));
    EXPECT_TRUE(listDir(tmp_ / "spool").empty());
    ASSERT_FALSE(trace_.empty());
    EXPECT_NE(trace_.back().find("office"), std::string::npos);
}
