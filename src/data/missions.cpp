/*
 * Loads the list of objectives and a map's missions, and ties the two together. LoadObjectives has
 * to run first, because LoadMissions looks up objective names in the set it returns. A found
 * objective is copied into the mission, so the set need not outlive the load. Levels name their
 * enemies by index into the file's own enemyTypes, which is therefore read and checked before any
 * level.
 */
#include "data/missions.h"

#include <set>
#include <string>

#include "data/json_reader.h"

namespace skirmish {

// Together with kZombieEnemyTypes these are the names a mission file may use. A new enemy type has
// to be added to one of the two lists, or LoadMissions refuses it.
const std::vector<std::string_view> kCampaignEnemyTypes = {"Rifleman", "SmgGunner", "Shotgunner",
                                                           "Knifeman"};
const std::vector<std::string_view> kZombieEnemyTypes = {"Zombie", "ZombieBrute"};

namespace {

std::string Listed(const std::vector<std::string_view>& names) {
    std::string list;
    for (std::string_view name : names) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

// Matches the exact spelling, case included. Both lists count for any mission file, so one file
// may mix campaign and zombie enemies.
bool IsKnownEnemyType(const std::string& name) {
    for (const auto* names : {&kCampaignEnemyTypes, &kZombieEnemyTypes}) {
        for (std::string_view known : *names) {
            if (known == name) {
                return true;
            }
        }
    }
    return false;
}

// The entry supplies a name and a target; type and icon come from the objective of that name.
ObjectiveInfo ReadObjectiveInfo(data::JsonReader& entry, const ObjectiveSet& objectives) {
    ObjectiveInfo info;
    const auto name = entry.RequireText("_objective", data::kIdentifierText);
    const Objective* objective = objectives.Find(name);
    if (!objective) {
        // Gathers the valid names for the message. Fail must not return here, since the null
        // pointer would be dereferenced just below.
        std::string known;
        for (const Objective& o : objectives.objectives) {
            known += (known.empty() ? "" : ", ") + o.name;
        }
        entry.Fail("_objective", "unknown objective \"" + name + "\"; the objectives" +
                                     (objectives.file.empty() ? "" : " of " + objectives.file) +
                                     " are " + known);
    }
    info._objective = *objective;
    // Without the field the default of ObjectiveInfo applies; a target below 1 is refused.
    info.targetValue = entry.GetInRange("targetValue", info.targetValue, 1);
    // The half-health objective is raised once, at the moment of winning: more can never be met.
    if (objective->_objectiveType == ObjectiveType::moreThan50hp && info.targetValue != 1) {
        entry.Fail("targetValue",
                   "a moreThan50hp objective is met once, when the mission is won, "
                   "so its target must be 1, got " +
                       std::to_string(info.targetValue));
    }
    entry.Finish();
    // Has to follow both assignments, as the sentence is made from the objective's type and the
    // target: kills with 10 gives "Kill 10 Enemies".
    info.InitObjective();
    return info;
}

// Missions is still being filled when this runs. Its enemyTypes must already be complete; nothing
// else in it is read. The level counts from 0 and appears in messages alone.
MissionInfo ReadMission(data::JsonReader& entry, int level, const Missions& missions,
                        const ObjectiveSet& objectives) {
    MissionInfo m;
    data::JsonReader primary = entry.Object("PrimaryObjective");
    m.PrimaryObjective = ReadObjectiveInfo(primary, objectives);
    // ReadObjectiveInfo accepts any type, so the rule that winning depends on kills is enforced
    // here, for the primary objective alone.
    if (m.PrimaryObjective._objective._objectiveType != ObjectiveType::kills) {
        primary.Fail("_objective", "the primary objective is the kill count that wins level " +
                                       std::to_string(level) + ", so it must be a kills objective");
    }
    for (data::JsonReader& secondary :
         entry.Array("SecondaryObjectives", data::kMaxSecondaryObjectives)) {
        m.SecondaryObjectives.push_back(ReadObjectiveInfo(secondary, objectives));
    }
    // Array limits the list from above, this check from below.
    if (m.SecondaryObjectives.size() < 2) {
        entry.Fail("SecondaryObjectives",
                   "level " + std::to_string(level) + " has " +
                       std::to_string(m.SecondaryObjectives.size()) +
                       " secondary objective(s); the mission panel shows two, so every level "
                       "needs at least two");
    }
    m._enemies = entry.GetInts("_enemies", m._enemies, data::kMaxLevelEnemies);
    // Indexes are checked even when _randomfromAll is true, and repeats are let through. With four
    // types, 3 passes and 4 fails, reported as "(0 to 3)". The size() - 1 in the message cannot
    // wrap round, because LoadMissions has already refused an empty enemyTypes.
    for (int index : m._enemies) {
        if (index < 0 || index >= static_cast<int>(missions.enemyTypes.size())) {
            entry.Fail("_enemies", "level " + std::to_string(level) + " names enemy type " +
                                       std::to_string(index) + ", but the map has " +
                                       std::to_string(missions.enemyTypes.size()) + " (0 to " +
                                       std::to_string(missions.enemyTypes.size() - 1) + ")");
        }
    }
    m._randomfromAll = entry.Get<bool>("_randomfromAll", m._randomfromAll);
    // An empty _enemies is fine when the level draws from all types; otherwise there would be
    // nothing to pick from.
    if (!m._randomfromAll && m._enemies.empty()) {
        entry.Fail("_enemies", "level " + std::to_string(level) +
                                   " picks its enemies from _enemies (_randomfromAll is false) "
                                   "but lists none");
    }
    m.maxEnemies = entry.GetInRange("maxEnemies", m.maxEnemies, 1);
    entry.Finish();
    return m;
}

}  // namespace

// Returns null for an unknown name. The pointer leads into the objectives vector, so adding to
// that vector can leave it dangling; copy the objective to keep it, as ReadObjectiveInfo does.
const Objective* ObjectiveSet::Find(std::string_view name) const {
    for (const Objective& o : objectives) {
        if (o.name == name) {
            return &o;
        }
    }
    return nullptr;
}

// The half-health sentence ignores n, as its target is always 1 in a loaded mission. The switch
// has no default, so a value outside the enumerators ends in the empty string below.
std::string ObjectiveSentence(ObjectiveType type, int n) {
    const std::string count = std::to_string(n);
    switch (type) {
        case ObjectiveType::kills:
            return "Kill " + count + " Enemies";
        case ObjectiveType::headshots:
            return "Kill " + count + " Enemies with HeadShots";
        case ObjectiveType::grenadeKills:
            return "Kill " + count + " Enemies using Grenade";
        case ObjectiveType::scoreStreakUsed:
            return "Use a ScoreStreak " + count + " Times";
        case ObjectiveType::medikitsUsed:
            return "Use Medikit " + count + " Times";
        case ObjectiveType::destroyVehicles:
            return "Destroy " + count + " Vehicles";
        case ObjectiveType::moreThan50hp:
            return "Complete Mission with more than 50% Hp";
    }
    return {};
}

// The text is a snapshot: after a change to the target or the objective, call this again.
void ObjectiveInfo::InitObjective() {
    ObjectiveText = ObjectiveSentence(_objective._objectiveType, targetValue);
}

ObjectiveSet LoadObjectives(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    ObjectiveSet set;
    set.file = file.string();
    for (data::JsonReader& entry : root.Array("objectives", data::kMaxObjectives)) {
        Objective o;
        // Missions refer to objectives by name.
        o.name = entry.RequireText("name", data::kIdentifierText);
        // Find searches the entries read so far. It returns the first match, so a second objective
        // of the same name could never be reached by a mission.
        if (set.Find(o.name)) {
            entry.Fail("name", "\"" + o.name + "\" is given twice");
        }
        const auto type = entry.RequireText("_objectiveType", data::kIdentifierText);
        const std::optional<ObjectiveType> member = ObjectiveTypeFromName(type);
        // An unknown type leaves the optional empty, and the dereference below relies on Fail
        // having thrown.
        if (!member) {
            entry.Fail("_objectiveType",
                       "unknown objective type \"" + type +
                           "\"; expected kills, headshots, grenadeKills, scoreStreakUsed, "
                           "medikitsUsed, destroyVehicles or moreThan50hp");
        }
        o._objectiveType = *member;
        o._icon = entry.GetText("_icon", o._icon, data::kOptionalPictureText);
        entry.Finish();
        set.objectives.push_back(std::move(o));
    }
    root.Finish();
    return set;
}

Missions LoadMissions(const std::filesystem::path& file, const ObjectiveSet& objectives) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    Missions missions;
    missions.file = file.string();
    missions.enemyTypes =
        root.RequireTexts("enemyTypes", data::kIdentifierText, data::kMaxEnemyTypes);
    // Besides leaving nobody to fight, an empty list would make every index in a level's _enemies
    // invalid.
    if (missions.enemyTypes.empty()) {
        root.Fail("enemyTypes", "lists no enemy type; the levels would have nobody to fight");
    }
    for (const std::string& name : missions.enemyTypes) {
        if (!IsKnownEnemyType(name)) {
            root.Fail("enemyTypes", "unknown enemy type \"" + name + "\"; expected one of " +
                                        Listed(kCampaignEnemyTypes) + ", " +
                                        Listed(kZombieEnemyTypes));
        }
    }
    std::vector<data::JsonReader> levels = root.Array("_levels", data::kMaxLevels);
    if (levels.empty()) {
        root.Fail("_levels", "holds no level");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Passes the partly built missions along for its enemyTypes. The position in "_levels" is
        // the level number, so the first entry is level 0.
        missions._levels.push_back(
            ReadMission(levels[i], static_cast<int>(i), missions, objectives));
    }
    root.Finish();
    return missions;
}

// Gives a bare file name without a directory, such as "missions_map2.json" for 2; the caller
// supplies the folder.
std::string MissionsFileName(int map) {
    return "missions_map" + std::to_string(map) + ".json";
}

}  // namespace skirmish
