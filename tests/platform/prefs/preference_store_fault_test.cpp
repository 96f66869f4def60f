// Faults around the store's files: stray side files, a second copy of the game, a full disk and
// the other reasons a file cannot be used. Nothing of the player's may be lost to any of them.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/full_disk_vfs.h"
#include "support/read_only_mount.h"
#include "support/unprivileged.h"

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs_test_support.h"
#include "platform/prefs/store_files.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::engine {
namespace {

using prefs_test::FilesStartingWith;
using prefs_test::ReadFile;
using prefs_test::RunInChild;
using prefs_test::WriteFile;

// Writes `sql` to a fresh database in write-ahead mode and dies without closing it, so that the
// log is left beside the file as after a crash. Returns the folder's database file.
void LeaveCrashedDatabase(const std::filesystem::path& file, const std::string& sql) {
    // Closing the last connection to a write-ahead database folds the log into the file and
    // deletes it. A child process that ends with the connection still open is what leaves both
    // files on disk.
    const int status = RunInChild([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return 1;
        }
        return 0;  // _exit: no close, no checkpoint
    });
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
}

// Gives each test a temporary folder of its own, since GoogleTest builds a new fixture object per
// test, and a way to put a known good store in it. Tests that loop over several cases share the
// one folder and empty it themselves between cases.
class PreferenceStoreFaultTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "prefs.sqlite3"; }

    // The opening is local, so the store is closed again when this returns. Tests rely on that:
    // they plant files beside a store that nothing has open and then open it themselves.
    void WriteStore(std::int32_t coins) {
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetInt("Coins", coins);
        opened.store->SetString("playerName", "Ace");
        ASSERT_TRUE(opened.store->Flush());
    }

    TemporaryFolder folder_;
};

TEST_F(PreferenceStoreFaultTest, AGoodStoreBesideAStrayLogKeepsItsValuesAndTheLogIsSetAside) {
    WriteStore(4200);
    TemporaryFolder other;
    // The log is made by a real database with a different table, so it is well formed in itself
    // and wrong only because it does not belong to this store.
    LeaveCrashedDatabase(other.path() / "music.db",
                         "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')");
    const std::string strayLog = ReadFile(other.path() / "music.db-wal");
    WriteFile(file().string() + "-wal", strayLog);

    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("Coins"), 4200) << "the player's progress is kept";
    EXPECT_EQ(opened.store->GetString("playerName"), "Ace");
    // The two labels mean different things: "corrupt-" marks a store file that was refused,
    // "stray-" marks side files taken away from beside a store. A good store must not end up under
    // the first.
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-").empty());
    std::vector<std::filesystem::path> setAside;
    for (const auto& path : FilesStartingWith(folder_.path(), "prefs.sqlite3.stray-")) {
        // The log's index is set aside under the same label, so only names ending in "-wal" are
        // collected here; otherwise the count of one below would not hold.
        if (path.string().ends_with("-wal")) {
            setAside.push_back(path);
        }
    }
    ASSERT_EQ(setAside.size(), 1u) << "the log is set aside";
    EXPECT_EQ(ReadFile(setAside.front()), strayLog) << "byte for byte";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, setAside.front().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, file().string()));

    // The store must still be writable after the log was moved away, and a second opening must
    // find nothing more to set aside: one log plus its index makes 2 files, the same as after the
    // first opening.
    opened.store->SetInt("Coins", 4300);
    ASSERT_TRUE(opened.store->Flush());
    opened.store.reset();
    PreferenceStoreOpening again = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Coins"), 4300);
    EXPECT_EQ(FilesStartingWith(folder_.path(), "prefs.sqlite3.stray-").size(), setAside.size() + 1)
        << "the log and its index, once";
}

TEST_F(PreferenceStoreFaultTest, AnotherStoresLogIsNeverAppliedEvenWhenTheTwoReadAsAStore) {
    WriteStore(4200);
    TemporaryFolder other;
    const int status = RunInChild([&] {
        PreferenceStoreOpening opened = PreferenceStore::Open(other.path());
        if (!opened) {
            return 1;
        }
        // The other store has the same layout and keys, so nothing in the log's contents looks
        // foreign. If it were applied, Coins would read 9999 instead of 4200.
        opened.store->SetInt("Coins", 9999);
        opened.store->SetString("playerName", "Someone else");
        // Returning from the lambda would destroy `opened` first and so close the store; `_exit`
        // runs no destructors. Exit status 1 means the store did not open, 2 that the flush
        // failed.
        _exit(opened.store->Flush() ? 0 : 2);  // still open: the log stays, as after a crash
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string otherLog = ReadFile(other.path() / "prefs.sqlite3-wal");
    // With an empty log the rest of the test would pass without testing anything.
    ASSERT_FALSE(otherLog.empty());
    WriteFile(file().string() + "-wal", otherLog);

    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetInt("Coins"), 4200) << "another player's progress was applied";
    EXPECT_EQ(opened.store->GetString("playerName"), "Ace");
    bool setAside = false;
    for (const auto& path : FilesStartingWith(folder_.path(), "prefs.sqlite3.stray-")) {
        setAside = setAside || (path.string().ends_with("-wal") && ReadFile(path) == otherLog);
    }
    EXPECT_TRUE(setAside) << "the other store's log is kept, byte for byte";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "write-ahead log"));
}

TEST_F(PreferenceStoreFaultTest, ARefusedFileIsMovedAsideWithItsLogExactlyAsTheyWere) {
    LeaveCrashedDatabase(file(),
                         "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')");
    // Both files are read before the opening, because afterwards a new store stands under the same
    // names.
    const std::string fileBytes = ReadFile(file());
    const std::string logBytes = ReadFile(file().string() + "-wal");

    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_FALSE(opened.store->HasKey("Coins"));
    const auto aside = FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-");
    // At least two, the file and its log; the log's index may be moved along with them.
    ASSERT_GE(aside.size(), 2u);
    // Taking the first entry as the database file relies on the names being in order: the bare
    // name sorts before the same name with "-wal" added.
    const std::filesystem::path movedFile = aside.front();
    EXPECT_EQ(ReadFile(movedFile), fileBytes) << "nothing was folded into the file";
    EXPECT_EQ(ReadFile(movedFile.string() + "-wal"), logBytes) << "the log went with it";
    // The crashed child never checkpointed, so the table's name is in the log and not in the file.
    // The warning can name it only if the log was read too, yet the comparison above demands that
    // the file's bytes did not change in the process.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "songs"));
}

// The files in `folder` set aside under `label` whose name ends with `suffix` and that hold
// exactly `bytes`.
std::vector<std::filesystem::path> AsideHolding(const std::filesystem::path& folder,
                                                std::string_view label, std::string_view suffix,
                                                const std::string& bytes) {
    // A name alone would not show that the contents survived, so a file counts only if its bytes
    // match as well. The label is passed with its closing dash, and an empty suffix leaves the
    // decision to the label and the bytes.
    std::vector<std::filesystem::path> found;
    for (const auto& path : FilesStartingWith(folder, "prefs.sqlite3." + std::string(label))) {
        if (path.string().ends_with(suffix) && ReadFile(path) == bytes) {
            found.push_back(path);
        }
    }
    return found;
}

// At 62 bytes this is longer than the 32-byte header of a write-ahead log, so it has to be
// rejected for what it contains and not for being too short.
constexpr const char* kGarbage = "not a log at all: bytes someone left where the log goes.......";

TEST_F(PreferenceStoreFaultTest, ALogOrJournalWithNoStoreFileIsSetAsideNotDeleted) {
    TemporaryFolder other;
    LeaveCrashedDatabase(other.path() / "music.db",
                         "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('x')");
    const std::string crashedLog = ReadFile(other.path() / "music.db-wal");
    const struct {
        const char* name;
        bool emptyFile;  // an empty store file, else none
        const char* suffix;
        std::string bytes;
    } cases[] = {
        {"a log and no store file", false, "-wal", crashedLog},
        {"garbage as the log and no store file", false, "-wal", kGarbage},
        {"a log beside an empty store file", true, "-wal", crashedLog},
        {"a journal and no store file", false, "-journal", kGarbage},
    };
    for (const auto& stray : cases) {
        SCOPED_TRACE(stray.name);
        // The cases share one folder and two of them plant the same log. Without the wipe, a copy
        // set aside by an earlier case would be counted in a later one.
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(folder_.path());
        if (stray.emptyFile) {
            WriteFile(file(), "");
        }
        WriteFile(file().string() + stray.suffix, stray.bytes);

        LogCapture log;
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_FALSE(opened.store->HasKey("Coins"));
        const auto aside = AsideHolding(folder_.path(), "stray-", stray.suffix, stray.bytes);
        ASSERT_EQ(aside.size(), 1u) << "set aside byte for byte";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file().string()));
        // The warning gives the common new name without the side file's suffix, so that is cut off
        // before the search: 4 characters for "-wal", 8 for "-journal".
        EXPECT_TRUE(log.Contains(
            LogLevel::Warning, aside.front().string().substr(
                                   0, aside.front().string().size() - std::strlen(stray.suffix))));
    }
}

TEST_F(PreferenceStoreFaultTest, AGarbledLogBesideAGoodStoreIsSetAsideAndTheStoreKeepsItsValues) {
    std::string badChecksum;
    {
        // This store's own log, left by a crash, with one byte of its header's checksum wrong.
        const int status = RunInChild([&] {
            PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
            if (!opened) {
                return 1;
            }
            opened.store->SetInt("Coins", 1);
            _exit(opened.store->Flush() ? 0 : 2);  // still open: the log stays
        });
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        badChecksum = ReadFile(file().string() + "-wal");
        // Guards the index used next, and shows that the log holds something after its 32-byte
        // header.
        ASSERT_GT(badChecksum.size(), 32u);
        // Bytes 24 to 31 of the header hold its checksum. XOR flips one bit, so the byte is sure
        // to differ from what it was, while the rest of the log stays genuine.
        badChecksum[27] = static_cast<char>(badChecksum[27] ^ 0x40);
    }
    // Three ways to fail: long enough but with the wrong contents, 5 bytes and so shorter than a
    // header, and a real log whose header fails its checksum.
    for (const std::string& garbled : {std::string(kGarbage), std::string("short"), badChecksum}) {
        SCOPED_TRACE(garbled.substr(0, 8));
        std::filesystem::remove_all(folder_.path());
        std::filesystem::create_directories(folder_.path());
        // The damaged log was written for the store deleted just above and carries Coins 1, so
        // reading 4200 below also shows that nothing in it was applied.
        WriteStore(4200);
        WriteFile(file().string() + "-wal", garbled);

        LogCapture log;
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        ASSERT_TRUE(opened) << opened.error;
        EXPECT_EQ(opened.store->GetInt("Coins"), 4200);
        EXPECT_EQ(AsideHolding(folder_.path(), "stray-", "-wal", garbled).size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a write-ahead log"));
    }
}

// Every move-aside, killed before each of its steps in turn: afterwards the store opens, and
// every file that was set aside is found whole under one new name with its companions.
// Every move-aside, killed before each of its steps in turn: afterwards the store opens, and
// every file that was set aside is found whole under one new name with its companions.
TEST_F(PreferenceStoreFaultTest, AMoveAsideKilledAtAnyStepLosesNothingAndPartsNothing) {
    // Each entry builds its starting state with `make`, names the label its files are set aside
    // under, and lists the suffixes that have to stay together.
    const struct {
        const char* name;
        const char* label;
        std::function<void()> make;
        std::vector<const char*> kept;  // the suffixes whose bytes must be kept together
    } moves[] = {
        {"a store of something else, crashed with its log and index",
         "corrupt-",
         [&] {
             LeaveCrashedDatabase(file(),
                                  "CREATE TABLE songs (t TEXT); INSERT INTO songs "
                                  "VALUES ('x')");
         },
         {"", "-wal"}},
        {"a garbled log beside a good store",
         "stray-",
         [&] {
             WriteStore(4200);
             WriteFile(file().string() + "-wal", kGarbage);
         },
         {"-wal"}},
    };
    for (const auto& move : moves) {
        int steps = 0;
        // The number of steps is not known beforehand, so the loop finds it. If a move has 4
        // steps, numbered 0 to 3, then killAt 0 to 3 each kill the child, and killAt 4 matches no
        // step: the child finishes and `steps` becomes 4.
        for (int killAt = 0;; ++killAt) {
            SCOPED_TRACE(std::string(move.name) + ", killed before step " + std::to_string(killAt));
            ASSERT_LT(killAt, 20) << "the move never finished";
            std::filesystem::remove_all(folder_.path());
            std::filesystem::create_directories(folder_.path());
            move.make();
            // The bytes are read anew on each pass, since `make` has just built the files again.
            std::vector<std::string> before;
            for (const char* suffix : move.kept) {
                before.push_back(ReadFile(file().string() + suffix));
            }
            const int status = RunInChild([&] {
                int step = 0;
                // The hook is set inside the child, so the parent's own opening further down runs
                // without it. SIGKILL cannot be caught, so no cleanup code gets to run at the
                // chosen step.
                prefs_detail::SetMoveStepHookForTesting([&](std::string_view) {
                    if (step++ == killAt) {
                        kill(getpid(), SIGKILL);
                    }
                });
                return PreferenceStore::Open(folder_.path()) ? 0 : 1;
            });
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            // A child that neither was killed by the hook nor opened the store has failed in some
            // other way, which must not pass for a kill.
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

            // This opening meets whatever the killed child left half done and has to cope with it.
            PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
            ASSERT_TRUE(opened) << opened.error;
            // The first letter of the label tells the moves apart. After "stray-" the good store
            // still holds 4200; after "corrupt-" a new store stands there without the key, so the
            // default of -1 comes back.
            EXPECT_EQ(opened.store->GetInt("Coins", -1), move.label[0] == 's' ? 4200 : -1);
            bool whole = false;
            const char* first = move.kept.front();
            // Starts from a set-aside file holding the first kept file's bytes, cuts the suffix
            // off to get the common new name, and looks for the companions under that same name.
            // Files that are whole but ended up under different names therefore fail. One complete
            // copy is enough; a partial one beside it is not counted against the move.
            for (const auto& copy : AsideHolding(folder_.path(), move.label, first, before[0])) {
                const std::string base =
                    copy.string().substr(0, copy.string().size() - std::strlen(first));
                bool all = true;
                for (std::size_t i = 0; i < move.kept.size(); ++i) {
                    all = all && ReadFile(base + move.kept[i]) == before[i];
                }
                whole = whole || all;
            }
            EXPECT_TRUE(whole) << "no set-aside copy holds every file whole";
            // (A fresh store's file can match a refused one that kept everything in its log.)
            const std::string log = ReadFile(file().string() + "-wal");
            // The log is the last kept suffix in both moves. An empty log passes, and so does one
            // the reopened store wrote itself; only the refused bytes still lying there fail.
            EXPECT_TRUE(log.empty() || log != before.back()) << "the refused log is still in use";
            if (!killed) {
                steps = killAt;
                break;
            }
        }
        // For the refused store, 2 kept files need at least 4 steps; for the garbled log, 1 needs
        // at least 2. More is allowed, as an index may be moved too. A lower count would mean the
        // kills did not reach every stage of the move.
        EXPECT_GE(steps, 2 * static_cast<int>(move.kept.size())) << "a link and a removal each";
    }
}

// A child that opens the store, says so through a pipe, and waits to be killed.
pid_t HoldStoreInChild(const std::filesystem::path& folder) {
    // The pipe makes the parent wait until the child really holds the store; without it the parent
    // could try to open the folder first. Returns -1 if the store could not be held; otherwise the
    // caller has to kill the child and wait for it.
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        PreferenceStoreOpening opened = PreferenceStore::Open(folder);
        const char answer = opened ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // `pause` returns after a handled signal, hence the loop. Never leaving it keeps `opened`
        // alive and keeps the child from going on to run the parent's test code.
        for (;;) {
            pause();
        }
    }
    // The parent gives up its own write end before reading. If the child dies without answering,
    // the read then ends at once and `answer` stays 0, which counts as a failure, instead of
    // blocking forever.
    close(ready[1]);
    char answer = 0;
    (void)!read(ready[0], &answer, 1);
    close(ready[0]);
    if (answer != 'y') {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST_F(PreferenceStoreFaultTest, ASecondCopyIsRefusedAndAKilledCopyLeavesNoStaleLock) {
    WriteStore(300);
    const pid_t first = HoldStoreInChild(folder_.path());
    ASSERT_GT(first, 0);

    PreferenceStoreOpening second = PreferenceStore::Open(folder_.path());
    EXPECT_FALSE(second);
    // The flag sets this cause apart from other failures without parsing the message.
    EXPECT_TRUE(second.heldByAnotherCopy);
    EXPECT_NE(second.error.find("another copy"), std::string::npos) << second.error;
    EXPECT_NE(second.error.find(folder_.path().string()), std::string::npos) << second.error;
    // Being refused because the folder is in use says nothing bad about the file, so it must not
    // be moved from under the copy that holds it.
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-").empty());

    kill(first, SIGKILL);
    // Once the wait returns, the child is gone and the system has closed its files. Opening
    // straight after the kill could still find the folder held.
    waitpid(first, nullptr, 0);
    PreferenceStoreOpening afterCrash = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(afterCrash) << afterCrash.error;
    EXPECT_EQ(afterCrash.store->GetInt("Coins"), 300);
}

TEST_F(PreferenceStoreFaultTest, CopiesStartingTogetherOnAnEmptyFolderEitherOpenOrSayItIsHeld) {
    // Exit codes of a child: 0 opened and saved, 1 told another copy holds the folder, 2 any
    // other failure (its message on stderr).
    for (int round = 0; round < 8; ++round) {
        TemporaryFolder folder;
        // This pipe is a starting gate. No byte is ever written: the children block in `read`
        // until the last write end is closed, and then all see the end of the pipe together.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < 4; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                // Each child inherits a copy of the write end. Were it left open, the pipe would
                // never reach its end and the children would wait forever.
                close(go[1]);
                char byte;
                (void)!read(go[0], &byte, 1);
                PreferenceStoreOpening opened = PreferenceStore::Open(folder.path());
                if (!opened) {
                    if (!opened.heldByAnotherCopy) {
                        fprintf(stderr, "%s\n", opened.error.c_str());
                    }
                    // `_exit` skips the destructors of the objects inherited from the parent,
                    // among them the temporary folder the other children are still using.
                    _exit(opened.heldByAnotherCopy ? 1 : 2);
                }
                opened.store->SetInt("Coins", i);
                _exit(opened.store->Flush() ? 0 : 2);
            }
            children.push_back(child);
        }
        close(go[0]);
        close(go[1]);  // every child wakes at once
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            // How many children succeed is left open, since one may open the store after another
            // has saved and exited.
            EXPECT_NE(WEXITSTATUS(status), 2) << "round " << round;
        }
        // With every child gone, whatever they left behind must open normally.
        PreferenceStoreOpening after = PreferenceStore::Open(folder.path());
        ASSERT_TRUE(after) << after.error;
    }
}

TEST_F(PreferenceStoreFaultTest, AZeroLengthFileIsANewStoreAndTheLogSaysSoOnce) {
    WriteFile(file(), "");
    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(log.Count("empty file"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, file().string()));
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "prefs.sqlite3.corrupt-").empty());
}

TEST_F(PreferenceStoreFaultTest, AFullDiskAtStartStillOpensAReadableStoreAndSavesOnceThereIsRoom) {
    WriteStore(500);
    // The disk is declared before any opening that uses it. Locals are destroyed in reverse order,
    // so the stores close while it still exists.
    skirmish::testing::FullDisk disk;
    disk.SetFull(true);
    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is full")) << "the player is told at start";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be saved"));
    EXPECT_EQ(opened.store->GetInt("Coins"), 500);

    opened.store->SetInt("Coins", 600);
    // Drops the warnings from the opening, so that the check below can only be met by the failed
    // flush.
    log.Clear();
    EXPECT_FALSE(opened.store->Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is full")) << log.lines().front().message;
    // A failed flush keeps its changes waiting. The next flush therefore saves 600 without the
    // value being set again.
    EXPECT_EQ(opened.store->PendingCount(), 1u);

    disk.SetFull(false);
    EXPECT_TRUE(opened.store->Flush());
    opened.store.reset();
    PreferenceStoreOpening again = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Coins"), 600);
}

TEST_F(PreferenceStoreFaultTest, AFullDiskOnAFirstStartMakesTheStoreAtTheFirstSaveWithRoom) {
    skirmish::testing::FullDisk disk;
    disk.SetFull(true);
    LogCapture log;
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be saved"));
    opened.store->SetInt("Coins", 50);
    EXPECT_FALSE(opened.store->Flush());
    disk.SetFull(false);
    // No store could be made at the start, so this flush has to create it as well as write the
    // value still waiting from the failed attempt.
    EXPECT_TRUE(opened.store->Flush());
    opened.store.reset();
    PreferenceStoreOpening again = PreferenceStore::Open(folder_.path());
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.store->GetInt("Coins"), 50);
}

// Each cause of a failed start gets its own message, naming the path and what to do.
TEST_F(PreferenceStoreFaultTest, EachCauseOfAFailedOpeningHasItsOwnMessage) {
    // Several cases below need an existing store file, and the first one inserts into its table.
    WriteStore(1);

    {
        SCOPED_TRACE("a database locked by another program");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        // In write-ahead mode BEGIN EXCLUSIVE still lets other connections read. The exclusive
        // locking mode is what keeps them out altogether.
        ASSERT_EQ(sqlite3_exec(other,
                               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                               "INSERT INTO prefs VALUES ('x', 'int', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        // Undone before anything is checked, so the row 'x' never reaches the store that later
        // cases open.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_FALSE(opened);
        // The other program went through SQLite alone, so this must not be reported as a second
        // copy of the game.
        EXPECT_FALSE(opened.heldByAnotherCopy);
        EXPECT_NE(opened.error.find("locked by another program"), std::string::npos)
            << opened.error;
        EXPECT_NE(opened.error.find(file().string()), std::string::npos) << opened.error;
    }

    {
        SCOPED_TRACE("a read-only file system");
        skirmish::testing::RunOnReadOnlyMount(folder_.path(), [&] {
            PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
            EXPECT_FALSE(opened);
            EXPECT_NE(opened.error.find("'" + folder_.path().string() +
                                        "' is on a read-only file system"),
                      std::string::npos)
                << opened.error;
            // Changing permissions cannot help on a read-only file system, so that advice belongs
            // only to the read-only file case below.
            EXPECT_EQ(opened.error.find("chmod"), std::string::npos) << opened.error;
        });
    }

    {
        SCOPED_TRACE("a folder where the store's file goes");
        // A separate folder, because the fixture's already has a regular file under that name.
        TemporaryFolder elsewhere;
        std::filesystem::create_directory(elsewhere.path() / "prefs.sqlite3");
        PreferenceStoreOpening opened = PreferenceStore::Open(elsewhere.path());
        EXPECT_FALSE(opened);
        EXPECT_NE(opened.error.find("'" + (elsewhere.path() / "prefs.sqlite3").string() +
                                    "': it is a folder"),
                  std::string::npos)
            << opened.error;
        EXPECT_EQ(opened.error.find("disk I/O error"), std::string::npos) << opened.error;
    }

    // Root is not bound by permission bits, so as root these openings would succeed and the two
    // cases would test nothing.
    skirmish::testing::RunUnprivileged(folder_.path(), [&] {
        {
            SCOPED_TRACE("a read-only file");
            std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
            PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
            // Write permission comes back before the checks, so the cases that follow can use the
            // file whatever the result was.
            std::filesystem::permissions(file(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
            EXPECT_FALSE(opened);
            EXPECT_NE(opened.error.find("the file '" + file().string() + "' is read-only"),
                      std::string::npos)
                << opened.error;
            EXPECT_NE(opened.error.find("chmod"), std::string::npos) << opened.error;
        }
        {
            SCOPED_TRACE("a read-only folder");
            const std::filesystem::path empty = folder_.path() / "empty";
            std::filesystem::create_directory(empty);
            // Reading and entering are allowed but creating is not, so the missing file can be
            // looked for but not made.
            std::filesystem::permissions(empty, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
            PreferenceStoreOpening opened = PreferenceStore::Open(empty);
            std::filesystem::permissions(empty, std::filesystem::perms::owner_all);
            EXPECT_FALSE(opened);
            EXPECT_NE(opened.error.find("the folder '" + empty.string() + "' is read-only"),
                      std::string::npos)
                << opened.error;
        }
    });

    {
        SCOPED_TRACE("a full disk while saving");
        skirmish::testing::FullDisk disk;
        PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
        ASSERT_TRUE(opened) << opened.error;
        // The disk fills up after a successful opening, unlike in the tests above where it is full
        // from the start, so here the warning has to come from the save.
        disk.SetFull(true);
        opened.store->SetInt("Coins", 2);
        LogCapture log;
        EXPECT_FALSE(opened.store->Flush());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "the disk holding '" +
                                                        folder_.path().string() + "' is full"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "free some space"));
    }
}

}  // namespace
}  // namespace skirmish::engine
