/*
 * Runs PrintJob against a fake backend whose log keeps each job with its flags and its pages as
 * pixels, so a test can look at what would reach the paper. The order is fixed: install the fake,
 * start the job, add pages, send, then read the log. Pages come either from a painter that draws
 * with cairo or from a display object with a Sheet that says which area to cut out and how to fit
 * it. The last test uses the real backend, which it gets because the fixture clears the factory
 * after each test.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "PlatformTestSupport.h"
#include "rt/FakePrintBackend.h"
#include "rt/Player.h"
#include "rt/PrintJob.h"
#include "rt/Sprite.h"
#include "rt/Trace.h"

using platformtest::ScopedEnv;
using rt::FakePrintBackend;
using rt::PrintJob;
using rt::Rgba;

namespace {

class PrintJobTest : public ::testing::Test {
  protected:
    void SetUp() override {}
    // Without this a fake installed by one test would still serve the next.
    void TearDown() override { PrintJob::setBackendFactory(nullptr); }
    rt::TraceCapture capture_;
    // Refers into capture_, so it has to be declared after it.
    const std::vector<std::string>& trace_ = capture_.lines();
};

// Covers x 10 to 40 and y 20 to 60 whatever the page size; the pixel checks rest on these edges.
void redSquare(cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 20, 30, 40);
    cairo_fill(cr);
}

}  // namespace

TEST_F(PrintJobTest, TheFakeRecordsWhatThePainterDrewAtThePrintableSize) {
    // The fractional height shows two things: the painter is told exactly 100.5, while the
    // recorded page is rounded up to 101 rows.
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
        // Half opacity is recorded as alpha 128, and pixel() gives the colour at full strength,
        // not multiplied by the alpha as cairo stores it.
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
    // Columns 9 and 25 and rows 59 and 60 sit on either side of the square's edges. A position
    // outside the page, such as -1, reads as an empty pixel.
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
    // Refusing to send an empty job does not end it: pages can still be added afterwards.
    EXPECT_FALSE(job.send());  // nothing to print
    EXPECT_FALSE(job.addPage(nullptr));
    EXPECT_TRUE(job.addPage(redSquare));
    EXPECT_TRUE(job.addPage(redSquare));
    EXPECT_TRUE(job.send());
    EXPECT_FALSE(job.send());
    EXPECT_FALSE(job.addPage(redSquare));
    // Once sent, the job is over and reports no page size, as before its start.
    EXPECT_EQ(job.pageWidth(), 0);
    // The refused second start did not open another job in the backend.
    ASSERT_EQ(log->jobs.size(), 1u);
    EXPECT_EQ(log->jobs[0].pages.size(), 2u);
}

TEST_F(PrintJobTest, TheDialogRunsOnlyOnceThePointerIsGivenBack) {
    auto log = FakePrintBackend::install();
    rt::Player player;
    std::vector<std::size_t> dialogsOpenWhenGivenBack;
    // Notes how many jobs the backend had seen when the hook ran. A single 0 means that it ran
    // once and before the dialog opened. The job is not handed the player, yet the hook must still
    // be reached.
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

    // Replaces the script for the next job: this one starts but is refused on sending.
    log->script = {.sendResult = false};
    PrintJob refused;
    ASSERT_TRUE(refused.start());
    ASSERT_TRUE(refused.addPage(redSquare));
    EXPECT_FALSE(refused.send());

    // A cancelled start is logged too, so the refused job is the second entry.
    ASSERT_EQ(log->jobs.size(), 2u);
    EXPECT_FALSE(log->jobs[0].started);
    EXPECT_TRUE(log->jobs[0].pages.empty());
    EXPECT_FALSE(log->jobs[1].sent);
}

TEST_F(PrintJobTest, AFailingPainterAddsNoPage) {
    auto log = FakePrintBackend::install();
    PrintJob job;
    ASSERT_TRUE(job.start());
    // Draws first and then throws, so a partly painted page exists and must be discarded. The
    // exception stays inside addPage and its text goes to the trace.
    EXPECT_FALSE(job.addPage([](cairo_t* cr, double w, double h) {
        redSquare(cr, w, h);
        throw std::runtime_error("bitmap gone");
    }));
    // Nothing is thrown here: a restore without a save puts the cairo context into an error state,
    // which has to be noticed after the painter returns.
    EXPECT_FALSE(job.addPage([](cairo_t* cr, double, double) { cairo_restore(cr); }));  // unbalanced restore
    EXPECT_FALSE(job.send());                                                           // still no page
    // Failed pages leave the job usable, and just this one is printed.
    EXPECT_TRUE(job.addPage(redSquare));
    EXPECT_TRUE(job.send());
    ASSERT_EQ(log->jobs[0].pages.size(), 1u);
    ASSERT_FALSE(trace_.empty());
    EXPECT_NE(trace_[0].find("bitmap gone"), std::string::npos);
}

// A picture 200 by 100 in its own coordinates, red on the left half and blue on the right, standing at
// (30, 40) in a holder that stands at (10, 10) and shows it twice as large: on the stage it covers
// (70, 90) to (470, 290), red to x 270.
struct TwoHalves {
    std::shared_ptr<rt::Sprite> holder = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> picture = rt::make<rt::Sprite>();
    TwoHalves() {
        picture->graphics().beginFill(0xFF0000);
        picture->graphics().drawRect(0, 0, 100, 100);
        picture->graphics().beginFill(0x0000FF);
        picture->graphics().drawRect(100, 0, 100, 100);
        picture->setX(30);
        picture->setY(40);
        holder->setX(10);
        holder->setY(10);
        holder->setScaleX(2);
        holder->setScaleY(2);
        // The holder is not added to any stage, so in these tests stage coordinates are those
        // around the holder: x = 10 + 2 * (30 + picture x), which puts the colour border at 10 + 2
        // * 130 = 270.
        holder->addChild(picture);
    }
};

TEST_F(PrintJobTest, ASheetIsCutOutPutAtTheCornerAndMadeSmallerOnlyToFitThePaper) {
    using Sheet = PrintJob::Sheet;
    using Space = PrintJob::Space;
    using Fit = PrintJob::Fit;
    constexpr Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, none{};
    // A point on the printed page, in page pixels, and the colour expected there.
    struct Probe {
        int x, y;
        Rgba colour;
    };
    struct Case {
        const char* what;
        Sheet sheet;
        double paperWidth, paperHeight;
        std::vector<Probe> probes;
    };
    // The scale is the smallest of 1, paper width / area width and paper height / area height. The
    // strip from x 50 to 150 keeps its size, so the border at 100 prints at 50, and x 105 is blank
    // although the picture goes on. 200 by 100 on paper 100 wide is halved, with the border at 50.
    // On paper 25 high it is quartered, with the border at 25. Fit::Width ignores the height: the
    // halved picture is 50 high on paper of 20, and row 19 is still painted.
    const Case cases[] = {
        {"a middle strip at its own size, though the paper is larger",
         {.area = {50, 0, 100, 100}},
         540,
         780,
         {{5, 50, red}, {45, 95, red}, {55, 50, blue}, {95, 5, blue}, {105, 50, none}, {50, 105, none}}},
        {"the whole halved to the paper's width",
         {.area = {0, 0, 200, 100}},
         100,
         400,
         {{45, 25, red}, {55, 25, blue}, {55, 48, blue}, {50, 52, none}}},
        {"the whole quartered to the paper's height",
         {.area = {0, 0, 200, 100}},
         400,
         25,
         {{20, 12, red}, {30, 12, blue}, {55, 12, none}}},
        {"fitted by its width alone, running past the paper's foot",
         {.area = {0, 0, 200, 100}, .fit = Fit::Width},
         100,
         20,
         {{45, 10, red}, {55, 19, blue}, {99, 0, blue}}},
        {"on the stage, across the holder's scale and both positions",
         {.area = {170, 90, 200, 100}, .space = Space::Stage},
         540,
         780,
         {{5, 5, red}, {95, 95, red}, {105, 5, blue}, {195, 95, blue}, {205, 50, none}, {50, 105, none}}},
        {"on the stage, shrunk",
         {.area = {70, 90, 400, 200}, .space = Space::Stage},
         200,
         780,
         {{95, 50, red}, {105, 50, blue}, {195, 95, blue}, {100, 105, none}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoHalves fixture;
        // A new log for each case, so jobs[0] below is this case's job.
        auto log = FakePrintBackend::install({.pageWidth = c.paperWidth, .pageHeight = c.paperHeight});
        PrintJob job;
        ASSERT_TRUE(job.start());
        ASSERT_TRUE(job.addPage(*fixture.picture, c.sheet));
        ASSERT_TRUE(job.send());
        ASSERT_EQ(log->jobs[0].pages.size(), 1u);
        const rt::FakePrintedPage& page = log->jobs[0].pages[0];
        // For the stage cases the area's corner is subtracted first: from x 170 the border at 270
        // prints at 100. From x 70, with 400 units halved onto paper 200 wide, it prints at (270 -
        // 70) / 2 = 100 as well.
        for (const Probe& p : c.probes) EXPECT_EQ(page.pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
        EXPECT_EQ(fixture.picture->x(), 30) << "printing leaves the object where it was";
        EXPECT_EQ(fixture.holder->scaleX(), 2);
    }
}

TEST_F(PrintJobTest, ASheetOfNoSizePrintsBlankAndOneWithoutEndPrintsNothing) {
    auto log = FakePrintBackend::install();
    TwoHalves fixture;
    PrintJob job;
    EXPECT_FALSE(job.addPage(*fixture.picture, {.area = {0, 0, 200, 100}})) << "not started";
    ASSERT_TRUE(job.start());
    // An area with an infinite or NaN number is refused without ending the job, so the next sheet
    // can still be added.
    EXPECT_FALSE(job.addPage(*fixture.picture, {.area = {0, 0, INFINITY, 100}}));
    EXPECT_FALSE(job.addPage(*fixture.picture, {.area = {NAN, 0, 200, 100}}));
    // Zero width is accepted and counts as a page; the fit must not divide by it and spoil the
    // sheet.
    ASSERT_TRUE(job.addPage(*fixture.picture, {.area = {0, 0, 0, 100}}));
    ASSERT_TRUE(job.send());
    ASSERT_EQ(log->jobs[0].pages.size(), 1u);
    const rt::FakePrintedPage& page = log->jobs[0].pages[0];
    // Samples one pixel in ten in both directions, enough to meet any stretched remains of the
    // picture.
    for (int y = 0; y < page.height; y += 10)
        for (int x = 0; x < page.width; x += 10) ASSERT_EQ(page.pixel(x, y), (Rgba{})) << x << ", " << y;
}

// The real backend, with no display for its dialog.
TEST_F(PrintJobTest, WithoutADisplayTheJobCannotStart) {
    // Both are unset because a dialog could open through either X11 or Wayland.
    ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    PrintJob job;
    EXPECT_FALSE(job.start());
    EXPECT_FALSE(job.addPage(redSquare));
    EXPECT_FALSE(job.send());
    // The failed start gives the one trace line; adding and sending afterwards are refused without
    // another.
    ASSERT_EQ(trace_.size(), 1u);
    EXPECT_NE(trace_[0].find("print dialog"), std::string::npos) << trace_[0];
}
