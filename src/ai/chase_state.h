#pragma once

#include <glm/glm.hpp>

#include "ai/ai_state.h"

namespace skirmish {

// Close in on the target: run to a point on the bot's own side of it, short of it by a
// stand-off (4 m; AttackRange - 1 with a blade), re-planned every 0.2 s as the target moves.
// Arrived there without seeing it (a wall between), the bot runs on to the target itself.
class ChaseState : public AiState {
public:
    static constexpr float kStandOff = 4.0f;
    static constexpr float kRepath = 0.2f;
    static constexpr float kArrived = 0.1f;

    float zspeed = 0.3f;
    glm::vec3 destination{0.0f};
    float _t = 0.0f;      // seconds since the last re-path
    glm::vec3 dir{0.0f};  // from the target toward the bot
    bool toTarget = false;  // past the stand-off: heading for the target itself

    FsmState kind() const override { return FsmState::chase; }
    bool EnterState() override;
    FsmState RunCurrentState() override;
    void UpdatePos();
};

}  // namespace skirmish
