#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/objective_type.h"

namespace skirmish {

// One kind of objective as designers author it: what it counts and the icon of its counter.
struct Objective {
    std::string name;  // missions refer to the objective by it
    ObjectiveType _objectiveType = ObjectiveType::kills;
    std::string _icon;  // sprite name
};

// The objective kinds shipped in assets/objectives.json.
struct ObjectiveSet {
    std::vector<Objective> objectives;
    // Where they were read from, for the messages of the missions that name them: a mission
    // naming an objective the list lacks may be either file's fault.
    std::string file;

    // The objective called `name`, or null.
    const Objective* Find(std::string_view name) const;
};

// The sentence that states an objective with target n ("Kill 5 Enemies with HeadShots").
std::string ObjectiveSentence(ObjectiveType type, int n);

// One objective of a mission and its target.
struct ObjectiveInfo {
    Objective _objective;
    int targetValue = 1;
    std::string ObjectiveText;  // built by InitObjective

    void InitObjective();
};

// One campaign level.
struct MissionInfo {
    ObjectiveInfo PrimaryObjective;  // a kills objective: its target wins the mission
    std::vector<ObjectiveInfo> SecondaryObjectives;
    std::vector<int> _enemies;   // indexes into the map's enemy types; repeats weigh a type
    bool _randomfromAll = true;  // every enemy type of the map instead of _enemies
    int maxEnemies = 1;          // most enemies alive at once
};

// The names of the enemy types missions may send (each one is a template the match scene
// knows how to build): the campaign's soldiers and the zombies.
extern const std::vector<std::string_view> kCampaignEnemyTypes;
extern const std::vector<std::string_view> kZombieEnemyTypes;

// The missions of one map, in level order.
struct Missions {
    std::string file;  // where they were read from, for messages
    // The map's enemy types, by name (see kCampaignEnemyTypes); _enemies index into it.
    std::vector<std::string> enemyTypes;
    std::vector<MissionInfo> _levels;
};

// Strict loading of {"objectives": [{"name", "_objectiveType", "_icon"}, ...]}: names unique and
// non-empty, types by their member names. Throws data::DataError naming the file and field.
ObjectiveSet LoadObjectives(const std::filesystem::path& file);

// Strict loading of {"enemyTypes": [...], "_levels": [{"PrimaryObjective": {"_objective",
// "targetValue"}, "SecondaryObjectives": [...], "_enemies", "_randomfromAll", "maxEnemies"},
// ...]}, objectives named from `objectives`. Throws data::DataError naming the file, the level
// and the field for anything a match could not play: an unknown objective or enemy type, a
// primary objective that is not a kills objective, a target below 1, fewer than two secondary
// objectives (the mission panel shows two), an enemy index outside the map's types, a mission
// that picks from its own list but lists nobody, maxEnemies below 1.
Missions LoadMissions(const std::filesystem::path& file, const ObjectiveSet& objectives);

// assets/missions_map<map>.json, the file name of a map's missions.
std::string MissionsFileName(int map);

}  // namespace skirmish
