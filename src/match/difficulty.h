#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skirmish {

namespace engine {
class Engine;
}

// How hard the bots that fight the player are. Normal is the data as shipped; the other levels
// scale what decides a fight: how tightly a bot shoots, how long it takes to fire its first shot
// once it engages, and how far away an idle bot notices its target.
enum class DifficultyLevel { easy = 0, normal = 1, hard = 2 };

struct DifficultyScale {
    float accuracy = 1.0f;         // times the weapon's accuracy (higher is tighter)
    float reactionSeconds = 0.0f;  // added to the wait before the first shot of an engagement
    float detectRange = 1.0f;      // times the bot's detect range
};

// "easy", "normal" or "hard", and back (empty for any other word).
std::string_view DifficultyName(DifficultyLevel level);
std::optional<DifficultyLevel> DifficultyFromName(std::string_view name);
DifficultyScale ScaleOf(DifficultyLevel level);

// The adaptive rule, as a pure function of the level and the recent results ('W' a win, 'L' a
// loss, oldest first). It judges only a full enough window, so one lucky match moves nothing;
// a win rate above the band makes the bots harder, one below it easier, and a move starts the
// window afresh so the next move is judged on matches played at the new level.
struct AdaptiveState {
    DifficultyLevel level = DifficultyLevel::normal;
    std::string recent;
};
struct AdaptiveRule {
    static constexpr std::size_t kWindow = 8;  // results kept
    static constexpr std::size_t kEnoughToJudge = 5;
    static constexpr float kBandLow = 0.40f;  // win rates the bots aim to hold the player in
    static constexpr float kBandHigh = 0.65f;
};
AdaptiveState AfterResult(AdaptiveState state, bool won);

// The stored setting, read when a match is built (see MatchDifficulty). A level forced for the
// run (the command line's --difficulty) wins over the stored one and is never saved.
class Difficulty {
public:
    Difficulty() = delete;

    static DifficultyLevel Current();
    static DifficultyScale CurrentScale() { return ScaleOf(Current()); }
    static void Set(DifficultyLevel level);
    static bool Adaptive();
    static void SetAdaptive(bool on);
    // What a settings row or the end screen shows: "normal", "hard (adaptive)".
    static std::string Label();

    // Counts one finished match of the player's for the adaptive rule (nothing while it is off,
    // or while the level is forced for the run); logs a move of the level.
    static void RecordResult(bool won);

    static inline std::optional<DifficultyLevel> forcedForRun;
};

// The difficulty the running match was built with: the match's scene builder takes it from the
// setting, and every bot reads it here as it spawns, so a match keeps one level from start to
// end and the bots never reach into the store. One per engine; normal until the builder sets it.
class MatchDifficulty {
public:
    explicit MatchDifficulty(engine::Engine& /*owner*/) {}

    // That of the current engine.
    static MatchDifficulty& Current();

    DifficultyLevel level = DifficultyLevel::normal;
    DifficultyScale scale() const { return ScaleOf(level); }
};

}  // namespace skirmish
