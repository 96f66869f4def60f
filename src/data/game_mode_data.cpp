/*
 * Loads the settings of the game modes from a JSON file and maps mode keys to mode numbers.
 * LoadGameModes looks up an entry's key in the name table, and the position found picks the array
 * slot that ReadMode fills. The same table words the error texts and names a mode that is absent
 * at the end. A fault leaves through Fail, so a caller gets a complete set or an exception.
 */
#include "data/game_mode_data.h"

#include <cmath>
#include <string>

#include "data/json_reader.h"

namespace skirmish {

// The position is the mode number, so a reordered name would load its entry into another mode's
// slot: "Domination" at position 5 fills modes[5].
const std::array<const char*, kGameModeCount> kGameModeNames = {
    "Levels", "TDM", "KnivesOnly", "FreeForAll", "ShotgunOnly", "Domination", "ZombieMode",
};

namespace {

std::string KnownModeNames() {
    std::string list;
    for (const char* name : kGameModeNames) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

// The fresh GameModeData supplies the fallback for an optional field the entry leaves out.
GameModeData ReadMode(data::JsonReader& entry, const std::filesystem::path& folder) {
    GameModeData d;
    d._modeName = entry.GetText("_modeName", d._modeName, data::kNameText);
    d.KillsTarget = entry.GetInRange("KillsTarget", d.KillsTarget, 1);
    d.useSpecificWeapon = entry.Get<bool>("useSpecificWeapon", d.useSpecificWeapon);
    d.WeaponNumber = entry.GetInRange("WeaponNumber", d.WeaponNumber, 0);
    d.isMelee = entry.Get<bool>("isMelee", d.isMelee);
    d.haveGrenade = entry.Get<bool>("haveGrenade", d.haveGrenade);
    d.canBePaused = entry.Get<bool>("canBePaused", d.canBePaused);
    // The clock counts whole seconds in an int, so larger values cannot be shown.
    d.StartTimer = entry.GetInRange("StartTimer", d.StartTimer, 0.0f, 2147483520.0f);
    d.TimeForward = entry.Get<bool>("TimeForward", d.TimeForward);
    d.npcStats = entry.GetText("npcStats", d.npcStats, data::kAssetText);
    // An empty name skips the check because it selects the shared file; a misspelt one fails at
    // load.
    if (!d.npcStats.empty() && !std::filesystem::is_regular_file(folder / (d.npcStats + ".json"))) {
        entry.Fail("npcStats", "names \"" + d.npcStats + "\", but there is no " + d.npcStats +
                                   ".json in " + folder.string());
    }
    return d;
}

}  // namespace

// The match is exact, so "tdm" yields nullopt while "TDM" yields 1.
std::optional<int> GameModeNumberFromName(std::string_view name) {
    for (std::size_t i = 0; i < kGameModeNames.size(); ++i) {
        if (name == kGameModeNames[i]) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

GameModeSet LoadGameModes(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    GameModeSet modes;
    std::array<bool, kGameModeCount> seen{};
    for (data::JsonReader& entry : root.Array("modes", data::kMaxKeyedEntries)) {
        const auto name = entry.RequireText("mode", data::kIdentifierText);
        const std::optional<int> mode = GameModeNumberFromName(name);
        if (!mode) {
            entry.Fail("mode",
                       "unknown mode \"" + name + "\"; expected one of " + KnownModeNames());
        }
        const auto index = static_cast<std::size_t>(*mode);
        if (seen[index]) {
            entry.Fail("mode", "\"" + name + "\" is given twice");
        }
        seen[index] = true;
        modes[index] = ReadMode(entry, file.parent_path());
        entry.Finish();
    }
    // Without this pass an omitted mode would keep its default settings unnoticed.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            root.Fail("modes", std::string("has no entry for mode \"") + kGameModeNames[i] + "\"");
        }
    }
    root.Finish();
    return modes;
}

}  // namespace skirmish
