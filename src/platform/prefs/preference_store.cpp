/*
 * Opens, holds and saves the game's preferences: entries_ keeps the values in memory, pending_
 * points at the changed ones, and SQLite receives them in transactions. Open takes the folder
 * lock, then TryOpen probes the file, sets aside a log that does not fit it and loads the values;
 * a file that is no store is moved away and TryOpen runs once more. Set marks entries pending;
 * Flush writes them on the caller's thread, while FlushInBackground hands copies to the saver.
 * Install and Current share one program-wide pointer, which ScopedPreferenceStore swaps in and
 * back.
 */
#include "platform/prefs/preference_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/bounded_text.h"
#include "platform/core/log.h"
#include "platform/prefs/background_saver.h"
#include "platform/prefs/data_folder_lock.h"
#include "platform/prefs/store_confinement.h"
#include "platform/prefs/store_database.h"
#include "platform/prefs/store_failure.h"
#include "platform/prefs/store_files.h"
#include "platform/prefs/store_probe.h"
#include "platform/prefs/store_schema.h"
#include "platform/prefs/write_ahead_log.h"

namespace skirmish::engine {

using prefs_detail::Describe;
using prefs_detail::Failure;
using prefs_detail::IsDiskFull;
using prefs_detail::Quoted;
using prefs_detail::StoreDatabase;

namespace {

// Looks at the name itself without following a link, so a dangling link counts as existing. An
// error other than "not found" is not thrown, because the error_code overload is used.
bool Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

// SQLite names the log by adding to the whole file name, extension included: prefs.sqlite3 has
// prefs.sqlite3-wal.
std::filesystem::path LogOf(const std::filesystem::path& file) {
    return file.string() + "-wal";
}

// A rollback journal left by a process that died mid-save can only be rolled back by a
// connection that may write, which is SQLite's own recovery of its own file.
void RollBackHotJournal(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // sqlite3_open_v2 does not read the file yet; this first read is what makes SQLite find
        // the journal and roll it back. The result is ignored because the caller probes the file
        // again.
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    // Closed even after a failed open, since SQLite usually hands back a handle then too; closing
    // null does nothing.
    sqlite3_close_v2(db);
}

}  // namespace

// The outcome of one try at opening a file: a database with its values, or why not.
struct PreferenceStore::Attempt {
    // Null means the try failed, and then the fields below say why.
    std::unique_ptr<StoreDatabase> database;
    Entries entries;
    // Decides what Open does next: true has the file moved aside and a new store started, false
    // leaves the file where it is and makes Open fail.
    bool notAStore = false;  // the file's content is bad (as opposed to the file being unusable)
    bool diskFull = false;   // opened, but nothing can be saved until space is freed
    Failure failure;
    std::string reason;
};

// Runs in three stages: probe the file and its log, open it for writing, then copy the probed
// values into entries. The values come from the probe, so the writing connection is not asked for
// them.
PreferenceStore::Attempt PreferenceStore::TryOpen(const std::filesystem::path& file) {
    using prefs_detail::Probe;
    using prefs_detail::ProbeStore;
    using prefs_detail::StoreView;
    Attempt attempt;
    const auto giveUp = [&](bool notAStore, Failure failure, std::string reason) {
        attempt.notAStore = notAStore;
        attempt.failure = std::move(failure);
        attempt.reason = std::move(reason);
        // Closes the connection before the caller gets the result, so the file is not held open by
        // this try when Open renames it.
        attempt.database.reset();
        return std::move(attempt);
    };

    std::error_code code;
    if (std::filesystem::is_regular_file(file, code) && std::filesystem::file_size(file, code) == 0) {
        Log::Info("preference store " + Quoted(file) +
                  " is an empty file (0 bytes); starting it as a new store");
    }

    // Checks first, on a read-only view, so that a refused file and its log are moved aside
    // exactly as they were.
    Probe probe = ProbeStore(file, StoreView::WithLog);
    // SQLite gives this code when a read-only connection meets a journal that has to be rolled
    // back first. The probe is repeated because the first one read no values.
    if (probe.failure.sqliteCode == SQLITE_READONLY_ROLLBACK) {
        RollBackHotJournal(file);
        probe = ProbeStore(file, StoreView::WithLog);
    }
    // A probe that failed for another reason, such as a locked file, says nothing about whether
    // the log fits, so the log is then left alone.
    if (Exists(LogOf(file)) && (probe.readable || probe.notAStore)) {
        // A log is not the file's when the two do not read as a store while the file alone
        // does (another database's log), or when the log carries another store's id (another
        // store's, copied in), or when its header is not a log's (SQLite would skip it and
        // overwrite it at the first save). The file keeps its own values and the log is never
        // applied.
        const std::string garbled =
            probe.readable ? prefs_detail::LogHeaderProblem(LogOf(file)) : std::string();
        const Probe alone = ProbeStore(file, StoreView::FileAlone);
        // The log is to blame only if the file reads without it and already holds a store. A file
        // that is fresh on its own proves nothing against the log.
        const bool spoils = !probe.readable && alone.readable && !alone.fresh;
        // Example: the file alone has id A, but read through the log it has id B, so the log
        // belongs to store B. A file with no id of its own is not judged by this test.
        const bool foreign = probe.readable && alone.readable && !alone.identity.empty() &&
                             probe.identity != alone.identity;
        if (spoils || foreign || !garbled.empty()) {
            std::string why;
            if (!garbled.empty()) {
                why = "it is not a write-ahead log: " + garbled;
            } else if (spoils) {
                why = probe.reason;
            } else {
                why = "it was written for the store " + probe.identity + ", this is " +
                      alone.identity;
            }
            std::string error;
            const std::filesystem::path log = prefs_detail::MoveLogAside(file, "stray", error);
            if (log.empty()) {
                // The empty Failure makes Open print this reason as it stands. Going on instead
                // would let SQLite apply or overwrite a log that does not belong here.
                return giveUp(false, {}, "the write-ahead log beside it does not fit it (" + why +
                                             ") and " + error);
            }
            Log::Warning("preference store " + Quoted(file) +
                         " does not fit the write-ahead log beside it (" + why +
                         "); moved the log to " + Quoted(log) +
                         " without applying it, and kept the store's own values");
            // The earlier probe saw the file through the log just moved, so its values and id no
            // longer count.
            probe = ProbeStore(file, StoreView::WithLog);
        }
    }
    bool diskFull = false;
    if (!probe.readable && !probe.notAStore && IsDiskFull(probe.failure) &&
        !Exists(LogOf(file))) {
        // SQLite cannot make the log's index on a full disk; with no log, the file's own bytes
        // hold every value.
        probe = ProbeStore(file, StoreView::FileAlone);
        // Opening goes on only if the file alone could be read; otherwise the new probe's failure
        // is reported just below.
        diskFull = probe.readable;
    }
    if (!probe.readable) {
        return giveUp(probe.notAStore, probe.failure, probe.reason);
    }

    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before the result is checked, because FailureOf needs the handle to describe a
    // failed open as well.
    attempt.database = std::make_unique<StoreDatabase>(handle);
    StoreDatabase& db = *attempt.database;
    // A step that fails only for want of space leaves a store that reads, and saves later.
    const auto tolerable = [&](int rc) {
        if (rc == SQLITE_OK) {
            return true;
        }
        // Once set, the flag stays set through the later steps, so one step short of space is
        // enough for Open to warn. Other errors return false and end the try.
        diskFull = diskFull || IsDiskFull(db.FailureOf(rc));
        return IsDiskFull(db.FailureOf(rc));
    };
    if (opened != SQLITE_OK) {
        return giveUp(false, db.FailureOf(opened), db.FailureOf(opened).detail);
    }
    // The first read tells whether the program may write the file.
    if (const int rc = db.Exec("PRAGMA schema_version"); !tolerable(rc)) {
        return giveUp(false, db.FailureOf(rc), db.FailureOf(rc).detail);
    }
    // SQLite quietly opens a write-protected file read-only even when asked for read and write, so
    // the open above can succeed on a file that could never be saved to.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        return giveUp(false, {SQLITE_READONLY, 0, "the file is read-only"},
                      "the file is read-only");
    }
    if (const int rc = db.ApplySettings(file); !tolerable(rc)) {
        return giveUp(false, db.FailureOf(rc), db.FailureOf(rc).detail);
    }
    // An existing store has its table already; creating one is left to a file the probe found
    // fresh.
    if (!probe.fresh) {
        db.SetTableReady();
    } else if (const int rc = db.CreateTable(); !tolerable(rc)) {
        return giveUp(false, db.FailureOf(rc), db.FailureOf(rc).detail);
    }

    // pending keeps its default of false, so a store that was just loaded has nothing to flush.
    for (auto& [key, value] : probe.values) {
        attempt.entries[key].value = std::move(value);
    }
    // The cut text is in entries like any other value, but it is not pending, so a save does not
    // write the short form over the long one.
    for (const auto& [key, bytes] : probe.cutTexts) {
        Log::Warning("preference store " + Quoted(file) + ": the text under '" +
                     Excerpt(key, kMaxKeyBytes) + "' is " + std::to_string(bytes) +
                     " bytes long, more than the " + std::to_string(kMaxTextBytes) +
                     " a value may hold; reading only its first " + std::to_string(kMaxTextBytes) +
                     " bytes (the file keeps it whole until the game sets that key)");
    }
    for (const auto& [key, bytes] : probe.longKeys) {
        Log::Warning("preference store " + Quoted(file) + ": ignoring the key '" + key + "', " +
                     std::to_string(bytes) + " bytes long, more than the " +
                     std::to_string(kMaxKeyBytes) +
                     " a key may hold (no key of the game's is so long); the file keeps its row");
    }
    attempt.diskFull = diskFull;
    return attempt;
}

// Defaulted here and not in the header, where the lock, database and saver are only
// forward-declared and a unique_ptr could not delete them.
PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

// Leaves database_ and saver_ null, which is how the other methods recognize a store without a
// file. The constructor is private, so make_unique cannot be used.
std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

// The order of the steps matters: links are checked before anything is created, the lock is taken
// before the file is examined, and the store object is built only once all of it has succeeded. An
// early return drops the lock with the local Taking.
PreferenceStoreOpening PreferenceStore::Open(const std::filesystem::path& folder) {
    PreferenceStoreOpening result;
    if (folder.empty()) {
        result.error =
            "no folder for the preference store: neither XDG_DATA_HOME nor HOME is set; "
            "pass --data-dir DIR";
        return result;
    }
    // Before anything is made or opened: a link in the wrong place would have it made elsewhere.
    if (std::optional<std::string> refusal = prefs_detail::ConfinementRefusal(folder)) {
        result.error = std::move(*refusal);
        return result;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // An existing folder is no error. When code is clear but the path is still no folder, there is
    // no system message to show, so the text says a file is in the way.
    if (code || !std::filesystem::is_directory(folder)) {
        const Failure failure{0, code.value(), code ? code.message() : "a file is in the way"};
        result.error = "cannot create the data folder " + Quoted(folder) + ": " +
                       failure.detail + "; " +
                       (IsDiskFull(failure) ? "free some space"
                                            : "check that its parent folder may be written") +
                       ", or pass --data-dir DIR to keep saved state elsewhere";
        return result;
    }

    const std::filesystem::path file = folder / kFileName;
    // Taken before the file is looked at: a second copy must not move aside a store the first
    // is using.
    DataFolderLock::Taking lock = DataFolderLock::Take(folder);
    if (!lock.lock && lock.unsupported) {
        // Refusing to start would cost more than the rare second copy on such a folder.
        Log::Warning(lock.error + "; the file system offers no locks, so nothing keeps a second "
                     "copy of the game off this folder");
    } else if (!lock.lock) {
        // Only a lock held elsewhere sets the flag; a lock file that could not be opened is
        // reported as an ordinary failure with its errno.
        result.heldByAnotherCopy = lock.heldByAnotherCopy;
        result.error = lock.heldByAnotherCopy
                           ? lock.error
                           : "cannot open the preference store " + Quoted(file) + ": " +
                                 Describe({0, lock.systemErrno, lock.error},
                                          folder / DataFolderLock::kFileName);
        return result;
    }

    // Something other than a file where the store belongs would otherwise reach the player as
    // SQLite's "disk I/O error".
    if (const auto type = std::filesystem::status(file, code).type();
        type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        result.error = "cannot open the preference store " + Quoted(file) + ": it is " +
                       (type == std::filesystem::file_type::directory ? "a folder" : "not a file") +
                       ", not the store's file; move it out of the way, or pass --data-dir DIR "
                       "to keep saved state elsewhere";
        return result;
    }
    // Done before TryOpen, which may create a new file at this path.
    if (std::string error; !prefs_detail::FinishInterruptedMove(file, error)) {
        result.error = "cannot open the preference store " + Quoted(file) + ": " + error +
                       "; check the folder's permissions, or pass --data-dir DIR to keep saved "
                       "state elsewhere";
        return result;
    }

    Attempt attempt = TryOpen(file);
    // Only bad content leads to a move. A file that is locked, read-only or failing to read may
    // hold good progress, so it stays in place and Open reports the failure.
    if (!attempt.database && attempt.notAStore) {
        std::string moveError;
        const std::filesystem::path aside =
            prefs_detail::MoveStoreAside(file, "corrupt", moveError);
        // With the bad file still in place, a new store cannot start without overwriting it, so
        // Open stops here.
        if (aside.empty()) {
            result.error = "preference store " + Quoted(file) + " is not a valid store (" +
                           attempt.reason + ") and " + moveError +
                           "; check the folder's permissions, or pass --data-dir DIR to keep "
                           "saved state elsewhere";
            return result;
        }
        Log::Warning("preference store " + Quoted(file) + " is not a valid store (" +
                     attempt.reason + "); moved it to " + Quoted(aside) +
                     " and starting with fresh preferences");
        // The second and last try, now that the path is free; if it fails too, the error is
        // reported and nothing more is moved.
        attempt = TryOpen(file);
    }
    if (!attempt.database) {
        // A failure with neither code set, such as a stray log that could not be moved, has only
        // its reason text to show.
        result.error = "cannot open the preference store " + Quoted(file) + ": " +
                       (attempt.failure.sqliteCode || attempt.failure.systemErrno
                            ? Describe(attempt.failure, file)
                            : attempt.reason);
        return result;
    }
    if (attempt.diskFull) {
        Log::Warning("the disk holding " + Quoted(folder) +
                     " is full: progress cannot be saved until space is freed; the game keeps "
                     "every change and saves it once there is room");
    }

    result.store.reset(new PreferenceStore());
    // Null when the file system offers no locks; the store then runs without one.
    result.store->lock_ = std::move(lock.lock);
    result.store->path_ = file;
    result.store->database_ = std::move(attempt.database);
    // The saver is given a reference to the database, so database_ has to be in place first and
    // must not be replaced while the saver lives.
    result.store->saver_ =
        std::make_unique<prefs_detail::BackgroundSaver>(*result.store->database_, file);
    result.store->entries_ = std::move(attempt.entries);
    return result;
}

// The map's std::less<> allows the lookup without building a std::string. The pointer leads into
// the map's own node, so adding other keys leaves it valid, while a Set of the same key changes
// what it shows.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second.value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    // get_if gives null for another kind and nothing is converted: a key holding the float 1.0
    // gives GetInt's default, not 1.
    const auto* held = value ? std::get_if<std::int32_t>(value) : nullptr;
    return held ? *held : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const auto* held = value ? std::get_if<float>(value) : nullptr;
    return held ? *held : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* held = value ? std::get_if<std::string>(value) : nullptr;
    return held ? *held : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Changes the value in memory and queues the key for the next save, unless the key already holds
// exactly this value.
void PreferenceStore::Set(std::string_view key, Value value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // A new key skips the comparison below. Its blank Entry holds the integer 0, so comparing
        // would lose a first SetInt(key, 0), which has to be saved.
        found = entries_.emplace(std::string(key), Entry{}).first;
    } else {
        // Floats compare by bits, so that 0 and -0 (and every NaN) count as different values.
        const Value& old = found->second.value;
        const auto* oldFloat = std::get_if<float>(&old);
        const auto* newFloat = std::get_if<float>(&value);
        // 0 and -0 are equal under == but differ in the sign bit (0x00000000 and 0x80000000), so
        // the change is kept. A NaN set again with the same bits counts as unchanged, though ==
        // would say otherwise. For other pairs the variant compares the kind first, so the integer
        // 1 and the float 1.0 differ.
        const bool same = oldFloat && newFloat ? std::bit_cast<std::uint32_t>(*oldFloat) ==
                                                     std::bit_cast<std::uint32_t>(*newFloat)
                                               : old == value;
        if (same) {
            return;
        }
    }
    found->second.value = std::move(value);
    // A key is queued once however often it changes: set to 5 and then 6 before a save, it is
    // written once, as 6. The stored iterators stay valid because map insertions do not move nodes
    // and no method here erases an entry.
    if (!found->second.pending) {
        found->second.pending = true;
        pending_.push_back(found);
    }
}

bool PreferenceStore::Flush() {
    // An empty pending_ is not enough to return, since the saver may still hold writes that are
    // not on disk.
    if (pending_.empty() && (!saver_ || saver_->Idle())) {
        return true;
    }
    if (database_) {
        // After the background save in flight, and with the writes it holds: they are older than
        // the pending ones, which the transaction writes after them.
        prefs_detail::BackgroundSaver::Held held = saver_->TakeAll();
        if (held.values.empty() && pending_.empty()) {
            saver_->Saved(held.ticket);  // the save in flight was the last one
            return true;
        }
        const std::optional<Failure> failure = database_->Save(path_, [&] {
            // Held writes go first: if the saver holds 5 for a key and pending_ holds 6, the
            // second Upsert leaves 6 in the file. The first error code ends the lambda and is
            // handed to Save.
            for (const auto& [key, value] : held.values) {
                if (const int rc = database_->Upsert(key, value); rc != SQLITE_OK) {
                    return rc;
                }
            }
            for (const Entries::iterator& entry : pending_) {
                if (const int rc = database_->Upsert(entry->first, entry->second.value);
                    rc != SQLITE_OK) {
                    return rc;
                }
            }
            return SQLITE_OK;
        });
        if (failure) {
            // Given back before the warning is built, so that PendingCount includes these writes.
            // The pending flags and pending_ are untouched, which is what makes the next save
            // retry them.
            saver_->Unsaved(std::move(held));
            Log::Warning("could not save preferences to " + Quoted(path_) + ": " +
                         Describe(*failure, path_) + "; keeping " + std::to_string(PendingCount()) +
                         " unsaved changes in memory to retry at the next save");
            return false;
        }
        // Reported only after the commit, so tickets covered by it do not read as durable too
        // early.
        saver_->Saved(held.ticket);
    }
    // Reached after a successful commit, or directly for an in-memory store, where forgetting the
    // list is all a flush does.
    for (const Entries::iterator& entry : pending_) {
        entry->second.pending = false;
    }
    pending_.clear();
    return true;
}

SaveTicket PreferenceStore::FlushInBackground() {
    if (!saver_) {
        Flush();  // nothing to write to: it only forgets what was pending
        return {};
    }
    prefs_detail::StoredValues newer;
    for (const Entries::iterator& entry : pending_) {
        // Copies the value, so the game can change the entry while the writer thread works on its
        // own data.
        newer.emplace(entry->first, entry->second.value);
        // Cleared at the hand-over, not at the commit: a later Set of this key then queues it
        // again, and its newer value goes into the next save.
        entry->second.pending = false;
    }
    pending_.clear();
    return {saver_->Request(std::move(newer))};
}

// A store without a file answers Durable for any ticket, so a caller that polls until its save is
// done does not wait forever.
SaveStatus PreferenceStore::StatusOf(SaveTicket ticket) const {
    if (!saver_) {
        return SaveStatus::Durable;
    }
    switch (saver_->StatusOf(ticket.sequence)) {
        case prefs_detail::BackgroundSaver::Status::Durable:
            return SaveStatus::Durable;
        case prefs_detail::BackgroundSaver::Status::Failed:
            return SaveStatus::Failed;
        case prefs_detail::BackgroundSaver::Status::Saving:
            break;
    }
    return SaveStatus::Saving;
}

std::size_t PreferenceStore::PendingCount() const {
    if (!saver_) {
        return pending_.size();
    }
    // The lambda tells the saver which held keys also have a newer pending write. Those are
    // already in pending_.size(), and the result is a number of keys, not of writes.
    return pending_.size() + saver_->CountHeld([this](const std::string& key) {
        const auto found = entries_.find(key);
        return found != entries_.end() && found->second.pending;
    });
}

namespace {

// A static inside the function is made at first use, so the pointer is ready whichever code asks
// for it first.
std::unique_ptr<PreferenceStore>& InstalledStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

// The reference is good only as long as the store behind it, so it should not be kept across an
// Install or the end of a ScopedPreferenceStore.
PreferenceStore& PreferenceStore::Current() {
    if (const auto& installed = InstalledStore()) {
        return *installed;
    }
    // Made at most once, on the first call that finds nothing installed, which is why the warning
    // comes once. It is kept apart from the installed pointer, so values set in it are still there
    // if null is installed again later.
    static const std::unique_ptr<PreferenceStore> standIn = [] {
        Log::Warning(
            "no preference store was opened: settings and progress will not be saved "
            "this run");
        return InMemory();
    }();
    return *standIn;
}

// The caller owns what comes back; ignoring the result destroys the previous store, along with
// writes it had not been asked to save.
std::unique_ptr<PreferenceStore> PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    return std::exchange(InstalledStore(), std::move(store));
}

ScopedPreferenceStore::ScopedPreferenceStore(std::unique_ptr<PreferenceStore> store)
    : previous_(PreferenceStore::Install(std::move(store))) {}

// Install returns this object's store as a temporary that dies with the statement, so the previous
// store is already current when this one closes. Nested scopes have to end in reverse order, or an
// outer store would be put back too early.
ScopedPreferenceStore::~ScopedPreferenceStore() {
    PreferenceStore::Install(std::move(previous_));
}

std::filesystem::path DefaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as it would make the folder depend on where the game was
    // started. For example, /data gives /data/skirmish, while data falls through to the home
    // folder.
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "skirmish";
    }
    std::filesystem::path home;
    // An empty HOME is treated like an unset one, so the password database is asked next.
    if (const char* fromEnv = std::getenv("HOME"); fromEnv && *fromEnv) {
        home = fromEnv;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        home = entry->pw_dir;
    } else {
        // Open turns the empty path into an error that asks for --data-dir.
        return {};
    }
    return home / ".local" / "share" / "skirmish";
}

}  // namespace skirmish::engine
