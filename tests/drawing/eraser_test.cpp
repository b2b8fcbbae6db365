// The area eraser: the rectangle dragged out on the page fades exactly the placed objects it touches with a
// pixel and deletes them at the release; it never touches author-placed children or itself, follows each
// board's frame test, and never stays behind on the page.
#include "drawing/AreaEraser.h"

#include <cairo.h>

#include "BoardPage.h"
#include "DrawingPage.h"
#include "drawing/GraphObject.h"
#include "rt/Player.h"
#include "rt/Renderer.h"
#include "rt/Sprite.h"
#include "rt/Stage.h"
#include "runtime/render/PixelCheck.h"

using namespace drawingtest;
using textbook::BoardSettings;
using textbook::GraphObject;

namespace {

std::shared_ptr<rt::Sprite> stroke(double x0, double y0, double x1, double y1) {
    auto s = rt::make<rt::Sprite>();
    s->setName("dmc");
    s->graphics().lineStyle(4, 0x000000);
    s->graphics().moveTo(x0, y0);
    s->graphics().lineTo(x1, y1);
    return s;
}

class EraserTest : public DrawingPageTest {
  protected:
    // Placed objects on the board's surface: a vertical stroke, a sticker, a shape, and a stroke whose
    // bounding box the rectangle will meet without meeting the line.
    void placeObjects(rt::DisplayObjectContainer& surface, rt::Point offset = {0, 0}) {
        a = stroke(300 - offset.x, 200 - offset.y, 300 - offset.x, 400 - offset.y);
        b = testsupport::box("immage1", 340 - offset.x, 230 - offset.y, 40, 60, 0xFF0000);
        c = board->newGraphF();
        c->setName("immage2");
        c->colour(0x000000, 1, 0x0000FF, 1);
        c->endX = 40;
        c->endY = 40;
        textbook::forSquare(*c);
        c->setX(400 - offset.x);
        c->setY(300 - offset.y);
        d = stroke(450 - offset.x, 300 - offset.y, 550 - offset.x, 200 - offset.y);
        for (const auto& o : {std::shared_ptr<rt::DisplayObject>(a), std::shared_ptr<rt::DisplayObject>(b),
                              std::shared_ptr<rt::DisplayObject>(c), std::shared_ptr<rt::DisplayObject>(d)})
            surface.addChild(o);
    }
    std::vector<double> alphas() const { return {a->alpha(), b->alpha(), c->alpha(), d->alpha()}; }
    std::vector<bool> kept() const {
        return {a->parent() != nullptr, b->parent() != nullptr, c->parent() != nullptr,
                d->parent() != nullptr};
    }
    int rectangles() const {
        int n = 0;
        for (const auto& ch : page->children()) n += dynamic_cast<GraphObject*>(ch.get()) && ch != c;
        return n;
    }

    std::shared_ptr<rt::Sprite> a, b, d;
    std::shared_ptr<GraphObject> c;
};

}  // namespace

TEST_F(EraserTest, FadesAndDeletesExactlyThePlacedObjectsItTouches) {
    start(BoardSettings::ansNDraw());
    placeObjects(*page);
    click(kEraserBtn);
    ASSERT_EQ(rectangles(), 0);

    press({290, 190});
    auto rect = board->areaEraser().targetMc();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->objkind, "graphS");
    EXPECT_EQ(rect->name().rfind("1immage", 0), 0u);
    const auto rendered = h.player().framesRendered();
    move({560, 340});
    EXPECT_EQ(h.player().framesRendered(), rendered + 1) << "the display is refreshed at once";
    EXPECT_EQ(alphas(), (std::vector<double>{0.2, 0.2, 0.2, 0.2}));
    EXPECT_EQ(child("hitMc")->alpha(), 1) << "author-placed children are never faded";
    EXPECT_EQ(rect->alpha(), 1) << "nor is the rectangle, which lies among them";

    move({480, 260});  // shrinks away from the shape; the last stroke's box still meets it, its line not
    EXPECT_EQ(alphas(), (std::vector<double>{0.2, 0.2, 1, 1}));
    rt::Image img = h.snapshot();
    EXPECT_TRUE(pixelNear(img.getPixel(360, 280), 0xFFF3C0C0)) << "the faded sticker over the drawing area";
    EXPECT_TRUE(pixelNear(img.getPixel(360, 240), 0xFFC29A9A)) << "and under the rectangle's grey";
    EXPECT_TRUE(pixelNear(img.getPixel(420, 320), 0xFF0000FF)) << "the shape it left is whole again";

    release({480, 260});
    EXPECT_EQ(kept(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(alphas()[2], 1);
    EXPECT_EQ(rectangles(), 0) << "the rectangle goes with its gesture";
    EXPECT_NE(child("hitMc"), nullptr);
}

TEST_F(EraserTest, DrawingBoardErasesInItsPrintAreaWithARectangleOnThePage) {
    start(BoardSettings::drawBoard());
    placeObjects(*area(), {100, 100});  // the same stage places, in the print area's coordinates
    click(kEraserBtn);
    press({290, 190});
    auto rect = board->areaEraser().targetMc();
    EXPECT_EQ(rect->parent(), page);
    EXPECT_EQ(rect->name().rfind("immage", 0), 0u);
    move({480, 260});
    EXPECT_EQ(alphas(), (std::vector<double>{0.2, 0.2, 1, 1}));
    release({480, 260});
    EXPECT_EQ(kept(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(rectangles(), 0);
}

TEST_F(EraserTest, PressAndReleaseWithoutAMoveLeavesNothing) {
    start();
    placeObjects(*page);
    click(kEraserBtn);
    press({300, 300});
    h.player().pointerUp(300, 300);
    EXPECT_EQ(kept(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(rectangles(), 0);
}

TEST_F(EraserTest, RectangleIsTheSameFromEitherCorner) {
    start();
    click(kEraserBtn);
    auto dragged = [&](rt::Point from, rt::Point to) {
        press(from);
        move(to);
        rt::Rect r = board->areaEraser().targetMc()->getBounds(&h.stage());
        release(to);
        return r;
    };
    rt::Rect down = dragged({250, 200}, {400, 330});
    rt::Rect up = dragged({400, 330}, {250, 200});
    EXPECT_NEAR(down.x, 248.5, 1e-9) << "the outline is 3 wide";
    EXPECT_NEAR(down.width, 153, 1e-9);
    EXPECT_EQ(up.x, down.x);
    EXPECT_EQ(up.y, down.y);
    EXPECT_EQ(up.width, down.width);
    EXPECT_EQ(up.height, down.height);
}

TEST(Eraser, FrameTestPerBoard) {
    // The board is made on frame 1; the page then shows frame 2.
    struct Row {
        const char* board;
        BoardSettings settings;
        bool erases;
    };
    const Row rows[] = {
        {"drawing board", BoardSettings::drawBoard(), false},
        {"drawing over a photo", BoardSettings::drawMain(), false},
        {"answer-and-draw", BoardSettings::ansNDraw(), true},
    };
    for (const auto& row : rows) {
        DrawingPage p;
        p.start(row.settings, {.frames = 2});
        const bool inArea = row.settings.surface == textbook::Surface::PrintContainer;
        rt::DisplayObjectContainer& surface = inArea ? *p.area() : *p.page;
        auto s = stroke(300, 300, 300, 400);
        if (inArea) s->setX(-100);
        if (inArea) s->setY(-100);
        surface.addChild(s);
        p.page->gotoAndStop(2);
        p.click(kEraserBtn);
        p.press({280, 280});
        p.move({320, 320});
        EXPECT_EQ(s->alpha(), row.erases ? 0.2 : 1) << row.board;
        p.release({320, 320});
        EXPECT_EQ(s->parent() != nullptr, !row.erases) << row.board;
        int left = 0;
        for (const auto& ch : p.page->children()) left += dynamic_cast<GraphObject*>(ch.get()) != nullptr;
        EXPECT_EQ(left, 0) << row.board << ": no grey rectangle stays over the page";
    }
}

TEST_F(EraserTest, PageOffTheStageGetsNoRectangle) {
    start();
    click(kEraserBtn);
    loader->removeChild(page);
    rt::MouseEvent pressed(rt::ev::mouseDown, 300, 300, true);
    page->dispatchEvent(pressed);
    EXPECT_EQ(board->areaEraser().targetMc(), nullptr);
    EXPECT_EQ(rectangles(), 0);
}

TEST(Eraser, TheWindowShowsTheBoardAsDrawnAfreshAfterEveryMove) {
    // A drawing board shown as the window shows it (the page's loader kept as a picture, what changed drawn
    // after every event) with 150 pen strokes and stickers: an eraser dragged over most of it and back
    // fades and restores dozens of them a move, which mends the sheet's kept picture in many places at once;
    // after every move and after the release the window shows what a fresh drawing shows, up to the shading
    // of edge pixels.
    boardtest::BoardPage p;
    p.start();
    p.loader->setCacheAsBitmap(true);
    p.tap(boardtest::kBrushBtn);
    for (int i = 0; i < 150; ++i) {
        const double x = 130 + (i * 37 % 520), y = 130 + (i * 53 % 330);
        p.drag({x, y}, {{x + 6, y + 2}, {x + 9, y + 8}, {x + 3, y + 12}});
    }
    for (int i = 0; i < 12; ++i) p.drag(boardtest::kPhoto1, {{160.0 + i * 41, 170.0 + i * 23}});
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    const rt::Matrix fit = rt::Matrix::scaling(1024 / 800.0, 768 / 600.0);
    rt::FrameRenderer frames;
    auto draw = [&] { frames.draw(window, p.h.stage(), fit); };
    p.h.player().setRenderer(draw);
    draw();
    auto sameAsAfresh = [&](const std::string& when) {
        draw();
        cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
        cairo_t* cr = cairo_create(fresh);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        rt::Renderer().render(cr, p.h.stage(), fit);
        cairo_destroy(cr);
        cairo_surface_flush(window);
        cairo_surface_flush(fresh);
        int off = 0;
        for (int y = 0; y < 768; ++y) {
            auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(window) +
                                                             y * cairo_image_surface_get_stride(window));
            auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(fresh) +
                                                             y * cairo_image_surface_get_stride(fresh));
            for (int x = 0; x < 1024; ++x) {
                if (pixelNear(a[x] | 0xFF000000u, b[x] | 0xFF000000u, 8)) continue;
                EXPECT_TRUE(pixelNear(a[x] | 0xFF000000u, b[x] | 0xFF000000u, 25))
                    << when << " at " << x << "," << y;
                ++off;
            }
        }
        cairo_surface_destroy(fresh);
        // A stroke drawn again inside a clip may shade the pixels of its edges a little otherwise: a few of
        // them, never by more than a tenth.
        EXPECT_LE(off, 1024 * 768 / 2000) << when;
    };
    sameAsAfresh("the full board");
    p.click(boardtest::kEraserBtn);
    p.press({110, 110});
    int faded = 0;
    for (int i = 1; i <= 60; ++i) {
        const double t = (i <= 30 ? i : 60 - i) / 30.0;
        p.move({110 + 440 * t, 110 + 300 * t});
        if (i == 30)
            for (const auto& c : p.area()->children()) faded += c->alpha() < 1;
        if (i % 5 == 0) sameAsAfresh("move " + std::to_string(i));
    }
    EXPECT_GT(faded, 60) << "the rectangle took most of the board in";
    p.move({200, 200});
    p.release({200, 200});
    sameAsAfresh("after the release");
    p.h.player().setRenderer(nullptr);
    cairo_surface_destroy(window);
}
