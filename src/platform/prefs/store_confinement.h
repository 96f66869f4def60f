#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Internal to the preference store: keeping it inside its data folder.
namespace skirmish::engine::prefs_detail {

// Says why the store may not be opened in `folder`, or nothing when it may. SQLite and the
// folder lock open (and create) whatever a link in place of one of their files points to, so:
// - a folder on the way to `folder` that is a symbolic link leading nowhere is refused (making
//   the data folder would make it wherever the link points); a link to a folder that exists is
//   followed, since a data folder may well be kept on another disk;
// - the store's own files in the folder (the store, its -wal, -shm and -journal, the lock) may
//   not lead outside the folder, through symbolic links, whether or not their target exists.
// The message names the link, where it leads and what to do.
std::optional<std::string> ConfinementRefusal(const std::filesystem::path& folder);

}  // namespace skirmish::engine::prefs_detail
