// The demo book through the real shell: page change time (from changePage to the new page's component
// started) and render time of every page, and memory over many page changes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
        for (std::size_t i = 0; i < 60; ++i) book.go(names[i % names.size()]);
        double before = rssMb();
        for (std::size_t i = 0; i < 500; ++i) {
            book.go(names[i % names.size()]);
            book.h.ticks(1);
        }
        state.counters["growth_MB"] = rssMb() - before;
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = ru.ru_maxrss / 1024.0;
}

int registerAll() {
    for (auto& p : bookPages()) {
        benchmark::RegisterBenchmark(("PageChange/" + p.label).c_str(), BM_PageChange, p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RenderPage/" + p.label).c_str(), BM_RenderPage, p)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FiveHundredPageChanges", BM_FiveHundredPageChanges)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return 0;
}
const int registered = registerAll();

}  // namespace
