#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace skirmish {

// One mode's settings, read by the rules, the HUD, the intro and the bots.
struct GameModeData {
    std::string _modeName = " MP ";  // typed letter by letter by the match intro
    // Kills (team modes, free-for-all) or capture points (domination) that end the match; the
    // campaign replaces it with its mission's target.
    int KillsTarget = 10;
    bool useSpecificWeapon = false;  // bots hold WeaponNumber instead of a random weapon
    int WeaponNumber = 0;            // index in the bot weapon list (melee list when isMelee)
    bool isMelee = false;
    bool haveGrenade = true;    // grenade button shown, bots may throw
    bool canBePaused = false;   // pause button shown
    float StartTimer = 300.0f;  // clock start, seconds
    bool TimeForward = false;   // the clock counts up and never runs out
    // The bots' movement and sensing asset in this mode's matches: a file beside modes.json in
    // the form of npc_stats.json, named without its ".json". Empty: npc_stats.json, which the
    // modes share. A mode whose bots must play otherwise (walk to a zone in time) gets its own.
    std::string npcStats;
};

// The seven mode assets, indexed by the mode's number (GameModeType: Levels 0, TDM 1,
// KnivesOnly 2, FreeForAll 3, ShotgunOnly 4, Domination 5, ZombieMode 6).
inline constexpr int kGameModeCount = 7;
using GameModeSet = std::array<GameModeData, kGameModeCount>;

// The "mode" key of each entry, by mode number: "Levels", "TDM", ... "ZombieMode".
extern const std::array<const char*, kGameModeCount> kGameModeNames;
// The mode number of a "mode" key; empty for any other text.
std::optional<int> GameModeNumberFromName(std::string_view name);

// Strict loading of {"modes": [{"mode": "TDM", ...GameModeData fields...}, ...]}: every one of
// the seven modes exactly once. Throws data::DataError naming the file and field at fault,
// also for values the rules cannot work with: a KillsTarget below 1 (the first check would end
// the match), a negative WeaponNumber or StartTimer, an npcStats naming no file in the folder.
GameModeSet LoadGameModes(const std::filesystem::path& file);

}  // namespace skirmish
