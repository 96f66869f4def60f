#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Internal to the preference store: moving a store's files aside without changing a byte.
namespace skirmish::engine::prefs_detail {

// The side files SQLite keeps next to a database, by suffix.
inline constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::filesystem::path& path);

// Renames `file` and every side file beside it to `file`.<label>-<UTC time> (plus -2, -3, ...
// when that name is taken), each side file keeping its suffix, and never replacing an existing
// file. Returns the new path of `file`, or an empty path with `error` set when something could
// not be moved; a side file left behind would be read back into the fresh store.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::string_view label,
                                     std::string& error);

// Renames only the write-ahead log of `file` (and its index) in the same way, leaving `file`
// where it is. Returns the log's new path, or an empty path with `error` set.
std::filesystem::path MoveLogAside(const std::filesystem::path& file, std::string_view label,
                                   std::string& error);

}  // namespace skirmish::engine::prefs_detail
