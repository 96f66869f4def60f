#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace skirmish {

// What the menus and the match's loading screen show of each map and mode.
struct MenuData {
    // Loading-screen rows: campaign, zombie, team deathmatch, free-for-all, shotguns only,
    // domination, knives only.
    static constexpr std::size_t kModeCount = 7;

    struct Map {
        std::string _mapName;
        std::string _mapSp;       // picture
        int levelsToUnlock = 10;  // levels of the map before it to clear; 0: open from the start
    };
    struct Mode {
        std::string modeName;
        std::string modeTip;
    };
    std::vector<Map> _maps;    // in map-index order
    std::vector<Mode> _modes;  // kModeCount rows
};

using MenuDataAsset = std::shared_ptr<const MenuData>;

// Strict loading of {"_maps": [{"_mapName", "_mapSp", "levelsToUnlock"}...], "_modes":
// [{"modeName", "modeTip"}... seven rows]}: throws data::DataError naming the file and field.
MenuData LoadMenuData(const std::filesystem::path& file);

}  // namespace skirmish
