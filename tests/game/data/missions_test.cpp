// Campaign missions: the objective sentences, the strict loaders and the shipped fifty levels
// of each map.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "data/asset_registry.h"
#include "data/json_reader.h"
#include "data/missions.h"
#include "platform/core/engine.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// The sentence is made from the type and the target together. The half-health objective is the
// exception: its 50 belongs to the wording, and the target of 1 does not appear.
TEST(Missions, EveryObjectiveKindHasItsSentence) {
    struct Case {
        ObjectiveType type;
        int n;
        const char* text;
    };
    const Case cases[] = {
        {ObjectiveType::kills, 12, "Kill 12 Enemies"},
        {ObjectiveType::headshots, 3, "Kill 3 Enemies with HeadShots"},
        {ObjectiveType::grenadeKills, 2, "Kill 2 Enemies using Grenade"},
        {ObjectiveType::scoreStreakUsed, 1, "Use a ScoreStreak 1 Times"},
        {ObjectiveType::medikitsUsed, 4, "Use Medikit 4 Times"},
        {ObjectiveType::destroyVehicles, 5, "Destroy 5 Vehicles"},
        {ObjectiveType::moreThan50hp, 1, "Complete Mission with more than 50% Hp"},
    };
    for (const Case& c : cases) {
        ObjectiveInfo info;
        info._objective._objectiveType = c.type;
        info.targetValue = c.n;
        // Has to come after the type and the target are set, because it builds ObjectiveText from
        // them.
        info.InitObjective();
        EXPECT_EQ(info.ObjectiveText, c.text);
        // Turning the type into its name and back must give the same type, since the asset files
        // store types by name.
        EXPECT_EQ(ObjectiveTypeFromName(ObjectiveTypeName(c.type)), c.type);
    }
}

// Puts a small campaign in a temporary folder and points the asset registry at it. Tests supply
// one level as JSON; it is stored behind a level known to be good, so it has index 1 and messages
// about it must say _levels[1].
class MissionFiles : public ::testing::Test {
protected:
    MissionFiles() {
        // Levels refer to these objectives by name. Healthy has no icon, which shows that the
        // field may be left out.
        std::ofstream(folder.path() / "objectives.json") << R"({"objectives": [
            {"name": "Kill", "_objectiveType": "kills", "_icon": "k"},
            {"name": "Head", "_objectiveType": "headshots", "_icon": "h"},
            {"name": "Healthy", "_objectiveType": "moreThan50hp"}]})";
        // Must precede the first GetMissions call, which would otherwise look in the registry's
        // usual folder.
        data::AssetRegistry::Current().SetFolder(folder.path());
    }
    // Writes map 0's missions with one level whose JSON is `level`, and loads them.
    std::shared_ptr<const Missions> Load(const std::string& level,
                                         const std::string& types = R"(["Rifleman", "Knifeman"])") {
        // The file is complete and closed when this statement ends, before the registry opens it.
        std::ofstream(folder.path() / "missions_map0.json")
            << R"({"enemyTypes": )" << types << R"(, "_levels": [)" << kGoodLevel << ", " << level
            << "]}";
        return data::AssetRegistry::Current().GetMissions(0);
    }
    // The message of the refusal of a level, or empty when it loads.
    std::string Refusal(const std::string& level,
                        const std::string& types = R"(["Rifleman", "Knifeman"])") {
        try {
            Load(level, types);
        } catch (const data::DataError& e) {
            // Only DataError counts as a refusal; another exception type leaves the function and
            // fails the test.
            return e.what();
        }
        return {};
    }

    // The Healthy objective leaves out targetValue on purpose, so that the default is covered. The
    // numbers in _enemies are indexes into enemyTypes: with the default types, 1, 0, 1 means
    // Knifeman, Rifleman, Knifeman.
    static constexpr const char* kGoodLevel =
        R"({"PrimaryObjective": {"_objective": "Kill", "targetValue": 4},
            "SecondaryObjectives": [{"_objective": "Head", "targetValue": 2},
                                    {"_objective": "Healthy"}],
            "_randomfromAll": false, "_enemies": [1, 0, 1], "maxEnemies": 2})";

    // Declared before the engine and so destroyed after it: the files outlive the engine that
    // reads them.
    engine::TemporaryFolder folder;
    engine::Engine engine;
};

TEST_F(MissionFiles, ALevelLoadsWithItsObjectivesEnemiesAndTexts) {
    const auto missions = Load(kGoodLevel);
    // The good level at index 0 plus the one passed in. The assertion guards the access to index 1
    // below.
    ASSERT_EQ(missions->_levels.size(), 2u);
    const MissionInfo& m = missions->_levels[1];
    EXPECT_EQ(m.PrimaryObjective.ObjectiveText, "Kill 4 Enemies");
    ASSERT_EQ(m.SecondaryObjectives.size(), 2u);
    // The icon comes from objectives.json, so this shows that the name Head was resolved to the
    // full objective.
    EXPECT_EQ(m.SecondaryObjectives[0]._objective._icon, "h");
    EXPECT_EQ(m.SecondaryObjectives[1].targetValue, 1) << "the documented default";
    // Order and repeats are kept: the list is a line-up of enemies, not a set of types.
    EXPECT_EQ(m._enemies, (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(m._randomfromAll);
    EXPECT_EQ(m.maxEnemies, 2);
    EXPECT_EQ(missions->enemyTypes, (std::vector<std::string>{"Rifleman", "Knifeman"}));
    // Compares the shared pointers, not the contents: the second call must hand out the very same
    // object.
    EXPECT_EQ(data::AssetRegistry::Current().GetMissions(0), missions) << "read once per engine";
}

TEST_F(MissionFiles, ALevelAMatchCouldNotPlayIsRefusedNamingFileLevelAndField) {
    struct Case {
        const char* name;
        std::string level;
        std::string types;
        // Every one of these has to occur in the message, in whatever order.
        std::vector<std::string> said;  // parts of the message
    };
    // The primary and secondary halves are valid on their own. Each case joins a sound half with a
    // broken one or adds a single bad field, so that nothing else can cause the refusal.
    const std::string primary = R"("PrimaryObjective": {"_objective": "Kill", "targetValue": 3})";
    const std::string two =
        R"("SecondaryObjectives": [{"_objective": "Head"}, {"_objective": "Healthy"}])";
    const std::string types = R"(["Rifleman", "Knifeman"])";
    // The enemy index case asks for type 2 where two types exist, so the message must give the
    // valid range as 0 to 1. The last case is the only one that changes the types; its level is
    // sound.
    const Case cases[] = {
        {"one secondary objective",
         "{" + primary + R"(, "SecondaryObjectives": [{"_objective": "Head"}]})",
         types,
         {"missions_map0.json", "_levels[1].SecondaryObjectives", "level 1", "two"}},
        {"no secondary objective",
         "{" + primary + R"(, "SecondaryObjectives": []})",
         types,
         {"missions_map0.json", "level 1 has 0"}},
        {"an unknown objective",
         R"({"PrimaryObjective": {"_objective": "Killz"}, )" + two + "}",
         types,
         // Either file may be at fault: both are named.
         {"_levels[1].PrimaryObjective._objective", "Killz", "objectives.json are"}},
        {"a primary that is not a kills objective",
         R"({"PrimaryObjective": {"_objective": "Head"}, )" + two + "}",
         types,
         {"PrimaryObjective._objective", "kills objective"}},
        {"a target of zero",
         R"({"PrimaryObjective": {"_objective": "Kill", "targetValue": 0}, )" + two + "}",
         types,
         {"PrimaryObjective.targetValue"}},
        {"a half-health objective counted twice",
         "{" + primary +
             R"(, "SecondaryObjectives": [{"_objective": "Head"}, {"_objective": "Healthy", "targetValue": 2}]})",
         types,
         {"SecondaryObjectives[1].targetValue", "must be 1"}},
        {"an enemy type the map lacks",
         "{" + primary + ", " + two + R"(, "_randomfromAll": false, "_enemies": [0, 2]})",
         types,
         {"_levels[1]._enemies", "enemy type 2", "0 to 1"}},
        {"its own list with nobody on it",
         "{" + primary + ", " + two + R"(, "_randomfromAll": false})",
         types,
         {"_levels[1]._enemies", "lists none"}},
        {"nobody alive at once",
         "{" + primary + ", " + two + R"(, "maxEnemies": 0})",
         types,
         {"_levels[1].maxEnemies"}},
        {"a misspelt field",
         "{" + primary + ", " + two + R"(, "maxEnemy": 3})",
         types,
         {"_levels[1].maxEnemy", "unknown field"}},
        {"an unknown enemy type",
         "{" + primary + ", " + two + "}",
         R"(["Rifleman", "Tank"])",
         {"enemyTypes", "Tank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = Refusal(c.level, c.types);
        // Ends the test at the first level that loads. A loaded set is handed out again by later
        // calls for map 0, so the remaining cases would no longer be reading their own files.
        ASSERT_FALSE(message.empty()) << "accepted";
        for (const std::string& part : c.said) {
            EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
        }
    }
}

TEST_F(MissionFiles, AMapWithoutMissionsIsAnErrorNamingTheFile) {
    // The fixture never writes missions for map 1, and -1 is no map number at all. Both must give
    // the same kind of error, with the number in the file name, as in missions_map-1.json.
    for (int map : {1, -1}) {
        try {
            data::AssetRegistry::Current().GetMissions(map);
            ADD_FAILURE() << "map " << map << " has missions";
        } catch (const data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("missions_map" + std::to_string(map) + ".json"),
                      std::string::npos)
                << e.what();
        }
    }
}

// The shipped campaign: fifty levels a map, targets and crowds growing with the level, and two
// secondary objectives of kinds a match really raises, with targets a player can reach.
TEST(ShippedMissions, FiftyPlayableLevelsOnEachMap) {
    // No folder is set here, unlike in the fixture above, so the registry reads the assets from
    // its usual place.
    engine::Engine engine;
    for (int map : {0, 1}) {
        SCOPED_TRACE("map " + std::to_string(map));
        const auto missions = data::AssetRegistry::Current().GetMissions(map);
        ASSERT_EQ(missions->_levels.size(), 50u);
        for (const std::string& type : missions->enemyTypes) {
            // The names in the file must match the campaign's soldier types exactly; the assets
            // are checked against the list in the code.
            EXPECT_NE(std::find(kCampaignEnemyTypes.begin(), kCampaignEnemyTypes.end(), type),
                      kCampaignEnemyTypes.end())
                << type << " is not a campaign soldier";
        }
        // Both start at 0 for each map, so the first level has no predecessor to be compared with.
        // Equal values on neighbouring levels are allowed.
        int lastTarget = 0;
        int lastCrowd = 0;
        for (std::size_t i = 0; i < missions->_levels.size(); ++i) {
            SCOPED_TRACE("level " + std::to_string(i));
            const MissionInfo& m = missions->_levels[i];
            const int kills = m.PrimaryObjective.targetValue;
            EXPECT_GE(kills, lastTarget) << "a later level never asks for fewer kills";
            EXPECT_GE(m.maxEnemies, lastCrowd);
            // A level never has more enemies alive at once than the player has to kill.
            EXPECT_LE(m.maxEnemies, kills);
            // After the loop this holds the last level's target for the final check. That check
            // multiplies instead of dividing to stay in whole numbers: a first target of 4 needs a
            // last one of at least 10, as 2 * 10 = 4 * 5.
            lastTarget = kills;
            lastCrowd = m.maxEnemies;
            ASSERT_EQ(m.SecondaryObjectives.size(), 2u);
            // Two objectives of the same kind would be met by the same actions, so the kinds must
            // differ.
            EXPECT_NE(m.SecondaryObjectives[0]._objective._objectiveType,
                      m.SecondaryObjectives[1]._objective._objectiveType);
            for (const ObjectiveInfo& o : m.SecondaryObjectives) {
                switch (o._objective._objectiveType) {
                    case ObjectiveType::headshots:
                    case ObjectiveType::scoreStreakUsed:  // one streak per kill at the most
                        // Whole-number division rounds down: a level with 5 kills may ask for at
                        // most 2.
                        EXPECT_LE(o.targetValue, kills / 2);
                        break;
                    case ObjectiveType::medikitsUsed:  // a fresh player owns five
                        EXPECT_LE(o.targetValue, 2);
                        break;
                    case ObjectiveType::moreThan50hp:
                        break;
                    default:
                        // Any other kind fails, including kinds that the loader accepts, so a new
                        // kind in the campaign needs a case of its own with a limit here.
                        ADD_FAILURE() << "nothing in a match raises " << o.ObjectiveText;
                }
            }
        }
        // The last level asks for two and a half times the first's kills or more: a run of one
        // life against enemies that hunt.
        EXPECT_GE(2 * lastTarget, missions->_levels[0].PrimaryObjective.targetValue * 5);
    }
}

}  // namespace
}  // namespace skirmish
