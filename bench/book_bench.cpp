// The demo book through the real shell: page change time (from changePage to the new page's component
// started), press to picture (the same and the changed part of a 1024x768 window drawn), render time of
// every page, an animating page at 1920x1080 drawn whole or only where it changed, and memory over many
// page changes.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/resource.h>

#include <cstring>
#include <malloc.h>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <regex>

#include "rt/Files.h"
#include "rt/Loader.h"
#include "rt/Renderer.h"
#include "Components.h"
#include "shell/Main.h"
#include "shell/bytesContent.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace {

// A page of the book and the navigation names that reach it from the home page.
struct BookPage {
    std::string label;
    std::vector<std::string> route;
};

std::vector<BookPage> bookPages() {
    namespace fs = std::filesystem;
    std::vector<BookPage> pages{{"HomePage", {"HomePage"}}};
    std::regex unit("dir([0-9])\\.movie"), section("section([0-9])([0-9])\\.movie"),
        content("5-([0-9])-([0-9])-([0-9]+)\\.movie");
    std::vector<fs::path> files;
    for (const char* sub : {"dir", "page"})
        if (fs::exists(fs::path(BOOK_DIR) / sub))
            for (auto& e : fs::directory_iterator(fs::path(BOOK_DIR) / sub)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::string n = f.filename().string();
        std::smatch m;
        if (std::regex_match(n, m, unit)) pages.push_back({"dir" + m[1].str(), {"dir" + m[1].str()}});
        else if (std::regex_match(n, m, section))
            pages.push_back({"section" + m[1].str() + m[2].str(), {"dir" + m[1].str(), "section" + m[2].str()}});
        else if (std::regex_match(n, m, content))
            pages.push_back({"content" + m[1].str() + m[2].str() + "-" + m[3].str(),
                             {"dir" + m[1].str(), "section" + m[2].str(), "content" + m[3].str()}});
    }
    if (fs::exists(fs::path(BOOK_DIR) / "WhiteBoard.movie")) pages.push_back({"WhiteBoard", {"open_wb"}});
    return pages;
}

// The shell started on the demo book, as the executable starts it.
struct Book {
    testsupport::Harness h;
    std::shared_ptr<rt::Loader> host;
    textbook::Main* main = nullptr;

    Book() {
        textbook::registerSystem();
        rt::Files::setApplicationDirectory(BOOK_DIR);
        host = testsupport::loadOnStage(h.stage(), textbook::bytesContent::read(std::string(BOOK_DIR) + "/Main.movie"));
        main = dynamic_cast<textbook::Main*>(host->content().get());
        h.ticks(60);
        h.turn();
    }
    void go(const std::string& name) {
        main->changePage(name);
        h.turn();  // the load completes and the new page (and its component) starts
    }
    void walk(const std::vector<std::string>& route) {
        for (auto& n : route) go(n);
    }
};

double rssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

// Bytes the program holds from the allocator (in use, small and large blocks).
double heapMb() {
    struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / 1048576.0;
}

void BM_PageChange(benchmark::State& state, BookPage page) {
    Book book;
    for (auto _ : state) {
        state.PauseTiming();
        book.go("HomePage");
        for (std::size_t i = 0; i + 1 < page.route.size(); ++i) book.go(page.route[i]);
        state.ResumeTiming();
        book.go(page.route.back());
    }
}

// From the press (the button's changePage) to the new page's picture in a 1024x768 window.
void BM_PressToPicture(benchmark::State& state, BookPage page) {
    Book book;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    rt::FrameRenderer renderer;
    const rt::Matrix fit = rt::Matrix::scaling(1024 / 800.0, 768 / 600.0);
    renderer.draw(frame, book.h.stage(), fit);
    double loading = 0, drawing = 0;  // the two parts, for the record
    for (auto _ : state) {
        state.PauseTiming();
        book.go("HomePage");
        for (std::size_t i = 0; i + 1 < page.route.size(); ++i) book.go(page.route[i]);
        renderer.draw(frame, book.h.stage(), fit);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        book.go(page.route.back());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(renderer.draw(frame, book.h.stage(), fit).size());
        const auto t2 = std::chrono::steady_clock::now();
        loading += std::chrono::duration<double, std::milli>(t1 - t0).count();
        drawing += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["load_ms"] = loading / double(state.iterations());
    state.counters["draw_ms"] = drawing / double(state.iterations());
    cairo_surface_destroy(frame);
}

// One frame of an animating page at 1920x1080 (the tick and the drawing). Side by side: the whole frame
// drawn and copied twice on its way to the window, as before, and only the changed part drawn.
void BM_AnimatingPageFullHd(benchmark::State& state, bool onlyChanged, std::string content) {
    Book book;
    book.walk({"dir1", "section4", content});
    const int w = 1920, h = 1080;
    const rt::Matrix fit = rt::Matrix::scaling(w / 800.0, h / 600.0);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    std::vector<unsigned char> texture(std::size_t(cairo_image_surface_get_stride(frame)) * h),
        window(texture.size());
    rt::FrameRenderer renderer;
    rt::Renderer whole;
    renderer.draw(frame, book.h.stage(), fit);
    std::int64_t drawn = 0;
    for (auto _ : state) {
        book.h.ticks(1);
        if (onlyChanged) {
            for (const auto& r : renderer.draw(frame, book.h.stage(), fit)) drawn += std::int64_t(r.w) * r.h;
        } else {
            cairo_t* cr = cairo_create(frame);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            whole.render(cr, book.h.stage(), fit);
            cairo_destroy(cr);
            cairo_surface_flush(frame);
            std::memcpy(texture.data(), cairo_image_surface_get_data(frame), texture.size());
            std::memcpy(window.data(), texture.data(), window.size());
            drawn += std::int64_t(w) * h;
        }
    }
    const double fps = book.h.stage().frameRate();
    state.counters["fps"] = fps;
    state.counters["drawn_share"] = double(drawn) / (double(w) * h * double(state.iterations()));
    cairo_surface_destroy(frame);
}

void BM_RenderPage(benchmark::State& state, BookPage page) {
    Book book;
    book.walk(page.route);
    book.h.ticks(2);
    rt::Renderer renderer;
    for (auto _ : state) benchmark::DoNotOptimize(renderer.renderToImage(book.h.stage(), 800, 600));
}

// 500 page changes around the book; memory growth is measured after a first round has warmed the caches.
void BM_FiveHundredPageChanges(benchmark::State& state) {
    auto pages = bookPages();
    for (auto _ : state) {
        Book book;
        std::vector<std::string> names;
        for (auto& p : pages)
            for (auto& n : p.route) names.push_back(n);
        for (const auto& n : names) {  // the first round, as the measured ones go
            book.go(n);
            book.h.ticks(1);
        }
        double before = rssMb(), heapBefore = heapMb();
        for (std::size_t i = 0; i < 500; ++i) {
            book.go(names[i % names.size()]);
            book.h.ticks(1);
        }
        state.counters["growth_MB"] = rssMb() - before;
        // What the program holds, apart from what the allocator keeps for reuse.
        state.counters["heap_growth_MB"] = heapMb() - heapBefore;
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = ru.ru_maxrss / 1024.0;
}

int registerAll() {
    for (auto& p : bookPages()) {
        benchmark::RegisterBenchmark(("PageChange/" + p.label).c_str(), BM_PageChange, p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PressToPicture/" + p.label).c_str(), BM_PressToPicture, p)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RenderPage/" + p.label).c_str(), BM_RenderPage, p)->Unit(benchmark::kMillisecond);
    }
    for (std::string c : {"content1", "content2", "content3"}) {
        benchmark::RegisterBenchmark(("AnimatingPageFullHd/WholeFrame/" + c).c_str(), BM_AnimatingPageFullHd, false, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("AnimatingPageFullHd/OnlyChanged/" + c).c_str(), BM_AnimatingPageFullHd, true, c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FiveHundredPageChanges", BM_FiveHundredPageChanges)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return 0;
}
const int registered = registerAll();

}  // namespace
