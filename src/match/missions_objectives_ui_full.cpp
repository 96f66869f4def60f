/*
 * Fills the three objective lines of the mission panel once, at start, from the selected map and
 * level. It leaves the lines untouched when the missions or the level cannot be found.
 */
#include "match/missions_objectives_ui_full.h"

#include <string>

#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/missions.h"
#include "match/app_controller.h"
#include "platform/core/log.h"

namespace skirmish {

void MissionsObjectivesUiFull::Start() {
    const int map = AppController::SelectedEnvironment;
    const int level = AppController::SelectedLevelId;
    std::shared_ptr<const Missions> missions;
    // A map outside the list is no error here: it leaves missions null, just as an empty entry
    // does, and the registry is asked instead.
    if (map >= 0 && map < static_cast<int>(_missions.size())) {
        missions = _missions[static_cast<std::size_t>(map)];
    }
    if (!missions) {
        try {
            missions = data::AssetRegistry::Current().GetMissions(map);
        } catch (const data::DataError& e) {
            engine::Log::Warning(std::string("MissionsObjectivesUiFull: ") + e.what());
            return;
        }
    }
    if (level < 0 || level >= static_cast<int>(missions->_levels.size())) {
        engine::Log::Warning("MissionsObjectivesUiFull: map " + std::to_string(map) + " has " +
                             std::to_string(missions->_levels.size()) + " levels, not level " +
                             std::to_string(level) + "; the mission panel stays empty");
        return;
    }
    // The reference stays valid because the local shared pointer keeps the missions alive until
    // Start returns.
    const MissionInfo& mission = missions->_levels[static_cast<std::size_t>(level)];
    // The loader refuses missions with fewer than two secondary objectives, so all three lines
    // have a sentence.
    const ObjectiveInfo* shown[3] = {&mission.PrimaryObjective, nullptr, nullptr};
    for (std::size_t i = 0; i < 2 && i < mission.SecondaryObjectives.size(); ++i) {
        shown[i + 1] = &mission.SecondaryObjectives[i];
    }
    for (std::size_t i = 0; i < objectivesText.size(); ++i) {
        if (objectivesText[i] && shown[i]) {
            // InitObjective changes the objective it is called on, so it runs on a copy and the
            // const mission stays as loaded.
            ObjectiveInfo info = *shown[i];
            info.InitObjective();
            objectivesText[i]->text = info.ObjectiveText;
        }
    }
}

}  // namespace skirmish
