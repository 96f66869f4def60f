#include "platform/prefs/store_probe.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/bounded_text.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/sqlite_statement.h"
#include "platform/prefs/store_files.h"
#include "platform/prefs/store_schema.h"

namespace skirmish::engine::prefs_detail {
namespace {

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : std::string(separator)) + part;
    }
    return out;
}

// A file: URI for `file`; every byte outside the unreserved set is percent-encoded, so no name
// can smuggle in a URI parameter.
std::string FileUri(const std::filesystem::path& file, StoreView view) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    // immutable: SQLite reads the file's bytes as they are, with no locks and no log.
    return uri + (view == StoreView::FileAlone ? "?immutable=1" : "?mode=ro");
}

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

// The same for the identity table, which every save writes: one of another shape would make
// every save fail.
std::string CheckIdentityShape(sqlite3* db) {
    Statement info(db, "PRAGMA table_info(store_identity)");
    std::vector<std::string> columns;
    while (info.Step()) {
        columns.push_back(info.Text(1));
    }
    if (columns.empty() || columns == std::vector<std::string>{"id", "saves"}) {
        return {};
    }
    return "its table store_identity has columns (" + Joined(columns, ", ") +
           "), expected (id, saves)";
}

// The value in column 2 of a row of the kind named in column 1, when it fits that kind.
std::optional<StoredValue> ReadValue(const Statement& row, const std::string& kind) {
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
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement, 2));
        // Only the bounded start is copied: the store holds every value for as long as it lives.
        return std::string(Utf8Prefix(std::string_view(text ? text : "", text ? bytes : 0),
                                      PreferenceStore::kMaxTextBytes));
    }
    return std::nullopt;
}

// SQLite's codes for "this file is not (or no longer) a database"; anything else (permissions,
// locks, a full disk) says nothing about the file's content.
bool MeansNotAStore(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Connection {
public:
    explicit Connection(const std::string& uri) {
        code_ = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                nullptr);
        if (db_) {
            // Closing the last connection would otherwise fold the log into the file.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        }
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    int code() const { return code_; }
    Failure FailureOf(int code) const {
        return {code, db_ ? sqlite3_system_errno(db_) : 0, db_ ? sqlite3_errmsg(db_) : ""};
    }

private:
    sqlite3* db_ = nullptr;
    int code_ = SQLITE_OK;
};

Probe ProbeOpenFile(const std::filesystem::path& file, StoreView view) {
    Probe probe;
    Connection db(FileUri(file, view));
    const auto fail = [&](int rc) {
        probe.failure = db.FailureOf(rc);
        probe.notAStore = MeansNotAStore(rc);
        probe.reason = probe.failure.detail;
        return probe;
    };
    const auto notAStore = [&](std::string reason) {
        probe.notAStore = true;
        probe.reason = std::move(reason);
        return probe;
    };
    if (db.code() != SQLITE_OK) {
        return fail(db.code());
    }

    // The first statement reads the header, so a file that is not a database fails here. The
    // full check, not the quick one: only it sees a b-tree whose rows are out of key order, where
    // lookups miss rows and upserts add twins, so saves would be lost without a word.
    {
        Statement check(db.get(), "PRAGMA integrity_check(5)");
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
            return notAStore("integrity check failed: " + Joined(problems, "; "));
        }
    }

    // An empty database becomes a store. Anything else must be the store's own tables and
    // nothing besides, spelled as the store spells them: a schema the store did not write (an
    // index, a trigger, a type written "Table") is one it cannot prove it reads right.
    {
        Statement schema(db.get(), "SELECT type, name, tbl_name FROM sqlite_schema ORDER BY name");
        std::vector<std::string> entries;
        std::vector<std::string> foreign;
        bool hasPrefs = false;
        while (schema.Step()) {
            const std::string type = schema.Text(0);
            const std::string name = schema.Text(1);
            const bool ours = type == "table" && schema.Text(2) == name &&
                              (name == kTable || name == kIdentityTable);
            hasPrefs = hasPrefs || (ours && name == kTable);
            entries.push_back(type + " " + name);
            if (!ours) {
                foreign.push_back(type + " " + name);
            }
        }
        if (!schema.ok()) {
            return fail(schema.code());
        }
        if (entries.empty()) {
            probe.readable = probe.fresh = true;
            return probe;
        }
        if (!foreign.empty()) {
            return notAStore("its schema holds entries the store never makes (" +
                             Joined(foreign, ", ") + ")");
        }
        if (!hasPrefs) {
            return notAStore("it holds no table prefs, only " + Joined(entries, ", "));
        }
        if (std::string shape = CheckTableShape(db.get()); !shape.empty()) {
            return notAStore(std::move(shape));
        }
        if (std::string shape = CheckIdentityShape(db.get()); !shape.empty()) {
            return notAStore(std::move(shape));
        }
    }

    {
        Statement identity(db.get(), "SELECT id, saves FROM store_identity LIMIT 1");
        if (identity.ok() && identity.Step()) {
            probe.identity = identity.Text(0);
            probe.saves = sqlite3_column_int64(identity.get(), 1);
        }
    }

    // Read every value. A row that fits no kind (edited by hand) is skipped, not fatal.
    Statement rows(db.get(), "SELECT key, kind, value FROM prefs");
    while (rows.Step()) {
        const auto* head = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0));
        if (keyBytes > PreferenceStore::kMaxKeyBytes) {
            // No key the game uses is this long, so nothing would ever read the row.
            probe.longKeys[Excerpt(std::string_view(head ? head : "", head ? keyBytes : 0))] =
                keyBytes;
            continue;
        }
        std::string key = rows.Text(0);
        const std::string kind = rows.Text(1);
        if (kind == kTextKind && sqlite3_column_type(rows.get(), 2) == SQLITE_TEXT) {
            if (const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 2));
                bytes > PreferenceStore::kMaxTextBytes) {
                probe.cutTexts[key] = bytes;
            }
        }
        if (std::optional<StoredValue> value = ReadValue(rows, kind)) {
            probe.values[std::move(key)] = std::move(*value);
        } else {
            Log::Warning("preference store " + Quoted(file) + ": ignoring key '" + key +
                         "', whose value does not fit its kind '" + kind + "'");
        }
    }
    if (!rows.ok()) {
        probe.values.clear();
        probe.cutTexts.clear();
        probe.longKeys.clear();
        return fail(rows.code());
    }
    probe.readable = true;
    return probe;
}

}  // namespace

Probe ProbeStore(const std::filesystem::path& file, StoreView view) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        Probe probe;
        probe.readable = probe.fresh = true;
        return probe;
    }
    // Reading a database in write-ahead mode makes an empty log and its index beside it; they
    // are removed again, so that a file the probe refuses is moved aside with exactly the side
    // files it had.
    const std::filesystem::path log = file.string() + "-wal";
    const std::filesystem::path index = file.string() + "-shm";
    const bool hadLog = std::filesystem::exists(log, code);
    const bool hadIndex = std::filesystem::exists(index, code);
    Probe probe = ProbeOpenFile(file, view);
    if (!hadLog && std::filesystem::exists(log, code) && std::filesystem::file_size(log, code) == 0) {
        std::filesystem::remove(log, code);
    }
    if (!hadIndex && !std::filesystem::exists(log, code)) {
        std::filesystem::remove(index, code);
    }
    return probe;
}

}  // namespace skirmish::engine::prefs_detail
