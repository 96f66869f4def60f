#pragma once

#include "combat/score_streak_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Image;
}

// A streak button on the HUD: fills with the player's kills and, once full, calls its reward
// with a press and starts again from zero. Points beyond the threshold are kept (the bar just
// shows full).
class ScoreStreakBtn : public engine::Component {
public:
    engine::Ref<engine::Image> Fillbar;
    float maxScore = 100.0f;  // points needed
    float currentScore = 0.0f;
    ScoreStreakType myType = ScoreStreakType::turret;

    void Start() override { UpdateUI(); }

    // The button's press.
    void UseScoreStreak();
    void UpdateUI();

    bool full() const { return currentScore >= maxScore; }
};

}  // namespace skirmish
