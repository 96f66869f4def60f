// How long the preference store takes to save: one flush of 1,000 changed keys is one SQLite
// transaction with one sync of the write-ahead log, whatever the number of keys.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"

namespace {

using skirmish::engine::PreferenceStore;
using skirmish::engine::PreferenceStoreOpening;
using skirmish::engine::TemporaryFolder;

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("uPrimaryWeapons" + std::to_string(i) + "skin" + std::to_string(i % 4));
    }
    return keys;
}

// Opens a store in `folder`, or marks the benchmark as failed.
std::unique_ptr<PreferenceStore> OpenOrSkip(benchmark::State& state,
                                            const std::filesystem::path& folder) {
    PreferenceStoreOpening opened = PreferenceStore::Open(folder);
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
    }
    return std::move(opened.store);
}

// A flush of `state.range(0)` keys, each changed since the last flush. The store already holds
// the keys, so each flush updates rows, as the game's saves do.
void BM_FlushChangedKeys(benchmark::State& state) {
    TemporaryFolder folder("skirmish-bench");
    const auto store = OpenOrSkip(state, folder.path());
    if (!store) {
        return;
    }
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    std::int32_t round = 0;
    for (const std::string& key : keys) {
        store->SetInt(key, round);
    }
    store->Flush();

    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const std::string& key : keys) {
            store->SetInt(key, round);
        }
        state.ResumeTiming();
        if (!store->Flush()) {
            state.SkipWithError("flush failed");
            return;
        }
    }
    state.counters["keys/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlushChangedKeys)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A flush of 1,000 new keys of mixed kinds into a fresh store (a first save).
void BM_FlushNewKeys(benchmark::State& state) {
    TemporaryFolder folder("skirmish-bench");
    const std::vector<std::string> keys = Keys(1000);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = OpenOrSkip(state, folder.path() / std::to_string(++run));
        if (!store) {
            return;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            switch (i % 3) {
                case 0:
                    store->SetInt(keys[i], static_cast<std::int32_t>(i));
                    break;
                case 1:
                    store->SetFloat(keys[i], static_cast<float>(i) * 0.5f);
                    break;
                default:
                    store->SetString(keys[i], "Player" + std::to_string(i));
                    break;
            }
        }
        state.ResumeTiming();
        const bool saved = store->Flush();
        state.PauseTiming();
        store.reset();  // closing the store is not part of the flush
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("flush failed");
            return;
        }
    }
}
BENCHMARK(BM_FlushNewKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the game pays for a Flush call with nothing pending (it flushes after many actions).
void BM_FlushNothingPending(benchmark::State& state) {
    TemporaryFolder folder("skirmish-bench");
    const auto store = OpenOrSkip(state, folder.path());
    if (!store) {
        return;
    }
    for (const std::string& key : Keys(1000)) {
        store->SetInt(key, 1);
    }
    store->Flush();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->Flush());
    }
}
BENCHMARK(BM_FlushNothingPending);

// Setting 1,000 keys in memory, the cost between flushes.
void BM_Set1000Keys(benchmark::State& state) {
    auto store = PreferenceStore::InMemory();
    const std::vector<std::string> keys = Keys(1000);
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys) {
            store->SetInt(key, round);
        }
        store->Flush();
    }
}
BENCHMARK(BM_Set1000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
