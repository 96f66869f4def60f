#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {

struct RunStoreOpening;
RunStoreOpening OpenRunStore(const CommandLine& options);

// The preference store a run reads and writes, installed as the program-wide store for as long
// as this lives. Which store that is, is decided in one place, OpenRunStore:
// - `--data-dir DIR`: the store in DIR, for any run (so a headless run can be repeated from a
//   known save);
// - a headless run without it: a fresh, empty store in a temporary folder, removed with this. A
//   headless match is played by the autopilot, not the player: it must neither read nor change
//   the player's save, and its result must not depend on whoever runs it;
// - the windowed game without it: the player's own store in DefaultDataDir().
class RunStore {
public:
    const std::filesystem::path& folder() const { return folder_; }
    bool temporary() const { return temporaryFolder_.has_value(); }
    // One line for the run's output, naming the store's file and whether it is the temporary one.
    std::string Describe() const;

private:
    friend RunStoreOpening OpenRunStore(const CommandLine& options);
    RunStore() = default;

    std::optional<engine::TemporaryFolder> temporaryFolder_;  // first: it outlives the store
    std::optional<engine::ScopedPreferenceStore> installed_;
    std::filesystem::path folder_;
};

struct RunStoreOpening {
    std::unique_ptr<RunStore> store;  // null when no store could be opened
    std::string error;                // what failed, naming the folder; empty on success
    bool heldByAnotherCopy = false;   // another running copy of the game holds the folder
};

}  // namespace skirmish
