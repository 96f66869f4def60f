// What a killed process leaves behind: flushed writes survive, unflushed ones are gone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace skirmish::engine
