// What checking a store costs when the game starts: SQLite's full integrity check (the one that
// sees rows out of key order) against its quick check, on a store of the game's size (a few
// hundred keys) and on a large one, and the whole opening of the store for scale.
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"

namespace {

using skirmish::engine::PreferenceStore;
using skirmish::engine::PreferenceStoreOpening;
using skirmish::engine::TemporaryFolder;

// A store of `keys` keys of every kind, saved and closed (so the file holds every page).
bool MakeStore(const std::filesystem::path& folder, int keys) {
    PreferenceStoreOpening opened = PreferenceStore::Open(folder);
    if (!opened) {
        return false;
    }
    for (int i = 0; i < keys; ++i) {
        const std::string key = "uStars" + std::to_string(i);
        switch (i % 3) {
            case 0:
                opened.store->SetInt(key, i);
                break;
            case 1:
                opened.store->SetFloat(key, static_cast<float>(i) / 7.0f);
                break;
            default:
                opened.store->SetString(key, "lastFreeSpinUsed" + std::to_string(i * 7919));
        }
    }
    return opened.store->Flush();
}

// One run of `pragma` over the store of `state.range(0)` keys, on a connection opened each time,
// as the store's opening does.
void RunCheck(benchmark::State& state, const char* pragma) {
    TemporaryFolder folder("skirmish-bench");
    if (!MakeStore(folder.path(), static_cast<int>(state.range(0)))) {
        state.SkipWithError("could not make the store");
        return;
    }
    const std::string file = (folder.path() / PreferenceStore::kFileName).string();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &check, nullptr);
        while (sqlite3_step(check) == SQLITE_ROW) {
            if (std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
                state.SkipWithError("the store does not pass its check");
            }
        }
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}

void BM_QuickCheck(benchmark::State& state) {
    RunCheck(state, "PRAGMA quick_check(5)");
}
void BM_IntegrityCheck(benchmark::State& state) {
    RunCheck(state, "PRAGMA integrity_check(5)");
}

// The whole opening: the lock, the probe with its integrity check, the values read and the
// writable connection set up.
void BM_OpenStore(benchmark::State& state) {
    TemporaryFolder folder("skirmish-bench");
    if (!MakeStore(folder.path(), static_cast<int>(state.range(0)))) {
        state.SkipWithError("could not make the store");
        return;
    }
    for (auto _ : state) {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
        if (!opened) {
            state.SkipWithError(opened.error.c_str());
        }
    }
}

BENCHMARK(BM_QuickCheck)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegrityCheck)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenStore)->Arg(300)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
