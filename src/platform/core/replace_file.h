#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace skirmish::engine {

// Puts `bytes` in `file` so that a reader, a crash or a full disk never sees anything but the old
// file (or none) or the whole new one: the bytes go to a temporary file in the same folder, are
// synced, and are renamed over `file` only once all of them are on disk. Returns an empty string
// on success, otherwise what failed, naming the file and the system's reason; the temporary file
// is removed then and `file` is as it was.
std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace skirmish::engine
