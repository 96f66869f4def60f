#pragma once

#include <glm/glm.hpp>

#include "ai/ai_state.h"

namespace skirmish {

// The patrol: walk to random points of the map. Once in the life of the bot object, after 4 to
// 5.5 s of patrolling, it draws a random quarry; from then on it relies on its eyes and its
// sphere trigger.
class AlertState : public AiState {
public:
    static constexpr float kPatrolRadius = 50.0f;
    static constexpr float kArrived = 0.5f;

    float zspeed = 0.3f;
    glm::vec3 destination{0.0f};
    float _t = 0.0f;  // patrol seconds left before the one random draw
    bool initialized = false;

    FsmState kind() const override { return FsmState::alert; }
    void Awake() override;
    bool EnterState() override;
    FsmState RunCurrentState() override;
    void UpdatePos();
};

}  // namespace skirmish
