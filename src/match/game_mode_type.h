#pragma once

namespace skirmish {

// The seven kinds of match. The numbers are stored and passed between scenes, so they must not
// change.
enum class GameModeType {
    Levels = 0,
    TDM = 1,
    KnivesOnly = 2,
    FreeForAll = 3,
    ShotgunOnly = 4,
    Domination = 5,
    ZombieMode = 6,
};

// The modes that imitate an online match (lobby, two rosters, scoreboard, kill feed, respawns).
constexpr bool IsMultiplayerMode(GameModeType mode) {
    return mode != GameModeType::Levels && mode != GameModeType::ZombieMode;
}

}  // namespace skirmish
