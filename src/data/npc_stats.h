#pragma once

#include <filesystem>
#include <memory>

namespace skirmish {

// Movement and sensing tuning every bot reads when it spawns.
struct NpcStats {
    float _walkSpeed = 2.0f;
    float _runSpeed = 5.0f;
    float _rotationSpeed = 120.0f;
    float _detectRange = 30.0f;
    float _attackRange = 20.0f;
    int _grenadeAmmo = 1;  // a bot draws its grenade count from 0 to _grenadeAmmo - 1
    bool OnHunt = false;
};

using NpcStatsAsset = std::shared_ptr<const NpcStats>;

// Strict loading; a missing field keeps its default. Throws data::DataError naming the file and
// field for a wrong type, an unknown field or a negative value.
NpcStats LoadNpcStats(const std::filesystem::path& file);

}  // namespace skirmish
