/*
 * Reads saved progress through one helper that limits each value to its allowed range and only
 * reads, so an out-of-range entry stays in the store as it was.
 */
#include "app/level_progress.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// A missing key reads as 0 and logs nothing. With `high` at 50, a stored 57 gives 50 and a stored
// -3 gives 0, each with a warning.
int ReadClamped(const std::string& key, int high) {
    const int stored = engine::PreferenceStore::Current().GetInt(key, 0);
    const int shown = std::clamp(stored, 0, high);
    if (shown != stored) {
        engine::Log::Warning("level selection: \"" + key + "\" holds " + std::to_string(stored) +
                             ", outside 0.." + std::to_string(high) + "; shown as " +
                             std::to_string(shown));
    }
    return shown;
}

}  // namespace

int LevelProgress::ClearedOnMap(int map) {
    return ReadClamped(prefs::uLevels(map), kLevelsPerMap);
}

int LevelProgress::ZombieCleared() {
    return ReadClamped(std::string(prefs::ZombieLevels.key), kLevelsPerMap);
}

int LevelProgress::Stars(int map, int level) {
    return ReadClamped(prefs::uStars(map, level), kMaxStars);
}

}  // namespace skirmish
