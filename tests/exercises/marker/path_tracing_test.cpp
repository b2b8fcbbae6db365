// Path tracing in a small book with the real shell: the marker dragged with the pointer leaves its trail,
// the red pen from the brush button draws over the drawing area, the marker, praise and clearing put the
// pen down, and nothing draws or moves after the page has gone.
#include <gtest/gtest.h>

#include <set>

#include "common/ChildScan.h"
#include "drawing/ColorPen.h"
#include "exercises/marker/Custom9.h"
#include "media/SoundPages.h"
#include "rt/MovieClip.h"
#include "rt/Sprite.h"
#include "runtime/render/PixelCheck.h"
#include "support/TraceLines.h"

using namespace testsupport::lines;
using namespace textbook;
using testsupport::placement;
using testsupport::timeline;
using testsupport::wavBytes;

namespace {

// A fixed time makes a trail's name predictable: the first test expects "immage" followed by
// exactly these digits.
constexpr double kEpoch = 1700000000123;
// These limits hold the marker's registration point, not the pointer: a pointer at (10, 10) leaves
// the marker at (254.15, 85), and one at x 760 leaves it at 668.45.
constexpr double kLeft = 254.15, kRight = 668.45, kTop = 85;
// Snapshot pixels carry their alpha in the top byte, while the colours of drawn items come without
// one, so the same red is 0xFFFF0000 here and 0xFF0000 when a graphics item is checked.
constexpr unsigned kRed = 0xFFFF0000, kWhite = 0xFFFFFFFF;
// The marker starts at (300, 300), 40 by 40 about its registration point. The drawing area: x 400 to
// 650, y 100 to 350. Buttons 60 by 40: brushBtn at (40, 100), goodBtn at (720, 100), clearBtn at
// (720, 200).
constexpr double kMarkerX = 300, kMarkerY = 300;
// The points are the buttons' centres: brushBtn at (40, 100), 60 by 40, gives (70, 120).
const rt::Point kBrush{70, 120}, kGood{750, 120}, kClear{750, 220};

// Each test builds its page with showTracing(), drives it through the pointer, and then reads the
// result back from three places: the page's children (trails, strokes, marker, cursor), the trace
// lines, and a rendered snapshot. Trails and strokes are found by name prefix among the page's
// direct children, so a test sees them wherever they are stacked.
class PathTracing : public mediatest::SoundPageTest {
  protected:
    void SetUp() override {
        SoundPageTest::SetUp();
        // The source is replaced before any page is shown and returns the same value on every
        // call, so two trails of one page cannot be told apart by time; trails() therefore counts
        // children instead of looking one name up.
        b.h.player().setEpochSource([] { return kEpoch; });
    }

    // Only "mc_drag", "brushBtn" and "sound_good" can be left out; another name in the set has no
    // effect, because the remaining items are placed without asking has(). A second call in the
    // same test replaces `page`, so pointers taken from the earlier page belong to the old one.
    void showTracing(const std::set<std::string>& without = {}) {
        auto m = contentPage("custom9");
        auto has = [&](const std::string& n) { return !without.count(n); };
        // The backdrop "white" covers the 800 by 600 page, which is what the snapshot checks read
        // beside a line.
        m.rect("white", 800, 600, 0xFFFFFF).rect("area", 250, 250, 0xFFFFFF).rect("face", 60, 40, 0x3366AA);
        m.rect("car", 40, 40, 0x2266CC).rect("pencil", 8, 26, 0x886600).rect("tip", 3, 3, 0x000000);
        m.clip("areaClip", timeline(1, {placement("area")}));
        m.clip("button", timeline(1, {placement("face")}));
        // The car is shifted by half its size, so the clip's position is its centre: at (300, 300)
        // it covers 280 to 320 both ways.
        m.clip("markerClip",
               timeline(1, {placement("car", "", -20, -20), placement("tipClip", "wheel", -10, 10)}));
        m.clip("tipClip", timeline(1, {placement("tip")}));
        // The swatch is authored without any drawing, so the single red fill the brush test finds
        // in "clrMark" must have been drawn when the pen was made.
        m.clip("swatch", timeline(1));
        // The pencil leaves its registration point free, so presses go to what lies under it.
        m.clip("pen", timeline(1, {placement("pencil", "", 6, -30), placement("tipClip", "_tagMc", 2, 2),
                                   placement("swatch", "clrMark", 16, -40)}));
        m.place("white", "");
        m.place("areaClip", "hitMc", 400, 100);
        if (has("mc_drag")) m.place("markerClip", "mc_drag", kMarkerX, kMarkerY);
        if (has("brushBtn")) m.place("button", "brushBtn", 40, 100);
        m.place("button", "goodBtn", 720, 100).place("button", "clearBtn", 720, 200);
        m.place("pen", "penCursor", 700, 500);
        // The praise lasts one second and the tests advance 300 ms between steps, so a channel
        // found stopped was cut off and did not run out.
        if (has("sound_good")) m.sound("good", wavBytes(1000), "sound_good");
        page = show(m);
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(tracing());
    }
    Custom9* tracing() { return component<Custom9>(); }
    std::shared_ptr<rt::DisplayObject> child(const std::string& name) { return page->getChildByName(name); }
    std::vector<std::shared_ptr<rt::DisplayObject>> trails() { return childrenWithPrefix(*page, "immage"); }
    std::vector<std::shared_ptr<rt::DisplayObject>> strokes() { return childrenWithPrefix(*page, "dmc"); }
    // The points of a trail's (or stroke's) path: where it starts and every segment's end; empty when
    // nothing was drawn.
    static std::vector<rt::Point> pathOf(const std::shared_ptr<rt::DisplayObject>& obj) {
        // Moves that follow one another count as one start, the last of them: move A, move B, line
        // C gives B, C. The flag lives outside both loops, so this also holds across two graphics
        // items. A move that comes after a line adds a point of its own.
        std::vector<rt::Point> points;
        // The object has to be a Sprite, as the children found by trails() and strokes() are; the
        // cast gives null for other types.
        auto s = std::dynamic_pointer_cast<rt::Sprite>(obj);
        bool afterMove = false;
        for (const auto& item : s->graphics().items())
            for (const auto& seg : item.path) {
                const bool move = seg.kind == rt::PathSegment::Move;
                if (move && afterMove)
                    points.back() = seg.to;
                else
                    points.push_back(seg.to);
                afterMove = move;
            }
        return points;
    }
    std::vector<std::string> tracesSince(std::size_t from) {
        const auto& all = b.h.traces().lines();
        // The start is clamped to the number of lines, so a mark beyond the end gives an empty
        // list. With 8 lines and a mark of 5, the last three come back, as copies that later
        // traces do not change.
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    // A failure is reported at the lines in here, so `why` is what tells which step of the test it
    // came from.
    void expectMarkerAt(double x, double y, const char* why) {
        EXPECT_DOUBLE_EQ(child("mc_drag")->x(), x) << why;
        EXPECT_DOUBLE_EQ(child("mc_drag")->y(), y) << why;
    }

    // Refers to the page shown last and does not keep it alive; once a test has called leave(), it
    // asks b.page() instead.
    ContentPage* page = nullptr;
};

::testing::AssertionResult pointsAre(const std::vector<rt::Point>& actual, std::vector<rt::Point> expected) {
    auto text = [](const std::vector<rt::Point>& v) {
        std::string s;
        for (const auto& p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        return s;
    };
    // The sizes are compared first and the loop stops as soon as `same` is false, so `expected` is
    // not read past its end when the paths differ in length.
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].x - expected[i].x) < 1e-9 && std::abs(actual[i].y - expected[i].y) < 1e-9;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "path " << text(actual) << "expected " << text(expected);
}

}  // namespace

TEST_F(PathTracing, TheMarkerDrawsItsTrailAlongThePathWithinItsBounds) {
    showTracing();
    EXPECT_TRUE(child("mc_drag")->buttonMode());
    // Other frames may be rendered as well, so the count taken here serves only for a lower bound
    // later.
    const auto rendered = b.h.player().framesRendered();
    // The press lies (10, 5) from the registration point. A pointer at (360, 305) therefore puts
    // the marker at (350, 300), and one at (270, 95) puts it at (260, 90).
    b.h.press(310, 305);  // off its centre: the marker keeps that offset
    ASSERT_EQ(trails().size(), 1u);
    auto trail = trails().front();
    EXPECT_EQ(trail->name(), "immage1700000000123");
    EXPECT_EQ(page->getChildIndex(child("mc_drag").get()), page->numChildren() - 1)
        << "raised above its trail";
    EXPECT_EQ(page->getChildIndex(trail.get()), page->numChildren() - 2);
    // The marker ended at x 320 before this move, so the pointer is over it only because the drag
    // brings it along first; that is why the move is heard and draws a segment.
    b.h.move(360, 305);
    expectMarkerAt(350, 300, "the offset at the press is kept");
    b.h.move(360, 405);
    // Beyond the bounds the pointer leaves the marker at their corner, and no segment is drawn there.
    b.h.move(10, 10);
    expectMarkerAt(kLeft, kTop, "held at the bounds' corner");
    EXPECT_EQ(pathOf(trail).size(), 3u) << "the pointer is not over the marker";
    // Back over it: one straight segment joins the last point drawn to where the marker is now.
    b.h.move(270, 95);
    expectMarkerAt(260, 90, "following again");
    b.h.release(270, 95);
    b.h.move(500, 500);
    expectMarkerAt(260, 90, "a release on the marker ends the drag");
    // The release comes with a move to where it is: a segment of zero length.
    EXPECT_TRUE(pointsAre(pathOf(trail), {{300, 300}, {350, 300}, {350, 400}, {260, 90}, {260, 90}}));
    const auto& item = std::dynamic_pointer_cast<rt::Sprite>(trail)->graphics().items().front();
    EXPECT_EQ(item.color, 0xFF0000u);
    EXPECT_DOUBLE_EQ(item.thickness, 5);
    // Three moves and the one that comes with the release make four; the move to (10, 10) misses
    // the marker, which then covers about 234 to 274 by 65 to 105.
    EXPECT_EQ(traced("move"), 4) << "one per move over the marker while it draws";
    EXPECT_GE(b.h.player().framesRendered() - rendered, 4u) << "a refresh after every move over the marker";

    // The trail as it shows: red and 5 wide along the path, the page white beside it.
    rt::Image img = b.h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(325, 300), kRed)) << "on the first segment";
    EXPECT_TRUE(pixelNear(img.getPixel(325, 301), kRed)) << "within half its width";
    EXPECT_TRUE(pixelNear(img.getPixel(325, 298), kRed));
    EXPECT_TRUE(pixelNear(img.getPixel(325, 304), kWhite)) << "beyond its width";
    EXPECT_TRUE(pixelNear(img.getPixel(325, 295), kWhite));
    EXPECT_TRUE(pixelNear(img.getPixel(350, 350), kRed)) << "on the second segment";
    // The middle of the segment from (350, 400) to (260, 90) is exactly (305, 245).
    EXPECT_TRUE(pixelNear(img.getPixel(305, 245), kRed)) << "on the segment back over the marker";
    EXPECT_TRUE(pixelNear(img.getPixel(330, 350), kWhite)) << "between the segments";
}

TEST_F(PathTracing, AReleaseAwayFromTheMarkerEndsItsTrailWhereItStands) {
    showTracing();
    b.h.press(300, 300);
    b.h.move(760, 300);
    expectMarkerAt(kRight, 300, "held at the right edge");
    b.h.release(760, 300);  // not over the marker, which hears it all the same
    b.h.move(660, 300);
    expectMarkerAt(kRight, 300, "the drag ended at the release");
    // This point is over the marker, so a trail still being drawn would gain a segment here.
    b.h.move(665, 305);
    auto trail = trails().front();
    EXPECT_TRUE(pointsAre(pathOf(trail), {{300, 300}, {kRight, 300}}))
        << "the trail reaches the marker where it was let go, and drawing is off";
    b.h.press(665, 305);
    EXPECT_EQ(trails().size(), 2u) << "the next press starts a new trail";
}

TEST_F(PathTracing, TheBrushGivesARedPenFromItsButton) {
    showTracing();
    auto cursor = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("penCursor"));
    EXPECT_FALSE(cursor->visible());
    auto from = b.h.traces().lines().size();
    b.h.press(kBrush.x, kBrush.y);
    // The whole list is compared, so the order counts too: the tool in use is stopped before the
    // brush is announced, and the pen is made last.
    EXPECT_EQ(tracesSince(from),
              (std::vector<std::string>{kToolStopped, nowTool("brush"), "!!1231231!", kColorPenMade}));
    EXPECT_EQ(tracing()->nowTool(), Custom9::Tool::Brush);
    EXPECT_TRUE(cursor->visible());
    EXPECT_DOUBLE_EQ(cursor->x(), kBrush.x);
    EXPECT_EQ(page->getChildIndex(cursor.get()), page->numChildren() - 1) << "raised to the top";
    const auto& swatch = cursor->childAs<rt::Sprite>("clrMark")->graphics().items();
    ASSERT_EQ(swatch.size(), 1u);
    EXPECT_TRUE(swatch[0].isFill);
    EXPECT_EQ(swatch[0].color, 0xFF0000u);
    EXPECT_EQ(strokes().size(), 1u) << "the pen heard the press on its button: a stroke opened there";
    // Held down, out of the button (the tip outside the area) and into the area, then across it.
    b.h.move(200, 120);
    // The area begins at x 400, so the stroke's path starts at this first point inside it, with no
    // line leading in from (200, 120).
    b.h.move(450, 150);
    b.h.move(550, 250);
    b.h.release(550, 250);
    ASSERT_EQ(strokes().size(), 2u);
    EXPECT_TRUE(pointsAre(pathOf(strokes().front()), {{450, 150}, {550, 250}}));
    EXPECT_TRUE(pathOf(strokes().back()).empty()) << "closed empty";
    EXPECT_EQ(page->getChildIndex(strokes().front().get()), page->getChildIndex(cursor.get()) - 1)
        << "strokes lie just below the pen cursor";
    b.h.move(700, 400);
    EXPECT_DOUBLE_EQ(cursor->x(), 700) << "the cursor follows the pointer";

    from = b.h.traces().lines().size();
    b.h.click(kBrush.x, kBrush.y);
    // The count still includes the first press on the button, so 1 means that the second press
    // stopped no tool.
    EXPECT_EQ(traced(kToolStopped), 1) << "a press while the brush is on does nothing";
    EXPECT_EQ(strokes().size(), 3u) << "but the pen draws there as anywhere";

    // With the cursor hidden, none of the pen's own art can lie over a sampled pixel.
    cursor->setVisible(false);
    rt::Image img = b.h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(500, 200), kRed)) << "the pen's stroke";
    // This pixel is about 1.4 from the diagonal, within the half width of 2.5; (504, 196) is about
    // 5.7 away.
    EXPECT_TRUE(pixelNear(img.getPixel(501, 199), kRed)) << "5 wide across the diagonal";
    EXPECT_TRUE(pixelNear(img.getPixel(504, 196), kWhite));
    EXPECT_TRUE(pixelNear(img.getPixel(300, 120), kWhite)) << "nothing drawn outside the area";
}

TEST_F(PathTracing, AMarkerPressDuringTheBrushPutsThePenDownFirst) {
    showTracing();
    b.h.click(kBrush.x, kBrush.y);
    // The click on the brush button has already opened a stroke there, so later counts are
    // compared with this number and not with zero.
    const auto before = strokes().size();
    auto from = b.h.traces().lines().size();
    b.h.press(kMarkerX, kMarkerY);
    EXPECT_EQ(tracesSince(from), (std::vector<std::string>{kToolStopped, nowTool("mouse")}));
    auto cursor = child("penCursor");
    EXPECT_FALSE(cursor->visible());
    EXPECT_DOUBLE_EQ(cursor->x(), -100) << "parked off the page";
    EXPECT_DOUBLE_EQ(cursor->y(), -100);
    EXPECT_EQ(strokes().size(), before) << "the press on the marker opened no stroke";
    b.h.move(320, 320);
    b.h.release(320, 320);
    EXPECT_DOUBLE_EQ(cursor->x(), -100) << "the removed pen no longer moves its cursor";
    EXPECT_EQ(strokes().size(), before);
    // The same press that puts the pen down also starts the marker's trail, so it is not used up
    // by the change of tool.
    EXPECT_EQ(trails().size(), 1u);
    EXPECT_EQ(tracing()->nowTool(), Custom9::Tool::Mouse);
}

TEST_F(PathTracing, PraiseRestartsOnItsChannelEndsTheBrushAndIsSilencedByAPause) {
    showTracing();
    b.h.click(kBrush.x, kBrush.y);
    b.h.click(kGood.x, kGood.y);
    EXPECT_EQ(tracing()->nowTool(), Custom9::Tool::Mouse) << "the brush ended first";
    // The channel is fetched again after the second press, because each start has its own; `first`
    // goes on referring to the one that was cut off.
    auto first = tracing()->praise().channel();
    EXPECT_TRUE(first->isPlaying());
    b.h.advance(300);
    b.h.click(kGood.x, kGood.y);
    EXPECT_FALSE(first->isPlaying()) << "the second press cuts the first off";
    auto second = tracing()->praise().channel();
    EXPECT_NEAR(second->position(), 0, 1) << "and starts it again";
    b.h.advance(300);
    b.h.player().deactivate();
    EXPECT_FALSE(second->isPlaying());
    b.h.player().activate();
    EXPECT_EQ(voices(), 0u) << "it does not come back";

    showTracing({"sound_good"});
    b.h.click(kBrush.x, kBrush.y);
    b.h.click(kGood.x, kGood.y);
    EXPECT_TRUE(b.h.traces().contains(noPasteWithout("sound_good")));
    EXPECT_EQ(tracing()->nowTool(), Custom9::Tool::Mouse) << "the brush ended all the same";
}

TEST_F(PathTracing, ClearingTakesTrailsAndStrokesAndPutsTheMarkerBack) {
    showTracing();
    const int authored = page->numChildren();
    b.h.press(kMarkerX, kMarkerY);
    b.h.move(350, 350);
    b.h.release(350, 350);
    b.h.press(kBrush.x, kBrush.y);
    b.h.move(450, 150);
    b.h.release(500, 200);
    b.h.click(500, 300);
    // Without both of these the empty lists after clearing would prove nothing.
    ASSERT_FALSE(trails().empty());
    ASSERT_FALSE(strokes().empty());
    b.h.click(kClear.x, kClear.y);
    EXPECT_TRUE(trails().empty());
    EXPECT_TRUE(strokes().empty());
    EXPECT_EQ(page->numChildren(), authored) << "the page's own children stay";
    expectMarkerAt(kMarkerX, kMarkerY, "back where it started");
    EXPECT_EQ(tracing()->nowTool(), Custom9::Tool::Mouse);
    b.h.click(kClear.x, kClear.y);
    EXPECT_EQ(page->numChildren(), authored) << "a second press changes nothing";
}

TEST_F(PathTracing, NothingDrawsOrMovesAfterThePageHasGone) {
    showTracing();
    // The page is left with the button still held, so no release is there to end the drag; leaving
    // has to do it.
    b.h.press(kMarkerX, kMarkerY);
    b.h.move(350, 320);
    auto marker = child("mc_drag");
    leave();
    EXPECT_EQ(b.h.player().dragTarget(), nullptr) << "the marker's drag ended with the page";

    showTracing();
    b.h.press(kBrush.x, kBrush.y);
    b.h.move(450, 150);
    // Taken before leaving, so that the cursor's position can still be read after its page has
    // gone.
    auto cursor = child("penCursor");
    auto* pen = tracing()->currentPen();
    ASSERT_TRUE(pen);
    leave();
    b.h.move(500, 200);
    b.h.release(500, 200);
    b.h.press(520, 220);
    b.h.move(560, 260);
    b.h.release(560, 260);
    EXPECT_NE(cursor->x(), 560) << "the pen let go of its cursor";
    EXPECT_TRUE(childrenWithPrefix(*b.page(), "dmc").empty()) << "no stroke on the page shown now";
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);

    // Without a marker or a brush button the other buttons still work.
    showTracing({"mc_drag", "brushBtn"});
    b.h.click(kGood.x, kGood.y);
    b.h.click(kClear.x, kClear.y);
    // The click falls where the marker would have stood.
    b.h.click(300, 300);
    EXPECT_TRUE(tracing()->praise().channel()->isPlaying());
}
