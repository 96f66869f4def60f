// Every data asset loader on the same arbitrary file: a modes file is also tried as a map, a
// wallet, a roster..., so one corpus (the assets) reaches all of them. Only DataError may leave
// a loader.
#include "data/bot_names.h"
#include "data/data_error.h"
#include "data/game_mode_data.h"
#include "data/kit_weapons.h"
#include "data/map_definition.h"
#include "data/missions.h"
#include "data/npc_stats.h"
#include "data/npc_weapon_data.h"
#include "data/player_data.h"
#include "data/team_colors.h"
#include "data/wallet_data.h"
#include "fuzz_support.h"

namespace {

template <typename Load>
void Try(const Load& load) {
    try {
        load();
    } catch (const skirmish::data::DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace skirmish;
    fuzz::QuietLog();
    const std::filesystem::path file = fuzz::InputFile("asset.json", data, size);
    Try([&] { (void)LoadBotNames(file); });
    Try([&] { (void)LoadGameModes(file); });
    Try([&] { (void)LoadNpcStats(file); });
    Try([&] { (void)LoadPlayerData(file); });
    Try([&] { (void)LoadTeamColors(file); });
    Try([&] { (void)LoadWalletData(file); });
    Try([&] { (void)data::LoadMapFile(file); });
    Try([&] { (void)LoadObjectives(file); });
    Try([&] { (void)LoadNpcWeapons(file); });
    Try([&] { (void)LoadKitWeapons(file); });
    // Missions name objectives of the shipped list, read once.
    static const ObjectiveSet objectives =
        LoadObjectives(std::filesystem::path(SKIRMISH_ASSET_DIR) / "objectives.json");
    Try([&] { (void)LoadMissions(file, objectives); });
    return 0;
}
