// The drawing board's shapes: the shape button and chooser, the five figures' geometry in every drag
// direction, the limit test against the drawing area, and dragging placed shapes within their bounds.
#include <cmath>
#include <numbers>

#include "BoardPage.h"
#include "drawing/DrawBoard.h"

using namespace boardtest;
using textbook::GraphObject;
using Tool = textbook::DrawTools::Tool;

namespace {

// Indexed by the figure number that drawFigure and figureBtn take: 0 rectangle, 1 pentagon, 2
// triangle, 3 circle, 4 star. The order must stay in step with the switch on the geometry and with
// the rows of the limit test.
const char* const kKinds[] = {"graphS", "graphP", "graphT", "graphC", "graphStar"};

class BoardShapesTest : public BoardPageTest {
  protected:
    // Takes the last entry of placed() as the newest shape. The result is null when nothing is
    // placed or when that last object is not a GraphObject, so callers check the count first.
    std::shared_ptr<GraphObject> lastShape() const {
        auto all = placed();
        return all.empty() ? nullptr : std::dynamic_pointer_cast<GraphObject>(all.back());
    }
    // The outline's points, in the object's own coordinates.
    static std::vector<rt::Point> outline(const GraphObject& g) {
        // Only the end point of each path segment is collected. A Move followed at once by another
        // Move draws nothing and is left out, so a path of Move A, Move B, Line C gives just B and
        // C, and the indexes used by the geometry test hold.
        std::vector<rt::Point> points;
        for (const auto& item : g.penMc->graphics().items())
            for (std::size_t i = 0; i < item.path.size(); ++i) {
                const bool movedAgain = i + 1 < item.path.size() &&
                                        item.path[i].kind == rt::PathSegment::Move &&
                                        item.path[i + 1].kind == rt::PathSegment::Move;
                if (!movedAgain) points.push_back(item.path[i].to);
            }
        return points;
    }
    // The four limit-test traces written since `from`.
    std::vector<std::string> limitTraces(std::size_t from) const { return limitTraces(*this, from); }
    // Takes the page as an argument because the limit test makes a separate BoardPage for each row
    // instead of using the fixture's own.
    static std::vector<std::string> limitTraces(const BoardPage& b, std::size_t from) {
        std::vector<std::string> found;
        // Matches only at the start of a line, with the spelling the board writes, "buttom"
        // included. The lines keep the order in which they were written, so comparing with a list
        // checks the order as well as the values.
        for (const auto& l : b.tracesFrom(from))
            if (l.rfind("up:", 0) == 0 || l.rfind("buttom", 0) == 0 || l.rfind("left", 0) == 0 ||
                l.rfind("right", 0) == 0)
                found.push_back(l);
        return found;
    }
};

TEST_F(BoardShapesTest, TheShapeButtonSelectsTheToolThenOpensAndClosesTheChooser) {
    auto& board = start();
    auto chooser = child("shape_mc");
    auto button = child<rt::MovieClip>("shape_btn");
    move(kShapeBtn);
    EXPECT_EQ(button->currentFrame(), 2) << "pointer over";
    press(kShapeBtn);
    EXPECT_EQ(button->currentFrame(), 3) << "pressed";
    // The pointer is still over the button after the release, yet the button goes back to frame 1
    // and not to its pointer-over frame 2.
    release(kShapeBtn);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_EQ(board.nowTool(), Tool::Graph);
    EXPECT_FALSE(chooser->visible()) << "the first release only selects the tool";
    click(kShapeBtn);
    EXPECT_TRUE(chooser->visible());
    click(kShapeBtn);
    EXPECT_FALSE(chooser->visible());
    EXPECT_TRUE(placed().empty()) << "the presses on the button opened gestures the limit test dropped";

    click(kShapeBtn);
    // Taken before the figure is pressed, so the limit lines of the earlier gestures on the shape
    // button are not counted.
    const std::size_t mark = traceMark();
    click(figureBtn(4));
    EXPECT_EQ(board.drawStr(), "star");
    EXPECT_EQ(board.nowShape(), 5);
    EXPECT_FALSE(chooser->visible());
    // Figures count from 0 while frames and nowShape count from 1, so figure 4 is shape 5 on frame
    // 5.
    EXPECT_EQ(button->childAs<rt::MovieClip>("shape")->currentFrame(), 5) << "the button shows the star";
    EXPECT_EQ(limitTraces(mark),
              (std::vector<std::string>{"up:false", "buttomtrue", "leftfalse", "rightfalse"}))
        << "the press on the figure button opened a gesture there, below the drawing area";
    EXPECT_TRUE(placed().empty());
    // Moving over the button changes its frame, and the small figure inside must still show the
    // chosen shape there.
    move(kShapeBtn);
    EXPECT_EQ(button->childAs<rt::MovieClip>("shape")->currentFrame(), 5) << "on every frame of the button";
}

TEST_F(BoardShapesTest, EachFigureInEachDirectionFollowsItsGeometryAndStaysInsideTheArea) {
    start();
    // The middle of the drawing area. The offsets of 30 and 40 make the radius 50, so even the
    // round figures stay between y 250 and 350 and no limit is reached in any direction.
    const rt::Point c{400, 300};
    for (int f = 0; f < 5; ++f)
        for (auto [dx, dy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{1, -1}, std::pair{-1, -1}}) {
            SCOPED_TRACE(std::string(kKinds[f]) + " towards " + std::to_string(dx) + "," +
                         std::to_string(dy));
            const std::size_t before = placed().size();
            const rt::Point e{c.x + 30.0 * dx, c.y + 40.0 * dy};
            drawFigure(f, c, e);
            ASSERT_EQ(placed().size(), before + 1);
            auto g = lastShape();
            EXPECT_EQ(g->objkind, kKinds[f]);
            EXPECT_EQ(g->x(), c.x) << "placed at the press's page position";
            EXPECT_EQ(g->localToGlobal({g->startX, g->startY}).x, c.x)
                << "the figure shows under the pointer";
            // The start point in the object's own coordinates. The outline's points are in the
            // same space, so every expected value below is this point plus an offset.
            const rt::Point s{g->startX, g->startY};
            const double d = 50;  // |SE|
            const auto pts = outline(*g);
            switch (f) {
                case 0:
                    // A closed rectangle runs start, corner, opposite corner, corner, start.
                    // Counted from the end, the opposite corner is the third point, wherever the
                    // path began.
                    ASSERT_GE(pts.size(), 5u);
                    EXPECT_NEAR(pts.front().x, s.x, 1e-9);
                    EXPECT_NEAR(pts[pts.size() - 3].x - s.x, 30.0 * dx, 1e-9) << "the corner at the pointer";
                    EXPECT_NEAR(pts[pts.size() - 3].y - s.y, 40.0 * dy, 1e-9);
                    break;
                case 1:
                case 4: {
                    // Five corners for the pentagon and ten for the star, and in both cases one
                    // more point that closes the outline.
                    const int n = f == 1 ? 6 : 11;
                    ASSERT_EQ(pts.size(), static_cast<std::size_t>(n));
                    for (int k = 0; k < n; ++k) {
                        // The pentagon advances by 72 degrees a point and the star by 36. The
                        // formula uses no sign of dx or dy, which is why all four drags must give
                        // the same figure.
                        const double a = 0.943488 + k * (f == 1 ? 2 : 1) * std::numbers::pi / 5;
                        // The star's odd points are its inner corners, at 0.4 of the radius: 20
                        // when the radius is 50.
                        const double r = (f == 4 && k % 2) ? 0.4 * d : d;
                        EXPECT_NEAR(pts[k].x, s.x + r * std::cos(a), 1e-9) << "point " << k;
                        EXPECT_NEAR(pts[k].y, s.y + r * std::sin(a), 1e-9) << "point " << k;
                    }
                    // At k 3 of the pentagon and k 6 of the star the angle is about 4.7134, close
                    // to 3π/2, which is straight up because y grows downwards. The difference of
                    // about 0.001 radians shifts the top sideways by some 0.05, hence the
                    // tolerance of 0.1.
                    const auto top = pts[f == 1 ? 3 : 6];
                    EXPECT_NEAR(top.x, s.x, 0.1) << "the same upright figure whatever the drag";
                    EXPECT_NEAR(top.y, s.y - d, 1e-3);
                    break;
                }
                case 2:
                    // The apex is the start point, the next two points are the base and the fourth
                    // closes the path. The sign of dy puts the base below or above the apex.
                    ASSERT_EQ(pts.size(), 4u);
                    EXPECT_NEAR(pts[2].x, 2 * s.x - pts[1].x, 1e-9) << "mirrored about the apex";
                    EXPECT_NEAR(pts[2].y, pts[1].y, 1e-9) << "a level base";
                    EXPECT_NEAR(pts[1].y - s.y, 40.0 * dy, 1e-9);
                    break;
                case 3: {
                    // The circle is measured by its bounds instead of point by point: 100 wide for
                    // a radius of 50 and centred on the press.
                    const rt::Rect b = g->contentMc->getBounds(g.get());
                    EXPECT_NEAR(b.width, 2 * d, 0.5);
                    EXPECT_NEAR(b.x + b.width / 2, s.x, 0.5);
                    break;
                }
            }
        }
    // Five figures in four directions, and none of them was dropped by the limit test.
    EXPECT_EQ(placed().size(), 20u);
}

// The limits count the full outline width of 3 beyond the figure. A rectangle to x 677 reaches 680
// and is kept, while one to 678 reaches 681 and is dropped. A circle of radius 25 about x 150
// reaches 122 and is kept, but radius 30 reaches 117, past the left edge at 120.
TEST_F(BoardShapesTest, TheLimitTestTakesEachFiguresExtentByItsKindAndDirection) {
    // A gesture from s to e with the figure of that index. The traces are expected in the order
    // up, buttom, left, right, and kept tells whether an object is added.
    struct Row {
        int figure;
        rt::Point s, e;
        bool kept;
        std::vector<std::string> traces;
        const char* why;
    };
    // The drawing area spans x 120 to 680 and y 120 to 480; outlines are 3 wide.
    const std::vector<Row> rows = {
        {0,
         {600, 300},
         {677, 320},
         true,
         {"up:false", "buttomfalse", "leftfalse", "rightfalse"},
         "ends at 680"},
        {0,
         {600, 300},
         {678, 320},
         false,
         {"up:false", "buttomfalse", "leftfalse", "righttrue"},
         "one unit over"},
        {0,
         {200, 200},
         {125, 150},
         true,
         {"up:false", "buttomfalse", "leftfalse", "rightfalse"},
         "up-left, to 122"},
        {0,
         {200, 200},
         {121, 150},
         false,
         {"up:false", "buttomfalse", "lefttrue", "rightfalse"},
         "up-left, to 118"},
        {2,
         {400, 200},
         {420, 125},
         true,
         {"up:false", "buttomfalse", "leftfalse", "rightfalse"},
         "upside down"},
        {2,
         {400, 200},
         {420, 121},
         false,
         {"up:true", "buttomfalse", "leftfalse", "rightfalse"},
         "above the top"},
        {2, {400, 400}, {420, 478}, false, {"up:false", "buttomtrue", "leftfalse", "rightfalse"}, "below"},
        {3,
         {150, 300},
         {175, 300},
         true,
         {"up:false", "buttomfalse", "leftfalse", "rightfalse"},
         "radius 25"},
        {3,
         {150, 300},
         {180, 300},
         false,
         {"up:false", "buttomfalse", "lefttrue", "rightfalse"},
         "radius 30"},
        // The pentagon's and the star's tops cross the area's, but they are tested as if centred.
        {1, {400, 150}, {400, 120}, true, {"up:false", "buttomfalse", "leftfalse", "rightfalse"}, "centred"},
        {4, {400, 150}, {400, 120}, true, {"up:false", "buttomfalse", "leftfalse", "rightfalse"}, "centred"},
        {1, {400, 460}, {400, 430}, false, {"up:false", "buttomtrue", "leftfalse", "rightfalse"}, "centred"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(kKinds[row.figure]) + ": " + row.why);
        // A fresh page for each row, so neither shapes nor traces of an earlier row can change the
        // counts.
        BoardPage b;
        b.start();
        b.drawFigure(row.figure, row.s, row.s);  // picks the figure; an empty object stays at the press
        const std::size_t before = b.placed().size();
        const std::size_t mark = b.traceMark();
        b.drag(row.s, {row.e});
        EXPECT_EQ(b.placed().size(), before + (row.kept ? 1 : 0));
        EXPECT_EQ(limitTraces(b, mark), row.traces);
        // Only a triangle drawn upwards writes this line. The pentagon and star rows that go
        // upwards must not.
        EXPECT_EQ(b.traced("T REVERSE"), row.figure == 2 && row.e.y < row.s.y ? 1 : 0);
    }
}

TEST_F(BoardShapesTest, APlacedShapeIsDraggedInThePointerToolWithinItsBounds) {
    start();
    drawFigure(3, {400, 300}, {430, 300});  // a circle of radius 30: 63 wide with its outline
    drawFigure(0, {300, 200}, {340, 240});  // a rectangle, 43 wide
    auto rectangle = lastShape();
    auto circle = std::dynamic_pointer_cast<GraphObject>(placed().front());
    // Read before any drag, because the limits below are computed from the circle's own size,
    // outline included.
    const double w = circle->width(), ht = circle->height();

    click(kBucketBtn);
    drag({400, 300}, {{410, 310}});
    EXPECT_EQ(circle->x(), 400) << "only the pointer tool moves it";
    click(kMouseBtn);
    drag({400, 300}, {{0, 0}});
    // The circle is placed by its centre, so half its size is added to the limit. With a width of
    // 63 the leftmost x is 100 + 31.5 + 5 = 136.5, and the topmost y is 31.5 + 35 = 66.5.
    EXPECT_DOUBLE_EQ(circle->x(), 100 + w / 2 + 5);
    EXPECT_DOUBLE_EQ(circle->y(), ht / 2 + 35);
    EXPECT_EQ(area()->getChildIndex(circle.get()), area()->numChildren() - 1) << "raised";
    // The print area's size is taken at the press, with whatever of its objects sticks out of it then.
    const rt::Point at{circle->x(), circle->y()};
    // These must be read between the two drags: moving the circle changes how far the area's
    // contents reach, and the next press takes the size as it is now. The fractions are cut off
    // before the limits are worked out.
    const double W = std::trunc(area()->width()), H = std::trunc(area()->height());
    EXPECT_GT(H, 400) << "the circle sticks out above the print area";
    drag(at, {{790, 590}});
    // The far limit is the near one plus the room left, W - w - 5 across and H - ht - 5 down. The
    // pointer goes well beyond both, so the circle stops on the limits.
    EXPECT_DOUBLE_EQ(circle->x(), 100 + w / 2 + 5 + (W - w - 5));
    EXPECT_DOUBLE_EQ(circle->y(), ht / 2 + 35 + (H - ht - 5));

    // Grabs the rectangle at its middle. It is placed by its start corner, so no half size is
    // added to its limits as there was for the circle.
    drag({320, 220}, {{0, 0}});
    EXPECT_EQ(rectangle->x(), 105);
    EXPECT_EQ(rectangle->y(), 30) << "a rectangle may go up to y 30";
    EXPECT_EQ(h.player().dragTarget(), nullptr) << "the release ended the drag";
}

TEST_F(BoardShapesTest, OnAnotherFrameAShapeGestureAddsNothing) {
    auto& board = start({.frames = 2});
    drawFigure(0, {300, 300}, {350, 350});
    ASSERT_EQ(placed().size(), 1u);
    // The first shape was made on frame 1, so the count of one below is that shape alone.
    page->gotoAndStop(2);
    drag({400, 300}, {{450, 350}});
    EXPECT_EQ(placed().size(), 1u);
    // The gesture still creates its object and keeps it in targetMc. What the other frame prevents
    // is adding it to a parent.
    ASSERT_TRUE(board.targetMc());
    EXPECT_EQ(board.targetMc()->parent(), nullptr) << "made, never shown";
}

}  // namespace
