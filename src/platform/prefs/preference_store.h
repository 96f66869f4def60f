#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skirmish::engine {

class DataFolderLock;
class PreferenceStore;
namespace prefs_detail {
class BackgroundSaver;
class StoreDatabase;
}  // namespace prefs_detail

// The folder the game keeps its lasting state in: $XDG_DATA_HOME/skirmish when XDG_DATA_HOME is
// an absolute path, else ~/.local/share/skirmish (home from $HOME, or from the password database
// when HOME is unset). Empty when no home folder can be found; the command line's --data-dir
// then has to name one.
std::filesystem::path DefaultDataDir();

// What PreferenceStore::Open gives: a store, or the reason there is none.
struct PreferenceStoreOpening {
    std::unique_ptr<PreferenceStore> store;  // null when the store could not be opened
    std::string error;  // says which file or folder failed, why, and what to do; empty on success
    // Another running copy of the game holds the folder (see Open); the command line reports this
    // apart from other failures.
    bool heldByAnotherCopy = false;

    explicit operator bool() const { return store != nullptr; }
};

// One save asked for with PreferenceStore::FlushInBackground. The default ticket asks for
// nothing and is always durable.
struct SaveTicket {
    std::uint64_t sequence = 0;
};

enum class SaveStatus {
    Saving,   // not on disk yet
    Durable,  // on disk: it survives a killed process or a power cut
    Failed,   // the save failed and its writes wait, pending, for the next save
};

// The key-value store that keeps the game's lasting state (progress, wallet, unlocks, settings)
// on the device. Each key holds one value of one kind: a 32-bit integer, a 32-bit float or a
// text. Reading a missing key, or a key that holds another kind, gives the reader's default.
//
// Every value is read into memory when the store opens, so reads never touch the disk. Writes
// stay in memory until a save commits everything pending in one SQLite transaction, durably
// (WAL, synchronous=FULL); writes not yet committed are lost with a killed process. There are
// two ways to save:
//
// - FlushInBackground, for saves during play (a headshot, a med-kit): it hands the pending
//   writes to the store's writer thread and returns at once with a ticket; StatusOf(ticket)
//   tells, without waiting, when they are durable. A commit takes a few milliseconds of disk
//   sync, longer than a frame can spare.
// - Flush, for what must be on disk before the program goes on (a grant the screen is about to
//   show, a normal exit): it commits on the caller's thread and returns when durable, after any
//   background save in flight, so a later value is never overwritten by an older one.
//
// The store does not flush when it is destroyed (saving on a normal exit is the program's job),
// but it finishes a background save already asked for.
//
// Called from one thread (the game's); the writer thread is the store's own business.
//
// The program opens its store once and installs it; game code reaches it through Current():
//
//     PreferenceStoreOpening opened = PreferenceStore::Open(dataDir.empty() ? DefaultDataDir()
//                                                                           : dataDir);
//     if (!opened) { report opened.error; exit non-zero }
//     ScopedPreferenceStore prefs(std::move(opened.store));
//     ... run the game ...
//     PreferenceStore::Current().Flush();  // on a normal exit
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // The longest text value and the longest key, in bytes, the store reads into memory when it
    // opens: far beyond any the game writes (its longest texts are names and clock readings of
    // a few dozen bytes, its longest keys a few dozen), and small enough that a hostile file
    // cannot make every read of a value cost megabytes. A longer text is held cut to its first
    // kMaxTextBytes (at a character boundary) and a row with a longer key is left unread, each
    // with a warning naming the key, its length and the limit. Both stay in the file exactly as
    // they are: a cut value is never written back, only replaced when the game sets that key.
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr std::size_t kMaxKeyBytes = 256;

    // Opens `folder`/prefs.sqlite3, creating the folder and the file when missing.
    //
    // The store holds the folder's DataFolderLock for as long as it lives: while another process
    // has the folder open this fails with heldByAnotherCopy set.
    //
    // The file is first looked at read-only, so nothing is written to a file that is then
    // refused. A file that is not a valid store (not a database, a damaged page, a table of
    // another shape) is renamed to prefs.sqlite3.corrupt-<UTC time> beside it together with its
    // -wal and -shm, byte for byte as they were, never overwritten or deleted, with a warning
    // naming both paths, and the store starts empty. A good file beside a write-ahead log that
    // does not fit it (the two together do not read as a store, or the log was written for
    // another store: each store has a random id that every save touches) keeps its values; the
    // log is renamed to prefs.sqlite3.stray-<UTC time>-wal, with a warning, and never applied. A
    // zero-length file is taken as a new store, and the log says so.
    //
    // A store that can be read on a full disk still opens, with a warning that nothing can be
    // saved until space is freed; its writes wait for a Flush that succeeds. Opening fails, with
    // a message naming the path, the cause (full disk, a file locked by another program, a
    // read-only folder or file) and what to do, when the folder cannot be created, the file
    // cannot be read or written, or a bad file cannot be moved aside. It fails before anything
    // is made or opened when a symbolic link would put the store elsewhere: a link leading
    // nowhere on the way to the folder, or one of the store's files (the store, its logs, the
    // lock) leading out of the folder.
    static PreferenceStoreOpening Open(const std::filesystem::path& folder);

    // A store with no file: it keeps values for as long as it lives and Flush saves nothing.
    static std::unique_ptr<PreferenceStore> InMemory();

    // The program-wide store the game reads and writes. When none is installed this is an
    // in-memory store (and a warning, once per run, says nothing will be saved), so game code
    // always has a store.
    static PreferenceStore& Current();
    // Makes `store` the program-wide store and hands back the previous one (null when none was
    // installed). Installing null brings back the in-memory stand-in.
    static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // A set replaces the key's value and kind. Setting the value a key already holds changes
    // nothing and leaves nothing to flush.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Commits every pending write in one transaction, with the writes of any background save
    // not yet durable, and returns once they are on disk. Returns at once when nothing is
    // pending. On failure it logs a warning naming the file, keeps the writes pending so that a
    // later save retries them, and returns false.
    bool Flush();

    // Hands the pending writes to the store's writer thread, which commits them in one
    // transaction off the caller's thread; saves asked for while it is busy join its next
    // transaction. Costs the caller a copy of the pending writes and never waits for the disk.
    // With nothing pending it retries the writes of a failed save, if any, and otherwise hands
    // back the latest ticket. A failed commit logs a warning naming the file and keeps its
    // writes pending for the next save. An in-memory store saves at once.
    SaveTicket FlushInBackground();
    // Whether a background save is on disk yet; never waits. A later Flush that succeeds makes
    // every earlier ticket durable.
    SaveStatus StatusOf(SaveTicket ticket) const;
    bool IsDurable(SaveTicket ticket) const { return StatusOf(ticket) == SaveStatus::Durable; }

    // Number of keys whose latest value is not yet on disk: written since the last save, or in
    // a background save not yet durable.
    std::size_t PendingCount() const;
    // The store's file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        Value value;
        bool pending = false;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;
    struct Attempt;

    PreferenceStore();
    static Attempt TryOpen(const std::filesystem::path& file);
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);

    std::unique_ptr<DataFolderLock> lock_;  // first: released after the database is closed
    std::filesystem::path path_;
    std::unique_ptr<prefs_detail::StoreDatabase> database_;  // null for an in-memory store
    // After the database: destroyed first, finishing its saves while the database is open.
    // Null for an in-memory store.
    std::unique_ptr<prefs_detail::BackgroundSaver> saver_;
    Entries entries_;
    // The entries written since the last save was asked for, in the order they first changed.
    std::vector<Entries::iterator> pending_;
};

// Installs a store as the program-wide one for as long as it lives; its destruction puts the
// previous store back and closes this one without flushing what is pending (as if the program
// stopped; a background save already asked for is finished).
class ScopedPreferenceStore {
public:
    explicit ScopedPreferenceStore(std::unique_ptr<PreferenceStore> store);
    ~ScopedPreferenceStore();
    ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
    ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

private:
    std::unique_ptr<PreferenceStore> previous_;
};

}  // namespace skirmish::engine
