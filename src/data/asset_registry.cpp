/*
 * Reads data files on first request and keeps the results in loaded_, keyed by bare file name.
 * Each Get specialisation ties a type to a file name and a loader, lets Cached find or load the
 * entry, and casts the untyped pointer back to its type. That cast is unchecked, so a file name
 * must always be stored with the same type. GetMissions does its own lookup, because its loader
 * also needs the objectives.
 */
#include "data/asset_registry.h"

#include "data/item_catalogue.h"

#include <utility>

#include "data/json_reader.h"
#include "platform/core/engine.h"

namespace skirmish::data {
namespace {

// Loaders return their record by value (BotNames already shared); the registry shares one copy.
template <auto LoadFile>
std::shared_ptr<const void> Share(const std::filesystem::path& file) {
    auto made = LoadFile(file);
    // A result with use_count(), such as the shared pointer from LoadBotNames, is passed on as it
    // is. Wrapping it again would store a pointer to a pointer, and the cast in Get would read the
    // wrong type.
    if constexpr (requires { made.use_count(); }) {
        return made;
    } else {
        // The pointer loses its type on return, but shared_ptr remembers how to destroy the
        // original record.
        return std::make_shared<const decltype(made)>(std::move(made));
    }
}

}  // namespace

AssetRegistry::AssetRegistry(engine::Engine& /*owner*/) : folder_(AssetDir()) {}

AssetRegistry& AssetRegistry::Current() {
    return engine::Engine::Current().Facility<AssetRegistry>();
}

void AssetRegistry::SetFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // The keys carry no folder, so without this the old folder's assets would still be served.
    // Records already handed out live on through their holders' pointers.
    loaded_.clear();
}

std::shared_ptr<const void> AssetRegistry::Cached(const std::string& fileName, Loader load) {
    auto it = loaded_.find(fileName);
    if (it == loaded_.end()) {
        // The loader runs before anything is inserted, so one that throws leaves no entry behind.
        it = loaded_.emplace(fileName, load(folder_ / fileName)).first;
    }
    return it->second;
}

// The general Get has no body, so asking for a type without a specialisation fails at link time.
template <>
std::shared_ptr<const GameModeSet> AssetRegistry::Get<GameModeSet>() {
    return std::static_pointer_cast<const GameModeSet>(
        Cached("modes.json", &Share<&LoadGameModes>));
}
template <>
std::shared_ptr<const BotNames> AssetRegistry::Get<BotNames>() {
    return std::static_pointer_cast<const BotNames>(
        Cached("bot_names.json", &Share<&LoadBotNames>));
}
template <>
std::shared_ptr<const NpcStats> AssetRegistry::Get<NpcStats>() {
    return std::static_pointer_cast<const NpcStats>(
        Cached("npc_stats.json", &Share<&LoadNpcStats>));
}
std::shared_ptr<const NpcStats> AssetRegistry::GetNpcStats(const GameModeData& mode) {
    // A mode naming "elite" reads elite.json. One naming "npc_stats" shares the entry of
    // Get<NpcStats>, as both the key and the loader are the same.
    if (mode.npcStats.empty()) {
        return Get<NpcStats>();
    }
    return std::static_pointer_cast<const NpcStats>(
        Cached(mode.npcStats + ".json", &Share<&LoadNpcStats>));
}

template <>
std::shared_ptr<const FreeForAllBots> AssetRegistry::Get<FreeForAllBots>() {
    return std::static_pointer_cast<const FreeForAllBots>(
        Cached("free_for_all_bots.json", &Share<&LoadFreeForAllBots>));
}
template <>
std::shared_ptr<const playerData> AssetRegistry::Get<playerData>() {
    return std::static_pointer_cast<const playerData>(
        Cached("player_data.json", &Share<&LoadPlayerData>));
}
template <>
std::shared_ptr<const TeamColors> AssetRegistry::Get<TeamColors>() {
    return std::static_pointer_cast<const TeamColors>(
        Cached("team_colors.json", &Share<&LoadTeamColors>));
}
template <>
std::shared_ptr<const WalletData> AssetRegistry::Get<WalletData>() {
    return std::static_pointer_cast<const WalletData>(
        Cached("wallet.json", &Share<&LoadWalletData>));
}

template <>
std::shared_ptr<const MenuData> AssetRegistry::Get<MenuData>() {
    return std::static_pointer_cast<const MenuData>(Cached("menus.json", &Share<&LoadMenuData>));
}

template <>
std::shared_ptr<const ObjectiveSet> AssetRegistry::Get<ObjectiveSet>() {
    return std::static_pointer_cast<const ObjectiveSet>(
        Cached("objectives.json", &Share<&LoadObjectives>));
}

template <>
std::shared_ptr<const GameSoundsData> AssetRegistry::Get<GameSoundsData>() {
    return std::static_pointer_cast<const GameSoundsData>(
        Cached("game_sounds.json", &Share<&LoadGameSoundsData>));
}

namespace {
// The catalogue is three files read together; it is remembered under the first.
std::shared_ptr<const void> ShareCatalogue(const std::filesystem::path& characters) {
    // Only the folder of the given path is used: "assets/characters.json" makes the loader read
    // from "assets".
    return std::make_shared<const ItemCatalogue>(LoadItemCatalogue(characters.parent_path()));
}
}  // namespace

template <>
std::shared_ptr<const ItemCatalogue> AssetRegistry::Get<ItemCatalogue>() {
    return std::static_pointer_cast<const ItemCatalogue>(
        Cached("characters.json", &ShareCatalogue));
}

// Same type and loader as the normal colours but a key of its own, so both sets can be held at
// once.
std::shared_ptr<const TeamColors> AssetRegistry::GetColourBlindTeamColors() {
    return std::static_pointer_cast<const TeamColors>(
        Cached("team_colors_colour_blind.json", &Share<&LoadTeamColors>));
}

std::shared_ptr<const Missions> AssetRegistry::GetMissions(int map) {
    const std::string fileName = MissionsFileName(map);
    auto it = loaded_.find(fileName);
    if (it == loaded_.end()) {
        const std::filesystem::path file = folder_ / fileName;
        // Tested before loading so that a map without a campaign gets a message saying so, rather
        // than a plain failure to read a file.
        if (map < 0 || !std::filesystem::exists(file)) {
            throw DataError(file.string() + ": map " + std::to_string(map) +
                            " has no campaign missions (no such file)");
        }
        // This may itself insert into loaded_, which is harmless here: std::map insertions leave
        // iterators valid, and the iterator is replaced just below. If either load throws, no
        // missions entry is stored.
        const std::shared_ptr<const ObjectiveSet> objectives = Get<ObjectiveSet>();
        it = loaded_
                 .emplace(fileName,
                          std::make_shared<const Missions>(LoadMissions(file, *objectives)))
                 .first;
    }
    return std::static_pointer_cast<const Missions>(it->second);
}

template <>
std::shared_ptr<const NpcWeaponLists> AssetRegistry::Get<NpcWeaponLists>() {
    return std::static_pointer_cast<const NpcWeaponLists>(
        Cached("npc_weapons.json", &Share<&LoadNpcWeapons>));
}

}  // namespace skirmish::data
