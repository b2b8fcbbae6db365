// A photo page through the loader: five photos of 1600x1600 as a camera makes them (JPEG, 50 MB decoded),
// shown small. A press on a button loads the page; measured from the press to the first finished window
// picture (the page answering), and from the press to the window picture that shows every photo.
// Every iteration loads the page afresh, so no picture is decoded before the press. Side by side: the
// pictures decoded on the event thread in the frame that first draws them, as before, and on the workers,
// each shown in the first frame after its decoding has finished.
//
// Run with --benchmark_repetitions=10 for the median and the range (min, max) of the figures.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "rt/Bitmap.h"
#include "rt/DisplayObjectContainer.h"
#include "rt/Loader.h"
#include "rt/Renderer.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

using namespace rt;
using testsupport::Harness;

namespace {

constexpr int kPhotos = 5;
constexpr int kSide = 1600;

// A smooth scene with fine grain over it, so that the file and its decoding cost what a photo's do.
std::vector<std::uint8_t> photoJpeg(unsigned seed) {
    std::vector<unsigned char> rgb(std::size_t(kSide) * kSide * 3);
    unsigned noise = seed * 2654435761u + 1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 27) - 16;
            unsigned char* p = &rgb[(std::size_t(y) * kSide + x) * 3];
            const double a = x * 0.004 + seed, b = y * 0.003 - seed * 0.5;
            p[0] = static_cast<unsigned char>(std::clamp(int(128 + 90 * std::sin(a) + grain), 0, 255));
            p[1] =
                static_cast<unsigned char>(std::clamp(int(128 + 80 * std::cos(b + a * 0.5) + grain), 0, 255));
            p[2] =
                static_cast<unsigned char>(std::clamp(int(110 + 70 * std::sin(a * 1.7 - b) + grain), 0, 255));
        }
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = kSide;
    c.image_height = kSide;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[std::size_t(c.next_scanline) * kSide * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<std::uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// Five photos in a row, each 144 stage units across.
const std::vector<std::uint8_t>& photoPageMovie() {
    static const std::vector<std::uint8_t> bytes = [] {
        testsupport::MovieBuilder b;
        for (int i = 0; i < kPhotos; ++i) {
            const std::string id = "photo" + std::to_string(i);
            b.bitmap(id, photoJpeg(unsigned(i)), kSide, kSide);
            auto p = testsupport::placement(id, id, 20 + i * 155.0, 200);
            p.transform.scaleX = p.transform.scaleY = 0.09;
            b.place(p);
        }
        return b.bytes();
    }();
    return bytes;
}

int photosShown(const DisplayObject& page) {
    int n = 0;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&page))
        for (const auto& child : c->children())
            if (auto* bm = dynamic_cast<const Bitmap*>(child.get()); bm && bm->decodedData()) ++n;
    return n;
}

enum class Measure { FirstPicture, CompletePicture };

void photoPage(benchmark::State& state, Measure measure, PictureDecoding decoding, int width, int height) {
    PlayerOptions options;
    options.pictureDecoding = decoding;
    Harness h(options);
    // The host's loop: asleep until a worker queues what it finished.
    std::mutex m;
    std::condition_variable cv;
    bool woken = false;
    h.player().setWakeup([&] {
        std::lock_guard lock(m);
        woken = true;
        cv.notify_one();
    });
    auto sleepUntilWoken = [&] {
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return woken; });
        woken = false;
    };
    const auto& movie = photoPageMovie();
    auto loader = make<Loader>();
    h.stage().addChild(loader);
    auto button = testsupport::box("open", 20, 20, 100, 40);
    h.stage().addChild(button);
    auto opened = button->addEventListener(ev::mouseDown, [&](Event&) { loader->loadBytes(movie); });

    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    FrameRenderer window;
    const Matrix fit = Matrix::scaling(width / 800.0, height / 600.0);
    window.draw(frame, h.stage(), fit);
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double firstTotal = 0, completeTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        h.press(70, 40);
        h.release(70, 40);
        h.turn();  // the turn on which the page finishes loading; its picture is drawn at the end of it
        window.draw(frame, h.stage(), fit);
        const auto t1 = Clock::now();
        if (!loader->content()) {
            state.SkipWithError("the page did not load");
            break;
        }
        while (photosShown(*loader->content()) != kPhotos && Clock::now() - t1 < std::chrono::seconds(5)) {
            sleepUntilWoken();
            h.turn();
            window.draw(frame, h.stage(), fit);
        }
        const auto t2 = Clock::now();
        if (photosShown(*loader->content()) != kPhotos) {
            state.SkipWithError("the page did not show its photos");
            break;
        }
        firstTotal += ms(t1 - t0);
        completeTotal += ms(t2 - t0);
        state.SetIterationTime(
            std::chrono::duration<double>(measure == Measure::FirstPicture ? t1 - t0 : t2 - t0).count());
        loader->unloadAndStop();
        h.player().finishBackgroundWork();
        h.turn();
        window.draw(frame, h.stage(), fit);
    }
    if (state.iterations() > 0) {
        state.counters["first_ms"] = firstTotal / double(state.iterations());
        state.counters["complete_ms"] = completeTotal / double(state.iterations());
    }
    cairo_surface_destroy(frame);
}

double lowest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double highest(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

void withRange(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", lowest)
        ->ComputeStatistics("max", highest);
}

int registerAll() {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}})
        for (auto [measure, what] : {std::pair{Measure::FirstPicture, "PressToFirstPicture"},
                                     std::pair{Measure::CompletePicture, "PressToCompletePicture"}})
            for (auto [decoding, where] : {std::pair{PictureDecoding::eventThread, "EventThread"},
                                           std::pair{PictureDecoding::workers, "Workers"}}) {
                const std::string name =
                    std::string(what) + "/" + where + "/" + std::to_string(w) + "x" + std::to_string(h);
                withRange(benchmark::RegisterBenchmark(name.c_str(), photoPage, measure, decoding, w, h));
            }
    return 0;
}
const int registered = registerAll();

}  // namespace
