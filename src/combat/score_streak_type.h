#pragma once

namespace skirmish {

// The rewards a streak button calls. `nuclear` has no reward behind it: its button fills and
// never fires.
enum class ScoreStreakType {
    turret = 0,
    airstrike = 1,
    chopper = 2,
    nuclear = 3,
};

// "turret", "airstrike", "chopper", "nuclear"; "unknown" for a value outside the enumeration.
constexpr const char* ScoreStreakTypeName(ScoreStreakType type) {
    switch (type) {
        case ScoreStreakType::turret:
            return "turret";
        case ScoreStreakType::airstrike:
            return "airstrike";
        case ScoreStreakType::chopper:
            return "chopper";
        case ScoreStreakType::nuclear:
            return "nuclear";
    }
    return "unknown";
}

}  // namespace skirmish
