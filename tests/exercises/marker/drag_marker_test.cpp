// The bounded drag marker in a small book with the real shell, dragged with the pointer.
#include <gtest/gtest.h>

#include "exercises/marker/Custom1.h"
#include "media/SoundPages.h"
#include "rt/MovieClip.h"

using namespace textbook;
using testsupport::placement;
using testsupport::timeline;

namespace {

// The marker's registration point may go from x 254.15 to 668.45 and y 85 to 525.8.
constexpr double kLeft = 254.15, kRight = 668.45, kTop = 85, kBottom = 525.8;

class DragMarker : public mediatest::SoundPageTest {
  protected:
    // The marker: 40 by 40 about its registration point, with a child of its own, at (400, 300).
    void showMarkerPage(bool withMarker = true) {
        auto m = contentPage("custom1");
        m.rect("markArt", 40, 40, 0xDD3333).rect("eye", 8, 8, 0xFFFFFF);
        m.clip("eyeClip", timeline(1, {placement("eye")}));
        m.clip("marker",
               timeline(1, {placement("markArt", "", -20, -20), placement("eyeClip", "eye", -4, -4)}));
        if (withMarker) m.place("marker", "mc_drag", 400, 300);
        show(m);
    }
    std::shared_ptr<rt::DisplayObject> marker() { return b.page()->getChildByName("mc_drag"); }
    void expectAt(double x, double y, const char* why) {
        EXPECT_DOUBLE_EQ(marker()->x(), x) << why;
        EXPECT_DOUBLE_EQ(marker()->y(), y) << why;
    }
};

}  // namespace

TEST_F(DragMarker, FollowsThePointerCentredOnItWithinItsBounds) {
    showMarkerPage();
    EXPECT_EQ(traced("客製化功能1"), 1);
    EXPECT_TRUE(marker()->buttonMode());
    b.h.press(415, 312);  // near its corner, on its eye's side
    expectAt(415, 312, "it jumps to centre on the pointer");
    struct Case {
        double px, py, x, y;
        const char* why;
    };
    for (const auto& c : std::vector<Case>{{100, 40, kLeft, kTop, "held at the top left corner"},
                                           {790, 590, kRight, kBottom, "held at the bottom right corner"},
                                           {500, 590, 500, kBottom, "held at the bottom edge"},
                                           {300, 200, 300, 200, "free inside"}}) {
        b.h.move(c.px, c.py);
        expectAt(c.x, c.y, c.why);
    }
    b.h.release(300, 200);
    b.h.move(450, 350);
    expectAt(300, 200, "a release on the marker ends the drag");
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
}

TEST_F(DragMarker, AReleaseBeyondTheBoundsEndsTheDragAtTheirEdge) {
    showMarkerPage();
    b.h.press(400, 300);
    b.h.move(760, 300);
    b.h.release(760, 300);  // the marker waits at the edge, not under the pointer
    expectAt(kRight, 300, "at the edge");
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
    b.h.move(500, 250);
    expectAt(kRight, 300, "no drag with the button up");
    b.h.press(500, 250);
    b.h.release(500, 250);
    expectAt(kRight, 300, "the next press is not the marker's");
}

TEST_F(DragMarker, TheDragEndsWithThePage) {
    showMarkerPage();
    b.h.press(400, 300);
    b.h.move(500, 400);
    leave();
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
    b.h.move(300, 300);
    b.h.release(300, 300);

    showMarkerPage(false);  // without a marker the page does nothing at all
    b.h.press(400, 300);
    b.h.release(450, 300);
    EXPECT_EQ(b.h.player().dragTarget(), nullptr);
}
