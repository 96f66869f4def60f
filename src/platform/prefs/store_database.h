#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/store_failure.h"
#include "platform/prefs/store_probe.h"

// Internal to the preference store: the open SQLite connection that writes the store, and the
// transaction a save is made of.
//
// Not thread-safe: one thread at a time uses it, and the store hands it from the game's thread
// to its background writer and back under the writer's lock, so each user sees the last one's
// changes.
namespace skirmish::engine::prefs_detail {

class StoreDatabase {
public:
    explicit StoreDatabase(sqlite3* handle);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    sqlite3* handle() const { return handle_; }
    Failure FailureOf(int code) const;
    int Exec(const char* sql) { return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); }

    // Write-ahead logging and durable commits. Switching the journal writes to the file, so on a
    // full disk this fails and is tried again before the next save.
    int ApplySettings(const std::filesystem::path& file);

    // False while the store's table is still to be made (its creation met a full disk).
    bool tableReady() const { return tableReady_; }
    void SetTableReady() { tableReady_ = true; }
    // Makes the tables in a transaction of its own; IF NOT EXISTS keeps a second creator harmless.
    int CreateTable();

    // One save: everything `writeRows` upserts goes to the file in one durable transaction.
    // `writeRows` calls Upsert for each row and returns the first code that is not SQLITE_OK.
    // Gives nothing on success; on failure the transaction is rolled back (the file is as it
    // was) and the failure says why.
    template <typename WriteRows>
    std::optional<Failure> Save(const std::filesystem::path& file, WriteRows&& writeRows) {
        int rc = BeginSave(file);
        if (rc == SQLITE_OK) {
            rc = writeRows();
        }
        return EndSave(rc);
    }
    // Within a Save: writes one key.
    int Upsert(const std::string& key, const StoredValue& value);

private:
    int BeginSave(const std::filesystem::path& file);
    std::optional<Failure> EndSave(int rc);
    // Within a save: gives the store an id if it has none and marks the save in the identity's
    // row, so that this commit's log frames carry the id.
    int TouchIdentity();

    sqlite3* handle_;
    sqlite3_stmt* upsert_ = nullptr;
    bool tableReady_ = false;
    bool settingsApplied_ = false;
    bool creatingTable_ = false;  // the save under way also makes the table
};

}  // namespace skirmish::engine::prefs_detail
