// The answer-and-draw board on content pages of a small book, shown by the real shell: drawn, erased,
// stickered and answered with the pointer, its sounds heard through the mixer on the virtual clock, paused
// and resumed with the application, and stepped to its next sub-page with and without a carried tool.
#include "drawing/AnsNDraw.h"

#include <gtest/gtest.h>

#include <set>

#include "BoardBook.h"
#include "rt/ClassRegistry.h"
#include "rt/MovieClip.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;
namespace mv = rt::movie;

namespace {

// Button centres; every button is 40 by 40.
constexpr rt::Point kBrush{40, 40}, kEraser{40, 100}, kClear{40, 160}, kPhoto{40, 220}, kGood{40, 280},
    kVol{40, 340}, kAns{40, 400}, kUp{760, 40}, kDown{760, 100};
// The drawing area hitMc: (200, 150) to (600, 450). The palette: cBox_2 (red) and cBox_7 (green).
constexpr rt::Point kRedBox{26, 546}, kGreenBox{40, 546};
// Sets both the length of the music clip and the tick counts in the tests: ticking this many
// frames, or two more, is enough to carry the clip to its last frame.
constexpr int kMusicFrames = 240;  // ten seconds

// The pen cursor is of a class of its own, so that its text form differs from its swatch's.
struct PenCursorArt : rt::MovieClip {};

// What a test may vary about the page. `item` becomes the text of the field loadTxt, and it is
// independent of the content name given to show(), so a page stored under another name needs both
// set to agree, as content72 does.
struct Layout {
    std::string item = "content71";
    // Names left out get no sound in the page's library. A name other than these four has no
    // effect, because ansPage() walks its own fixed list.
    std::set<std::string> sounds = {"sound_explain", "sound_explain1", "sound_good", "sound_ans"};
    bool tools = true;  // brushBtn, eraserBtn and their cursors
};

// Builds the whole page movie as bytes: first the symbols, then the named instances the board
// looks up, then the two fields and the stop action. The white sheet is placed first, so it lies
// beneath everything else.
std::vector<std::uint8_t> ansPage(const Layout& l) {
    testsupport::MovieBuilder m;
    m.documentClass("ContentPage");
    m.rect("white", 800, 600, 0xFFFFFF)
        .rect("area", 400, 300, 0xF4F4F4)
        .rect("button", 40, 40, 0x336699)
        .rect("frameOn", 40, 40, 0x993366)
        .rect("box", 12, 12, 0x999999)
        .rect("sheet", 300, 200, 0xEEEE88)
        .rect("penFace", 10, 10, 0x000000)
        .rect("tip", 2, 2, 0x000000)
        .rect("eraserFace", 16, 16, 0x777777)
        .rect("star", 30, 30, 0xFFCC00);
    m.clip("areaClip", timeline(1, {placement("area")}));
    m.clip("buttonClip", timeline(1, {placement("button")}));
    // One face per frame, with a stop on frame 1, so currentFrame() tells the state of the answer
    // toggle: 1 while the sheet is hidden, 2 while it is shown.
    m.clip("answerButton", timeline(2, {placement("button", "", 0, 0, 1, 1), placement("frameOn", "", 0, 0, 2, 2)},
                                    {{1, {mv::action::Stop{}}}}));
    m.clip("boxClip", timeline(1, {placement("box")}));
    m.clip("paletteClip", timeline(1, {placement("boxClip", "cBox_2", 0, 0), placement("boxClip", "cBox_7", 14, 0)}));
    m.clip("sheetClip", timeline(1, {placement("sheet")}));
    // An empty clip with no class of its own, so its text form is the plain "[object MovieClip]"
    // that the start test looks for.
    m.clip("swatch", timeline(1));
    // All the artwork lies at least 2 units right of and below the registration point. With the
    // clip at the pointer, a press therefore falls through to what is underneath. The class name
    // has to match the one SetUp() registers.
    m.clip("pen",
           timeline(1, {placement("penFace", "", 3, 3), placement("swatch", "clrMark", 6, 6),
                        placement("tip", "_tagMc", 2, 2)}),
           "PenCursorArt");
    m.clip("eraser", timeline(1, {placement("eraserFace", "", 3, 3)}));
    // Has no stop action, unlike the answer button, so the timeline by itself would loop. Resting
    // on the last frame has to come from the board.
    m.clip("music", timeline(kMusicFrames, {placement("box")}));
    // The star runs from -15 to 15 around the registration point, so a sticker's x() and y() are
    // its centre. One dropped at (700, 500) covers 685 to 715 across.
    m.clip("stickerArt", timeline(1, {placement("star", "", -15, -15)}), "", "sticker1");
    // Lengths are in milliseconds, and the tests' waits depend on them. The explanation starts
    // after 500 and lasts 3000, so it ends about 3500 after the page opens.
    for (const auto& [name, ms] : std::vector<std::pair<std::string, double>>{
             {"sound_explain", 3000}, {"sound_explain1", 2000}, {"sound_good", 1000}, {"sound_ans", 800}})
        if (l.sounds.count(name)) m.sound(name + "Data", wavBytes(ms), name);
    // Defines a text symbol and places it under the same name, since the page finds its fields by
    // instance name.
    auto field = [&](const std::string& id, const std::string& text) {
        mv::TextSymbol t;
        t.text = text;
        m.text(id, t).place(id, id, 600, 580);
    };

    m.place("white", "", 0, 0).place("areaClip", "hitMc", 200, 150);
    // Takes the centre of the button and subtracts half its 40 units, so the same constants serve
    // as places to click.
    auto button = [&](const char* name, rt::Point c) { m.place("buttonClip", name, c.x - 20, c.y - 20); };
    if (l.tools) {
        button("brushBtn", kBrush);
        button("eraserBtn", kEraser);
    }
    button("clearBtn", kClear);
    button("photo1", kPhoto);
    button("goodBtn", kGood);
    button("btn_vol", kVol);
    button("btn_up", kUp);
    button("btn_down", kDown);
    m.place("answerButton", "btn_ans", kAns.x - 20, kAns.y - 20);
    // Covers (250, 200) to (550, 400), which is inside the drawing area, and so overlaps the
    // strokes the tests draw.
    m.place("sheetClip", "ans", 250, 200);
    m.place("paletteClip", "clrBoard", 20, 540);
    // The music is an instance of a clip on the page and not a library sound, which is why tests
    // follow it by its frame and it is absent from Layout::sounds.
    m.place("music", "sound_bgm", 700, 560);
    // Placed after the buttons and the palette so that the cursors lie above them.
    if (l.tools) m.place("pen", "penCursor", 700, 300).place("eraser", "eraserCursor", 700, 360);
    // The content page reads the activity's name here and starts the board from it; without a
    // match, board() would return null.
    field("attributeTxt", "AnsNDraw");
    field("loadTxt", l.item);
    m.action(1, mv::action::Stop{});
    return m.bytes();
}

// Adds the pen cursor's class and the page builder to the shared book fixture. Each test gets a
// fresh book and shell, and calls show() itself so that it can choose the layout or note the trace
// position first.
class AnsNDrawPage : public drawingtest::BoardBook<AnsNDraw> {
  protected:
    void SetUp() override {
        // Must be registered before a page that uses it is loaded, because the pen symbol is tied
        // to the class by name.
        rt::ClassRegistry::global().add<PenCursorArt>("PenCursorArt");
        BoardBook::SetUp();
    }
    // The registry is global and outlives the test, so the entry is taken out again to keep it
    // from leaking into other tests.
    void TearDown() override { rt::ClassRegistry::global().remove("PenCursorArt"); }
    // Shows content 7<sub> of section 1-1 built from `l`.
    void show(const Layout& l = {}, const std::string& content = "content71") {
        // The file name comes from the characters after "content": "content71" is written as
        // page/5-1-1-71.movie.
        showPage(content, ansPage(l));
    }
};

}  // namespace

TEST_F(AnsNDrawPage, StartsInThePartsOrderAndExplainsHalfASecondLater) {
    // Taken before the page is shown, so the search below skips whatever the shell traced while
    // the book was starting.
    const std::size_t mark = b.h.traces().lines().size();
    show();
    ASSERT_NE(board(), nullptr);
    const auto& lines = b.h.traces().lines();
    auto at = std::find(lines.begin() + static_cast<long>(mark), lines.end(), "231231");
    ASSERT_NE(at, lines.end());
    // The next line is read only once it is known to exist; the ASSERT stops the test before an
    // iterator past the end is dereferenced.
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(*(at + 1), "[object MovieClip]") << "the swatch clip's text form, not the pen cursor's";
    EXPECT_FALSE(child("penCursor")->visible());
    EXPECT_FALSE(child("eraserCursor")->visible());
    EXPECT_FALSE(child("ans")->visible());
    EXPECT_FALSE(child("hitMc")->mouseEnabled());

    auto music = child<rt::MovieClip>("sound_bgm");
    EXPECT_FALSE(music->visible());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GE(music->currentFrame(), 2) << "frame 1 is never played";

    // The two steps bracket the half second: 450 ms is still short of it, 550 ms is past it.
    b.h.advance(450);
    EXPECT_FALSE(board()->explanationPlaying());
    b.h.advance(100);
    EXPECT_TRUE(board()->explanationPlaying());
    b.h.ticks(kMusicFrames + 2);
    EXPECT_EQ(music->currentFrame(), kMusicFrames) << "the music plays once and rests on its last frame";
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(board()->musicPlaying());
    b.h.advance(3100);
    EXPECT_EQ(traced(kExplanationEnded), 1);
    EXPECT_FALSE(board()->explanationPlaying());
}

// Leaves at 300 ms, before the start at 500. At 2300 ms an explanation that had started anyway
// would still be playing, since it lasts until 3500, so the voice count would show it.
TEST_F(AnsNDrawPage, LeavingWithinHalfASecondSilencesTheExplanationForGood) {
    show();
    b.h.advance(300);
    b.shell().changePage("section1");
    b.settle();
    b.h.advance(2000);
    EXPECT_EQ(voices(), 0u);
    EXPECT_EQ(traced(kExplanationEnded), 0);
}

TEST_F(AnsNDrawPage, MissingSoundsAreTracedAndTheRestGoesOn) {
    show({.sounds = {}});
    // Past the half second, so the explanation's lookup has already taken place and failed.
    b.h.advance(600);
    EXPECT_EQ(traced(noPasteWithout("sound_explain")), 1);
    click(kVol);
    EXPECT_EQ(traced(noPlayWithout("sound_explain1")), 1);
    click(kGood);
    EXPECT_EQ(traced(noPasteWithout("sound_good")), 1);
    // Shows that a drag without the brush leaves no stroke, so the single stroke counted below is
    // the brush's own.
    drag({{300, 200}, {320, 220}});  // nothing drawn: the pointer tool
    click(kBrush);
    drag({{300, 200}, {350, 250}, {400, 260}});
    ASSERT_EQ(drawn().size(), 1u);
    click(kAns);
    EXPECT_EQ(traced(noPlayWithout("sound_ans")), 1);
    EXPECT_TRUE(drawn().empty()) << "the drawing is cleared before the lookup";
    EXPECT_EQ(child<rt::MovieClip>("btn_ans")->currentFrame(), 1) << "and the toggle ends there";
    EXPECT_FALSE(child("ans")->visible());
    EXPECT_EQ(voices(), 0u);
}

TEST_F(AnsNDrawPage, ASessionOfDrawingErasingStickersAndTheAnswer) {
    show();
    click(kBrush);
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Brush);
    EXPECT_TRUE(child("penCursor")->visible());
    click(kGreenBox);
    drag({{250, 200}, {300, 220}, {350, 240}});
    auto strokes = drawn();
    ASSERT_EQ(strokes.size(), 1u);
    const auto& line = dynamic_cast<rt::Sprite&>(*strokes[0]).graphics().items().front();
    EXPECT_EQ(line.color, 0x00FF00u);
    EXPECT_EQ(line.thickness, 5);

    click(kEraser);
    EXPECT_FALSE(child("penCursor")->visible());
    EXPECT_DOUBLE_EQ(child("penCursor")->x(), -100) << "an ended tool parks its cursor off the page";
    // The stroke's middle point (300, 220) lies between the corners (280, 190) and (320, 240) of
    // this drag, so the eraser meets it.
    drag({{280, 190}, {320, 240}});
    EXPECT_TRUE(drawn().empty()) << "the eraser took the stroke it touched";
    EXPECT_TRUE(named("1immage").empty()) << "and its rectangle went with the release";

    // A sticker brings the pointer tool back, stays wherever it is dropped and can be moved again.
    const std::size_t beforeSticker = b.h.traces().lines().size();
    // Pressed without a release, so the traces of the tool switch can be compared exactly before
    // the sticker is dropped.
    b.h.press(kPhoto.x, kPhoto.y);
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse);
    EXPECT_EQ(std::vector<std::string>(b.h.traces().lines().begin() + static_cast<long>(beforeSticker),
                                       b.h.traces().lines().end()),
              (std::vector<std::string>{kToolStopped, nowTool("mouse")}));
    b.h.move(700, 500);
    b.h.release(700, 500);  // outside the drawing area
    auto stickers = named("immage");
    ASSERT_EQ(stickers.size(), 1u);
    EXPECT_DOUBLE_EQ(stickers[0]->x(), 700);
    EXPECT_TRUE(stickers[0]->showsHandCursor());
    // Grabs the sticker 5 units right of and below its centre at 700. Ending at 605 with that
    // offset kept gives 600; a sticker that snapped to the pointer would end at 605.
    drag({{705, 505}, {605, 405}});
    EXPECT_DOUBLE_EQ(stickers[0]->x(), 600) << "moved keeping the offset to the pointer";
    const std::size_t inPointerTool = b.h.traces().lines().size();
    b.h.press(kPhoto.x, kPhoto.y);
    EXPECT_EQ(std::vector<std::string>(b.h.traces().lines().begin() + static_cast<long>(inPointerTool),
                                       b.h.traces().lines().end()),
              (std::vector<std::string>{kToolStopped, nowTool("mouse")}))
        << "already in the pointer tool, the switch runs all the same";
    // Drops the second sticker at (650, 500), clear of the first one at (600, 400), so the next
    // drag can only catch the first.
    b.h.move(650, 500);
    b.h.release(650, 500);
    click(kBrush);
    drag({{605, 405}, {640, 440}});
    EXPECT_DOUBLE_EQ(stickers[0]->x(), 600) << "with the brush on, a sticker does not move";

    click(kAns);
    EXPECT_TRUE(named("immage").empty());
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(child<rt::MovieClip>("btn_ans")->currentFrame(), 2);
    EXPECT_TRUE(child("ans")->visible());
    click(kAns);
    EXPECT_EQ(child<rt::MovieClip>("btn_ans")->currentFrame(), 1);
    EXPECT_FALSE(child("ans")->visible());

    // The answer button leaves the tool alone, so the brush chosen before it is still on and the
    // red stroke below can be drawn.
    click(kBrush);  // already the brush: nothing changes
    click(kRedBox);
    drag({{250, 300}, {300, 300}});
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(dynamic_cast<rt::Sprite&>(*drawn()[0]).graphics().items().front().color, 0xFF0000u);
    click(kClear);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(AnsNDrawPage, SoundsPauseAndResumeWithTheApplication) {
    show();
    b.h.advance(600);  // the explanation plays
    click(kVol);
    EXPECT_TRUE(board()->secondExplanationPlaying());
    EXPECT_EQ(voices(), 2u) << "both explanations together";
    // Leaves the second explanation, 2000 ms long, in mid-play, so the next press meets a sound
    // that is still running and has to replace it instead of adding a third voice.
    b.h.advance(500);
    click(kVol);
    EXPECT_EQ(voices(), 2u) << "a second press restarts the second explanation";
    click(kGood);
    EXPECT_EQ(voices(), 3u);
    auto music = child<rt::MovieClip>("sound_bgm");
    b.h.ticks(3);
    // Remembered so the test can tell a pause from a restart: the clip must hold this frame in the
    // background and be exactly one further after a single tick on return.
    const int frame = music->currentFrame();

    b.h.player().deactivate();
    b.h.turn();
    EXPECT_EQ(voices(), 0u);
    b.h.ticks(5);
    EXPECT_EQ(music->currentFrame(), frame) << "the music clip stops where it is";
    b.h.player().activate();
    b.h.turn();
    EXPECT_EQ(voices(), 2u) << "both explanations play on; the praise does not";
    EXPECT_TRUE(music->isPlaying());
    b.h.ticks(1);
    EXPECT_EQ(music->currentFrame(), frame + 1);

    // Longer than either explanation, so whatever remained of them after the pause has run out.
    b.h.advance(5000);  // both explanations end
    EXPECT_FALSE(board()->secondExplanationPlaying());
    EXPECT_EQ(traced(kExplanationEnded), 1);
    // A second round trip, now with nothing left to resume: a board that kept the positions of
    // finished sounds would start them again here.
    b.h.player().deactivate();
    b.h.turn();
    b.h.player().activate();
    b.h.turn();
    EXPECT_EQ(voices(), 0u) << "an ended sound is not heard again";
}

TEST_F(AnsNDrawPage, DeactivatedBeforeTheExplainThenItStartsOnReturn) {
    show();
    b.h.player().deactivate();
    b.h.turn();
    // The half second runs out while the application is in the background, so the start has to be
    // held over until it is activated.
    b.h.advance(1000);
    EXPECT_EQ(voices(), 0u) << "not heard in the background";
    b.h.player().activate();
    b.h.turn();
    EXPECT_TRUE(board()->explanationPlaying());
    EXPECT_EQ(voices(), 1u);
}

TEST_F(AnsNDrawPage, SteppingTracesTheToolButCarriesNothing) {
    show();
    Layout next;
    next.item = "content72";
    // The page being stepped to must be in the book before the button is pressed, as show() has
    // written only content71.
    b.write("page/5-1-1-72.movie", ansPage(next));
    click(kBrush);
    click(kDown);
    b.settle();
    // The kind traced is 1 for the brush, the number that would carry it over in the next test;
    // yet the new page opens with the pointer tool.
    EXPECT_EQ(traced(opensPageWithKind("content72", 1)), 1);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(page()->loadItem(), std::optional<std::string>("content72"));
    EXPECT_EQ(board()->nowTool(), DrawTools::Tool::Mouse) << "the next page starts with the pointer";
}

TEST_F(AnsNDrawPage, AToolCarriedOverIsOnAtOnceAtThePointer) {
    // `kind` 1 asks for the brush and 2 for the eraser. On a page without those buttons and
    // cursors the request is still traced, but the pointer tool stays on and there is no cursor to
    // check.
    struct Case {
        int kind;
        bool tools;
        DrawTools::Tool tool;
        const char* cursor;
        const char* trace;
    };
    for (const Case& c : {Case{1, true, DrawTools::Tool::Brush, "penCursor", "specOne"},
                          Case{2, true, DrawTools::Tool::Eraser, "eraserCursor", "specTwo"},
                          Case{1, false, DrawTools::Tool::Mouse, nullptr, "specOne"},
                          Case{2, false, DrawTools::Tool::Mouse, nullptr, "specTwo"}}) {
        SCOPED_TRACE(c.kind);
        Layout l;
        l.tools = c.tools;
        b.write("page/5-1-1-71.movie", ansPage(l));
        // The pointer is put in place before the page opens and is not moved again until the first
        // check, so the cursor must take its position from where the pointer already is.
        b.h.move(420, 330);
        // All four cases share one trace log and two of them use each line, so the count is
        // compared with its value before the case.
        const int before = traced(c.trace);
        b.shell().changePageWtihFunc("content71", c.kind);
        b.settle();
        ASSERT_NE(board(), nullptr);
        EXPECT_EQ(traced(c.trace), before + 1);
        EXPECT_EQ(board()->nowTool(), c.tool);
        if (c.cursor) {
            auto cursor = child(c.cursor);
            EXPECT_TRUE(cursor->visible());
            EXPECT_DOUBLE_EQ(cursor->x(), 420) << "the cursor clip at the pointer";
            b.h.move(430, 340);
            EXPECT_DOUBLE_EQ(cursor->x(), 430) << "and following it";
        }
        if (c.tool == DrawTools::Tool::Brush) {
            drag({{430, 340}, {470, 360}});
            EXPECT_EQ(drawn().size(), 1u) << "the carried brush draws";
        }
        // Goes back to the section page so that the next case opens content71 afresh from the file
        // it rewrites.
        b.shell().changePage("section1");
        b.settle();
    }
}

TEST_F(AnsNDrawPage, NothingOfTheBoardRunsAfterItsPageWent) {
    show();
    click(kVol);
    // Held down on purpose: the page goes while the sticker is still being dragged, and the
    // release and move come only afterwards.
    b.h.press(kPhoto.x, kPhoto.y);  // a sticker follows the pointer
    b.h.move(500, 300);
    b.shell().changePage("section1");
    b.settle();
    b.h.release(500, 300);
    b.h.move(520, 320);
    // An explanation still starting at 500 ms would end by 3500 and leave its trace within this
    // time, so a count of 0 means that it did not run on.
    b.h.advance(4000);  // past every sound's end and the explanation's start
    b.h.ticks(kMusicFrames);
    EXPECT_EQ(traced(kExplanationEnded), 0);
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
}
