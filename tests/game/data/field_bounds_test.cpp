// Every shipped asset, tampered with one field at a time: an oversized or odd text, an oversized
// array, a hostile key, a huge file. Each must fail at load, naming the tampered file and the
// field, in a message of reasonable length; none may load and play on.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/bot_names.h"
#include "data/data_error.h"
#include "data/game_mode_data.h"
#include "data/json_reader.h"
#include "data/kit_weapons.h"
#include "data/map_definition.h"
#include "data/missions.h"
#include "data/npc_weapon_data.h"
#include "data/player_data.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets(SKIRMISH_ASSET_DIR);

void LoadAsset(const fs::path& file, const std::string& asset) {
    if (asset == "bot_names.json") {
        LoadBotNames(file);
    } else if (asset == "modes.json") {
        LoadGameModes(file);
    } else if (asset == "player_data.json") {
        LoadPlayerData(file);
    } else if (asset == "objectives.json") {
        LoadObjectives(file);
    } else if (asset == "npc_weapons.json") {
        LoadNpcWeapons(file);
    } else if (asset == "kit_weapons.json") {
        LoadKitWeapons(file);
    } else if (asset == "missions_map0.json") {
        LoadMissions(file, LoadObjectives(kAssets / "objectives.json"));
    } else if (asset == "maps/map_0.json") {
        data::LoadMapFile(file);
    } else {
        FAIL() << "no loader for " << asset;
    }
}

// The load of `text` as `asset` fails; returns the message ("" when it loaded).
std::string ErrorLoading(const std::string& asset, const std::string& text,
                         const engine::TemporaryFolder& folder) {
    const fs::path file = folder.path() / fs::path(asset).filename();
    std::ofstream(file, std::ios::binary) << text;
    try {
        LoadAsset(file, asset);
    } catch (const data::DataError& e) {
        return e.what();
    }
    return "";
}

Json Shipped(const std::string& asset) {
    std::ifstream in(kAssets / asset);
    return Json::parse(in);
}

Json Repeated(const Json& element, std::size_t count) {
    return Json(std::vector<Json>(count, element));
}

TEST(FieldBounds, EveryTamperedFieldFailsAtLoadNamingFileAndField) {
    const std::string huge(1 << 20, 'n');
    struct Case {
        const char* asset;
        std::function<void(Json&)> tamper;
        const char* field;  // the path the message must name
        const char* why;
    };
    const std::vector<Case> cases = {
        // Texts past their kind's bound, or the one bound of every text.
        {"bot_names.json", [&](Json& j) { j["_names"][3] = huge; }, "_names[3]", "1048576 bytes"},
        {"modes.json", [](Json& j) { j["modes"][1]["_modeName"] = std::string(49, 'M'); },
         "modes[1]._modeName", "at most 48"},
        {"kit_weapons.json", [&](Json& j) { j["weapons"][2]["name"] = huge; }, "weapons[2].name",
         "at most 48"},
        {"maps/map_0.json", [](Json& j) { j["boxes"][4]["name"] = std::string(300, 'b'); },
         "boxes[4].name", "at most 48"},
        {"npc_weapons.json", [](Json& j) { j["ranged"][0]["_WeaponName"] = std::string(60, 'w'); },
         "ranged[0]._WeaponName", "at most 48"},
        // Odd texts: a name on two lines, empty names, names that are not the words they
        // must be, and pictures that would name a file outside the sprite folder.
        {"bot_names.json", [](Json& j) { j["_names"][0] = "Two\nLines"; }, "_names[0]", "one line"},
        {"bot_names.json", [](Json& j) { j["_names"][5] = ""; }, "_names[5]", "not be empty"},
        {"player_data.json", [](Json& j) { j["_ranks"][2]["_rankName"] = ""; },
         "_ranks[2]._rankName", "not be empty"},
        {"player_data.json", [](Json& j) { j["_avatarSprites"][0] = "../../../etc/passwd"; },
         "_avatarSprites[0]", "not a picture name"},
        {"player_data.json", [](Json& j) { j["_flagSprites"][1] = "/tmp/flag"; }, "_flagSprites[1]",
         "not a picture name"},
        {"player_data.json", [](Json& j) { j["_bordersSprites"][2] = ""; }, "_bordersSprites[2]",
         "not be empty"},
        {"player_data.json", [](Json& j) { j["_ranks"][0]["_rankSprite"] = "rank 00"; },
         "_ranks[0]._rankSprite", "not a picture name"},
        {"objectives.json", [](Json& j) { j["objectives"][3]["_icon"] = "icons/../../x"; },
         "objectives[3]._icon", "not a picture name"},
        {"npc_weapons.json", [](Json& j) { j["melee"][1]["_firesound"] = "../boom"; },
         "melee[1]._firesound", "not a sound name"},
        {"npc_weapons.json", [](Json& j) { j["ranged"][2]["_anim"] = "Rifle\t"; },
         "ranged[2]._anim", "not an animation name"},
        {"maps/map_0.json", [](Json& j) { j["boxes"][1]["tag"] = "Not Spawn"; }, "boxes[1].tag",
         "not an identifier"},
        {"missions_map0.json", [&](Json& j) { j["enemyTypes"][0] = huge; }, "enemyTypes[0]",
         "1048576 bytes"},
        // Arrays past their bound.
        {"bot_names.json",
         [](Json& j) {
             for (int i = 0; i < 1100; ++i) {
                 j["_names"].push_back("Bot" + std::to_string(i));
             }
         },
         "_names", "at most 1024"},
        {"maps/map_0.json", [](Json& j) { j["boxes"] = Repeated(j["boxes"][0], 5000); }, "boxes",
         "at most 4096"},
        {"maps/map_0.json", [](Json& j) { j["lights"] = Repeated(j["lights"][1], 65); }, "lights",
         "at most 64"},
        {"missions_map0.json",
         [](Json& j) {
             Json& level = j["_levels"][7];
             level["SecondaryObjectives"] = Repeated(level["SecondaryObjectives"][0], 9);
         },
         "_levels[7].SecondaryObjectives", "at most 8"},
        {"missions_map0.json", [](Json& j) { j["_levels"][0]["_enemies"] = Repeated(0, 100); },
         "_levels[0]._enemies", "at most 64"},
        {"missions_map0.json", [](Json& j) { j["_levels"] = Repeated(j["_levels"][0], 1000); },
         "_levels", "at most 999"},
        {"player_data.json", [](Json& j) { j["_flagSprites"] = Repeated("flag_00", 300); },
         "_flagSprites", "at most 256"},
        {"objectives.json",
         [](Json& j) {
             for (int i = 0; i < 64; ++i) {
                 Json extra = j["objectives"][0];
                 extra["name"] = "Extra" + std::to_string(i);
                 j["objectives"].push_back(extra);
             }
         },
         "objectives", "at most 64"},
        // A key of a megabyte: named by an excerpt, not quoted whole.
        {"modes.json", [&](Json& j) { j["modes"][2][huge] = 1; }, "modes[2].\"nnnn",
         "a field name of 1048576 bytes"},
    };
    for (const Case& c : cases) {
        Json json = Shipped(c.asset);
        c.tamper(json);
        engine::TemporaryFolder folder;
        const std::string error = ErrorLoading(c.asset, json.dump(), folder);
        const std::string file = (folder.path() / fs::path(c.asset).filename()).string();
        SCOPED_TRACE(std::string(c.asset) + " " + c.field);
        if (error.empty()) {
            ADD_FAILURE() << "loaded";
            continue;
        }
        EXPECT_EQ(error.rfind(file + ": " + c.field, 0), 0u) << error.substr(0, 300);
        EXPECT_NE(error.find(c.why), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 400u) << "the message quotes the hostile value";
    }
}

TEST(FieldBounds, TheShippedAssetsAndTheirLimitsAgree) {
    // Each shipped asset loads: no bound is tighter than what the game ships.
    for (const char* asset :
         {"bot_names.json", "modes.json", "player_data.json", "objectives.json", "npc_weapons.json",
          "kit_weapons.json", "missions_map0.json", "maps/map_0.json"}) {
        EXPECT_NO_THROW(LoadAsset(kAssets / asset, asset)) << asset;
    }
    // A file larger than any asset needs is refused before it is parsed, and so is nesting
    // deeper than any asset uses.
    engine::TemporaryFolder folder;
    Json padded = Shipped("modes.json");
    const std::string big = padded.dump() + std::string(data::kMaxAssetFileBytes, ' ');
    EXPECT_NE(ErrorLoading("modes.json", big, folder).find("modes.json: is larger than 4 MiB"),
              std::string::npos);
    const std::string deep = R"({"modes": )" + std::string(40, '[') + std::string(40, ']') + "}";
    const std::string error = ErrorLoading("modes.json", deep, folder);
    EXPECT_NE(error.find("modes.json: modes"), std::string::npos) << error;
    EXPECT_NE(error.find("more than 16 deep"), std::string::npos) << error;
}

}  // namespace
}  // namespace skirmish
