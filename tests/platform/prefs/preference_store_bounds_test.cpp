// A store file may hold texts and keys of any length (damaged, or written by another program);
// the store reads them up to its bounds and never shortens what the file holds.
#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/bounded_read.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

// The length in bytes of the value stored under `key`, asked of the file itself; -1 when the
// key has no row.
long long StoredLength(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    long long length = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT length(CAST(value AS BLOB)) FROM prefs WHERE key = ?1", -1,
                           &row, nullptr);
        sqlite3_bind_text(row, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW) {
            length = sqlite3_column_int64(row, 0);
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return length;
}

TEST(PreferenceStoreBounds, LongTextsAreReadCutAndLongKeysUnreadButTheFileKeepsThemWhole) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "prefs.sqlite3";
    // Two-byte characters, so the store's bound falls inside one unless the cut steps back.
    std::string name;
    while (name.size() < 1'000'001) {
        name += "\xC3\xA9";
    }
    const std::string longKey(PreferenceStore::kMaxKeyBytes + 1, 'k');
    {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetString("playerName", name);
        opened.store->SetString(longKey, "x");
        opened.store->SetString("short", "kept as it is");
        ASSERT_TRUE(opened.store->Flush());
    }

    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
    ASSERT_TRUE(opened) << opened.error;
    PreferenceStore& store = *opened.store;
    const std::string read = store.GetString("playerName");
    EXPECT_LE(read.size(), PreferenceStore::kMaxTextBytes);
    EXPECT_GE(read.size(), PreferenceStore::kMaxTextBytes - 1);
    EXPECT_EQ(read, name.substr(0, read.size()))
        << "a cut keeps the text's start, whole characters";
    EXPECT_EQ(read.size() % 2, 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'playerName' is " + std::to_string(name.size()) +
                                                    " bytes long, more than the 4096"));
    EXPECT_FALSE(store.HasKey(longKey));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(longKey.size()) + " bytes long"));
    EXPECT_EQ(store.GetString("short"), "kept as it is");
    for (const LogLine& line : log.lines()) {
        EXPECT_LT(line.message.size(), 1000u) << "a log line quotes a hostile value whole";
    }

    // Setting the value read back (a screen saving what it showed) writes nothing; another
    // key's save leaves both long rows exactly as the file had them.
    store.SetString("playerName", read);
    store.SetInt("Coins", 5);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(StoredLength(file, "playerName"), static_cast<long long>(name.size()));
    EXPECT_EQ(StoredLength(file, longKey), 1);

    // The game setting the key replaces it.
    store.SetString("playerName", "Ada");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(StoredLength(file, "playerName"), 3);
}

TEST(PreferenceStoreBounds, AReaderTakesNoMoreThanItsBoundAndSaysWhatItCut) {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    store->SetString("playerName", "Ad\xC3\xA9la");
    LogCapture log;
    EXPECT_EQ(ReadBoundedText(*store, "playerName", "", 16), "Ad\xC3\xA9la");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ReadBoundedText(*store, "playerName", "", 3), "Ad") << "é is not split";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'playerName' holds 6 bytes"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than the 3"));
    EXPECT_EQ(store->GetString("playerName"), "Ad\xC3\xA9la") << "the store keeps its value";
}

}  // namespace
}  // namespace skirmish::engine
