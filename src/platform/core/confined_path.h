#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace skirmish::engine {

// Where a name that came from data (a sprite name, a store file's name) leads inside the folder
// it belongs to, or why it may not be followed. The game opens or creates nothing outside the
// data folder or the assets because of such a name, so every name is resolved here first.
struct ConfinedPath {
    std::filesystem::path path;  // the resolved file, inside the folder; empty when refused
    std::string refusal;         // why the name is refused ("climbs out of ... with '..'")

    explicit operator bool() const { return refusal.empty(); }
};

// Resolves `name` (a relative path, "avatar_00.png" or "hud/cross.png") inside `folder`.
// Refused: an empty name, a name holding a NUL byte, an absolute name, a name with a ".."
// component, and a name that leads, through symbolic links at any step (the file itself, a
// folder on the way, a link to a link), to a place outside the folder. A link that leads
// nowhere is resolved as far as it goes: its target is where opening it would create a file.
// `folder` itself may be reached through links (a data folder kept on another disk); it is
// resolved first and everything is judged against where it really is.
ConfinedPath ResolveInside(const std::filesystem::path& folder, std::string_view name);

// `path` made absolute and resolved component by component, following every symbolic link,
// even one that leads nowhere (where opening it would create a file); components past the first
// that does not exist are taken as written. Sets `code` on a loop of links or an unreadable one.
std::filesystem::path ResolveLinks(const std::filesystem::path& path, std::error_code& code);

}  // namespace skirmish::engine
