/*
 * Makes a private temporary folder and opens a preference store in it, with the folder outliving
 * the store, which Reopen can close and open again on the same files.
 */
#include "platform/prefs/temporary_store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace skirmish::engine {

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/" +
                          std::string(prefix) + "-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

TemporaryPreferenceStore::TemporaryPreferenceStore() : folder_("skirmish-prefs") {
    Reopen();
}

TemporaryPreferenceStore::~TemporaryPreferenceStore() = default;

PreferenceStore& TemporaryPreferenceStore::Reopen() {
    // The old store must be closed before its file is opened again; if opening then fails,
    // installed_ stays empty.
    installed_.reset();
    PreferenceStoreOpening opened = PreferenceStore::Open(folder_.path());
    if (!opened) {
        throw std::runtime_error(opened.error);
    }
    installed_.emplace(std::move(opened.store));
    return store();
}

}  // namespace skirmish::engine
