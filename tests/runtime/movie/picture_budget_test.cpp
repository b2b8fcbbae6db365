// Movie pictures: decoded when first drawn, within a budget per movie and in total, and let go with their
// movie; what goes over is left out with a trace line while the rest of the page shows.
#include <gtest/gtest.h>

#include "rt/Bitmap.h"
#include "rt/Library.h"
#include "rt/Loader.h"
#include "rt/PictureBudget.h"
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
