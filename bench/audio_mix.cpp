// The mixer's cost per 10 ms of sound: the time per iteration is what the audio thread spends
// making 10 ms of it, and the counter "x real time" says how many times faster than it plays
// (50 and more is under 2 % of one core).
#include <benchmark/benchmark.h>

#include <vector>

#include "data/sound_clips.h"
#include "platform/audio/pcm_samples.h"
#include "platform/audio/software_mixer.h"

namespace {

using namespace skirmish;

constexpr int kRate = 44100;
constexpr std::size_t kTenMilliseconds = kRate / 100;

void BM_MixTenMilliseconds(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    // Real clips of every length, looping, at scattered pitches and pans: no voice ends, and
    // every one resamples (clips are 22.05 kHz, pitched besides).
    const char* clips[] = {"music_match", "rifle_shot", "step_1", "explosion_1", "heli_rotor"};
    std::vector<engine::PcmSamplesPtr> decoded;
    for (const char* name : clips) {
        decoded.push_back(engine::DecodeSoundFile(data::SoundClip(name)->path()));
    }
    engine::SoftwareMixer mixer(voices);
    for (int i = 0; i < voices; ++i) {
        mixer.Start(decoded[static_cast<std::size_t>(i) % decoded.size()], 0.2f,
                    0.8f + 0.013f * static_cast<float>(i), true,
                    -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(voices));
    }
    std::vector<float> out(2 * kTenMilliseconds);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.Mix(out.data(), kTenMilliseconds, kRate);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio made per second of one core.
    state.counters["x real time"] = benchmark::Counter(
        0.01 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
