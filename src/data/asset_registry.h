#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/bot_names.h"
#include "data/free_for_all_bots.h"
#include "data/game_mode_data.h"
#include "data/game_sounds_data.h"
#include "data/menu_data.h"
#include "data/missions.h"
#include "data/npc_stats.h"
#include "data/npc_weapon_data.h"
#include "data/player_data.h"
#include "data/team_colors.h"
#include "data/wallet_data.h"

namespace skirmish {
struct ItemCatalogue;
}

namespace skirmish::engine {
class Engine;
}

namespace skirmish::data {

// The shipped data assets of one engine (an engine facility): each file is read from the asset
// folder the first time it is asked for and then shared by everybody in that engine. A new
// engine (a new run, a test, the next headless match) reads the files afresh, so no asset read
// by an earlier engine outlives it and a test can point its own engine at another folder.
//
// Scene builders hand these to the components they make; a component that documents "the
// shipped asset when none is assigned" asks the registry of its engine:
//
//     pd = data::AssetRegistry::Current().Get<playerData>();
//
// A file that fails to load throws data::DataError naming the file and field, and is not
// remembered: the next request reads it again.
class AssetRegistry {
public:
    explicit AssetRegistry(engine::Engine& owner);

    // The registry of the current engine.
    static AssetRegistry& Current();

    const std::filesystem::path& folder() const { return folder_; }
    // Reads assets from `folder` from now on; assets already read are forgotten.
    void SetFolder(std::filesystem::path folder);

    // One of the shipped assets: GameModeSet (modes.json), BotNames (bot_names.json), NpcStats
    // (npc_stats.json), playerData (player_data.json), TeamColors (team_colors.json),
    // WalletData (wallet.json), NpcWeaponLists (npc_weapons.json), ObjectiveSet
    // (objectives.json), MenuData (menus.json), GameSoundsData (game_sounds.json).
    template <typename T>
    std::shared_ptr<const T> Get();

    // The campaign missions of map `map` (missions_map<map>.json), their objectives named from
    // objectives.json. DataError when the map has no missions file or it cannot be used.
    std::shared_ptr<const Missions> GetMissions(int map);
    // The bots' stats of a mode (its GameModeData::npcStats): that asset, or npc_stats.json when
    // the mode names none.
    std::shared_ptr<const NpcStats> GetNpcStats(const GameModeData& mode);
    // The team colours for colour-blind players (team_colors_colour_blind.json), in the shape of
    // team_colors.json.
    std::shared_ptr<const TeamColors> GetColourBlindTeamColors();

private:
    using Loader = std::shared_ptr<const void> (*)(const std::filesystem::path& file);
    std::shared_ptr<const void> Cached(const std::string& fileName, Loader load);

    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const void>> loaded_;  // by file name
};

template <>
std::shared_ptr<const GameModeSet> AssetRegistry::Get<GameModeSet>();
template <>
std::shared_ptr<const BotNames> AssetRegistry::Get<BotNames>();
template <>
std::shared_ptr<const NpcStats> AssetRegistry::Get<NpcStats>();
template <>
std::shared_ptr<const FreeForAllBots> AssetRegistry::Get<FreeForAllBots>();
template <>
std::shared_ptr<const playerData> AssetRegistry::Get<playerData>();
template <>
std::shared_ptr<const TeamColors> AssetRegistry::Get<TeamColors>();
template <>
std::shared_ptr<const WalletData> AssetRegistry::Get<WalletData>();
template <>
std::shared_ptr<const ObjectiveSet> AssetRegistry::Get<ObjectiveSet>();
template <>
std::shared_ptr<const NpcWeaponLists> AssetRegistry::Get<NpcWeaponLists>();
template <>
std::shared_ptr<const MenuData> AssetRegistry::Get<MenuData>();
template <>
std::shared_ptr<const GameSoundsData> AssetRegistry::Get<GameSoundsData>();
// The item catalogue: characters.json, primary_weapons.json and secondary_weapons.json.
template <>
std::shared_ptr<const ItemCatalogue> AssetRegistry::Get<ItemCatalogue>();

}  // namespace skirmish::data
