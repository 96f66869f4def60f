#include "match/difficulty.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// Easy bots shoot looser, wait longer before their first shot and notice the player later; hard
// bots the other way, by less, so a hard bot is a sharper opponent rather than an aimbot.
// The weapons' accuracies sit near the top of their scale, where a little more accuracy is a
// much smaller spread (5.1 m less a twentieth of the accuracy): easy bots shoot about as loosely
// as the player's teammates, hard ones close to the limit.
constexpr DifficultyScale kEasy{0.8f, 0.45f, 0.75f};
constexpr DifficultyScale kNormal{};
constexpr DifficultyScale kHard{1.08f, -0.12f, 1.3f};

DifficultyLevel Easier(DifficultyLevel level) {
    return level == DifficultyLevel::hard ? DifficultyLevel::normal : DifficultyLevel::easy;
}

DifficultyLevel Harder(DifficultyLevel level) {
    return level == DifficultyLevel::easy ? DifficultyLevel::normal : DifficultyLevel::hard;
}

// Only the two letters the rule writes count; a damaged store loses its odd letters, not the
// player's setting.
std::string CleanResults(const std::string& stored) {
    std::string clean;
    for (const char c : stored) {
        if (c == 'W' || c == 'L') {
            clean += c;
        }
    }
    if (clean.size() > AdaptiveRule::kWindow) {
        clean.erase(0, clean.size() - AdaptiveRule::kWindow);
    }
    return clean;
}

}  // namespace

std::string_view DifficultyName(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::easy:
            return "easy";
        case DifficultyLevel::normal:
            return "normal";
        case DifficultyLevel::hard:
            return "hard";
    }
    return "normal";
}

std::optional<DifficultyLevel> DifficultyFromName(std::string_view name) {
    for (const DifficultyLevel level :
         {DifficultyLevel::easy, DifficultyLevel::normal, DifficultyLevel::hard}) {
        if (name == DifficultyName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

DifficultyScale ScaleOf(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::easy:
            return kEasy;
        case DifficultyLevel::hard:
            return kHard;
        case DifficultyLevel::normal:
            break;
    }
    return kNormal;
}

AdaptiveState AfterResult(AdaptiveState state, bool won) {
    state.recent = CleanResults(state.recent + (won ? 'W' : 'L'));
    if (state.recent.size() < AdaptiveRule::kEnoughToJudge) {
        return state;
    }
    const auto wins = std::count(state.recent.begin(), state.recent.end(), 'W');
    const float rate = static_cast<float>(wins) / static_cast<float>(state.recent.size());
    DifficultyLevel next = state.level;
    if (rate > AdaptiveRule::kBandHigh) {
        next = Harder(state.level);
    } else if (rate < AdaptiveRule::kBandLow) {
        next = Easier(state.level);
    }
    if (next != state.level) {
        state.level = next;
        state.recent.clear();
    }
    return state;
}

MatchDifficulty& MatchDifficulty::Current() {
    return engine::Engine::Current().Facility<MatchDifficulty>();
}

DifficultyLevel Difficulty::Current() {
    if (forcedForRun) {
        return *forcedForRun;
    }
    const int stored = prefs::BotDifficulty.Get();
    if (stored < 0 || stored > 2) {
        engine::Log::Warning("store key '" + std::string(prefs::BotDifficulty.key) + "' holds " +
                             std::to_string(stored) +
                             ", not 0 (easy), 1 (normal) or 2 (hard): playing normal");
        return DifficultyLevel::normal;
    }
    return static_cast<DifficultyLevel>(stored);
}

void Difficulty::Set(DifficultyLevel level) {
    prefs::BotDifficulty.Set(static_cast<int>(level));
}

bool Difficulty::Adaptive() {
    return prefs::BotDifficultyAdaptive.Get() == 1;
}

void Difficulty::SetAdaptive(bool on) {
    prefs::BotDifficultyAdaptive.Set(on ? 1 : 0);
    // A fresh start: results from before the rule was on were not played for it.
    prefs::BotDifficultyRecent.Set("");
}

std::string Difficulty::Label() {
    std::string label(DifficultyName(Current()));
    if (Adaptive() && !forcedForRun) {
        label += " (adaptive)";
    }
    return label;
}

void Difficulty::RecordResult(bool won) {
    if (forcedForRun || !Adaptive()) {
        return;
    }
    const AdaptiveState before{Current(), CleanResults(prefs::BotDifficultyRecent.Get())};
    const AdaptiveState after = AfterResult(before, won);
    prefs::BotDifficultyRecent.Set(after.recent);
    if (after.level != before.level) {
        Set(after.level);
        engine::Log::Info("adaptive difficulty: " + std::string(DifficultyName(before.level)) +
                          " -> " + std::string(DifficultyName(after.level)) +
                          " after the player's recent results");
    }
}

}  // namespace skirmish
