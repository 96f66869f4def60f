#pragma once

namespace skirmish {

// The level progress the level selection shows, read from the store and brought into range: a
// damaged or hand-edited store must still give a usable grid. Every value put back into range is
// logged once per reading, naming its key, what it held and what is shown instead.
struct LevelProgress {
    static constexpr int kLevelsPerMap = 50;
    static constexpr int kMaxStars = 3;

    // Campaign levels cleared on `map` ("uLevels" + map), 0..50.
    static int ClearedOnMap(int map);
    // Zombie levels cleared ("ZombieLevels"), 0..50.
    static int ZombieCleared();
    // Best stars of campaign level `level` on `map` ("uStars" + map + level), 0..3.
    static int Stars(int map, int level);
};

}  // namespace skirmish
