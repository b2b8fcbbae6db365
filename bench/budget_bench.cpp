// What a hostile movie gets within the budgets: eight pictures on one page and four 30-minute FLAC sounds
// playing at once. The pictures are 8192x8192 (each over a movie's whole budget: none is decoded) or
// 2896x2896 (32 MiB each: the first four fill the movie's budget). Reported: the process's peak memory, and the longest single step (the load, a frame
// drawn, a stretch of sound mixed), which is how long the event thread could freeze.
// Run it alone (--benchmark_filter=...): the peak is the process's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "rt/AudioEngine.h"
#include "rt/Library.h"
#include "rt/Loader.h"
#include "rt/Mixer.h"
#include "rt/Sound.h"
#include "rt/SoundChannel.h"
#include "runtime/audio/SoundFiles.h"
#include "support/Harness.h"
#include "support/MovieBuilder.h"

namespace {

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Thirty minutes of 44.1 kHz mono silence: a few hundred kilobytes of FLAC, 635 MB decoded whole in stereo.
std::vector<std::uint8_t> longFlac() {
    return soundfiles::make(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, sf_count_t{44100} * 60 * 30,
                            [](sf_count_t, int) { return 0.f; });
}

// A grey PNG of `side` x `side` pixels, compressed a row at a time: making it takes no more memory than the
// file (a few hundred kilobytes), so the peak that the benchmark reports is the textbook's.
std::vector<std::uint8_t> greyPng(int side) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        const auto n = static_cast<std::uint32_t>(data.size());
        for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        const auto crc = static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start)));
        for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    };
    std::vector<std::uint8_t> ihdr;
    for (int v : {side, side})
        for (int i = 3; i >= 0; --i) ihdr.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk("IHDR", ihdr);
    z_stream z{};
    deflateInit(&z, 6);
    std::vector<std::uint8_t> row(1 + static_cast<std::size_t>(side) * 3, 0x80), idat, piece(1 << 16);
    row[0] = 0;  // no filter
    for (int y = 0; y <= side; ++y) {
        z.next_in = row.data();
        z.avail_in = y < side ? static_cast<uInt>(row.size()) : 0;
        do {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            deflate(&z, y < side ? Z_NO_FLUSH : Z_FINISH);
            idat.insert(idat.end(), piece.data(), piece.data() + (piece.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return out;
}

std::vector<std::uint8_t> hostileMovie(int side) {
    testsupport::MovieBuilder b;
    const auto picture = greyPng(side);
    for (int i = 0; i < 8; ++i) {
        const std::string id = "huge" + std::to_string(i);
        b.bitmap(id, picture, side, side).place(id, id, i * 10.0, 0);
    }
    const auto sound = longFlac();
    for (int i = 0; i < 4; ++i) b.sound("long" + std::to_string(i), sound, "long" + std::to_string(i));
    return b.bytes();
}

}  // namespace

static void BM_HostileMovieWithinTheBudgets(benchmark::State& state) {
    const std::vector<std::uint8_t> movie = hostileMovie(static_cast<int>(state.range(0)));
    const double setupPeak = peakMb();
    double longest = 0;
    auto step = [&](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (auto _ : state) {
        testsupport::Harness h;
        std::shared_ptr<rt::Loader> loader;
        step([&] { loader = testsupport::loadOnStage(h.stage(), movie); });
        if (!loader->content()) state.SkipWithError("the movie did not load");
        std::vector<std::shared_ptr<rt::SoundChannel>> playing;
        step([&] {
            for (int i = 0; i < 4; ++i)
                playing.push_back(loader->contentLoaderInfo().library()->createSound("long" + std::to_string(i))->play());
        });
        for (int frame = 0; frame < 5; ++frame) step([&] { h.snapshot(); });
        // Ten seconds of the four sounds, mixed a tenth of a second at a time as the device asks for it, then
        // a jump to the last minute.
        rt::Mixer& mixer = rt::AudioEngine::current()->mixer();
        std::vector<float> block(static_cast<std::size_t>(mixer.rate() / 10) * 2);
        for (int i = 0; i < 100; ++i) step([&] { mixer.render(block.data(), block.size() / 2); });
        step([&] { mixer.advance(std::int64_t{mixer.rate()} * 60 * 29); });
        for (int i = 0; i < 10; ++i) step([&] { mixer.render(block.data(), block.size() / 2); });
        state.counters["voices"] = static_cast<double>(mixer.voiceCount());
        state.counters["pictures_left_out"] = static_cast<double>(std::count_if(
            h.traces().lines().begin(), h.traces().lines().end(),
            [](const std::string& l) { return l.find(") not shown: ") != std::string::npos; }));
    }
    state.counters["peak_MB"] = peakMb();
    state.counters["setup_peak_MB"] = setupPeak;
    state.counters["longest_step_ms"] = longest;
}
BENCHMARK(BM_HostileMovieWithinTheBudgets)->Arg(8192)->Arg(2896)->Iterations(1)->Unit(benchmark::kMillisecond);
