#include "data/free_for_all_bots.h"

#include "data/json_reader.h"

namespace skirmish {

FreeForAllBots LoadFreeForAllBots(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    FreeForAllBots bots;
    // Zero hit points would leave a bot dead on arrival.
    constexpr float kFewestHitPoints = 1.0f;
    bots.hitPoints = root.GetInRange("hitPoints", bots.hitPoints, kFewestHitPoints);
    root.Finish();
    return bots;
}

}  // namespace skirmish
