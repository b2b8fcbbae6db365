// Decoding a 640x360 H.264 video through rt::VideoStream: each iteration moves the virtual clock one video
// frame (40 ms at 25 fps) and waits until the picture for that time is decoded and converted.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/VideoStream.h"
#include "support/Harness.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program found on PATH with these arguments; true when it exits with 0.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A 4 s, 25 fps, 640x360 clip made once per run from FFmpeg's test source, removed at exit.
const std::string& clip640x360() {
    static const std::string path = [] {
        fs::path dir = fs::temp_directory_path() / ("video_decode_bench_" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::string out = (dir / "clip_640x360.mp4").string();
        bool made = run({"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi",
                         "-i", "testsrc2=size=640x360:rate=25:duration=4", "-c:v", "libx264", "-preset",
                         "veryfast", "-pix_fmt", "yuv420p", "-g", "50", out});
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("video_decode_bench_" + std::to_string(getpid())),
                           ec);
        });
        return made ? out : std::string();
    }();
    return path;
}

void BM_DecodeFrame640x360(benchmark::State& state) {
    const std::string& path = clip640x360();
    if (path.empty()) {
        state.SkipWithError("could not make the clip with ffmpeg");
        return;
    }
    testsupport::Harness h;
    auto stream = rt::VideoStream::create();
    bool ended = false;
    stream->addEventListener(rt::ev::videoStatus, [&](rt::Event& e) {
        if (static_cast<rt::VideoStatusEvent&>(e).code == rt::VideoStatusEvent::playStopped) ended = true;
    });
    stream->play(path);
    h.turn();
    std::uint64_t lastSerial = 0;
    std::int64_t pictures = 0;
    for (auto _ : state) {
        h.advance(40);
        auto frame = stream->currentFrame();
        if (frame && frame->serial != lastSerial) {
            lastSerial = frame->serial;
            ++pictures;
        }
        if (ended) {
            state.PauseTiming();
            ended = false;
            stream->seek(0);
            h.turn();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(pictures);
    state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_DecodeFrame640x360)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
