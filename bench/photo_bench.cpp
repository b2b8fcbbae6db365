// A photo page: 50 MB of photos (five of 1600x1600) shown small on a 1920x1080 window, every frame drawn in
// full (as a hover or an animation over the page would). Side by side: the pictures resampled from full
// size every frame, as before, and drawn from the copies scaled once.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/Renderer.h"
#include "support/Harness.h"

using namespace rt;
using testsupport::Harness;

namespace {
// A smoothed photo drawn from its full-size picture at whatever scale it shows at.
class FullSizePhoto : public DisplayObject {
  public:
    explicit FullSizePhoto(std::shared_ptr<BitmapData> d) : data_(std::move(d)) {}
    bool contentBounds(Rect& out) const override {
        out = data_->rect();
        return true;
    }
    void drawContent(_cairo* cr) const override {
        cairo_pattern_t* p = cairo_pattern_create_for_surface(data_->surface());
        cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, data_->width(), data_->height());
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

  private:
    std::shared_ptr<BitmapData> data_;
};

std::shared_ptr<BitmapData> photo(unsigned seed) {
    auto d = BitmapData::create(1600, 1600, false, 0xFF000000 | (seed * 0x3A5F17u & 0xFFFFFF));
    for (int i = 0; i < 40; ++i)
        d->fillRect({double((i * 37 + seed * 11) % 1500), double((i * 53 + seed * 7) % 1500), 100, 100},
                    0xFF000000 | ((i * 0x1F3B57u + seed) & 0xFFFFFF));
    return d;
}

void photoPage(benchmark::State& state, bool scaledOnce) {
    Harness h;
    for (unsigned i = 0; i < 5; ++i) {
        std::shared_ptr<DisplayObject> p;
        if (scaledOnce)
            p = make<Bitmap>(photo(i), true);
        else
            p = make<FullSizePhoto>(photo(i));
        p->setScaleX(0.09);  // 144 stage units, 346 pixels across at 1920x1080
        p->setScaleY(0.09);
        p->setX(20 + i * 155);
        p->setY(200);
        h.stage().addChild(p);
    }
    const int w = 1920, hgt = 1080;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, hgt);
    FrameRenderer frames;
    const Matrix fit = Matrix::scaling(w / 800.0, hgt / 600.0);
    frames.draw(s, h.stage(), fit);  // the first frame
    for (auto _ : state) {
        frames.invalidate();
        benchmark::DoNotOptimize(frames.draw(s, h.stage(), fit).size());
    }
    cairo_surface_destroy(s);
}
}  // namespace

static void BM_PhotoPageFullHd_ResampledEveryFrame(benchmark::State& state) {
    photoPage(state, false);
}
BENCHMARK(BM_PhotoPageFullHd_ResampledEveryFrame)->Unit(benchmark::kMillisecond);

static void BM_PhotoPageFullHd_ScaledOnce(benchmark::State& state) {
    photoPage(state, true);
}
BENCHMARK(BM_PhotoPageFullHd_ScaledOnce)->Unit(benchmark::kMillisecond);
