// The program-wide store: installed by main or a test, with a stand-in when none is.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

TEST(CurrentPreferenceStore, IsTheInstalledStore) {
    auto owned = PreferenceStore::InMemory();
    // The address is taken before the move, which leaves owned empty.
    PreferenceStore* store = owned.get();
    ScopedPreferenceStore scope(std::move(owned));
    EXPECT_EQ(&PreferenceStore::Current(), store);
}

TEST(CurrentPreferenceStore, AScopeBringsThePreviousStoreBack) {
    ScopedPreferenceStore outer(PreferenceStore::InMemory());
    PreferenceStore::Current().SetInt("who", 1);
    {
        ScopedPreferenceStore inner(PreferenceStore::InMemory());
        // The inner store starts empty and hides the outer one instead of falling back to it for
        // missing keys.
        EXPECT_FALSE(PreferenceStore::Current().HasKey("who"));
        PreferenceStore::Current().SetInt("who", 2);
    }
    EXPECT_EQ(PreferenceStore::Current().GetInt("who"), 1);
}

TEST(CurrentPreferenceStore, InstallHandsBackThePreviousStore) {
    ScopedPreferenceStore scope(PreferenceStore::InMemory());
    PreferenceStore* scoped = &PreferenceStore::Current();
    // Install passes ownership of the replaced store to the caller. It has to be kept here, since
    // dropping the result would destroy the store that scope installed.
    std::unique_ptr<PreferenceStore> previous =
        PreferenceStore::Install(PreferenceStore::InMemory());
    EXPECT_EQ(previous.get(), scoped);
    EXPECT_NE(&PreferenceStore::Current(), scoped);
    // The same object goes back in. The result, which is the second in-memory store, is not kept
    // and so is destroyed at the end of this statement.
    PreferenceStore::Install(std::move(previous));  // the scope restores what it replaced
    EXPECT_EQ(&PreferenceStore::Current(), scoped);
}

TEST(CurrentPreferenceStore, WithoutAStoreAStandInWarnsOnceThatNothingIsSaved) {
    // In a child, so that no earlier test has touched the stand-in yet.
    const int status = prefs_test::RunInChild([] {
        PreferenceStore::Install(nullptr);
        LogCapture log;
        PreferenceStore::Current().SetInt("Coins", 5);
        if (PreferenceStore::Current().GetInt("Coins") != 5) {
            return 10;
        }
        if (!PreferenceStore::Current().Flush() || !PreferenceStore::Current().path().empty()) {
            return 11;
        }
        // Current() has been called several times by now, so a single line in the whole log shows
        // that the warning is not repeated for each access or write.
        const std::size_t warnings = log.Count("will not be saved");
        return warnings == 1 && log.lines().size() == 1 ? 0 : 12;
    });
    // Checked first because the exit status has a meaning only if the child ended normally and not
    // by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TemporaryPreferenceStore, InstallsAFileStoreAndReopensIt) {
    std::filesystem::path folder;
    {
        TemporaryPreferenceStore temporary;
        folder = temporary.folder();
        EXPECT_EQ(&temporary.store(), &PreferenceStore::Current());
        EXPECT_EQ(temporary.store().path(), folder / "prefs.sqlite3");

        PreferenceStore::Current().SetInt("flushed", 1);
        ASSERT_TRUE(PreferenceStore::Current().Flush());
        PreferenceStore::Current().SetInt("unflushed", 2);

        // Reopening acts like a restart: the flushed value is read back, and the write made after
        // the flush is lost.
        PreferenceStore& reopened = temporary.Reopen();
        EXPECT_EQ(&reopened, &PreferenceStore::Current());
        EXPECT_EQ(reopened.GetInt("flushed"), 1);
        EXPECT_FALSE(reopened.HasKey("unflushed"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder is removed";
}

TEST(TemporaryPreferenceStore, RestoresThePreviousStore) {
    ScopedPreferenceStore outer(PreferenceStore::InMemory());
    PreferenceStore* before = &PreferenceStore::Current();
    {
        TemporaryPreferenceStore temporary;
        EXPECT_NE(&PreferenceStore::Current(), before);
    }
    EXPECT_EQ(&PreferenceStore::Current(), before);
}

TEST(TemporaryFolder, IsFreshAndRemovedWithItsContent) {
    std::filesystem::path path;
    {
        TemporaryFolder a;
        // Two folders exist at the same time, so a fixed name would be caught.
        TemporaryFolder b;
        path = a.path();
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
        // A nested folder with a file in it makes sure that removal is recursive, as removing a
        // non-empty directory directly would fail.
        std::filesystem::create_directories(path / "inner");
        prefs_test::WriteFile(path / "inner" / "file", "x");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace skirmish::engine
