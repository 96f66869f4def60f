/*
 * Checks that a preference store holds typed values in memory, writes them to its SQLite file on
 * Flush, and copes with odd rows, failed writes and folders it cannot use. The persistence tests
 * open a store through the fixture, change and flush it, destroy it and open another on the same
 * folder, so the second one knows just what reached the file. ExecSql changes that file over a
 * separate connection to stage failures, while LogCapture collects the warnings that follow. The
 * last tests cover DefaultDataDir, with ScopedEnv restoring the environment after each.
 */
#include "platform/prefs/preference_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/unprivileged.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

using prefs_test::ExecSql;
using prefs_test::FilesStartingWith;
using prefs_test::WriteFile;

// GoogleTest builds a new fixture object for each test, so folder_ is made anew, while stores
// opened one after another within a single test share the same file.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Opens the store in the test's folder; a failure ends the test.
    std::unique_ptr<PreferenceStore> OpenStore() {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        EXPECT_TRUE(opened) << opened.error;
        // A successful opening must also carry no error text, so callers may test either one.
        EXPECT_TRUE(opened.error.empty());
        return std::move(opened.store);
    }

    // Outlives the stores that tests hold as locals, since a test body ends before its fixture is
    // destroyed.
    TemporaryFolder folder_;
};

TEST_F(PreferenceStoreTest, OpensAFreshFileInTheFolder) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), folder_.path() / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::exists(store->path()));
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(PreferenceStoreTest, CreatesAMissingFolder) {
    // Three levels are missing below the temporary folder, so creating just the last one would not
    // be enough.
    const std::filesystem::path nested = folder_.path() / "a" / "b" / "skirmish";
    PreferenceStoreOpening opened = PreferenceStore::Open(nested);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite3"));
}

TEST_F(PreferenceStoreTest, RoundTripsEachKindInMemory) {
    auto store = OpenStore();
    store->SetInt("Coins", 250);
    store->SetFloat("Senstivity", 0.75f);
    store->SetString("playerName", "Player4242");
    EXPECT_TRUE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetFloat("Senstivity"), 0.75f);
    EXPECT_EQ(store->GetString("playerName"), "Player4242");
}

TEST_F(PreferenceStoreTest, RoundTripsEachKindThroughTheFile) {
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length. Converted from a plain char
    // pointer it would end at the \0, and the test would no longer cover text with a zero byte
    // inside.
    const std::string awkward = "snow \xe2\x9d\x84 and a \0 byte"s;
    {
        auto store = OpenStore();
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("zero", 0);
        // Widening a float to SQLite's eight-byte REAL and narrowing it again gives the same
        // float, so the checks after reopening can ask for equality instead of nearness.
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetFloat("whole", 3.0f);  // must come back a float, not an int
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        // SQLite stores a NaN bound as a double as NULL, so this is the one float here that a
        // plain write and read would not bring back.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("empty", "");
        store->SetString("awkward", awkward);
        store->SetString("", "empty key");
        // Eleven different keys were set: three ints, five floats and three strings.
        EXPECT_EQ(store->PendingCount(), 11u);
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(store->PendingCount(), 0u);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(store->HasKey("zero"));
    // The default of 7 differs from the stored 0, so getting 0 shows that the key was found and
    // not merely missing.
    EXPECT_EQ(store->GetInt("zero", 7), 0);
    EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->GetFloat("whole"), 3.0f);
    EXPECT_EQ(store->GetInt("whole", -1), -1);
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("awkward"), awkward);
    EXPECT_EQ(store->GetString(""), "empty key");
}

TEST_F(PreferenceStoreTest, MissingKeysReadAsTheReadersDefault) {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("Quality"));
    EXPECT_EQ(store->GetInt("Quality"), 0);
    EXPECT_EQ(store->GetInt("Quality", 2), 2);
    EXPECT_EQ(store->GetFloat("Senstivity"), 0.0f);
    EXPECT_EQ(store->GetFloat("Senstivity", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("playerName"), "");
    EXPECT_EQ(store->GetString("playerName", "Player"), "Player");
    EXPECT_FALSE(store->HasKey("Quality"));  // reading does not create a key
}

// Reads never convert between kinds: 5 is not widened to 5.0f, 5.0f is not cut to 5 and "5" is not
// parsed. Each default differs from what a conversion would give, so a silent one would fail the
// test.
TEST_F(PreferenceStoreTest, AKeyOfAnotherKindReadsAsTheReadersDefault) {
    auto store = OpenStore();
    store->SetInt("anInt", 5);
    store->SetFloat("aFloat", 5.0f);
    store->SetString("aText", "5");
    EXPECT_EQ(store->GetFloat("anInt", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("anInt", "none"), "none");
    EXPECT_EQ(store->GetInt("aFloat", -1), -1);
    EXPECT_EQ(store->GetString("aFloat"), "");
    EXPECT_EQ(store->GetInt("aText", -1), -1);
    EXPECT_EQ(store->GetFloat("aText", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("anInt"));
}

TEST_F(PreferenceStoreTest, ASetReplacesTheKindToo) {
    {
        auto store = OpenStore();
        store->SetInt("k", 1);
        ASSERT_TRUE(store->Flush());
        // The file already has a row for this key with kind int, so the next flush has to replace
        // both kind and value. Changing the value alone would leave text under an int kind.
        store->SetString("k", "now text");
        EXPECT_EQ(store->GetInt("k", -1), -1);
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetString("k"), "now text");
    EXPECT_EQ(store->GetInt("k", -1), -1);
}

TEST_F(PreferenceStoreTest, UnflushedWritesAreGoneAfterReopening) {
    {
        auto store = OpenStore();
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Flush());
        // At this point the file holds 1 and memory holds 2. Reopening must give 1, which shows
        // that destroying a store does not flush it.
        store->SetInt("kept", 2);
        store->SetInt("lost", 3);
        // Destroyed without a flush, as when the program stops without saving.
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("lost"));
}

TEST_F(PreferenceStoreTest, SettingTheHeldValueLeavesNothingPending) {
    auto store = OpenStore();
    store->SetInt("Coins", 10);
    // Pending writes are counted by key, not by call: the second set replaces the first, so one
    // change waits instead of two.
    store->SetInt("Coins", 20);
    EXPECT_EQ(store->PendingCount(), 1u);
    ASSERT_TRUE(store->Flush());
    store->SetInt("Coins", 20);
    store->SetString("name", "a");
    ASSERT_TRUE(store->Flush());
    store->SetString("name", "a");
    EXPECT_EQ(store->PendingCount(), 0u);
    store->SetFloat("f", 0.0f);
    ASSERT_TRUE(store->Flush());
    // A comparison with == would treat this as the held value and lose the sign, so the check for
    // an unchanged value has to tell the two zeros apart.
    store->SetFloat("f", -0.0f);  // a different float, though it compares equal
    EXPECT_EQ(store->PendingCount(), 1u);
}

TEST_F(PreferenceStoreTest, AFailedFlushWarnsAndKeepsTheWritesForTheNextFlush) {
    auto store = OpenStore();
    store->SetInt("early", 1);
    ASSERT_TRUE(store->Flush());
    // Removes the table under the open store so that its next flush fails. The value of "early" is
    // already flushed and no longer pending, which is why it does not return later.
    ExecSql(store->path(), "DROP TABLE prefs");

    store->SetInt("Coins", 500);
    store->SetString("playerName", "Ace");
    {
        LogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, store->path().string())) << "names the file";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 unsaved changes"));
    }
    // Pending entries may be cleared only after a successful commit. Both writes still wait here,
    // and reads go on giving the new values from memory.
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->GetInt("Coins"), 500);

    // Puts back a table the store can write to, so the retry succeeds on the same open store
    // without setting any value again.
    ExecSql(store->path(),
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) "
            "WITHOUT ROWID");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    // Closes the first store, so the values read next come from the file and not from its memory.
    store.reset();

    store = OpenStore();
    EXPECT_EQ(store->GetInt("Coins"), 500);
    EXPECT_EQ(store->GetString("playerName"), "Ace");
    EXPECT_FALSE(store->HasKey("early"));  // dropped with the table, never rewritten
}

TEST_F(PreferenceStoreTest, AFailedFlushCommitsNothing) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    // A trigger makes the second upsert of the next flush fail, after the first succeeded.
    ExecSql(store->path(),
            "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN new.key = 'z' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger ignores 'a' and refuses 'z'. RAISE(ABORT) undoes just the failing statement and
    // leaves the transaction open, so the new value of 'a' would survive if the store committed
    // instead of rolling back.
    store->SetInt("a", 2);
    store->SetInt("z", 3);
    LogCapture log;
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    store.reset();
    // The store would set aside a file with a trigger it never made.
    ExecSql(folder_.path() / "prefs.sqlite3", "DROP TRIGGER refuse");

    store = OpenStore();
    EXPECT_EQ(store->GetInt("a"), 1) << "the whole flush was rolled back";
    EXPECT_FALSE(store->HasKey("z"));
}

TEST_F(PreferenceStoreTest, ARowThatFitsNoKindIsSkippedWithAWarning) {
    std::filesystem::path file;
    {
        auto store = OpenStore();
        file = store->path();
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Flush());
    }
    // Each row breaks a different rule: text under an int kind, 9999999999 above the 32-bit limit
    // of 2147483647, 1e300 above the largest float of about 3.4e38, and a kind the store does not
    // know.
    ExecSql(file,
            "INSERT INTO prefs VALUES ('textInt', 'int', 'x'), ('bigInt', 'int', 9999999999), "
            "('hugeFloat', 'float', 1e300), ('colour', 'colour', 1)");
    // The capture has to exist before the store opens, or warnings given while it loads the rows
    // would be missed.
    LogCapture log;
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("good"), 1);
    for (const char* key : {"textInt", "bigInt", "hugeFloat", "colour"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + std::string(key) + "'")) << key;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-").empty())
        << "one odd row does not cost the player the rest";
}

TEST_F(PreferenceStoreTest, FlushWithNothingPendingDoesNotTouchTheFile) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    // With the table gone any write would fail, so success shows the file was not used.
    ExecSql(store->path(), "DROP TABLE prefs");
    LogCapture log;
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, KeepsItsFileInWriteAheadMode) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    sqlite3* db = nullptr;
    // Write-ahead mode is recorded in the database file itself, so a separate connection reports
    // it without having set it.
    ASSERT_EQ(sqlite3_open(store->path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement and is gone once that is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, OpeningFailsWithAMessageWhenTheFolderCannotBeMade) {
    const std::filesystem::path blocker = folder_.path() / "not-a-folder";
    // A regular file in the middle of the path makes creating the folder fail for every user, root
    // included, so no change of permissions is needed.
    WriteFile(blocker, "a file where the folder should be");
    PreferenceStoreOpening opened = PreferenceStore::Open(blocker / "skirmish");
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find((blocker / "skirmish").string()), std::string::npos)
        << opened.error;
    EXPECT_NE(opened.error.find("--data-dir"), std::string::npos) << opened.error;
}

TEST_F(PreferenceStoreTest, OpeningFailsWithAMessageWhenTheFileCannotBeOpened) {
    // A folder in the file's place cannot be opened, and is nothing to move aside.
    std::filesystem::create_directory(folder_.path() / "prefs.sqlite3");
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find((folder_.path() / "prefs.sqlite3").string()), std::string::npos)
        << opened.error;
    // The folder must still be in place, which shows that the store did not rename it as it would
    // a damaged file.
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "prefs.sqlite3"));
}

TEST_F(PreferenceStoreTest, OpeningFailsWithAMessageWhenTheFileIsReadOnly) {
    {
        auto store = OpenStore();
        store->SetInt("Coins", 1);
        ASSERT_TRUE(store->Flush());
    }
    const std::filesystem::path file = folder_.path() / "prefs.sqlite3";
    // Root may write to a file whatever its permission bits say, so the read-only case can be
    // tested only without those rights.
    skirmish::testing::RunUnprivileged(folder_.path(), [&] {
        // Replaces the whole mode, leaving 0400: the owner can read the file and nobody has write
        // permission.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        LogCapture log;
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find("read-only"), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
        // A file that cannot be written is not a damaged one. Setting it aside would cost the
        // player intact values.
        EXPECT_TRUE(FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-").empty());
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
    });
}

TEST_F(PreferenceStoreTest, OpeningFailsWithAMessageForAnEmptyFolderName) {
    PreferenceStoreOpening opened = PreferenceStore::Open({});
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("--data-dir"), std::string::npos) << opened.error;
}

TEST_F(PreferenceStoreTest, AnInMemoryStoreKeepsValuesAndFlushesNothing) {
    auto store = PreferenceStore::InMemory();
    EXPECT_TRUE(store->path().empty());
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->PendingCount(), 1u);
    // With no file behind it, a flush still succeeds and clears the pending count, so callers need
    // no special case for this store.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(store->GetInt("Coins"), 3);
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, because the pointer from getenv may no longer be valid once setenv
            // or unsetenv changes the variable.
            old_ = old;
        }
        // A null value removes the variable, while "" sets it to empty. The tests below need both
        // cases.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, and the destructor uses it again, so the name must outlive the
    // object. String literals do.
    const char* name_;
    // Empty when the variable was not set before, so that the destructor removes it instead of
    // leaving it set to an empty string.
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, UsesXdgDataHomeWhenAbsolute) {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/data/home/skirmish"));
}

TEST(DefaultDataDir, FallsBackToTheHomeFolder) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/skirmish"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/skirmish"));
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/skirmish"));
    }
}

TEST(DefaultDataDir, FindsTheHomeFolderWithoutHome) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const std::filesystem::path dir = DefaultDataDir();
    // The answer depends on the account running the test, so both outcomes are accepted: no folder
    // at all, or an absolute one. A relative path would make the data folder depend on the working
    // directory.
    EXPECT_TRUE(dir.empty() || dir.is_absolute()) << dir;
    if (!dir.empty()) {
        EXPECT_EQ(dir.filename(), "skirmish");
    }
}

}  // namespace
}  // namespace skirmish::engine
