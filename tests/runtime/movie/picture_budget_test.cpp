// Movie pictures: decoded when first drawn, within a budget per movie and in total, and let go with their
// movie; what goes over is left out with a trace line while the rest of the page shows. Decoded on worker
// threads, the window shows the page at once and each picture once its decoding has finished, under the same
// budget and trace lines, and nothing decoded for a movie reaches it after its unload; those tests wait for
// the workers with Player::finishBackgroundWork, never with a sleep.
#include <cairo.h>
#include <gtest/gtest.h>

#include "rt/Bitmap.h"
#include "rt/Library.h"
#include "rt/Loader.h"
#include "rt/MovieClip.h"
#include "rt/PictureBudget.h"
#include "rt/Renderer.h"
#include "runtime/render/PixelCheck.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

using namespace rt;
using testsupport::Harness;
using testsupport::MovieBuilder;
using testsupport::pngBytes;

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 18;  // pixels of one MiB decoded

struct Limits {
    Limits(std::int64_t movie, std::int64_t total) { PictureBudget::setLimits(movie, total); }
    ~Limits() { PictureBudget::setLimits(0, 0); }
};

std::uint32_t rgb(const Image& image, int x, int y) {
    return image.getPixel(x, y) & 0xFFFFFF;
}

PlayerOptions onWorkers() {
    PlayerOptions o;
    o.pictureDecoding = PictureDecoding::workers;
    return o;
}

// The window, one pixel per stage unit.
struct Window {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    FrameRenderer renderer;
    ~Window() { cairo_surface_destroy(surface); }
    const std::vector<PixelRect>& draw(const DisplayObject& stage) {
        return renderer.draw(surface, stage, {});
    }
    std::uint32_t at(int x, int y) {
        cairo_surface_flush(surface);
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                     y * cairo_image_surface_get_stride(surface));
        return row[x] | 0xFF000000u;
    }
};

bool redrew(const std::vector<PixelRect>& rects, int x, int y) {
    for (const auto& r : rects)
        if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
    return false;
}

rt::movie::Placement scaled(const std::string& symbol, double x, double y, double scale) {
    auto p = testsupport::placement(symbol, symbol, x, y);
    p.transform.scaleX = p.transform.scaleY = scale;
    return p;
}

}  // namespace

TEST(PictureBudget, PicturesAreDecodedWhenFirstDrawnAndLetGoWithTheirMovie) {
    Harness h;
    const std::int64_t before = PictureBudget::totalInUse();
    rt::movie::Placement hidden = testsupport::placement("hiddenPic", "hidden", 0, 100);
    hidden.visible = false;
    auto bytes = MovieBuilder()
                     .bitmap("shownPic", pngBytes(40, 30, 0xCC3300), 40, 30)
                     .bitmap("hiddenPic", pngBytes(50, 50), 50, 50)
                     .bitmap("spare", pngBytes(20, 20), 20, 20, "spare_pic")
                     .place("shownPic", "shown", 10, 10)
                     .place(hidden)
                     .bytes();
    auto loader = testsupport::loadOnStage(h.stage(), bytes);
    ASSERT_TRUE(loader->content()) << loader->contentLoaderInfo().error();
    EXPECT_EQ(PictureBudget::totalInUse(), before) << "nothing is decoded at load";
    // Laid out at the pictures' sizes all the same.
    EXPECT_EQ(loader->content()->width(), 50);
    EXPECT_EQ(loader->content()->height(), 140);  // from the shown picture's top to the hidden one's foot

    Image shot = h.snapshot();
    EXPECT_EQ(rgb(shot, 30, 20), 0xCC3300u);
    EXPECT_EQ(PictureBudget::totalInUse(), before + 40 * 30) << "only the picture that showed";

    auto spare = std::dynamic_pointer_cast<Bitmap>(loader->contentLoaderInfo().library()->createObject("spare_pic"));
    ASSERT_TRUE(spare);
    ASSERT_TRUE(spare->bitmapData()) << "asking for the data decodes it";
    EXPECT_EQ(spare->bitmapData()->width(), 20);
    EXPECT_EQ(PictureBudget::totalInUse(), before + 40 * 30 + 20 * 20);
    spare.reset();

    loader->unloadAndStop();
    h.stage().removeChild(loader.get());
    loader.reset();
    h.turn();
    EXPECT_EQ(PictureBudget::totalInUse(), before);
    EXPECT_TRUE(h.traces().lines().empty());
}

TEST(PictureBudget, WhatGoesOverIsLeftOutWithATraceLineAndTheRestOfThePageShows) {
    Harness h;
    Limits limits(5 * kMiB / 2, 7 * kMiB / 2);  // 2.5 MiB a movie, 3.5 MiB in all
    const std::int64_t before = PictureBudget::totalInUse();
    // Three pictures of 1 MiB each side by side, and a shape after them on the timeline.
    auto page = [](std::uint32_t color) {
        MovieBuilder b;
        for (int i = 0; i < 3; ++i) {
            const std::string id = std::string(1, char('a' + i));
            b.bitmap(id, pngBytes(512, 512, color + i), 512, 512).place(id, id, i * 100.0, 0);
        }
        return b.rect("box", 50, 50, 0x00AA00).place("box", "box", 0, 520).bytes();
    };
    auto first = testsupport::loadOnStage(h.stage(), page(0x102030));
    Image shot = h.snapshot();
    EXPECT_EQ(h.traces().lines(),
              std::vector<std::string>{"picture 'pictures/c.png' (512x512) not shown: the movie's pictures would take "
                                       "3 MiB, more than the 2.5 MiB one movie may"});
    EXPECT_EQ(rgb(shot, 50, 50), 0x102030u);
    EXPECT_EQ(rgb(shot, 150, 50), 0x102031u);
    EXPECT_EQ(rgb(shot, 250, 50), 0x102031u) << "the third picture shows nothing: the second one shows through";
    EXPECT_EQ(rgb(shot, 25, 545), 0x00AA00u);
    EXPECT_EQ(PictureBudget::totalInUse(), before + 2 * kMiB);
    // What is not drawn takes no presses: where the third picture alone lies, a press reaches the stage.
    std::vector<const DisplayObject*> pressed;
    auto heard =
        h.stage().addEventListener(ev::mouseDown, [&](Event& e) { pressed.push_back(e.targetObject()); });
    h.click(650, 50);
    h.click(550, 50);
    EXPECT_EQ(pressed, (std::vector<const DisplayObject*>{&h.stage(), first->content().get()}))
        << "the left-out picture keeps its size for layout only; the shown one takes its press";
    heard.remove();

    // A second movie gets what is left of the total.
    first->setVisible(false);
    auto second = testsupport::loadOnStage(h.stage(), page(0x405060));
    shot = h.snapshot();
    EXPECT_EQ(std::vector<std::string>(h.traces().lines().begin() + 1, h.traces().lines().end()),
              (std::vector<std::string>{"picture 'pictures/b.png' (512x512) not shown: all pictures would take 4 MiB, "
                                       "more than the 3.5 MiB the textbook may",
                                       "picture 'pictures/c.png' (512x512) not shown: all pictures would take 4 MiB, "
                                       "more than the 3.5 MiB the textbook may"}));
    EXPECT_EQ(rgb(shot, 50, 50), 0x405060u);
    EXPECT_EQ(rgb(shot, 25, 545), 0x00AA00u);
    EXPECT_EQ(PictureBudget::totalInUse(), before + 3 * kMiB);

    // Drawn again, a picture left out is not tried again, and says so once.
    h.snapshot();
    EXPECT_EQ(h.traces().lines().size(), 3u);

    // The first movie's pictures go with it.
    first->unloadAndStop();
    h.stage().removeChild(first.get());
    first.reset();
    h.turn();
    EXPECT_EQ(PictureBudget::totalInUse(), before + kMiB);
}

TEST(PictureWorkers, ThePageShowsAtOnceAndEachPictureOnceItIsDecoded) {
    Harness h(onWorkers());
    Window window;
    const std::int64_t before = PictureBudget::totalInUse();
    auto bytes = MovieBuilder()
                     .bitmap("small", pngBytes(400, 200, 0xCC3300), 400, 200)  // shown at a quarter: a copy
                     .bitmap("full", pngBytes(100, 100, 0x0033CC), 100, 100)
                     .rect("box", 50, 50, 0x00AA00)
                     .place(scaled("small", 10, 10, 0.25))
                     .place("full", "full", 200, 10)
                     .place("box", "box", 10, 200)
                     .bytes();
    auto loader = testsupport::loadOnStage(h.stage(), bytes);
    ASSERT_TRUE(loader->content()) << loader->contentLoaderInfo().error();

    window.draw(h.stage());
    EXPECT_TRUE(pixelNear(window.at(30, 220), 0xFF00AA00)) << "the rest of the page shows at once";
    EXPECT_TRUE(pixelNear(window.at(30, 30), 0xFFFFFFFF)) << "the picture shows once it is decoded";
    EXPECT_TRUE(pixelNear(window.at(250, 50), 0xFFFFFFFF));
    EXPECT_EQ(PictureBudget::totalInUse(), before + 400 * 200 + 100 * 100) << "claimed when first drawn";
    EXPECT_EQ(loader->content()->width(), 290) << "laid out at the pictures' sizes meanwhile";
    // A picture on its way takes presses where it will show, as it does once it is there: what a press
    // does never depends on how fast the machine decodes.
    std::vector<const DisplayObject*> pressed;
    auto heard =
        h.stage().addEventListener(ev::mouseDown, [&](Event& e) { pressed.push_back(e.targetObject()); });
    h.click(250, 50);
    EXPECT_EQ(pressed, std::vector<const DisplayObject*>{loader->content().get()});

    h.player().finishBackgroundWork();
    const std::vector<PixelRect> rects = window.draw(h.stage());
    EXPECT_TRUE(pixelNear(window.at(30, 30), 0xFFCC3300)) << "drawn from the copy the worker made";
    EXPECT_TRUE(pixelNear(window.at(250, 50), 0xFF0033CC));
    EXPECT_TRUE(redrew(rects, 30, 30) && redrew(rects, 250, 50)) << "each picture's place is redrawn";
    EXPECT_FALSE(redrew(rects, 30, 220)) << "and nothing else";
    EXPECT_TRUE(window.draw(h.stage()).empty()) << "then nothing changes";
    EXPECT_TRUE(h.traces().lines().empty());
}

TEST(PictureWorkers, TheBudgetAndItsTraceLinesHoldAsWhenDecodedOnTheEventThread) {
    Limits limits(5 * kMiB / 2, 8 * kMiB);  // 2.5 MiB a movie
    Harness h(onWorkers());
    Window window;
    auto png = pngBytes(40, 30);
    std::vector<std::uint8_t> damaged(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    MovieBuilder b;
    for (int i = 0; i < 3; ++i) {
        const std::string id = std::string(1, char('a' + i));
        b.bitmap(id, pngBytes(512, 512, 0x102030 + i), 512, 512).place(id, id, i * 100.0, 0);
    }
    auto loader = testsupport::loadOnStage(
        h.stage(), b.bitmap("damaged", damaged, 40, 30).place("damaged", "damaged", 600, 300).bytes());
    ASSERT_TRUE(loader->content()) << loader->contentLoaderInfo().error();

    window.draw(h.stage());
    EXPECT_EQ(h.traces().lines(),
              std::vector<std::string>{
                  "picture 'pictures/c.png' (512x512) not shown: the movie's pictures would take "
                  "3 MiB, more than the 2.5 MiB one movie may"})
        << "over the budget: left out at once, in the order the pictures are first drawn";
    h.player().finishBackgroundWork();
    EXPECT_EQ(h.traces().lines().back(),
              "picture 'pictures/damaged.png' (40x30) not shown: it cannot be decoded")
        << "said when its decoding ends";
    window.draw(h.stage());
    EXPECT_TRUE(pixelNear(window.at(150, 50), 0xFF102031)) << "the third picture shows nothing";
    EXPECT_TRUE(pixelNear(window.at(250, 50), 0xFF102031));

    // Neither picture left out takes presses; both keep their size for layout.
    std::vector<const DisplayObject*> pressed;
    auto heard =
        h.stage().addEventListener(ev::mouseDown, [&](Event& e) { pressed.push_back(e.targetObject()); });
    h.click(650, 50);
    h.click(620, 310);
    EXPECT_EQ(pressed, (std::vector<const DisplayObject*>{&h.stage(), &h.stage()}));
    EXPECT_EQ(loader->content()->width(), 712);
    EXPECT_EQ(h.traces().lines().size(), 2u);
}

TEST(PictureWorkers, NothingDecodedForAMovieReachesItAfterItsUnload) {
    Harness h(onWorkers());
    Window window;
    const std::int64_t before = PictureBudget::totalInUse();
    auto loader = testsupport::loadOnStage(
        h.stage(),
        MovieBuilder().bitmap("pic", pngBytes(300, 300, 0xCC3300), 300, 300).place("pic", "pic").bytes());
    auto picture = loader->contentClip()->childAs<Bitmap>("pic");
    ASSERT_TRUE(picture);
    window.draw(h.stage());
    ASSERT_EQ(PictureBudget::totalInUse(), before + 300 * 300);

    auto page = loader->content();  // held on to past the unload, as a stale reference would
    loader->unloadAndStop();
    EXPECT_EQ(PictureBudget::totalInUse(), before) << "the claim goes with the movie, decoded or not";
    h.player().finishBackgroundWork();
    h.turn();
    EXPECT_FALSE(picture->decodedData()) << "what the worker made is let go";
    EXPECT_EQ(PictureBudget::totalInUse(), before);
    EXPECT_TRUE(h.traces().lines().empty());
}

TEST(PictureWorkers, AnyOtherDrawingAndCodeThatAsksForThePictureGetItAtOnce) {
    Harness h(onWorkers());
    Window window;
    auto loader =
        testsupport::loadOnStage(h.stage(), MovieBuilder()
                                                .bitmap("pic", pngBytes(60, 40, 0xCC3300), 60, 40, "pic")
                                                .bitmap("other", pngBytes(60, 40, 0x0033CC), 60, 40)
                                                .place("pic", "pic")
                                                .place("other", "other", 100, 0)
                                                .bytes());
    ASSERT_TRUE(loader->content()) << loader->contentLoaderInfo().error();
    window.draw(h.stage());  // both asked for

    auto more = std::dynamic_pointer_cast<Bitmap>(loader->contentLoaderInfo().library()->createObject("pic"));
    ASSERT_TRUE(more && more->bitmapData()) << "the data is there when code asks for it";
    auto shown = loader->contentClip()->childAs<Bitmap>("pic");
    EXPECT_EQ(shown->decodedData(), more->bitmapData()) << "one decoding, the pixels shared";

    Image shot = h.snapshot();  // an image of the stage waits for what it shows
    EXPECT_TRUE(pixelNear(shot.getPixel(10, 10), 0xFFCC3300));
    EXPECT_TRUE(pixelNear(shot.getPixel(110, 10), 0xFF0033CC));
    EXPECT_TRUE(pixelNear(window.at(110, 10), 0xFFFFFFFF)) << "the window shows it at its next frame";
    window.draw(h.stage());
    EXPECT_TRUE(pixelNear(window.at(110, 10), 0xFF0033CC));
}
