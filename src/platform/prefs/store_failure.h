#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Internal to the preference store: telling the player what went wrong with the store's files
// and what to do about it, one message per cause.
namespace skirmish::engine::prefs_detail {

// What a failed file operation says about its cause.
struct Failure {
    int sqliteCode = 0;   // SQLite's extended result code, 0 when SQLite was not involved
    int systemErrno = 0;  // the operating system's errno, 0 when unknown
    std::string detail;   // the library's own words ("disk I/O error", ...)
};

// True when the failure means the disk (or the user's quota) has no room left.
bool IsDiskFull(const Failure& failure);

// One sentence naming `file` (or its folder), the cause and the remedy, e.g. "the disk holding
// '/home/a/.local/share/skirmish' is full (database or disk is full); free some space, ...".
std::string Describe(const Failure& failure, const std::filesystem::path& file);

}  // namespace skirmish::engine::prefs_detail
