/*
 * Owns the SQLite connection and carries out saves on it. A save runs BeginSave, then Upsert for
 * each row, then EndSave, which commits or rolls back whatever the earlier steps returned. Flags
 * remember whether the settings and the table are in place, so a step that failed is tried again
 * by the next save.
 */
#include "platform/prefs/store_database.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <variant>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_statement.h"
#include "platform/prefs/store_files.h"
#include "platform/prefs/store_schema.h"

namespace skirmish::engine::prefs_detail {
namespace {

// 128 random bits in hex: no two stores share an id.
std::string NewStoreId() {
    std::random_device device;
    std::string id;
    // Each draw gives 32 bits as eight zero-padded digits (0x2a becomes 0000002a), so the id has
    // 32 characters; the ninth char holds the terminator.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

}  // namespace

StoreDatabase::StoreDatabase(sqlite3* handle) : handle_(handle) {
    if (handle_) {
        sqlite3_extended_result_codes(handle_, 1);
        sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
    }
}

StoreDatabase::~StoreDatabase() {
    // A statement still open would keep the connection alive after sqlite3_close_v2, so it goes
    // first; both calls accept null.
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(handle_);
}

// The message and errno belong to the connection's latest failure, so call this before using the
// handle again.
Failure StoreDatabase::FailureOf(int code) const {
    return {code, handle_ ? sqlite3_system_errno(handle_) : 0,
            handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(code)};
}

int StoreDatabase::ApplySettings(const std::filesystem::path& file) {
    Statement mode(handle_, "PRAGMA journal_mode=WAL");
    if (!mode.Step()) {
        return mode.code();
    }
    // SQLite answers with the mode now in force, and a refused switch may show up only as another
    // name here; that costs speed, not the save.
    if (const std::string journal = mode.Text(0); journal != "wal") {
        Log::Warning("preference store " + Quoted(file) +
                     " cannot use write-ahead logging (journal mode is '" + journal +
                     "'); saving will be slower");
    }
    const int rc = Exec("PRAGMA synchronous=FULL");
    settingsApplied_ = rc == SQLITE_OK;
    return rc;
}

int StoreDatabase::CreateTable() {
    int rc = Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = Exec(kCreateTable);
    }
    if (rc == SQLITE_OK) {
        rc = TouchIdentity();
    }
    if (rc == SQLITE_OK) {
        rc = Exec("COMMIT");
    }
    // SQLite ends the transaction itself on some errors, and a failed BEGIN never opened one;
    // autocommit is off only while there is one to roll back.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(handle_)) {
        Exec("ROLLBACK");
    }
    tableReady_ = rc == SQLITE_OK;
    return rc;
}

int StoreDatabase::TouchIdentity() {
    int rc = Exec(kCreateIdentity);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* add = nullptr;
        rc = sqlite3_prepare_v2(handle_, kAddIdentity, -1, &add, nullptr);
        const std::string id = NewStoreId();
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(add, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
            rc = sqlite3_step(add) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(handle_);
        }
        sqlite3_finalize(add);
    }
    return rc == SQLITE_OK ? Exec(kTouchIdentity) : rc;
}

int StoreDatabase::BeginSave(const std::filesystem::path& file) {
    // Must come before BEGIN, since SQLite cannot switch to write-ahead logging inside a
    // transaction.
    int rc = settingsApplied_ ? SQLITE_OK : ApplySettings(file);
    if (rc == SQLITE_OK) {
        rc = Exec("BEGIN IMMEDIATE");
    }
    creatingTable_ = !tableReady_;
    if (rc == SQLITE_OK && creatingTable_) {
        rc = Exec(kCreateTable);
    }
    if (rc == SQLITE_OK) {
        rc = TouchIdentity();
    }
    // Prepared after the table exists, because preparing SQL that names a missing table fails;
    // kept for later saves.
    if (rc == SQLITE_OK && !upsert_) {
        rc = sqlite3_prepare_v2(handle_, kUpsert, -1, &upsert_, nullptr);
    }
    return rc;
}

std::optional<Failure> StoreDatabase::EndSave(int rc) {
    if (rc == SQLITE_OK) {
        rc = Exec("COMMIT");
    }
    if (rc != SQLITE_OK) {
        // Read before the rollback, which would replace the connection's error message.
        const Failure failure = FailureOf(rc);
        if (!sqlite3_get_autocommit(handle_)) {
            Exec("ROLLBACK");
        }
        return failure;
    }
    // Only a commit makes the new table lasting; a rollback would have removed it again.
    if (creatingTable_) {
        tableReady_ = true;
    }
    return std::nullopt;
}

int StoreDatabase::Upsert(const std::string& key, const StoredValue& value) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so key and value must stay
    // unchanged until the bindings are cleared below.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(upsert_, 2, kIntKind, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // SQLite stores NaN as NULL; the float kind reads NULL back as NaN.
        sqlite3_bind_text(upsert_, 2, kFloatKind, -1, SQLITE_STATIC);
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, kTextKind, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    // Without the reset the statement could not take new bindings for the next row.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace skirmish::engine::prefs_detail
