// Mixing cost of the audio thread: 16 voices at 44.1 kHz in device-sized blocks. Each iteration mixes one
// second of sound, so "core_fraction" is the share of one core the mixer needs (time per iteration / 1 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "rt/Mixer.h"
#include "rt/SampleData.h"

namespace {

std::shared_ptr<const rt::SampleData> noise(int seconds, unsigned seed) {
    auto d = std::make_shared<rt::SampleData>();
    d->samples.resize(static_cast<std::size_t>(seconds) * d->rate * 2);
    for (auto& s : d->samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    return d;
}

void BM_Mix16Voices(benchmark::State& state) {
    constexpr int kVoices = 16;
    constexpr std::size_t kBlock = 1024;
    rt::Mixer mixer;
    std::vector<std::shared_ptr<const rt::SampleData>> sounds;
    for (int i = 0; i < kVoices; ++i) sounds.push_back(noise(3, 7u + i));
    std::vector<rt::Mixer::VoiceId> voices(kVoices);
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (std::size_t done = 0; done < static_cast<std::size_t>(mixer.rate()); done += kBlock) {
            // Voices that ran out start again, so all 16 always sound.
            for (int i = 0; i < kVoices; ++i)
                if (!mixer.info(voices[i]).playing) voices[i] = mixer.start(sounds[i], i * 1000, 0.5f);
            mixer.render(out.data(), kBlock);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_fraction"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix16Voices)->Unit(benchmark::kMillisecond);

}  // namespace
