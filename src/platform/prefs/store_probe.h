#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/prefs/store_failure.h"

// Internal to the preference store: looking at a file, without writing to it, to see whether it
// is a store and what it holds.
namespace skirmish::engine::prefs_detail {

using StoredValue = std::variant<std::int32_t, float, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// What the probe reads: the file as SQLite sees it with its write-ahead log applied, or the
// file's own bytes alone (the log, if any, ignored).
enum class StoreView { WithLog, FileAlone };

struct Probe {
    bool readable = false;   // the file is a store, or may become one (missing, empty)
    bool fresh = false;      // it holds no table yet
    bool notAStore = false;  // its content is bad: set it aside
    Failure failure;         // why it could not be read, when neither readable nor notAStore
    std::string reason;      // what is wrong with it, for messages
    StoredValues values;     // every value that fits its kind
    // Text values longer than PreferenceStore::kMaxTextBytes, by key, with their length in the
    // file: `values` holds them cut to that bound.
    std::map<std::string, std::size_t, std::less<>> cutTexts;
    // Rows whose key is longer than PreferenceStore::kMaxKeyBytes, left unread: an excerpt of
    // each key and its length.
    std::map<std::string, std::size_t> longKeys;
    std::string identity;    // the store's id; empty for a store made before ids existed
    std::int64_t saves = 0;  // how many saves the file has had (each touches the identity)
};

// Opens `file` read-only, with no checkpoint on close, so that the file and its log stay as they
// were whatever the probe finds; checks its pages, its tables and its table's shape; and reads
// its values. Rows that fit no kind are skipped with a warning naming the file and key; texts and
// keys past the store's bounds are cut or skipped and listed.
Probe ProbeStore(const std::filesystem::path& file, StoreView view);

}  // namespace skirmish::engine::prefs_detail
