#include "platform/prefs/preference_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

// The one table of the store. The value column has no declared type, so SQLite keeps each value
// exactly as bound (INTEGER, REAL or TEXT); the kind column says which of ours it is.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kTable = "prefs";
constexpr const char* kColumns[] = {"key", "kind", "value"};
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";
constexpr const char* kTextKind = "text";

// How long a statement waits for another program holding the file before it gives up.
constexpr int kBusyTimeoutMs = 1000;

// Sidecar files SQLite keeps next to the database; they travel with it when it is moved aside.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// SQLite's codes for "this file is not (or no longer) a database"; anything else (permissions,
// locks, a full disk) says nothing about the file's content.
bool MeansNotAStore(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : std::string(separator)) + part;
    }
    return out;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames `from` to `to`, refusing to replace an existing file.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error) {
    std::error_code code;
    if (std::filesystem::exists(to, code)) {
        error = Quoted(to) + " already exists";
        return false;
    }
    std::filesystem::rename(from, to, code);
    if (code) {
        error = code.message();
        return false;
    }
    return true;
}

// Moves a bad store and its sidecars to a fresh name beside it. Returns the new path of the main
// file, or an empty path (with `error` set) when the main file or a sidecar could not be moved;
// a sidecar left behind would be read back into the fresh store.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    std::error_code code;
    for (int n = 2; std::filesystem::exists(aside, code); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (!MoveWithoutReplacing(file, aside, error)) {
        error = "could not rename it to " + Quoted(aside) + ": " + error;
        return {};
    }
    for (const char* suffix : kSidecars) {
        const std::filesystem::path from = file.string() + suffix;
        const std::filesystem::path to = aside.string() + suffix;
        if (std::filesystem::exists(from, code) && !MoveWithoutReplacing(from, to, error)) {
            error = "moved it to " + Quoted(aside) + " but could not rename " + Quoted(from) +
                    " to " + Quoted(to) + ": " + error;
            return {};
        }
    }
    return aside;
}

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False once preparing or stepping failed; code() then says why.
    bool ok() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    sqlite3_stmt* get() const { return stmt_; }
    // Steps once; true while there is a row.
    bool Step() {
        if (!ok()) {
            return false;
        }
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc != SQLITE_DONE) {
            code_ = rc;
        }
        return false;
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

}  // namespace

// The open SQLite connection and the one statement a flush needs.
class PreferenceStore::Database {
public:
    explicit Database(sqlite3* handle) : handle_(handle) {}
    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(handle_);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return handle_; }
    std::string Error() const { return sqlite3_errmsg(handle_); }
    int Exec(const char* sql) { return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr); }

    int PrepareUpsert() { return sqlite3_prepare_v2(handle_, kUpsert, -1, &upsert_, nullptr); }

    // Writes one key; the statement is left reset for the next one.
    int Upsert(const std::string& key, const Value& value) {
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
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

private:
    sqlite3* handle_;
    sqlite3_stmt* upsert_ = nullptr;
};

// The outcome of one try at opening a file: a database with its values, or why not.
struct PreferenceStore::Attempt {
    std::unique_ptr<Database> database;
    Entries entries;
    bool notAStore = false;  // the file's content is bad (as opposed to the file being unusable)
    std::string reason;
};

namespace {

// Says why the table `prefs` is not the store's table, or nothing when it is.
std::string CheckTableShape(sqlite3* db) {
    Statement info(db, "PRAGMA table_info(prefs)");
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    while (info.Step()) {
        columns.push_back(info.Text(1));
        if (columns.back() == kColumns[0]) {
            keyIsPrimary = sqlite3_column_int(info.get(), 5) == 1;
        }
    }
    const bool shaped = columns.size() == std::size(kColumns) && columns[0] == kColumns[0] &&
                        columns[1] == kColumns[1] && columns[2] == kColumns[2] && keyIsPrimary;
    if (shaped) {
        return {};
    }
    return "its table prefs has columns (" + Joined(columns, ", ") +
           "), expected (key, kind, value) keyed by key";
}

// The value in column 2 of a row of the kind named in column 1, when it fits that kind.
std::optional<std::variant<std::int32_t, float, std::string>> ReadValue(const Statement& row,
                                                                        const std::string& kind) {
    sqlite3_stmt* statement = row.get();
    const int type = sqlite3_column_type(statement, 2);
    if (kind == kIntKind && type == SQLITE_INTEGER) {
        const sqlite3_int64 whole = sqlite3_column_int64(statement, 2);
        if (whole >= std::numeric_limits<std::int32_t>::min() &&
            whole <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(whole);
        }
    } else if (kind == kFloatKind && type == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();  // how SQLite keeps a NaN
    } else if (kind == kFloatKind && type == SQLITE_FLOAT) {
        const double real = sqlite3_column_double(statement, 2);
        if (std::isinf(real) || std::fabs(real) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(real);
        }
    } else if (kind == kTextKind && type == SQLITE_TEXT) {
        return row.Text(2);
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::Attempt PreferenceStore::TryOpen(const std::filesystem::path& file) {
    Attempt attempt;
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.database = std::make_unique<Database>(handle);
    Database& db = *attempt.database;
    const auto giveUp = [&](bool notAStore, std::string reason) {
        attempt.notAStore = notAStore;
        attempt.reason = std::move(reason);
        attempt.database.reset();
        return std::move(attempt);
    };
    const auto fail = [&](int code) { return giveUp(MeansNotAStore(code), db.Error()); };
    if (opened != SQLITE_OK) {
        return fail(opened);
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);

    // Checks first, writes after: a file that is not a store is moved aside exactly as it was.
    // The first statement reads the header, so a file that is not a database fails here; a
    // damaged page shows as quick_check rows other than "ok".
    {
        Statement check(handle, "PRAGMA quick_check(5)");
        std::vector<std::string> problems;
        while (check.Step()) {
            if (std::string row = check.Text(0); row != "ok") {
                problems.push_back(std::move(row));
            }
        }
        if (!check.ok()) {
            return fail(check.code());
        }
        if (!problems.empty()) {
            return giveUp(true, "integrity check failed: " + Joined(problems, "; "));
        }
    }

    // An empty database becomes a store; one holding anything but the store's table is not ours.
    bool fresh = false;
    {
        Statement tables(handle,
                         "SELECT name FROM sqlite_schema WHERE type = 'table' "
                         "AND name NOT LIKE 'sqlite_%' ORDER BY name");
        std::vector<std::string> names;
        bool hasPrefs = false;
        while (tables.Step()) {
            names.push_back(tables.Text(0));
            hasPrefs = hasPrefs || names.back() == kTable;
        }
        if (!tables.ok()) {
            return fail(tables.code());
        }
        fresh = names.empty();
        if (!fresh && !hasPrefs) {
            return giveUp(true,
                          "it holds other tables (" + Joined(names, ", ") + ") and no table prefs");
        }
        if (std::string shape = hasPrefs ? CheckTableShape(handle) : ""; !shape.empty()) {
            return giveUp(true, std::move(shape));
        }
    }

    // Known after the first read: a file the program may not write is opened read-only.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        return giveUp(false, "the file is read-only");
    }

    // Only now that the file is known to be a store may it be switched to write-ahead logging.
    {
        Statement mode(handle, "PRAGMA journal_mode=WAL");
        if (!mode.Step()) {
            return fail(mode.code());
        }
        const std::string journal = mode.Text(0);
        if (journal != "wal") {
            Log::Warning("preference store " + Quoted(file) + " cannot use write-ahead logging (" +
                         "journal mode is '" + journal + "'); saving will be slower");
        }
    }
    if (const int rc = db.Exec("PRAGMA synchronous=FULL"); rc != SQLITE_OK) {
        return fail(rc);
    }

    if (fresh) {
        if (const int rc = db.Exec(kCreateTable); rc != SQLITE_OK) {
            return fail(rc);
        }
    }

    // Read every value. A row that fits no kind (edited by hand) is skipped, not fatal.
    {
        Statement rows(handle, "SELECT key, kind, value FROM prefs");
        while (rows.Step()) {
            std::string key = rows.Text(0);
            const std::string kind = rows.Text(1);
            if (std::optional<Value> value = ReadValue(rows, kind)) {
                attempt.entries[std::move(key)].value = std::move(*value);
            } else {
                Log::Warning("preference store " + Quoted(file) + ": ignoring key '" + key +
                             "', whose value does not fit its kind '" + kind + "'");
            }
        }
        if (!rows.ok()) {
            return fail(rows.code());
        }
    }

    if (const int rc = db.PrepareUpsert(); rc != SQLITE_OK) {
        return fail(rc);
    }
    return attempt;
}

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

PreferenceStoreOpening PreferenceStore::Open(const std::filesystem::path& folder) {
    constexpr const char* kFix =
        "; check the folder's permissions, or pass --data-dir DIR to keep "
        "preferences elsewhere";
    PreferenceStoreOpening result;
    if (folder.empty()) {
        result.error =
            "no folder for the preference store: neither XDG_DATA_HOME nor HOME is set; "
            "pass --data-dir DIR";
        return result;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code || !std::filesystem::is_directory(folder)) {
        result.error = "cannot create the data folder " + Quoted(folder) + ": " +
                       (code ? code.message() : "a file is in the way") + kFix;
        return result;
    }

    const std::filesystem::path file = folder / kFileName;
    Attempt attempt = TryOpen(file);
    if (!attempt.database && attempt.notAStore) {
        std::string moveError;
        const std::filesystem::path aside = MoveAside(file, moveError);
        if (aside.empty()) {
            result.error = "preference store " + Quoted(file) + " is not a valid store (" +
                           attempt.reason + ") and " + moveError + kFix;
            return result;
        }
        Log::Warning("preference store " + Quoted(file) + " is not a valid store (" +
                     attempt.reason + "); moved it to " + Quoted(aside) +
                     " and starting with fresh preferences");
        attempt = TryOpen(file);
    }
    if (!attempt.database) {
        result.error =
            "cannot open the preference store " + Quoted(file) + ": " + attempt.reason + kFix;
        return result;
    }

    result.store.reset(new PreferenceStore());
    result.store->path_ = file;
    result.store->database_ = std::move(attempt.database);
    result.store->entries_ = std::move(attempt.entries);
    return result;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second.value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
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

void PreferenceStore::Set(std::string_view key, Value value) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        found = entries_.emplace(std::string(key), Entry{}).first;
    } else {
        // Floats compare by bits, so that 0 and -0 (and every NaN) count as different values.
        const Value& old = found->second.value;
        const auto* oldFloat = std::get_if<float>(&old);
        const auto* newFloat = std::get_if<float>(&value);
        const bool same = oldFloat && newFloat ? std::bit_cast<std::uint32_t>(*oldFloat) ==
                                                     std::bit_cast<std::uint32_t>(*newFloat)
                                               : old == value;
        if (same) {
            return;
        }
    }
    found->second.value = std::move(value);
    if (!found->second.pending) {
        found->second.pending = true;
        ++pendingCount_;
    }
}

bool PreferenceStore::Flush() {
    if (pendingCount_ == 0) {
        return true;
    }
    if (database_) {
        Database& db = *database_;
        int rc = db.Exec("BEGIN IMMEDIATE");
        for (auto it = entries_.begin(); rc == SQLITE_OK && it != entries_.end(); ++it) {
            if (it->second.pending) {
                rc = db.Upsert(it->first, it->second.value);
            }
        }
        if (rc == SQLITE_OK) {
            rc = db.Exec("COMMIT");
        }
        if (rc != SQLITE_OK) {
            const std::string error = db.Error();
            if (!sqlite3_get_autocommit(db.handle())) {
                db.Exec("ROLLBACK");
            }
            Log::Warning("could not save preferences to " + Quoted(path_) + ": " + error +
                         "; keeping " + std::to_string(pendingCount_) +
                         " unsaved changes in memory to retry at the next save");
            return false;
        }
    }
    for (auto& [key, entry] : entries_) {
        entry.pending = false;
    }
    pendingCount_ = 0;
    return true;
}

namespace {

std::unique_ptr<PreferenceStore>& InstalledStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore& PreferenceStore::Current() {
    if (const auto& installed = InstalledStore()) {
        return *installed;
    }
    static const std::unique_ptr<PreferenceStore> standIn = [] {
        Log::Warning(
            "no preference store was opened: settings and progress will not be saved "
            "this run");
        return InMemory();
    }();
    return *standIn;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    return std::exchange(InstalledStore(), std::move(store));
}

ScopedPreferenceStore::ScopedPreferenceStore(std::unique_ptr<PreferenceStore> store)
    : previous_(PreferenceStore::Install(std::move(store))) {}

ScopedPreferenceStore::~ScopedPreferenceStore() {
    PreferenceStore::Install(std::move(previous_));
}

std::filesystem::path DefaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "skirmish";
    }
    std::filesystem::path home;
    if (const char* fromEnv = std::getenv("HOME"); fromEnv && *fromEnv) {
        home = fromEnv;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        home = entry->pw_dir;
    } else {
        return {};
    }
    return home / ".local" / "share" / "skirmish";
}

}  // namespace skirmish::engine
