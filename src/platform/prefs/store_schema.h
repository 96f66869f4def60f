#pragma once

// Internal to the preference store: the shape of its one table, shared by the code that reads
// it and the code that writes it.
namespace skirmish::engine::prefs_detail {

// The value column has no declared type, so SQLite keeps each value exactly as bound (INTEGER,
// REAL or TEXT); the kind column says which of ours it is. IF NOT EXISTS: a store whose
// creation was cut short (a full disk) finishes it at its next save.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) "
    "WITHOUT ROWID";
inline constexpr const char* kTable = "prefs";

// A store's identity: a random id made with the store, in a table whose one row every save also
// touches, so that each commit in a write-ahead log carries the id of the store it was made
// for. A log whose id differs from the file's belongs to another store and is never applied.
inline constexpr const char* kIdentityTable = "store_identity";
inline constexpr const char* kCreateIdentity =
    "CREATE TABLE IF NOT EXISTS store_identity (id TEXT NOT NULL, saves INTEGER NOT NULL)";
// ?1: a fresh id, used only when the store has none yet (made before identities existed).
inline constexpr const char* kAddIdentity =
    "INSERT INTO store_identity (id, saves) SELECT ?1, 0 "
    "WHERE NOT EXISTS (SELECT 1 FROM store_identity)";
inline constexpr const char* kTouchIdentity = "UPDATE store_identity SET saves = saves + 1";
inline constexpr const char* kColumns[] = {"key", "kind", "value"};
inline constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

inline constexpr const char* kIntKind = "int";
inline constexpr const char* kFloatKind = "float";
inline constexpr const char* kTextKind = "text";

// How long a statement waits for another program holding the file before it gives up.
inline constexpr int kBusyTimeoutMs = 1000;

}  // namespace skirmish::engine::prefs_detail
