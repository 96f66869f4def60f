/*
 * Checks a data folder's links for the store and words the refusal when one is unacceptable. The
 * folder's own path is examined first, then the names of the store, the lock and the side files
 * inside it. The first problem found ends the check, so each message covers one cause.
 */
#include "platform/prefs/store_confinement.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/confined_path.h"
#include "platform/prefs/data_folder_lock.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_files.h"

namespace skirmish::engine::prefs_detail {
namespace {

namespace fs = std::filesystem;

// The first folder on the way to `folder` (or `folder` itself) that is a symbolic link whose
// target does not exist; empty when there is none.
fs::path DanglingLinkOnTheWay(const fs::path& folder) {
    std::error_code code;
    const fs::path absolute = fs::absolute(folder, code);
    if (code) {
        return {};
    }
    // Grows the path part by part, so /home/a/data is tested as /, /home, /home/a and then whole,
    // and the outermost dangling link is the one reported.
    fs::path prefix;
    for (const fs::path& part : absolute) {
        prefix /= part;
        const fs::file_status own = fs::symlink_status(prefix, code);
        if (own.type() == fs::file_type::not_found) {
            return {};  // the rest is made by the folder's creation, inside what exists
        }
        // symlink_status looks at the link itself while status follows it, so a link that is
        // present but whose target is not found is dangling.
        if (fs::is_symlink(own) && fs::status(prefix, code).type() == fs::file_type::not_found) {
            return prefix;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> ConfinementRefusal(const fs::path& folder) {
    if (const fs::path link = DanglingLinkOnTheWay(folder); !link.empty()) {
        std::error_code code;
        const fs::path target = ResolveLinks(link, code);
        return "the data folder " + Quoted(folder) + " leads through the symbolic link " +
               Quoted(link) + " to " + (code ? std::string("nowhere") : Quoted(target)) +
               ", which does not exist; the game makes no folder through a link: create the "
               "folder it points to, remove the link, or pass --data-dir DIR";
    }
    const std::string store(PreferenceStore::kFileName);
    std::vector<std::string> names = {store, std::string(DataFolderLock::kFileName)};
    // Side files are the store's name plus a suffix; the lock has a name of its own and gets none.
    for (const char* suffix : kSideFiles) {
        names.push_back(store + suffix);
    }
    for (const std::string& name : names) {
        const ConfinedPath file = ResolveInside(folder, name);
        if (!file) {
            return "cannot open the preference store in the data folder " + Quoted(folder) + ": " +
                   file.refusal +
                   "; the store and its side files are kept only inside the data folder, so "
                   "replace the link with the file it points to (or remove it), or pass "
                   "--data-dir DIR";
        }
    }
    return std::nullopt;
}

}  // namespace skirmish::engine::prefs_detail
