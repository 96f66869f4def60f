// How long the preference store takes to save: one flush of 1,000 changed keys is one SQLite
// transaction with one sync of the write-ahead log, whatever the number of keys; and what a save
// during play costs the frame, on the caller's thread or handed to the store's writer.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_probe.h"
#include "platform/prefs/temporary_store.h"

namespace {

using skirmish::engine::PreferenceStore;
using skirmish::engine::PreferenceStoreOpening;
using skirmish::engine::SaveTicket;
using skirmish::engine::TemporaryFolder;

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("uPrimaryWeapons" + std::to_string(i) + "skin" + std::to_string(i % 4));
    }
    return keys;
}

// How many saves the file has had (every save touches the store's identity row).
std::int64_t CommittedSaves(const std::filesystem::path& file) {
    return skirmish::engine::prefs_detail::ProbeStore(
               file, skirmish::engine::prefs_detail::StoreView::WithLog)
        .saves;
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

// What a headshot costs the frame that scores it: the running total goes up by one and is
// saved, either with Flush (the frame waits for the commit's sync) or with FlushInBackground
// (the frame only hands the write to the store's writer thread). The store holds a played
// profile's few hundred keys. Only the game thread's time is measured.
enum class HeadshotSave { Flush, BackgroundWriterIdle, BackgroundBurst };

void BM_HeadshotSave(benchmark::State& state) {
    const auto how = static_cast<HeadshotSave>(state.range(0));
    TemporaryFolder folder("skirmish-bench");
    auto store = OpenOrSkip(state, folder.path());
    if (!store) {
        return;
    }
    for (const std::string& key : Keys(300)) {
        store->SetInt(key, 1);
    }
    store->Flush();
    const std::int64_t commitsBefore = CommittedSaves(store->path());
    std::int32_t headshots = 0;
    SaveTicket ticket;
    // A frame budget cares for the slow saves, not the mean.
    double worst = 0.0;
    std::int64_t overBudget = 0;  // saves that took the frame more than a millisecond
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->SetInt("TotalHeadShots", ++headshots);
        if (how == HeadshotSave::Flush) {
            if (!store->Flush()) {
                state.SkipWithError("flush failed");
                return;
            }
        } else {
            ticket = store->FlushInBackground();
        }
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        overBudget += seconds > 1e-3 ? 1 : 0;
        // Headshots come seconds apart: the next one finds the last save done. A burst (one
        // every frame or faster) finds the writer busy and joins its next transaction.
        if (how == HeadshotSave::BackgroundWriterIdle) {
            while (!store->IsDurable(ticket)) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }
    if (!store->Flush()) {  // the burst's last saves, so that every commit is counted
        state.SkipWithError("flush failed");
        return;
    }
    const std::int64_t commits = CommittedSaves(store->path()) - commitsBefore;
    state.counters["worst_us"] = worst * 1e6;
    state.counters["over_1ms"] = static_cast<double>(overBudget) /
                                 static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["commits/save"] =
        static_cast<double>(commits) /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_HeadshotSave)
    ->ArgName("how")
    ->Arg(static_cast<int>(HeadshotSave::Flush))
    ->Arg(static_cast<int>(HeadshotSave::BackgroundWriterIdle))
    ->Arg(static_cast<int>(HeadshotSave::BackgroundBurst))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
