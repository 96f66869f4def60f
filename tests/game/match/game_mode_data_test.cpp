/*
 * Checks the loader that turns modes.json into one GameModeData per game mode, looked up by the
 * mode's enum value. One test reads the shipped asset and checks what the game expects of it,
 * while the others write short JSON texts to a temporary folder through ModeFile. A bad asset must
 * end in a DataError whose text names the file and the path of the field at fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "data/npc_stats.h"
#include "match/game_mode_type.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

// The enum value is the index and the cast is not checked, so pass only real modes.
const GameModeData& Mode(const GameModeSet& set, GameModeType mode) {
    return set[static_cast<std::size_t>(mode)];
}

TEST(GameModeDataTest, TheShippedModesAreUsable) {
    const GameModeSet modes = LoadGameModes(data::AssetDir() / "modes.json");
    std::set<std::string> names;
    for (const GameModeData& d : modes) {
        EXPECT_GE(d.KillsTarget, 1);
        EXPECT_GE(d.StartTimer, 1.0f) << d._modeName;
        names.insert(d._modeName);
    }
    // The set drops repeats, so the two sizes agree only if no two modes share a name.
    EXPECT_EQ(names.size(), modes.size()) << "every mode has its own name";
    // Bot stats a mode names load as npc_stats.json does.
    for (const GameModeData& d : modes) {
        // An empty npcStats means the mode names no stats file of its own, so there is nothing to
        // load.
        if (!d.npcStats.empty()) {
            EXPECT_NO_THROW(LoadNpcStats(data::AssetDir() / (d.npcStats + ".json"))) << d.npcStats;
        }
    }

    const GameModeData& knives = Mode(modes, GameModeType::KnivesOnly);
    EXPECT_TRUE(knives.useSpecificWeapon);
    EXPECT_TRUE(knives.isMelee);
    EXPECT_FALSE(knives.haveGrenade);
    const GameModeData& shotguns = Mode(modes, GameModeType::ShotgunOnly);
    EXPECT_TRUE(shotguns.useSpecificWeapon);
    EXPECT_FALSE(shotguns.isMelee);
    EXPECT_FALSE(shotguns.haveGrenade);
    for (GameModeType mp :
         {GameModeType::TDM, GameModeType::FreeForAll, GameModeType::Domination}) {
        EXPECT_FALSE(Mode(modes, mp).useSpecificWeapon);
        EXPECT_FALSE(Mode(modes, mp).canBePaused) << "an imitation online match cannot pause";
    }
}

// Writes `entries` (the text inside "modes": [...]) to a file and loads it.
struct ModeFile {
    // Returns the error text, or an empty string if the file loads. Only DataError is caught, so
    // another kind of exception fails the test.
    std::string Load(const std::string& text) {
        const auto file = folder.path() / "modes.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the loader opens the file.
        std::ofstream(file) << text;
        try {
            LoadGameModes(file);
        } catch (const data::DataError& e) {
            return e.what();
        }
        return "";
    }
    // Builds one entry per mode holding just its name, leaves out `skip`, and puts `extra` last.
    // An empty `skip` matches no mode and keeps all seven. `extra` has to bring its own leading
    // comma. Its index follows from the skip: after seven entries it is modes[7], and after six it
    // is modes[6], which is where the expected messages below get their numbers.
    static std::string AllModesBut(const std::string& skip, const std::string& extra = "") {
        std::string text = R"({"modes": [)";
        bool first = true;
        for (const char* name : kGameModeNames) {
            if (name == skip) {
                continue;
            }
            text += std::string(first ? "" : ",") + R"({"mode": ")" + name + R"("})";
            first = false;
        }
        return text + extra + "]}";
    }
    engine::TemporaryFolder folder;
};

TEST(GameModeDataTest, MissingFieldsTakeTheDefaults) {
    ModeFile f;
    ASSERT_EQ(f.Load(ModeFile::AllModesBut("")), "");
    // Load only reports errors, so the file it wrote is read again for the data. Index 1 is TDM.
    const GameModeData d = LoadGameModes(f.folder.path() / "modes.json")[1];
    EXPECT_EQ(d._modeName, " MP ");
    EXPECT_EQ(d.KillsTarget, 10);
    EXPECT_FALSE(d.useSpecificWeapon);
    EXPECT_EQ(d.WeaponNumber, 0);
    EXPECT_FALSE(d.isMelee);
    EXPECT_TRUE(d.haveGrenade);
    EXPECT_FALSE(d.canBePaused);
    EXPECT_FLOAT_EQ(d.StartTimer, 300.0f);
    EXPECT_FALSE(d.TimeForward);
    EXPECT_EQ(d.npcStats, "");
}

TEST(GameModeDataTest, BadAssetsFailNamingTheFieldAtFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Each text has a single fault. Where the fault lies in a mode's own fields, that mode is
    // skipped first and given again as `extra`, since otherwise the repeated mode would be a fault
    // too.
    const Case cases[] = {
        {"a mode missing", ModeFile::AllModesBut("Domination"),
         "modes: has no entry for mode \"Domination\""},
        {"a mode twice", ModeFile::AllModesBut("", R"(,{"mode": "TDM"})"),
         "modes[7].mode: \"TDM\" is given twice"},
        {"an unknown mode", ModeFile::AllModesBut("", R"(,{"mode": "CaptureTheFlag"})"),
         "modes[7].mode: unknown mode \"CaptureTheFlag\""},
        {"a misspelt field", ModeFile::AllModesBut("TDM", R"(,{"mode": "TDM", "KillTarget": 5})"),
         "modes[6].KillTarget: unknown field"},
        {"a zero target", ModeFile::AllModesBut("TDM", R"(,{"mode": "TDM", "KillsTarget": 0})"),
         "modes[6].KillsTarget: must be at least 1"},
        {"a negative clock", ModeFile::AllModesBut("TDM", R"(,{"mode": "TDM", "StartTimer": -5})"),
         "modes[6].StartTimer: must lie between 0 and 2147483500, got -5"},
        {"a negative weapon",
         ModeFile::AllModesBut("KnivesOnly", R"(,{"mode": "KnivesOnly", "WeaponNumber": -1})"),
         "modes[6].WeaponNumber: must not be negative"},
        {"a wrong type", ModeFile::AllModesBut("TDM", R"(,{"mode": "TDM", "isMelee": "yes"})"),
         "modes[6].isMelee: expected true or false"},
        {"bot stats in no file",
         ModeFile::AllModesBut("Domination", R"(,{"mode": "Domination", "npcStats": "nowhere"})"),
         "modes[6].npcStats: names \"nowhere\", but there is no nowhere.json"},
        {"bot stats in another folder",
         ModeFile::AllModesBut("Domination",
                               R"(,{"mode": "Domination", "npcStats": "../npc_stats"})"),
         "modes[6].npcStats:"},
    };
    for (const Case& c : cases) {
        ModeFile f;
        const std::string error = f.Load(c.text);
        // The message has to appear somewhere in the error, so text around it may change. The last
        // case fixes only the field path.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("modes.json"), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace skirmish
