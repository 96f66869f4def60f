#include "data/npc_stats.h"

#include <string>

#include "data/json_reader.h"

namespace skirmish {
namespace {

// Speeds, ranges and ammunition below zero have no meaning for a bot.
template <typename T>
T NonNegative(data::JsonReader& reader, const std::string& field, T fallback) {
    const T value = reader.Get<T>(field, fallback);
    if (value < T{0}) {
        reader.Fail(field, "must not be negative, got " + std::to_string(value));
    }
    return value;
}

}  // namespace

NpcStats LoadNpcStats(const std::filesystem::path& file) {
    const nlohmann::json json = data::LoadJsonFile(file);
    data::JsonReader root(json, file.string());
    NpcStats stats;
    stats._walkSpeed = NonNegative(root, "_walkSpeed", stats._walkSpeed);
    stats._runSpeed = NonNegative(root, "_runSpeed", stats._runSpeed);
    stats._rotationSpeed = NonNegative(root, "_rotationSpeed", stats._rotationSpeed);
    stats._detectRange = NonNegative(root, "_detectRange", stats._detectRange);
    stats._attackRange = NonNegative(root, "_attackRange", stats._attackRange);
    stats._grenadeAmmo = NonNegative(root, "_grenadeAmmo", stats._grenadeAmmo);
    stats.OnHunt = root.Get<bool>("OnHunt", stats.OnHunt);
    root.Finish();
    return stats;
}

NpcStatsAsset DefaultNpcStats() {
    static const NpcStatsAsset asset =
        std::make_shared<const NpcStats>(LoadNpcStats(data::AssetDir() / "npc_stats.json"));
    return asset;
}

}  // namespace skirmish
