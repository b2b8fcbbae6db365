// The window's renderer: after any change, the frame it keeps up by redrawing only what changed must equal a
// frame drawn afresh, and it must redraw little for a small change and nothing for none.
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>

#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/Renderer.h"
#include "rt/TextField.h"
#include "rt/Video.h"
#include "runtime/render/PixelCheck.h"
#include "support/FakeVideoStream.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::box;
using testsupport::Harness;

namespace {
constexpr int kW = 400, kH = 300;
// Drawn at twice the stage's size, as a window larger than the stage shows it.
const Matrix kFit = Matrix::scaling(2, 2);

struct Frame {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW * 2, kH * 2);
    ~Frame() { cairo_surface_destroy(s); }
    std::uint32_t at(int x, int y) {
        cairo_surface_flush(s);
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                     y * cairo_image_surface_get_stride(s));
        return row[x] | 0xFF000000u;
    }
};

// The whole stage drawn afresh over white.
void drawAfresh(Frame& f, const DisplayObject& root) {
    cairo_t* cr = cairo_create(f.s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Renderer r;
    r.render(cr, root, kFit);
    cairo_destroy(cr);
}

// The first pixel where two frames differ, or none.
::testing::AssertionResult sameFrames(Frame& kept, Frame& fresh) {
    for (int y = 0; y < kH * 2; ++y)
        for (int x = 0; x < kW * 2; ++x)
            if (auto r = pixelNear(kept.at(x, y), fresh.at(x, y)); !r)
                return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << r.message();
    return ::testing::AssertionSuccess();
}

// Frames that differ only where a stroke's edge is antialiased (inside `box`, in frame pixels: all of it when
// none is given): a stroke carried on is drawn again only where it grew, and the rasterizer shades the edges
// of a path a few levels differently as the path grows. A pixel that differs by more than 2 levels lies in
// the box, is an edge pixel (neither the background nor the ink in the fresh frame), and differs by less than
// a tenth.
::testing::AssertionResult sameUpToEdges(Frame& kept, Frame& fresh, std::uint32_t background,
                                         std::uint32_t ink, PixelRect box = {0, 0, kW * 2, kH * 2}) {
    auto channelsOff = [](std::uint32_t p, std::uint32_t q) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        return most;
    };
    for (int y = 0; y < kH * 2; ++y)
        for (int x = 0; x < kW * 2; ++x) {
            const std::uint32_t k = kept.at(x, y), f = fresh.at(x, y);
            const int off = channelsOff(k, f);
            if (off <= 2) continue;
            const bool inBox = x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h;
            if (!inBox || channelsOff(f, background) <= 2 || channelsOff(f, ink) <= 2 || off > 25)
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << std::hex << k << ", expected " << f;
        }
    return ::testing::AssertionSuccess();
}

// A sheet on a page kept as a picture, as the shell keeps the shown page.
std::shared_ptr<Sprite> sheetOnAKeptPage(Stage& stage) {
    auto page = make<Sprite>();
    page->setCacheAsBitmap(true);
    stage.addChild(page);
    auto sheet = make<Sprite>();
    page->addChild(sheet);
    return sheet;
}

// Short strokes in rows of ten, as a pupil leaves them on a sheet.
void addShortStrokes(Sprite& sheet, int count) {
    for (int i = 0; i < count; ++i) {
        auto s = make<Sprite>();
        s->graphics().lineStyle(3, 0x102030u * (i % 7 + 1));
        s->graphics().moveTo(10 + i % 10 * 15, 10 + i / 10 * 15);
        s->graphics().lineTo(20 + i % 10 * 15, 18 + i / 10 * 15);
        sheet.addChild(s);
    }
}

std::int64_t areaOf(const std::vector<PixelRect>& rects) {
    std::int64_t a = 0;
    for (const auto& r : rects) a += std::int64_t(r.w) * r.h;
    return a;
}
}  // namespace

TEST(FrameRenderer, RedrawsOnlyWhatChangedAndMatchesAFreshFrame) {
    Harness h;
    Stage& stage = h.stage();
    stage.addChild(box("page", 0, 0, kW, kH, 0xF4EEDD));
    auto group = make<Sprite>();
    group->setCacheAsBitmap(true);  // as the shell keeps the shown page
    stage.addChild(group);
    auto a = box("a", 20, 20, 40, 40, 0xCC2222);
    auto b = box("b", 40, 40, 40, 40, 0x22CC22);
    group->addChild(a);
    group->addChild(b);
    auto pen = make<Shape>();
    pen->graphics().lineStyle(3, 0x202020);
    pen->graphics().moveTo(200, 50);
    stage.addChild(pen);
    auto masked = box("masked", 250, 150, 100, 100, 0x2222CC);
    auto mask = box("mask", 250, 150, 30, 30);
    stage.addChild(mask);
    masked->setMask(mask);
    stage.addChild(masked);
    auto shadowed = make<Sprite>();
    auto inner = box("inner", 100, 200, 30, 30, 0xEEAA00);
    shadowed->addChild(inner);
    shadowed->setFilters({DropShadowFilter{}});
    stage.addChild(shadowed);
    auto data = BitmapData::create(20, 20, false, 0xFF8080FF);
    auto picture = make<Bitmap>(data);
    picture->setX(320);
    picture->setY(20);
    stage.addChild(picture);
    auto label = make<TextField>();
    label->setText("Page 1");
    label->setX(150);
    label->setY(250);
    stage.addChild(label);
    // A mask that lies inside a clip of its own, apart from what it masks.
    auto holder = make<Sprite>();
    auto farMask = box("farMask", 20, 250, 30, 30);
    holder->addChild(farMask);
    stage.addChild(holder);
    auto farMasked = box("farMasked", 10, 240, 60, 60, 0x884488);
    farMasked->setMask(farMask);
    stage.addChild(farMasked);
    auto video = make<Video>(40, 30);
    video->setX(340);
    video->setY(240);
    auto stream = std::make_shared<testsupport::FakeVideoStream>();
    video->attachStream(stream);
    stage.addChild(video);

    FrameRenderer renderer;
    Frame kept, fresh;
    ASSERT_EQ(areaOf(renderer.draw(kept.s, stage, kFit)), std::int64_t(kW) * kH * 4) << "first frame: all";
    EXPECT_TRUE(renderer.draw(kept.s, stage, kFit).empty()) << "no change, nothing drawn";

    struct Step {
        const char* what;
        std::function<void()> change;
        bool small;  // well under a tenth of the frame redrawn
    };
    std::shared_ptr<Sprite> added;
    const Step steps[] = {
        {"a moves", [&] { a->setX(25); }, true},
        {"b goes under a", [&] { group->setChildIndex(b.get(), 0); }, true},
        {"the group fades", [&] { group->setAlpha(0.5); }, true},
        {"the group is tinted", [&] { group->setColorTransform(ColorTransform::tint(0x0000FF, 0.5)); }, true},
        {"a pen stroke grows", [&] { pen->graphics().lineTo(230, 60); }, true},
        {"and grows again", [&] { pen->graphics().lineTo(240, 90); }, true},
        {"the mask moves", [&] { mask->setX(300); }, true},
        {"a shadowed child moves", [&] { inner->setY(190); }, true},
        {"a pixel of a bitmap", [&] { data->setPixel32(5, 5, 0xFF000000); }, true},
        {"the text changes", [&] { label->setText("Page 2"); }, true},
        {"a child is added",
         [&] {
             added = box("new", 60, 220, 20, 20, 0x00AAAA);
             stage.addChild(added);
         },
         true},
        {"and hidden", [&] { added->setVisible(false); }, true},
        {"and shown", [&] { added->setVisible(true); }, true},
        {"and removed", [&] { stage.removeChild(added.get()); }, true},
        {"a is removed", [&] { group->removeChild(a.get()); }, true},
        {"b moves out of the group, unchanged", [&] { stage.addChild(b); }, true},
        {"the clip that holds a mask moves", [&] { holder->setX(12); }, true},
        {"a video shows its first picture", [&] { stream->setPicture(4, 3, 0xFF336699); }, true},
        {"and its next", [&] { stream->setPicture(4, 3, 0xFF993366); }, true},
        {"the page turns", [&] { stage.getChildAt(0)->setY(-5); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const auto rects = renderer.draw(kept.s, stage, kFit);
        EXPECT_FALSE(rects.empty());
        if (s.small) {
            EXPECT_LT(areaOf(rects), std::int64_t(kW) * kH * 4 / 10);
        }
        drawAfresh(fresh, stage);
        // The pen's stroke, drawn again only where it grew, may shade its edges a little otherwise.
        ASSERT_TRUE(sameUpToEdges(kept, fresh, 0xF4EEDD, 0x202020, {2 * 198, 2 * 48, 2 * 44, 2 * 44}));
        EXPECT_TRUE(renderer.draw(kept.s, stage, kFit).empty()) << "then nothing more";
    }
}

TEST(FrameRenderer, ALongListChangedHereAndThereShowsAsAFreshFrame) {
    // The walk passes over the children of a list that are as they were, and the list keeps a picture of
    // them: after each change somewhere in it the frame is the frame drawn afresh, and only a little of it is
    // drawn again. A child that becomes a mask, which changes nothing of its own, leaves the picture.
    Harness h;
    Stage& stage = h.stage();
    stage.addChild(box("page", 0, 0, kW, kH, 0xF4EEDD));
    auto list = make<Sprite>();
    stage.addChild(list);
    for (int i = 0; i < 100; ++i)
        list->addChild(box("b" + std::to_string(i), 10 + i % 10 * 36, 10 + i / 10 * 28, 30, 22,
                           0x102030u * (i % 6 + 1) & 0xFFFFFF));
    auto at = [&](int i) { return list->getChildAt(i); };
    FrameRenderer renderer;
    Frame kept, fresh;
    renderer.draw(kept.s, stage, kFit);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool small;
    };
    const Step steps[] = {
        {"one in the middle is drawn over",
         [&] {
             Graphics& g = static_cast<Sprite&>(*at(50)).graphics();
             g.beginFill(0xCC0000);
             g.drawRect(0, 0, 8, 8);
             g.endFill();
         },
         true},
        {"one is hidden", [&] { at(10)->setVisible(false); }, true},
        {"and shown", [&] { at(10)->setVisible(true); }, true},
        {"one is removed", [&] { list->removeChildAt(20); }, true},
        {"one is put in its place", [&] { list->addChildAt(box("new", 80, 70, 30, 22, 0x00AA00), 20); },
         true},
        {"one goes to the top", [&] { list->setChildIndex(at(40).get(), 99); }, true},
        {"the last is replaced by one made after it went",
         [&] {
             list->removeChildAt(99);
             list->addChild(box("last", 300, 260, 30, 22, 0x0000AA));
         },
         true},
        {"one masks the next", [&] { at(61)->setMask(at(60)); }, true},
        {"and lets it go", [&] { at(61)->setMask(nullptr); }, true},
        {"one fades", [&] { at(70)->setAlpha(0.3); }, true},
        {"the whole list moves", [&] { list->setX(4); }, false},
        {"and one in it fades", [&] { at(55)->setAlpha(0.5); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const auto rects = renderer.draw(kept.s, stage, kFit);
        if (s.small) {
            EXPECT_LT(areaOf(rects), std::int64_t(kW) * kH * 4 / 10);
        }
        drawAfresh(fresh, stage);
        ASSERT_TRUE(sameFrames(kept, fresh));
        EXPECT_TRUE(renderer.draw(kept.s, stage, kFit).empty()) << "then nothing more";
    }
}

TEST(FrameRenderer, ARectangleDrawnAgainAsAnotherRedrawsOnlyWhereTheyDiffer) {
    // A translucent rectangle with an outline, drawn again at every step from one corner to another, as an
    // eraser's rectangle follows the pointer over a page: each frame redraws the bands between the old and
    // the new rectangle (and the outline's sides), not both of them whole, and shows as the frame drawn
    // afresh after every step. (What lies under it are boxes, which a redraw in a band shades as a whole
    // drawing does; strokes may differ there by a few levels at their edges.)
    Harness h;
    Stage& stage = h.stage();
    stage.addChild(box("page", 0, 0, kW, kH, 0xF4EEDD));
    for (int i = 0; i < 30; ++i)
        stage.addChild(
            box("", 15 + i * 12.3, 20 + i % 7 * 31.7, 9.5, 14.25, 0x102030u * (i % 5 + 1) & 0xFFFFFF));
    auto rectangle = make<Sprite>();
    auto outline = make<Shape>(), fill = make<Shape>();
    rectangle->addChild(outline);
    rectangle->addChild(fill);
    fill->setAlpha(0.2);
    rectangle->setX(40.3);
    rectangle->setY(30.6);
    stage.addChild(rectangle);
    double thickness = 3;
    unsigned outlineColour = 0x999999;
    auto drawTo = [&](double ex, double ey) {
        for (auto [shape, isFill] : {std::pair{outline.get(), false}, std::pair{fill.get(), true}}) {
            Graphics& g = shape->graphics();
            g.clear();
            if (isFill)
                g.beginFill(0x000000);
            else
                g.lineStyle(thickness, outlineColour);
            g.moveTo(0, 0);
            g.lineTo(0, ey);
            g.lineTo(ex, ey);
            g.lineTo(ex, 0);
            g.lineTo(0, 0);
            if (isFill) g.endFill();
        }
    };
    drawTo(1, 1);
    FrameRenderer renderer;
    Frame kept, fresh;
    renderer.draw(kept.s, stage, kFit);
    // A drag of a few units a step out from the corner, back over it to the other side and out again; then
    // the outline restyled, and a drag of a hairline outline.
    struct Step {
        double ex, ey;
        std::function<void()> restyle;
    };
    std::vector<Step> steps;
    for (int i = 1; i <= 40; ++i) steps.push_back({i * 4.37, i * 3.21, nullptr});
    for (int i = 39; i >= -12; --i) steps.push_back({i * 4.37 + 0.5, i * 3.21, nullptr});
    steps.push_back({-40, -30, [&] { outlineColour = 0xCC0000; }});
    steps.push_back({-40, -30, [&] { thickness = 0; }});
    for (int i = -12; i <= 20; ++i) steps.push_back({i * 5.1, i * 2.9 + 0.25, nullptr});
    double ex = 1, ey = 1;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        SCOPED_TRACE("step " + std::to_string(k) + " to " + std::to_string(s.ex) + "," +
                     std::to_string(s.ey));
        const double before = std::fabs(ex * ey), after = std::fabs(s.ex * s.ey);
        if (s.restyle) s.restyle();
        drawTo(s.ex, s.ey);
        ex = s.ex;
        ey = s.ey;
        const auto rects = renderer.draw(kept.s, stage, kFit);
        // Redrawn whole, the two would be drawn at 4 pixels a square unit; the bands take a fraction of it.
        if (!s.restyle && before + after > 8000) {
            EXPECT_LT(areaOf(rects), (before + after) * 4 / 3) << "no more than the bands";
        }
        drawAfresh(fresh, stage);
        ASSERT_TRUE(sameFrames(kept, fresh));
    }
}

TEST(FrameRenderer, AStrokeDrawnAboveAKeptPictureStaysOutOfItWhileItGrows) {
    // A stroke carried on above a sheet of strokes kept as a picture, while a cursor far from it moves too,
    // so that every frame draws two places: the stroke is drawn over the picture and never joins it while it
    // grows (once in, each segment would take it out again and mend the picture under all of it).
    Harness h;
    Stage& stage = h.stage();
    auto sheet = sheetOnAKeptPage(stage);
    addShortStrokes(*sheet, 100);
    auto cursor = box("cursor", 350, 250, 10, 10, 0x333333);
    stage.addChild(cursor);
    FrameRenderer renderer;
    Frame kept, fresh;
    renderer.draw(kept.s, stage, kFit);
    sheet->getChildAt(99)->setX(1);
    renderer.draw(kept.s, stage, kFit);  // settled: the picture is made
    auto stroke = make<Sprite>();
    stroke->graphics().lineStyle(4, 0xCC0000);
    stroke->graphics().moveTo(20, 20);
    sheet->addChild(stroke);
    renderer.draw(kept.s, stage, kFit);
    int mended = 0;
    for (int i = 1; i <= 60; ++i) {
        stroke->graphics().lineTo(20 + i * 2.5, 20 + (i % 2) * 30);
        cursor->setX(350 - i % 2 * 40);
        ASSERT_GE(renderer.draw(kept.s, stage, kFit).size(), 2u) << "the stroke's segment and the cursor";
        mended += renderer.stats().keptGraphicsUsed + renderer.stats().keptPicturesMade;
    }
    EXPECT_EQ(mended, 0) << "the kept picture is neither mended nor made again";
    drawAfresh(fresh, stage);
    EXPECT_TRUE(sameUpToEdges(kept, fresh, 0xFFFFFF, 0xCC0000));
}

TEST(FrameRenderer, AnotherSurfaceOrScaleRedrawsEverything) {
    Harness h;
    h.stage().addChild(box("page", 0, 0, 50, 50, 0xCC2222));
    FrameRenderer renderer;
    Frame first, second;
    renderer.draw(first.s, h.stage(), kFit);
    EXPECT_EQ(areaOf(renderer.draw(second.s, h.stage(), kFit)), std::int64_t(kW) * kH * 4);
    EXPECT_EQ(areaOf(renderer.draw(second.s, h.stage(), Matrix::scaling(1, 1))), std::int64_t(kW) * kH * 4);
    renderer.invalidate();
    EXPECT_EQ(areaOf(renderer.draw(second.s, h.stage(), Matrix::scaling(1, 1))), std::int64_t(kW) * kH * 4);
    EXPECT_TRUE(pixelNear(second.at(10, 10), 0xFFCC2222));
    EXPECT_TRUE(pixelNear(second.at(60, 60), 0xFFFFFFFF));
}

TEST(FrameRenderer, AKeptPictureOfALongListStaysThroughRedrawsBesideIt) {
    // A sheet of strokes inside the page's kept picture, made in a frame that drew only the sheet; a button
    // beside the sheet changes after it. The sheet's picture holds all its strokes: a redraw of the button
    // draws none of them again.
    Harness h;
    Stage& stage = h.stage();
    auto sheet = sheetOnAKeptPage(stage);
    auto button = box("button", 300, 20, 40, 40, 0x336699);
    sheet->parent()->addChild(button);

    FrameRenderer renderer;
    Frame kept, fresh;
    renderer.draw(kept.s, stage, kFit);
    addShortStrokes(*sheet, 100);
    renderer.draw(kept.s, stage, kFit);  // the strokes drawn once, into the sheet's picture
    ASSERT_EQ(renderer.stats().keptPicturesMade, 1);
    sheet->getChildAt(99)->setX(1);
    renderer.draw(kept.s, stage, kFit);
    ASSERT_EQ(renderer.stats().keptPicturesMade, 0) << "the top stroke moved leaves the picture";

    for (const unsigned colour : {0xCC2222u, 0x22CC22u, 0x2222CCu}) {
        static_cast<Sprite&>(*button).graphics().beginFill(colour);
        static_cast<Sprite&>(*button).graphics().drawRect(0, 0, 40, 40);
        renderer.draw(kept.s, stage, kFit);
        EXPECT_EQ(renderer.stats().keptPicturesMade, 0) << "the sheet's picture stays";
        drawAfresh(fresh, stage);
        ASSERT_TRUE(sameFrames(kept, fresh));
        sheet->getChildAt(50)->setAlpha(colour == 0x22CC22u ? 0.2 : 1);
        renderer.draw(kept.s, stage, kFit);
        EXPECT_EQ(renderer.stats().keptPicturesMade, 0) << "a stroke faded inside it is mended";
        drawAfresh(fresh, stage);
        ASSERT_TRUE(sameFrames(kept, fresh));
    }
}

TEST(FrameRenderer, AStrokeCarriedOnIsDrawnOnlyWhereItGrowsAndShowsAsTheStrokeDrawnAtOnce) {
    // A pen stroke of 1,200 segments, to and fro and round, drawn as the window draws it: a move's redraw
    // stays the size of its segment however long the stroke is, and the frame is the stroke drawn at once,
    // its round joins and ends included, up to the shading of its edges.
    for (const double turn : {0.0, 30.0}) {
        SCOPED_TRACE(turn ? "in a turned and scaled clip" : "unturned");
        Harness h;
        Stage& stage = h.stage();
        stage.addChild(box("page", 0, 0, kW, kH, 0xFFFFFF));
        auto holder = make<Sprite>();
        holder->setRotation(turn);
        holder->setScaleX(turn ? 0.8 : 1);
        holder->setX(turn ? 120 : 0);
        stage.addChild(holder);
        auto stroke = make<Sprite>();
        holder->addChild(stroke);
        stroke->graphics().lineStyle(5, 0x202020);
        stroke->graphics().moveTo(20, 20);
        FrameRenderer renderer;
        Frame kept, fresh;
        renderer.draw(kept.s, stage, kFit);
        double x = 20, y = 20, a = 0;
        std::int64_t largest = 0;
        for (int i = 1; i <= 1200; ++i) {
            a += i % 90 < 45 ? 0.12 : -0.12;
            x = std::clamp(x + 3 * std::cos(a), 10.0, 250.0);
            y = std::clamp(y + 3 * std::sin(a), 10.0, 250.0);
            stroke->graphics().lineTo(x, y);
            const auto rects = renderer.draw(kept.s, stage, kFit);
            if (i > 10) largest = std::max(largest, areaOf(rects));
            if (i % 300 == 0) {
                drawAfresh(fresh, stage);
                ASSERT_TRUE(sameUpToEdges(kept, fresh, 0xFFFFFF, 0x202020)) << "after " << i << " segments";
            }
        }
        EXPECT_LT(largest, 40 * 40) << "each move redraws about its segment";
    }
}

TEST(FrameRenderer, AKeptPictureMendedFromTheGraphicsItKeptShowsAsAFreshFrame) {
    // A sheet of 120 children inside the page's kept picture: strokes of one item, shapes of a fill and an
    // outline in one graphics, shapes of two layers, some tinted. Mending the picture lays their graphics
    // over it from what it kept of them the first time; after every change the frame is the frame drawn
    // afresh, and a second mend of the same places draws nothing anew.
    Harness h;
    Stage& stage = h.stage();
    auto sheet = sheetOnAKeptPage(stage);
    std::vector<std::shared_ptr<Sprite>> kids;
    for (int i = 0; i < 120; ++i) {
        auto s = make<Sprite>();
        const double x = 10 + i % 12 * 30, y = 10 + i / 12 * 28;
        const unsigned colour = 0x203040u * (i % 5 + 1) & 0xFFFFFF;
        if (i % 4 == 0) {
            s->graphics().lineStyle(2, 0x101010);
            s->graphics().beginFill(colour);
            s->graphics().drawRect(x, y, 36, 30);
            s->graphics().endFill();
        } else if (i % 4 == 1) {
            auto outline = make<Shape>(), fill = make<Shape>();
            outline->graphics().lineStyle(3, 0x999999);
            outline->graphics().drawCircle(x + 15, y + 15, 16);
            fill->graphics().beginFill(colour);
            fill->graphics().drawCircle(x + 15, y + 15, 16);
            fill->graphics().endFill();
            fill->setAlpha(0.6);
            s->addChild(outline);
            s->addChild(fill);
        } else {
            s->graphics().lineStyle(2 + i % 5, colour);
            s->graphics().moveTo(x, y);
            for (int k = 1; k <= 3 + i % 4; ++k) s->graphics().lineTo(x + k * 9, y + (k % 2 ? 17 : 3));
        }
        if (i % 7 == 3) s->setColorTransform(ColorTransform::tint(0xCC0000, 0.5));
        sheet->addChild(s);
        kids.push_back(s);
    }
    FrameRenderer renderer;
    Frame kept, fresh;
    renderer.draw(kept.s, stage, kFit);  // the picture is made as the sheet is first drawn
    ASSERT_EQ(renderer.stats().keptPicturesMade, 1);
    kids.back()->setX(1);
    renderer.draw(kept.s, stage, kFit);
    ASSERT_EQ(renderer.stats().keptPicturesMade, 0);

    auto fade = [&](double alpha) {
        for (int i = 20; i < 60; i += 3) kids[i]->setAlpha(alpha);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a stroke fades", [&] { kids[10]->setAlpha(0.2); }},
        {"a shape of a fill and an outline fades", [&] { kids[12]->setAlpha(0.2); }},
        {"a shape of two layers fades", [&] { kids[13]->setAlpha(0.2); }},
        {"a tinted stroke fades", [&] { kids[17]->setAlpha(0.2); }},
        {"fourteen fade at once", [&] { fade(0.2); }},
        {"and come back", [&] { fade(1); }},
        {"a shape is tinted", [&] { kids[12]->setColorTransform(ColorTransform::tint(0x0000CC, 0.7)); }},
        {"a stroke grows", [&] { kids[10]->graphics().lineTo(40, 70); }},
        {"a stroke goes", [&] { sheet->removeChild(kids[30].get()); }},
        {"the fourteen fade again", [&] { fade(0.2); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        renderer.draw(kept.s, stage, kFit);
        EXPECT_EQ(renderer.stats().keptPicturesMade, 0) << "the picture is mended";
        EXPECT_GT(renderer.stats().keptGraphicsUsed, 0) << "from the graphics it kept";
        drawAfresh(fresh, stage);
        ASSERT_TRUE(sameFrames(kept, fresh));
    }
    EXPECT_EQ(renderer.stats().keptGraphicsMade, 0) << "the same places mended again draw nothing anew";
}
