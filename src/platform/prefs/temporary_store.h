#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/prefs/preference_store.h"

namespace skirmish::engine {

// A fresh, empty folder under $TMPDIR (or /tmp), removed with everything in it when this dies.
// Throws std::runtime_error, naming the folder, when it cannot be created.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix = "skirmish");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// For tests: a store over a fresh temporary folder, installed as the program-wide store while it
// lives. Its destruction puts the previous store back and removes the folder.
class TemporaryPreferenceStore {
public:
    TemporaryPreferenceStore();
    ~TemporaryPreferenceStore();

    PreferenceStore& store() { return PreferenceStore::Current(); }
    const std::filesystem::path& folder() const { return folder_.path(); }

    // Closes the store and opens its file again, as when the game restarts: what was flushed
    // comes back, what was not is gone. Throws std::runtime_error when the file cannot be opened.
    PreferenceStore& Reopen();

private:
    TemporaryFolder folder_;  // declared first: it outlives the store opened in it
    std::optional<ScopedPreferenceStore> installed_;
};

}  // namespace skirmish::engine
