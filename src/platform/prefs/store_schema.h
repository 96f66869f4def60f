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
