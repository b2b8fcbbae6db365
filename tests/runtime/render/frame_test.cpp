// The window's renderer: after any change, the frame it keeps up by redrawing only what changed must equal a
// frame drawn afresh, and it must redraw little for a small change and nothing for none.
#include <gtest/gtest.h>
#include <cairo.h>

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
        ASSERT_TRUE(sameFrames(kept, fresh));
        EXPECT_TRUE(renderer.draw(kept.s, stage, kFit).empty()) << "then nothing more";
    }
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
