/*
 * Fills an NpcStats from one JSON file, field by field, refusing numbers below zero.
 */
#include "data/npc_stats.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish {
namespace {}  // namespace

NpcStats LoadNpcStats(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    NpcStats stats;
    // The member's own initial value is passed as the default, so defaults are kept in the struct
    // alone: a file without _walkSpeed yields 2.0. The last argument is the lowest value accepted.
    stats._walkSpeed = root.GetInRange("_walkSpeed", stats._walkSpeed, 0.0f);
    stats._runSpeed = root.GetInRange("_runSpeed", stats._runSpeed, 0.0f);
    stats._rotationSpeed = root.GetInRange("_rotationSpeed", stats._rotationSpeed, 0.0f);
    stats._detectRange = root.GetInRange("_detectRange", stats._detectRange, 0.0f);
    stats._attackRange = root.GetInRange("_attackRange", stats._attackRange, 0.0f);
    stats._grenadeAmmo = root.GetInRange("_grenadeAmmo", stats._grenadeAmmo, 0);
    stats.OnHunt = root.Get<bool>("OnHunt", stats.OnHunt);
    root.Finish();
    return stats;
}

}  // namespace skirmish
