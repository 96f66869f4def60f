#include "progress/level_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "progress/experience_bar.h"
#include "progress/grant.h"
#include "progress/pref_keys.h"

namespace skirmish {
namespace {

// Held down, the developer key adds this much every frame.
constexpr int kDeveloperXpPerFrame = 5;

int SaturatedInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kMin, kMax));
}

}  // namespace

void LevelInfo::increaseXp(int x) {
    static_cast<void>(Grant("level experience").Add(prefs::playerLevelXp.key, x).Apply());
}

int LevelInfo::RoundValueToNext100(double value) {
    const double hundreds = std::round(value / 100.0);  // halves away from zero
    if (value > 0.0 && hundreds == 0.0) {
        return 100;
    }
    return SaturatedInt(hundreds * 100.0);
}

int LevelInfo::XpToNextLevel(int currentLevel) {
    // In double: the square of a large level does not fit an int.
    const double step = 2.0 * currentLevel + 10.0;
    return std::clamp(RoundValueToNext100(std::trunc(step * step)), 0, kMaxXpPerLevel);
}

void LevelInfo::getLevel(int xp) {
    int level = 1;
    int next = XpToNextLevel(level);
    while (xp >= next) {
        if (next == kMaxXpPerLevel) {
            // The curve is flat from here on: take the remaining levels in one step rather than
            // one loop turn per level.
            level += xp / next;
            xp %= next;
            break;
        }
        xp -= next;
        ++level;
        next = XpToNextLevel(level);
    }

    if (!levelText) {
        engine::Log::Warning("LevelInfo on '" + gameObject().name() +
                             "': levelText is not assigned; the level cannot be shown");
    }
    if (level != currentlevel) {
        if (levelText) {
            FireZoom(*levelText, "LevelInfo on '" + gameObject().name() + "'");
        }
        currentlevel = level;
    }
    if (levelText) {
        levelText->text = std::to_string(level);
    }
    if (levelBarImg) {
        RestartBarFill(*this, barRoutine_, levelBarImg,
                       static_cast<float>(xp) / XpToNextLevel(level));
    }
}

void LevelInfo::CheckLevel() {
    getLevel(prefs::playerLevelXp.Get());
}

void LevelInfo::OnEnable() {
    CheckLevel();
}

void LevelInfo::Update() {
    if (engine::TouchInput::GetKey("Space")) {
        increaseXp(kDeveloperXpPerFrame);
        CheckLevel();
    }
}

}  // namespace skirmish
