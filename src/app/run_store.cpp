/*
 * Chooses the folder for a run's saved state, opens the store there and installs it. Failures come
 * back as a null store with a message, and the half-built RunStore is destroyed on the way out,
 * along with its temporary folder if it made one.
 */
#include "app/run_store.h"

#include <exception>
#include <utility>

namespace skirmish {

std::string RunStore::Describe() const {
    const std::string file = (folder_ / engine::PreferenceStore::kFileName).string();
    if (temporary()) {
        return "store: a fresh temporary store, " + file +
               " (removed at exit; --data-dir DIR keeps one)";
    }
    return "store: " + file;
}

RunStoreOpening OpenRunStore(const CommandLine& options) {
    // Uses new because the constructor is private: this function is a friend, but std::make_unique
    // is not.
    std::unique_ptr<RunStore> run(new RunStore());
    if (options.dataDir) {
        run->folder_ = *options.dataDir;
    } else if (options.headless || options.screenshot) {
        // Neither is the player playing: an autopilot match or a picture for a test must not
        // read or change the player's own progress.
        try {
            run->folder_ = run->temporaryFolder_.emplace("skirmish-run").path();
        } catch (const std::exception& e) {
            return {nullptr, std::string(e.what()) + "; name a folder with --data-dir DIR", false};
        }
    } else {
        run->folder_ = engine::DefaultDataDir();
        if (run->folder_.empty()) {
            return {nullptr, "no home folder to keep saved state in; name one with --data-dir DIR",
                    false};
        }
    }
    engine::PreferenceStoreOpening opening = engine::PreferenceStore::Open(run->folder_);
    if (!opening.store) {
        return {nullptr,
                "cannot open the saved state in " + run->folder_.string() + ": " + opening.error,
                opening.heldByAnotherCopy};
    }
    // Installed last, once the store is known to be open, so a failed opening leaves the
    // program-wide store as it was.
    run->installed_.emplace(std::move(opening.store));
    return {std::move(run), "", false};
}

}  // namespace skirmish
