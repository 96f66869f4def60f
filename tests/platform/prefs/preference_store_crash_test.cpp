// What a killed process leaves behind: saved writes survive, unsaved ones are gone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

TEST(PreferenceStoreCrash, FlushedWritesSurviveSigkillAndUnflushedOnesDoNot) {
    TemporaryFolder folder;
    const int status = prefs_test::RunInChild([&folder] {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
        if (!opened) {
            return 10;
        }
        PreferenceStore& store = *opened.store;
        store.SetInt("Coins", 120);
        store.SetFloat("Senstivity", 0.25f);
        store.SetString("playerName", "Player1234");
        if (!store.Flush()) {
            return 11;
        }
        store.SetInt("Coins", 999);   // changed after the flush
        store.SetInt("Grenades", 5);  // new after the flush
        kill(getpid(), SIGKILL);
        return 12;  // not reached
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStoreOpening reopened = PreferenceStore::Open(folder.path());
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(reopened.store->GetInt("Coins"), 120);
    EXPECT_EQ(reopened.store->GetFloat("Senstivity"), 0.25f);
    EXPECT_EQ(reopened.store->GetString("playerName"), "Player1234");
    EXPECT_FALSE(reopened.store->HasKey("Grenades"));
}

TEST(PreferenceStoreCrash, AKillDuringManyFlushesLeavesACompleteFlush) {
    // Each flush rewrites every key with the flush number; whatever survives the kill must be
    // one whole flush, never a mix of two.
    TemporaryFolder folder;
    const int status = prefs_test::RunInChild([&folder] {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
        if (!opened) {
            return 10;
        }
        for (int round = 1; round <= 40; ++round) {
            for (int key = 0; key < 200; ++key) {
                opened.store->SetInt("k" + std::to_string(key), round);
            }
            if (!opened.store->Flush()) {
                return 11;
            }
        }
        opened.store->SetInt("k0", 1000);
        kill(getpid(), SIGKILL);
        return 12;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    PreferenceStoreOpening reopened = PreferenceStore::Open(folder.path());
    ASSERT_TRUE(reopened) << reopened.error;
    for (int key = 0; key < 200; ++key) {
        ASSERT_EQ(reopened.store->GetInt("k" + std::to_string(key)), 40) << "key " << key;
    }
}

// The child of the kill test: continues the store's count of rounds. Every round sets every key
// to the round's number, so what survives must be one whole round. Two rounds in three are saved
// in the background, the third with a flush, as the game mixes them. Through `acks` the child
// tells the parent each round it asks to save (negated) before asking, and each round it knows
// to be on disk: a flush that succeeded, or a background save whose ticket became durable.
[[noreturn]] void WriteRoundsUntilKilled(const std::filesystem::path& folder, int acks) {
    constexpr int kKeys = 20;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder);
    if (!opened) {
        std::fprintf(stderr, "crash test child: %s\n", opened.error.c_str());
        _exit(10);
    }
    PreferenceStore& store = *opened.store;
    const auto tell = [acks](std::int32_t message) {
        if (write(acks, &message, sizeof message) != sizeof message) {
            _exit(12);
        }
    };
    std::deque<std::pair<SaveTicket, std::int32_t>> saving;
    const auto tellDurable = [&] {
        while (!saving.empty() && store.StatusOf(saving.front().first) != SaveStatus::Saving) {
            if (store.StatusOf(saving.front().first) == SaveStatus::Failed) {
                _exit(11);
            }
            tell(saving.front().second);
            saving.pop_front();
        }
    };
    for (std::int32_t round = store.GetInt("round") + 1;; ++round) {
        store.SetInt("round", round);
        for (int key = 0; key < kKeys; ++key) {
            store.SetInt("k" + std::to_string(key), round);
        }
        store.SetString("name", "round " + std::to_string(round));
        tell(-round);
        if (round % 3 == 0) {
            if (!store.Flush()) {
                _exit(11);
            }
            tellDurable();  // every earlier ticket is durable now
            tell(round);
        } else {
            saving.emplace_back(store.FlushInBackground(), round);
            tellDurable();
        }
    }
}

// A child writes and saves while the parent kills it with SIGKILL at random moments. After
// each kill the store opens without being set aside, passes SQLite's integrity check and holds
// a whole round: the last one the child acknowledged, or a later one it had asked to save.
// SKIRMISH_CRASH_KILLS sets the number of kills (scripts/crash-test runs a thousand).
TEST(PreferenceStoreCrash, RandomKillsNeverLoseAnAcknowledgedFlush) {
    const char* fromEnv = std::getenv("SKIRMISH_CRASH_KILLS");
    const int kills = fromEnv ? std::atoi(fromEnv) : 30;
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed() + 1);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    TemporaryFolder folder;
    std::int32_t acknowledged = 0;
    int acknowledgedSaves = 0;
    int committedUnacknowledged = 0;
    for (int kill_ = 0; kill_ < kills; ++kill_) {
        const std::vector<std::int32_t> messages = prefs_test::KillChildAfter(
            static_cast<useconds_t>(delayUs(random)),
            [&folder](int acks) { WriteRoundsUntilKilled(folder.path(), acks); });
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill_;
        std::int32_t requested = acknowledged;
        for (std::int32_t message : messages) {
            if (message < 0) {
                requested = -message;
                continue;
            }
            EXPECT_GT(message, acknowledged) << "acknowledged out of order";
            EXPECT_LE(message, requested) << "acknowledged before it was asked for";
            acknowledged = message;
            ++acknowledgedSaves;
        }

        // A kill just after the file was made leaves it empty, perhaps with the journal of the
        // store's first transaction beside it: the open sets that journal aside, and nothing
        // can have been saved yet.
        const std::filesystem::path storeFile = folder.path() / "prefs.sqlite3";
        std::error_code sizeError;
        const bool emptyStore = std::filesystem::exists(storeFile) &&
                                std::filesystem::file_size(storeFile, sizeError) == 0;
        LogCapture log;
        {
            PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
            ASSERT_TRUE(opened) << "kill " << kill_ << ": " << opened.error;
            const std::int32_t onDisk = opened.store->GetInt("round");
            ASSERT_GE(onDisk, acknowledged) << "kill " << kill_ << " lost an acknowledged save";
            ASSERT_LE(onDisk, requested) << "kill " << kill_;
            for (int key = 0; key < 20; ++key) {
                ASSERT_EQ(opened.store->GetInt("k" + std::to_string(key)), onDisk)
                    << "kill " << kill_ << ": a save was kept in part";
            }
            if (onDisk > acknowledged) {
                ++committedUnacknowledged;
                acknowledged = onDisk;  // the next child continues from it
            }
        }
        // Besides that journal, nothing may be worth a word.
        for (const LogLine& line : log.lines()) {
            if (emptyStore && line.message.find("set it aside unapplied") != std::string::npos) {
                EXPECT_EQ(acknowledged, 0) << "an empty store after an acknowledged save";
                continue;
            }
            EXPECT_EQ(line.level, LogLevel::Info) << line.message;
        }
        for (const std::filesystem::path& aside :
             prefs_test::FilesStartingWith(folder.path(), "prefs.sqlite3.")) {
            ASSERT_TRUE(emptyStore && aside.filename().string().starts_with("prefs.sqlite3.stray-"))
                << "kill " << kill_ << " left a store that was set aside: " << aside;
            std::filesystem::remove(aside);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((folder.path() / "prefs.sqlite3").c_str(), &db,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok")
            << "kill " << kill_;
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    // A kill during a save's sync finds its writes already with the system, so they survive
    // unacknowledged; both that and their loss are allowed, the loss of an acknowledged one is not.
    std::printf("crash test: %d kills, %d acknowledged saves, none lost; %d kills came after a "
                "save had reached the file but before it was acknowledged\n",
                kills, acknowledgedSaves, committedUnacknowledged);
}

}  // namespace
}  // namespace skirmish::engine
