// A file that is not a valid store is moved aside, never lost, and the game starts fresh.
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "support/unprivileged.h"

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

using prefs_test::ExecSql;
using prefs_test::FilesStartingWith;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

class PreferenceStoreRecoveryTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "prefs.sqlite3"; }

    // Opens the store over the bad file and checks what every recovery must do: a warning naming
    // both paths, the bad bytes kept under the new name, and a working, empty store.
    std::filesystem::path OpenAndExpectMovedAside(const std::string& badBytes,
                                                  std::string_view reason) {
        LogCapture log;
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        EXPECT_TRUE(opened) << opened.error;
        if (!opened) {
            return {};
        }

        const auto aside = FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-");
        EXPECT_EQ(aside.size(), 1u);
        if (aside.empty()) {
            return {};
        }
        EXPECT_EQ(ReadFile(aside.front()), badBytes) << "the bad file is kept as it was";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside.front().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, reason))
            << "the warning says why: " << (log.lines().empty() ? "" : log.lines().front().message);

        EXPECT_FALSE(opened.store->HasKey("Coins")) << "the store starts fresh";
        opened.store->SetInt("Coins", 7);
        EXPECT_TRUE(opened.store->Flush());
        opened.store.reset();
        PreferenceStoreOpening again = PreferenceStore::Open(folder_.path());
        EXPECT_TRUE(again) << again.error;
        EXPECT_EQ(again.store->GetInt("Coins"), 7) << "the fresh store works";
        EXPECT_EQ(FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-").size(), 1u);
        return aside.front();
    }

    TemporaryFolder folder_;
};

TEST_F(PreferenceStoreRecoveryTest, AGarbageFileIsMovedAsideAndTheGameStartsFresh) {
    const std::string garbage = "this is not a database, just some text someone left here\n";
    WriteFile(file(), garbage);
    const std::filesystem::path aside = OpenAndExpectMovedAside(garbage, "not a database");
    EXPECT_TRUE(aside.filename().string().starts_with("prefs.sqlite3.corrupt-")) << aside;
}

TEST_F(PreferenceStoreRecoveryTest, ALargeGarbageFileIsMovedAside) {
    std::string garbage(64 * 1024, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<char>((i * 7919) % 251);
    }
    WriteFile(file(), garbage);
    OpenAndExpectMovedAside(garbage, "not a database");
}

// Writes a store of many keys and closes it, which folds the log into the file, so the file
// alone holds every page; returns the file's bytes.
std::string WriteLargeStore(const std::filesystem::path& folder) {
    {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder);
        EXPECT_TRUE(opened) << opened.error;
        for (int i = 0; opened && i < 3000; ++i) {
            opened.store->SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
        }
        EXPECT_TRUE(opened && opened.store->Flush());
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3-wal"));
    std::string bytes = ReadFile(folder / "prefs.sqlite3");
    EXPECT_GT(bytes.size(), 20u * 4096u);
    return bytes;
}

constexpr std::size_t kPageSize = 4096;  // SQLite's default

TEST_F(PreferenceStoreRecoveryTest, AScrambledPageIsFoundAndTheFileMovedAside) {
    std::string bytes = WriteLargeStore(folder_.path());
    ASSERT_GT(bytes.size(), 11 * kPageSize);
    // Page 1 (the header and schema) stays intact; a page of the table in the middle is scrambled.
    for (std::size_t i = 10 * kPageSize; i < 11 * kPageSize; ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    }
    WriteFile(file(), bytes);
    OpenAndExpectMovedAside(bytes, "malformed");
}

TEST_F(PreferenceStoreRecoveryTest, APageThatFailsTheIntegrityCheckIsMovedAside) {
    std::string bytes = WriteLargeStore(folder_.path());
    ASSERT_GT(bytes.size(), 11 * kPageSize);
    // Byte 7 of a b-tree page header counts its fragmented free bytes: a wrong count reads fine
    // but shows in PRAGMA quick_check.
    const std::size_t page = 10 * kPageSize;
    ASSERT_TRUE(bytes[page] == 0x0a || bytes[page] == 0x02) << "an index b-tree page";
    bytes[page + 7] = static_cast<char>(bytes[page + 7] + 17);
    WriteFile(file(), bytes);
    OpenAndExpectMovedAside(bytes, "integrity check failed");
}

// SQLite's answer to one PRAGMA check on `file`, first row only.
std::string CheckOf(const std::filesystem::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return answer;
}

// Copies the log into `file` and removes the emptied log and its index, which the checks of a
// test may leave behind, so that the file alone is the fixture.
void FoldLog(const std::filesystem::path& file) {
    ExecSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    const std::filesystem::path log = file.string() + "-wal";
    ASSERT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0);
    std::filesystem::remove(log);
    std::filesystem::remove(file.string() + "-shm");
}

TEST_F(PreferenceStoreRecoveryTest, RowsOutOfKeyOrderAreFoundThoughEveryPageReadsWell) {
    {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        ASSERT_TRUE(opened) << opened.error;
        for (const char* key : {"keyA", "keyB", "keyC", "keyD", "keyY", "keyZ"}) {
            opened.store->SetInt(key, 1000);
        }
        ASSERT_TRUE(opened.store->Flush());
    }
    // Swapping two keys of one length inside their leaf page leaves every page well formed but
    // the rows out of order: a lookup of keyB now misses the row, and an upsert adds a twin.
    std::string bytes = ReadFile(file());
    const std::size_t b = bytes.find("keyB");
    const std::size_t y = bytes.find("keyY");
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(y, std::string::npos);
    bytes[b + 3] = 'Y';
    bytes[y + 3] = 'B';
    WriteFile(file(), bytes);
    ASSERT_EQ(CheckOf(file(), "PRAGMA quick_check"), "ok") << "the quick check misses this";
    ASSERT_NE(CheckOf(file(), "PRAGMA integrity_check"), "ok");
    std::filesystem::remove(file().string() + "-wal");  // left empty by the checks' connections
    std::filesystem::remove(file().string() + "-shm");
    ASSERT_EQ(ReadFile(file()), bytes);

    OpenAndExpectMovedAside(bytes, "integrity check failed");
}

// A schema the store did not write is one it cannot prove it reads right: each of these is set
// aside whole, values and all, rather than read as empty, fresh or partly.
TEST_F(PreferenceStoreRecoveryTest, ASchemaTheStoreNeverWritesIsSetAsideNotOverwritten) {
    const struct {
        const char* name;
        const char* sql;
        const char* reason;
    } cases[] = {
        {"the table's type spelled Table",
         "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET type = 'Table' WHERE name = 'prefs'",
         "Table prefs"},
        {"an index of someone else's", "CREATE INDEX by_value ON prefs (value)", "index by_value"},
        {"a trigger that rewrites saves",
         "CREATE TRIGGER halve AFTER UPDATE ON prefs BEGIN "
         "UPDATE prefs SET value = 0 WHERE key = new.key; END",
         "trigger halve"},
        {"a view", "CREATE VIEW coins AS SELECT value FROM prefs", "view coins"},
        {"an identity table of another shape",
         "DROP TABLE store_identity; CREATE TABLE store_identity (id TEXT)", "(id)"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.name);
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(folder_.path());
        {
            PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
            ASSERT_TRUE(opened) << opened.error;
            opened.store->SetInt("Coins", 99999);
            ASSERT_TRUE(opened.store->Flush());
        }
        ExecSql(file(), fault.sql);
        ASSERT_EQ(CheckOf(file(), "PRAGMA integrity_check"), "ok") << "only the schema is odd";
        FoldLog(file());
        const std::string bytes = ReadFile(file());
        OpenAndExpectMovedAside(bytes, fault.reason);
    }
}

TEST_F(PreferenceStoreRecoveryTest, ATableOfAnotherShapeIsMovedAside) {
    ExecSql(file(),
            "CREATE TABLE prefs (name TEXT, amount INTEGER); INSERT INTO prefs VALUES ('x', 1)");
    OpenAndExpectMovedAside(ReadFile(file()), "(name, amount)");
}

TEST_F(PreferenceStoreRecoveryTest, ADatabaseOfSomethingElseIsMovedAside) {
    ExecSql(file(), "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')");
    OpenAndExpectMovedAside(ReadFile(file()), "songs");
}

TEST_F(PreferenceStoreRecoveryTest, AnEarlierMovedAsideFileIsNeverReplaced) {
    LogCapture log;
    WriteFile(file(), "first garbage, long enough to be no database header at all........");
    ASSERT_TRUE(PreferenceStore::Open(folder_.path()));
    const auto first = FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(first.size(), 1u);

    // A second bad file, most likely within the same second, so its time-stamped name is taken.
    std::filesystem::remove(file());
    WriteFile(file(), "second garbage, long enough to be no database header at all.......");
    ASSERT_TRUE(PreferenceStore::Open(folder_.path()));
    const auto both = FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(ReadFile(first.front()),
              "first garbage, long enough to be no database header at all........");
}

TEST_F(PreferenceStoreRecoveryTest, ABadFileThatCannotBeMovedIsAnErrorNotALoss) {
    const std::string garbage = "garbage in a folder that cannot be written to...............";
    WriteFile(file(), garbage);
    skirmish::testing::RunUnprivileged(folder_.path(), [&] {
        std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);

        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find(file().string()), std::string::npos) << opened.error;
        EXPECT_EQ(ReadFile(file()), garbage) << "the file is left as it was";
    });
}

}  // namespace
}  // namespace skirmish::engine
