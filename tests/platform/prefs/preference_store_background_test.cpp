// Saves committed off the caller's thread: they reach the disk, they keep their order with the
// synchronous flush, saves asked for while one is under way share a transaction, and a failed
// one loses nothing.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/full_disk_vfs.h"

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_probe.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

using namespace std::chrono_literals;

// Polls a ticket the way a screen would, frame after frame, until the save ends one way or the
// other. The limit only keeps a broken writer from hanging the test run.
SaveStatus AwaitBackgroundSave(const PreferenceStore& store, SaveTicket ticket) {
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (store.StatusOf(ticket) == SaveStatus::Saving &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
    }
    return store.StatusOf(ticket);
}

// Another connection holding the store's write lock, as another program writing the file
// would: the store's writer waits for it (up to its busy timeout of a second) inside its commit.
class BackgroundWriteLock {
public:
    explicit BackgroundWriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~BackgroundWriteLock() {
        if (releaser_.joinable()) {
            releaser_.join();
        }
        Release();
        sqlite3_close(db_);
    }
    void Release() {
        if (held_) {
            held_ = false;
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    // For a test whose own thread is about to wait for the store's writer.
    void ReleaseSoon() {
        releaser_ = std::thread([this] {
            std::this_thread::sleep_for(100ms);
            Release();
        });
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = true;
    std::thread releaser_;
};

// How many saves have been committed to the file, read behind the store's back.
std::int64_t CommittedSaves(const std::filesystem::path& file) {
    return prefs_detail::ProbeStore(file, prefs_detail::StoreView::WithLog).saves;
}

class PreferenceStoreBackgroundTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "prefs.sqlite3"; }

    std::unique_ptr<PreferenceStore> OpenStore() {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.store);
    }

    TemporaryFolder folder_;
};

TEST_F(PreferenceStoreBackgroundTest, ASaveReachesTheDiskAndCountsAsPendingUntilItDoes) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->StatusOf(store->FlushInBackground()), SaveStatus::Durable)
        << "nothing to save";
    store->SetInt("Coins", 120);
    store->SetFloat("Senstivity", 0.25f);
    store->SetString("playerName", "Player1234");

    SaveTicket ticket;
    {
        BackgroundWriteLock other(file());
        ticket = store->FlushInBackground();
        EXPECT_EQ(store->StatusOf(ticket), SaveStatus::Saving);
        EXPECT_EQ(store->PendingCount(), 3u) << "in flight is not on disk yet";
        store->SetInt("Coins", 130);  // pending again, on top of the save in flight
        EXPECT_EQ(store->PendingCount(), 3u);
        EXPECT_EQ(store->GetInt("Coins"), 130);
    }
    ASSERT_EQ(AwaitBackgroundSave(*store, ticket), SaveStatus::Durable);
    EXPECT_EQ(store->PendingCount(), 1u) << "the change made during the save";

    store.reset();
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Coins"), 120) << "the value the save was asked for";
    EXPECT_EQ(reopened->GetFloat("Senstivity"), 0.25f);
    EXPECT_EQ(reopened->GetString("playerName"), "Player1234");

    auto memory = PreferenceStore::InMemory();
    memory->SetInt("Coins", 5);
    const SaveTicket nowhere = memory->FlushInBackground();
    EXPECT_TRUE(memory->IsDurable(nowhere)) << "a store with no file has nothing to wait for";
    EXPECT_EQ(memory->PendingCount(), 0u);
}

TEST_F(PreferenceStoreBackgroundTest, SavesAskedForWhileOneIsUnderWayShareTheNextTransaction) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("TotalHeadShots", 0);
    ASSERT_TRUE(store->Flush());
    const std::int64_t before = CommittedSaves(file());

    std::vector<SaveTicket> tickets;
    {
        // Released by this thread: had any request waited for the writer, the writer would
        // have given up on the lock and the saves would have failed.
        BackgroundWriteLock other(file());
        for (std::int32_t headshots = 1; headshots <= 5; ++headshots) {
            store->SetInt("TotalHeadShots", headshots);
            tickets.push_back(store->FlushInBackground());
            std::this_thread::sleep_for(5ms);  // the writer takes the first one meanwhile
        }
    }
    for (std::size_t i = 1; i < tickets.size(); ++i) {
        EXPECT_GT(tickets[i].sequence, tickets[i - 1].sequence);
    }
    ASSERT_EQ(AwaitBackgroundSave(*store, tickets.back()), SaveStatus::Durable);
    for (const SaveTicket& ticket : tickets) {
        EXPECT_TRUE(store->IsDurable(ticket)) << "ticket " << ticket.sequence;
    }
    const std::int64_t commits = CommittedSaves(file()) - before;
    EXPECT_GE(commits, 1);
    EXPECT_LE(commits, 2) << "one commit in flight and one for every request made meanwhile";
    EXPECT_EQ(store->PendingCount(), 0u);

    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("TotalHeadShots"), 5);
}

TEST_F(PreferenceStoreBackgroundTest, AFlushComesAfterTheBackgroundSavesSoAnOlderValueNeverWins) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    BackgroundWriteLock other(file());
    store->SetInt("Coins", 1);
    store->SetInt("Grenades", 4);
    const SaveTicket inFlight = store->FlushInBackground();
    std::this_thread::sleep_for(5ms);  // the writer takes it and waits on the lock
    store->SetInt("Coins", 2);
    store->SetInt("healthKits", 5);
    const SaveTicket waiting = store->FlushInBackground();
    store->SetInt("Coins", 3);
    other.ReleaseSoon();
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(store->IsDurable(inFlight)) << "a flush covers the background saves before it";
    EXPECT_TRUE(store->IsDurable(waiting));
    EXPECT_EQ(store->PendingCount(), 0u);
    // Nothing is left to save: no older snapshot may come back.
    EXPECT_TRUE(store->IsDurable(store->FlushInBackground()));

    store.reset();
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Coins"), 3) << "a background save overwrote a later flush";
    EXPECT_EQ(reopened->GetInt("Grenades"), 4) << "a value only the save in flight held";
    EXPECT_EQ(reopened->GetInt("healthKits"), 5) << "a value only the waiting save held";
}

TEST_F(PreferenceStoreBackgroundTest, AFlushRightAfterARequestTakesTheRequestedWritesAlong) {
    // The writer thread has only just been started: the flush finds the writes still waiting.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("Coins", 1);
    store->SetInt("Grenades", 4);
    const SaveTicket requested = store->FlushInBackground();
    store->SetInt("Coins", 2);
    ASSERT_TRUE(store->Flush());
    EXPECT_TRUE(store->IsDurable(requested));

    store.reset();
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Coins"), 2) << "the requested save came after the flush";
    EXPECT_EQ(reopened->GetInt("Grenades"), 4);
}

TEST_F(PreferenceStoreBackgroundTest, DestroyingTheStoreFinishesTheSavesAskedForAndNoMore) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    {
        BackgroundWriteLock other(file());
        store->SetInt("Coins", 1);
        store->FlushInBackground();  // the writer waits on the lock with it
        store->SetInt("Coins", 2);
        store->FlushInBackground();    // waits behind it
        store->SetInt("Grenades", 9);  // never asked to be saved
        other.ReleaseSoon();
        store.reset();
    }
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Coins"), 2);
    EXPECT_FALSE(reopened->HasKey("Grenades")) << "the store does not flush on its own";
}

// A full disk fails the save; its writes stay pending and the next save, of either kind, takes
// them once there is room.
class PreferenceStoreBackgroundFullDiskTest : public PreferenceStoreBackgroundTest,
                                              public ::testing::WithParamInterface<bool> {};

TEST_P(PreferenceStoreBackgroundFullDiskTest, AFailedSaveKeepsItsWritesForTheNextSave) {
    const bool retryInBackground = GetParam();
    skirmish::testing::FullDisk disk;
    auto store = OpenStore();
    ASSERT_TRUE(store);
    disk.SetFull(true);
    LogCapture log;
    store->SetInt("Coins", 600);
    const SaveTicket first = store->FlushInBackground();
    ASSERT_EQ(AwaitBackgroundSave(*store, first), SaveStatus::Failed);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "could not save preferences to '" + file().string() + "'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is full"));
    EXPECT_EQ(store->PendingCount(), 1u);

    const SaveTicket again = store->FlushInBackground();  // nothing new: a retry
    EXPECT_GT(again.sequence, first.sequence);
    ASSERT_EQ(AwaitBackgroundSave(*store, again), SaveStatus::Failed);
    EXPECT_EQ(log.Count("could not save preferences"), 2u);
    EXPECT_EQ(store->PendingCount(), 1u);

    store->SetInt("Grenades", 3);
    EXPECT_EQ(store->PendingCount(), 2u);
    disk.SetFull(false);
    if (retryInBackground) {
        ASSERT_EQ(AwaitBackgroundSave(*store, store->FlushInBackground()), SaveStatus::Durable);
    } else {
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_TRUE(store->IsDurable(first));
    EXPECT_EQ(store->PendingCount(), 0u);

    store.reset();
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Coins"), 600);
    EXPECT_EQ(reopened->GetInt("Grenades"), 3);
}

INSTANTIATE_TEST_SUITE_P(RetriedBy, PreferenceStoreBackgroundFullDiskTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "BackgroundSave" : "Flush";
                         });

}  // namespace
}  // namespace skirmish::engine
