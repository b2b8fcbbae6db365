// Drawing over a photo on content pages of a small book, shown by the real shell: drawn on, stickered,
// erased and printed with the pointer through the fake print backend (its pages compared pixel by pixel),
// the clock hands turned on frame ticks, the explanation heard on the virtual clock and paused with the
// application, and stepped to the next sub-page carrying the tool to the shell.
#include "drawing/DrawMain.h"

#include <gtest/gtest.h>

#include "BoardBook.h"
#include "rt/BitmapData.h"
#include "rt/FakePrintBackend.h"
#include "rt/PrintJob.h"
#include "shell/ComponentRegistry.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;
namespace mv = rt::movie;

namespace {

// Button centres; every button is 40 by 40. The print button lies over the photo's corner, so a printout
// that showed controls would show it.
constexpr rt::Point kBrush{40, 40}, kEraser{40, 100}, kClear{40, 160}, kVol{40, 220}, kPrint{530, 380},
    kUp{760, 40}, kDown{760, 100}, kPhoto1{700, 220};
// The print area: (150, 100), 400 by 300; its photo is sky above y 250 and grass below.
constexpr double kAreaX = 150, kAreaY = 100;
// Each part has a colour of its own, so one printed pixel tells which part it came from. The
// button colour should not turn up on a printed sheet.
constexpr unsigned kSky = 0x3366CC, kGrass = 0x33AA33, kSticker = 0xFFCC00, kButton = 0x993366;
// The palette: cBox_2 (red) and cBox_11 at (20, 540) and (34, 540), 12 by 12.
constexpr rt::Point kRedBox{26, 546}, kBox11{40, 546};
// The clock hands' registration points.
constexpr rt::Point kHour{700, 500}, kMinute{600, 500};

// The ways in which a test's page may differ. Empty gives a print container with nothing in it,
// and Huge scales the 400 by 300 photo by 20, to 8,000 by 6,000. With frames above 1 a test can
// leave the frame on which the page starts.
struct Layout {
    std::string item = "content71";
    bool explain = true;  // the library has sound_explain
    enum class Area { Photo, Empty, Huge } area = Area::Photo;
    int frames = 1;
};

// Builds the page's movie: first the plain faces, then the clips made of them, then the placements
// under the names the board looks for. Later placements lie above earlier ones, so the print
// button covers a corner of the photo and hitMc lies below it.
std::vector<std::uint8_t> drawMainPage(const Layout& l) {
    testsupport::MovieBuilder m;
    m.documentClass("ContentPage").frames(l.frames);
    m.rect("white", 800, 600, 0xFFFFFF)
        .rect("sky", 400, 150, kSky)
        .rect("grass", 400, 150, kGrass)
        .rect("areaFace", 400, 300, 0xF4F4F4)
        .rect("button", 40, 40, kButton)
        .rect("box", 12, 12, 0x999999)
        .rect("penFace", 10, 10, 0x000000)
        .rect("tip", 2, 2, 0x000000)
        .rect("eraserFace", 16, 16, 0x777777)
        .rect("star", 30, 30, kSticker)
        .rect("source", 40, 40, 0xFFEEAA)
        .rect("zone", 40, 200, 0xDDDDDD)
        .rect("handFace", 12, 46, 0x222222);
    m.clip("areaClip", timeline(1, {placement("areaFace")}));
    if (l.area == Layout::Area::Empty) {
        m.clip("photoClip", timeline(1));
    } else {
        // The two halves are 150 high each, so the sky ends and the grass begins at page y 250.
        m.clip("photoClip", timeline(1, {placement("sky"), placement("grass", "", 0, 150)}));
    }
    m.clip("buttonClip", timeline(1, {placement("button")}));
    m.clip("boxClip", timeline(1, {placement("box")}));
    m.clip("paletteClip",
           timeline(1, {placement("boxClip", "cBox_2", 0, 0), placement("boxClip", "cBox_11", 14, 0)}));
    m.clip("swatch", timeline(1));
    m.clip("pen", timeline(1, {placement("penFace", "", 3, 3), placement("swatch", "clrMark", 6, 6),
                               placement("tip", "_tagMc", 2, 2)}));
    m.clip("eraser", timeline(1, {placement("eraserFace", "", 3, 3)}));
    // The star is centred on its registration point, so a sticker's x and y are its middle and it
    // reaches 15 units each way. The drop and drag limits tested below depend on this.
    m.clip("stickerArt", timeline(1, {placement("star", "", -15, -15)}), "", "sticker1");
    m.clip("sourceClip", timeline(1, {placement("source")}));
    m.clip("group",
           timeline(1, {placement("sourceClip", "photo1", 0, 0), placement("sourceClip", "photo2", 0, 60)}));
    m.clip("zoneClip", timeline(1, {placement("zone")}));
    // A hand pointing up from its registration point, which it also covers.
    m.clip("hand", timeline(1, {placement("handFace", "", -6, -40)}));
    // Three seconds of sound. The explanation test counts its pauses against this length.
    if (l.explain) m.sound("explainData", wavBytes(3000), "sound_explain");
    // One id serves as both the symbol and the instance name. These fields tell the shell what the
    // page is: attributeTxt names the kind of component and loadTxt the item.
    auto field = [&](const std::string& id, const std::string& text) {
        mv::TextSymbol t;
        t.text = text;
        m.text(id, t).place(id, id, 600, 580);
    };

    m.place("white", "", 0, 0).place("areaClip", "hitMc", kAreaX, kAreaY);
    mv::Placement area = placement("photoClip", "printContainer", kAreaX, kAreaY);
    // The scale goes on the placement and not on the clip, so the picture has to be drawn with the
    // container's own transform to come out 8,000 units wide.
    if (l.area == Layout::Area::Huge) area.transform.scaleX = area.transform.scaleY = 20;
    m.place(area);
    auto button = [&](const char* name, rt::Point c) { m.place("buttonClip", name, c.x - 20, c.y - 20); };
    button("brushBtn", kBrush);
    button("eraserBtn", kEraser);
    button("clearBtn", kClear);
    button("btn_vol", kVol);
    button("printBtn", kPrint);
    button("btn_up", kUp);
    button("btn_down", kDown);
    m.place("paletteClip", "clrBoard", 20, 540);
    m.place("zoneClip", "displayZone", 680, 200).place("group", "itemGroup", 680, 200);
    button("arrowUp", {700, 170});
    button("arrowDown", {700, 430});
    m.place("hand", "hourArrow", kHour.x, kHour.y).place("hand", "minArrow", kMinute.x, kMinute.y);
    m.place("pen", "penCursor", 700, 300).place("eraser", "eraserCursor", 700, 360);
    field("attributeTxt", "DrawWithPhoto");
    field("loadTxt", l.item);
    // Every frame needs its own stop, or a page of two frames would play on and leave the frame a
    // test has put it on.
    for (int f = 1; f <= l.frames; ++f) m.action(f, mv::action::Stop{});
    return m.bytes();
}

// A component that only records the tool carried to its page. It stands in for the kind below while a
// test runs; the build's own component of that kind (if any) comes back afterwards.
constexpr const char* kReceiverKind = "EventImport";
// The shell makes the component itself and a test never holds the instance, so what was heard is
// kept in a static list. That list outlives each page and has to be cleared before each use.
struct Receiver : ActivityComponent {
    using ActivityComponent::ActivityComponent;
    static inline std::vector<std::string> heard;
    void init(const ActivityArgs&) override {}
    bool offersSpecOne() const override { return true; }
    bool offersSpecTwo() const override { return true; }
    void specOne() override { heard.push_back("specOne"); }
    void specTwo() override { heard.push_back("specTwo"); }
};

// The smallest page the shell can open with the Receiver: a white ground and the two text fields
// that give its kind and its item.
std::vector<std::uint8_t> receiverPage(const std::string& item) {
    testsupport::MovieBuilder m;
    m.documentClass("ContentPage");
    m.rect("white", 800, 600, 0xFFFFFF).place("white", "", 0, 0);
    for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"attributeTxt", kReceiverKind}, {"loadTxt", item}}) {
        mv::TextSymbol t;
        t.text = text;
        m.text(id, t).place(id, id, 600, 580);
    }
    m.action(1, mv::action::Stop{});
    return m.bytes();
}

// Splits a 0xRRGGBB value into opaque channels, to compare with a printed pixel. A place nothing
// was printed on has alpha 0 and so can never match.
rt::Rgba rgb(unsigned c) {
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>(c & 0xFF), 255};
}

// Puts the board in a book with a fake printer. The log in print is shared by all pages a test
// shows, so its jobs add up until the test clears them.
class DrawMainPage : public drawingtest::BoardBook<DrawMain> {
  protected:
    void SetUp() override {
        BoardBook::SetUp();
        ComponentRegistry::global().add<Receiver>(kReceiverKind);
        Receiver::heard.clear();
        print = rt::FakePrintBackend::install();
    }
    void TearDown() override {
        rt::PrintJob::setBackendFactory(nullptr);
        ComponentRegistry::global().remove(kReceiverKind);
        registerSystem();
    }
    void show(const Layout& l = {}) { showPage(l.item, drawMainPage(l)); }
    // A red stroke across the sky and a sticker dropped on the grass at (400, 300).
    void drawAndStick() {
        // The stroke passes through (250, 130) and the sticker covers 385 to 415 by 285 to 315,
        // both well inside the print area. Taking the sticker brings back the pointer tool, so a
        // test that needs another tool must choose it after this call.
        click(kBrush);
        click(kRedBox);
        drag({{200, 130}, {250, 130}, {300, 130}});
        drag({kPhoto1, {350, 280}, {400, 300}});
    }

    std::shared_ptr<rt::FakePrintLog> print;
};

}  // namespace

TEST_F(DrawMainPage, StartsWithThePointerAndDrawsWithItsOwnBrush) {
    show();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(traced("畫布帶圖"), 1);
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse);
    EXPECT_FALSE(child("penCursor")->visible());
    EXPECT_FALSE(child("eraserCursor")->visible());
    EXPECT_FALSE(child("hitMc")->mouseEnabled());
    EXPECT_TRUE(child("hourArrow")->showsHandCursor());
    // The second source starts at y 60 and is 40 high, so the strip is 100 high in a window of 200
    // and has nothing to scroll.
    EXPECT_FALSE(child("arrowUp")->visible()) << "a strip shorter than its window shows whole";

    click(kBrush);
    click(kBox11);
    drag({{200, 200}, {260, 220}, {320, 240}});
    ASSERT_EQ(drawn().size(), 1u);
    // The palette boxes are all painted the same grey here, so the colour must come from the
    // board's own table for the box name and not from the box's face.
    const auto& line = dynamic_cast<rt::Sprite&>(*drawn()[0]).graphics().items().front();
    EXPECT_EQ(line.color, 0x00FF40u) << "this board's green at box 11";
    EXPECT_EQ(line.thickness, 7);
    EXPECT_EQ(drawn()[0]->parent(), page()) << "strokes lie on the page, over the print area";
    click(kBrush);
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Brush) << "a second press on the brush changes nothing";
}

TEST_F(DrawMainPage, StickersStayOnlyWhollyInsideThePrintAreaAndMoveOnlyWithinIt) {
    show();
    click(kBrush);
    drag({kPhoto1, {400, 300}});
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse) << "a sticker source brings the pointer tool back";
    // A sticker at x 160 begins at 145, left of the area's edge at 150. The next one, at y 390,
    // ends at 405, below the edge at 400. Both are dropped, which leaves only the first.
    drag({kPhoto1, {160, 300}});  // half over the print area's left side
    drag({kPhoto1, {400, 390}});  // over its bottom edge, though on the page
    auto stickers = named("immage");
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_DOUBLE_EQ(stickers[0]->x(), 400);
    EXPECT_EQ(stickers[0]->parent(), page());

    // The pointer goes on to x 100, but the sticker stops where its left side meets the edge at
    // 150, so its middle is at 165.
    drag({{400, 300}, {100, 300}});
    EXPECT_DOUBLE_EQ(stickers[0]->x(), kAreaX + 15) << "dragged again, it stays inside the print area";
    click(kEraser);
    // The sticker now covers 150 to 180 by 285 to 315. This rectangle misses it, while the next
    // gesture starts on its middle.
    drag({{200, 120}, {210, 125}});  // far from it: nothing erased
    drag({{kAreaX + 15, 300}, {300, 320}});
    EXPECT_TRUE(named("immage").empty()) << "under the eraser the press erases; it does not move the sticker";
}

TEST_F(DrawMainPage, PrintsWhatThePupilSeesInThePrintAreaThenClears) {
    show();
    drawAndStick();
    click(kEraser);  // the tool that printing ends
    ASSERT_EQ(drawn().size(), 1u);
    ASSERT_EQ(named("immage").size(), 1u);
    // Taken after the tools were changed, so the counts of clear and of the stopped tool below
    // belong to printing alone.
    const std::size_t from = mark();
    click(kPrint);

    ASSERT_EQ(print->jobs.size(), 1u);
    const auto& job = print->jobs[0];
    EXPECT_TRUE(job.sent);
    ASSERT_EQ(job.pages.size(), 1u);
    const rt::FakePrintedPage& sheet = job.pages[0];
    // The sheet starts at the print area's corner and a 400 by 300 picture is printed at full
    // size, so a page position only needs the corner taken off: (160, 110) is pixel (10, 10).
    auto at = [&](double x, double y) {  // a page position on the printed sheet
        return sheet.pixel(static_cast<int>(x - kAreaX), static_cast<int>(y - kAreaY));
    };
    EXPECT_EQ(at(160, 110), rgb(kSky)) << "the photo";
    EXPECT_EQ(at(160, 380), rgb(kGrass));
    EXPECT_EQ(at(250, 130), rgb(0xFF0000)) << "the stroke";
    EXPECT_EQ(at(400, 300), rgb(kSticker)) << "the sticker";
    // The button covers 510 to 550 by 360 to 400, wholly over the photo's grass, so seeing grass
    // at its middle proves it was left out of the picture.
    EXPECT_EQ(at(kPrint.x, kPrint.y), rgb(kGrass)) << "no control over the photo";
    EXPECT_EQ(sheet.pixel(405, 150).a, 0) << "nothing beyond the print area";

    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(named("immage").empty());
    EXPECT_TRUE(named("1immage").empty()) << "the press on the print button opened no eraser gesture";
    EXPECT_EQ(traced("clear", from), 1);
    EXPECT_EQ(traced(kToolStopped, from), 2) << "the switch to the pointer, then the end of the pointer tool";
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse);
    EXPECT_FALSE(child("eraserCursor")->visible());
    EXPECT_TRUE(child("printContainer")) << "the photo stays";
}

TEST_F(DrawMainPage, APrintThatDoesNotGoThroughKeepsThePupilsWork) {
    struct Case {
        const char* what;
        rt::FakePrintScript script;
        const char* trace;
        bool sent;
    };
    // The three steps at which a job can fail: starting it, adding the page and sending it. Each
    // has a trace of its own, and none of them may clear the drawing.
    for (const Case& c : {
             Case{"cancelled", {.startResult = false}, "print: not started, the drawing stays", false},
             Case{"add failed",
                  {.addResult = false},
                  "print: the page could not be added, nothing printed, the drawing stays",
                  false},
             Case{"send refused",
                  {.sendResult = false},
                  "print: the job was not sent, the drawing stays",
                  false},
         }) {
        SCOPED_TRACE(c.what);
        print->script = c.script;
        // The log is kept across the cases, so without this the check for exactly one job would
        // fail from the second case on.
        print->jobs.clear();
        show();
        drawAndStick();
        // The sticker drag has brought the pointer back, so the brush is chosen again to show that
        // printing ends the tool even when the job then fails.
        click(kBrush);
        const std::size_t from = mark();
        click(kPrint);
        EXPECT_EQ(traced(c.trace, from), 1);
        EXPECT_EQ(traced("clear", from), 0);
        EXPECT_EQ(drawn().size(), 1u);
        EXPECT_EQ(named("immage").size(), 1u);
        EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse) << "printing ended the brush";
        EXPECT_FALSE(child("penCursor")->visible());
        ASSERT_EQ(print->jobs.size(), 1u);
        EXPECT_FALSE(print->jobs[0].sent);
        b.shell().changePage("section1");  // its exit clears, so the next case starts afresh
        b.settle();
    }
}

TEST_F(DrawMainPage, APrintAreaOfNoSizeIsSkippedAndAHugeOneIsCapped) {
    show({.area = Layout::Area::Empty});
    click(kBrush);
    drag({{200, 200}, {300, 250}});
    click(kPrint);
    EXPECT_EQ(traced("print: the print area is empty, nothing printed, the drawing stays"), 1);
    // The job is started before the area's size is found to be nothing, so the log has a job, but
    // one without pages.
    ASSERT_EQ(print->jobs.size(), 1u);
    EXPECT_TRUE(print->jobs[0].pages.empty());
    EXPECT_EQ(drawn().size(), 1u);

    show({.item = "content72", .area = Layout::Area::Huge});
    // The longer side is cut to 4,096 and the other follows: 6,000 × 4,096 / 8,000 = 3,072. Sky
    // turns to grass halfway down, at 1,536, so the pixel at y 3,000 is grass.
    auto picture = board()->printPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 4096) << "8,000 units wide, drawn at about half the scale";
    EXPECT_EQ(picture->height(), 3072);
    EXPECT_EQ(picture->getPixel(10, 10), kSky);
    EXPECT_EQ(picture->getPixel(10, 3000), kGrass);
    click(kPrint);
    // The second job, since the empty area above already left one in the log.
    ASSERT_EQ(print->jobs.size(), 2u);
    ASSERT_EQ(print->jobs[1].pages.size(), 1u);
    const auto& sheet = print->jobs[1].pages[0];
    EXPECT_EQ(sheet.pixel(5, 5), rgb(kSky)) << "the picture is fitted to the paper";
    EXPECT_EQ(sheet.pixel(5, 400), rgb(kGrass));
    EXPECT_EQ(sheet.pixel(5, 410).a, 0) << "540 points wide: 405 tall";
}

TEST_F(DrawMainPage, ErasingAndClearingNeverTouchThePhotoNorLeaveTheRectangle) {
    show();
    drawAndStick();
    auto photo = child<rt::DisplayObjectContainer>("printContainer");
    const int photoParts = photo->numChildren();
    click(kEraser);
    // The button is held down here, so the checks see the gesture half done: the rectangle is on
    // the page and what it has caught is faded to 0.2 but not yet removed.
    b.h.press(160, 110);
    b.h.move(545, 395);  // the whole print area, the stroke and the sticker
    ASSERT_EQ(named("1immage").size(), 1u);
    EXPECT_DOUBLE_EQ(drawn()[0]->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(photo->alpha(), 1) << "the photo is not a placed object";
    b.h.release(545, 395);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(named("immage").empty());
    EXPECT_TRUE(named("1immage").empty());
    EXPECT_EQ(photo->parent(), page());
    EXPECT_EQ(photo->numChildren(), photoParts);

    // The same work again for the clear button, which must spare the photo just as the eraser
    // does.
    drawAndStick();
    click(kClear);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(named("immage").empty());
    EXPECT_EQ(photo->parent(), page());
    EXPECT_EQ(photo->numChildren(), photoParts);
}

TEST_F(DrawMainPage, OnAnotherFrameTheEraserDeletesNothingAndLeavesNoRectangle) {
    show({.frames = 2});
    drawAndStick();
    // The stroke and the sticker were made on frame 1 and stay on the page here, so the eraser has
    // something under it that it must leave alone.
    page()->gotoAndStop(2);
    click(kEraser);
    drag({{160, 110}, {545, 395}});
    EXPECT_EQ(drawn().size(), 1u);
    EXPECT_EQ(named("immage").size(), 1u);
    EXPECT_TRUE(named("1immage").empty()) << "the rectangle goes with its release";
}

TEST_F(DrawMainPage, EachClockHandTurnsOnEveryFrameToPointAtThePointer) {
    show();
    auto hour = child("hourArrow");
    auto minute = child("minArrow");
    struct Case {
        double dx, dy, rotation;
    };
    // The angles fit atan2(dy, dx) in degrees plus 90, because the hand is drawn pointing up. (0,
    // -50) gives -90 + 90 = 0, and (-50, 0) gives 270, which reads as -90. The last offset is cut
    // to (0, 0), whose angle of 0 gives 90, and the hand stays at 90 for the checks after the
    // loop.
    for (const Case& c : {Case{0, -50, 0}, Case{50, 0, 90}, Case{0, 50, 180}, Case{-50, 0, -90},
                          Case{30, -30, 45}, Case{0.5, 0.4, 90} /* less than one unit: dx, dy 0 */}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The hand also covers its own registration point, so this press hits it however the
        // previous case left it turned.
        b.h.press(kHour.x, kHour.y);
        b.h.move(kHour.x + c.dx, kHour.y + c.dy);
        // The rotation is worked out on a frame, so without this tick the move alone would change
        // nothing.
        b.h.ticks(1);
        EXPECT_NEAR(hour->rotation(), c.rotation, 1e-9);
        b.h.release(kHour.x + c.dx, kHour.y + c.dy);
    }
    EXPECT_EQ(board()->turningHand(), nullptr);
    // A hand still following the pointer would turn to -90 here.
    b.h.move(kHour.x - 50, kHour.y);
    b.h.ticks(2);
    EXPECT_NEAR(hour->rotation(), 90, 1e-9) << "the hand keeps its last rotation after the release";

    b.h.press(kMinute.x, kMinute.y);
    EXPECT_EQ(board()->turningHand(), minute.get());
    b.h.move(kMinute.x, kMinute.y + 40);
    EXPECT_NEAR(minute->rotation(), 0, 1e-9) << "it turns on frames, not on moves";
    b.h.ticks(1);
    EXPECT_NEAR(minute->rotation(), 180, 1e-9);
    EXPECT_NEAR(hour->rotation(), 90, 1e-9) << "the other hand stays";
    b.h.release(kMinute.x, kMinute.y + 40);
}

TEST_F(DrawMainPage, AClockHandLetGoAwayFromThePageStopsTurning) {
    show();
    auto hour = child("hourArrow");
    // One point lies right of the 800 wide stage and one above it. A release there is not over the
    // page, so the board cannot rely on hearing it from the page.
    for (rt::Point away : {rt::Point{900, 500}, rt::Point{700, -60}}) {
        SCOPED_TRACE(testing::Message() << away.x << "," << away.y);
        b.h.press(kHour.x, kHour.y);
        b.h.move(kHour.x + 50, kHour.y);
        b.h.ticks(1);
        ASSERT_NEAR(hour->rotation(), 90, 1e-9);
        b.h.move(away.x, away.y);  // beyond the stage's edge, where the page is not
        b.h.release(away.x, away.y);
        EXPECT_EQ(board()->turningHand(), nullptr);
        // Back on the stage, on the hand's left side. If the release had been missed, the next
        // frames would turn the hand to -90.
        b.h.move(kHour.x - 50, kHour.y);
        b.h.ticks(2);
        EXPECT_NEAR(hour->rotation(), 90, 1e-9) << "the release ended the turning";
    }
}

TEST_F(DrawMainPage, TheExplanationRestartsAndPausesWithTheApplication) {
    show();
    click(kVol);
    EXPECT_TRUE(board()->explanationPlaying());
    b.h.advance(1000);
    click(kVol);
    EXPECT_EQ(voices(), 1u) << "a second press starts it again on its one channel";
    // 3.5 seconds have passed since the first press, more than the sound's 3, but only 2.5 since
    // the second. An end traced here would mean that the first playing had gone on.
    b.h.advance(2500);
    EXPECT_EQ(traced("volEnd"), 0) << "the restart began it anew";

    b.h.player().deactivate();
    b.h.turn();
    EXPECT_EQ(voices(), 0u);
    // Longer than the whole sound, so a channel that went on in silence would have ended by now.
    b.h.advance(5000);
    EXPECT_EQ(traced("volEnd"), 0) << "a paused explanation does not end";
    b.h.player().activate();
    b.h.turn();
    EXPECT_EQ(voices(), 1u);
    // 2.5 seconds were heard before the pause, so this makes 2.9 and the next step 3.1. The end
    // has to fall between the two.
    b.h.advance(400);
    EXPECT_EQ(traced("volEnd"), 0);
    b.h.advance(200);
    EXPECT_EQ(traced("volEnd"), 1) << "resumed where it stopped, 2.5 of its 3 seconds in";
    EXPECT_FALSE(board()->explanationPlaying());

    // Pausing must not bring back a sound that has already ended, so activating again starts no
    // voice.
    b.h.player().deactivate();
    b.h.turn();
    b.h.player().activate();
    b.h.turn();
    EXPECT_EQ(voices(), 0u) << "an ended explanation is not heard again";

    // This page's library has no sound_explain. The press is answered with a trace and nothing
    // counts as playing.
    show({.item = "content72", .explain = false});
    click(kVol);
    EXPECT_EQ(traced(noPlayWithout("sound_explain")), 1);
    EXPECT_FALSE(board()->explanationPlaying());
}

TEST_F(DrawMainPage, SteppingCarriesTheToolKindToTheShell) {
    struct Case {
        rt::Point tool;  // the button pressed first (none for the pointer)
        std::string trace;
        std::vector<std::string> heard;
    };
    // The pointer carries kind 0, the brush 1 and the eraser 2. The receiving page hears nothing
    // for 0, specOne for 1 and specTwo for 2.
    for (const Case& c : {Case{{}, opensPageWithKind("content72", 0), {}},
                          Case{kBrush, opensPageWithKind("content72", 1), {"specOne"}},
                          Case{kEraser, opensPageWithKind("content72", 2), {"specTwo"}}}) {
        SCOPED_TRACE(c.trace);
        Receiver::heard.clear();
        show();
        // The next page is written after show and before the step, so that it is there when the
        // shell goes to look for it.
        b.write("page/5-1-1-72.movie", receiverPage("content72"));
        // The default point has x 0, which stands for no button, so the first case keeps the
        // pointer tool the page starts with.
        if (c.tool.x > 0) click(c.tool);
        click(kDown);
        b.settle();
        // Each case expects a different kind in its trace, so a count over the whole test still
        // gives one.
        EXPECT_EQ(traced(c.trace), 1);
        EXPECT_EQ(page()->loadItem(), std::optional<std::string>("content72"));
        EXPECT_EQ(Receiver::heard, c.heard);
        EXPECT_EQ(b.shell().pendingKind(), 0) << "the kind is delivered once";
    }

    // A kind carried to a page of this board is dropped.
    Layout l;
    b.write("page/5-1-1-71.movie", drawMainPage(l));
    // Kind 1 is what the brush carries. The board starts with the pointer all the same, so it
    // takes no tool over from the page before.
    b.shell().changePageWtihFunc("content71", 1);
    b.settle();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse);
}

TEST_F(DrawMainPage, NothingOfTheBoardRunsAfterItsPageWent) {
    show();
    click(kVol);
    b.h.press(kHour.x, kHour.y);  // a hand turning
    b.h.ticks(1);
    // The page goes while the sound plays and a hand is held with the button down, so the board
    // has to end both without a release or a sound end to prompt it.
    b.shell().changePage("section1");
    b.settle();
    // Everything the gone page might still answer to follows: a move and frames for the hand, its
    // release, then a press where the sticker source was. The wait of four seconds outlasts the
    // three second sound, so a channel left running would trace its end.
    b.h.move(650, 450);
    b.h.ticks(3);
    b.h.release(650, 450);
    b.h.press(kPhoto1.x, kPhoto1.y);
    b.h.release(kPhoto1.x, kPhoto1.y);
    b.h.advance(4000);
    EXPECT_EQ(traced("volEnd"), 0);
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
}
