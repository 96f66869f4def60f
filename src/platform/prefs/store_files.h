#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Internal to the preference store: moving a store's files aside without changing a byte.
namespace skirmish::engine::prefs_detail {

// The side files SQLite keeps next to a database, by suffix.
inline constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::filesystem::path& path);

// Sets `file` and every side file beside it aside as `file`.<label>-<UTC time> (plus -2, -3, ...
// when that name is taken), each side file keeping its suffix, never replacing an existing file,
// and in an order that a process killed at any step cannot lose or part (see MoveEach). Returns the
// new path of `file`, or an empty path with `error` set when something could not be moved; a side
// file left behind would be read back into the fresh store.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::string_view label,
                                     std::string& error);

// Renames only the write-ahead log of `file` (and its index) in the same way, leaving `file`
// where it is. Returns the log's new path, or an empty path with `error` set.
std::filesystem::path MoveLogAside(const std::filesystem::path& file, std::string_view label,
                                   std::string& error);

// Run before the store is looked at. A side file beside `file` that also has a new name is the
// rest of a move-aside that a killed process did not finish: once that move had removed its
// first name, only the old name goes. When `file` is missing or empty, any other side file is a
// stray, set aside with a warning rather than left for SQLite to delete unread. False with
// `error` set when that fails.
bool FinishInterruptedMove(const std::filesystem::path& file, std::string& error);

// For tests: `hook` hears of each link, unlink and rename of a move-aside just before it is made
// ("link /path/prefs.sqlite3"), so that a test can kill the process at any step.
void SetMoveStepHookForTesting(std::function<void(std::string_view step)> hook);

}  // namespace skirmish::engine::prefs_detail
