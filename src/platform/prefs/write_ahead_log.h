#pragma once

#include <filesystem>
#include <string>

// Internal to the preference store: telling a write-ahead log SQLite can use from bytes it would
// throw away.
namespace skirmish::engine::prefs_detail {

// Why the log at `log` is not a write-ahead log at all (too short for its header, a wrong magic
// number, version or page size, or a header checksum that does not match), or nothing when its
// header is sound or the file is missing or empty. SQLite discards a log with a bad header and
// overwrites it at the next save, so the store sets such a log aside before it opens the file.
// A bad header can hold no commit the file lacks: SQLite rewrites the header only when it
// starts the log over, after every frame before it was copied into the file.
std::string LogHeaderProblem(const std::filesystem::path& log);

}  // namespace skirmish::engine::prefs_detail
