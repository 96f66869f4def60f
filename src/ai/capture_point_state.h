#pragma once

#include <glm/glm.hpp>

#include "ai/ai_state.h"

namespace skirmish {

// Walk to the capture zone in domination (a random point within 8 m of it), or wander within
// 10 m in other modes; turn to fight what comes into sight on the way.
class CapturePointState : public AiState {
public:
    static constexpr float kZoneRadius = 8.0f;
    static constexpr float kWanderRadius = 10.0f;
    static constexpr float kArrived = 1.0f;

    float zspeed = 0.3f;
    glm::vec3 destination{0.0f};

    FsmState kind() const override { return FsmState::gotoPoint; }
    bool EnterState() override;
    FsmState RunCurrentState() override;
    void UpdatePos();
};

}  // namespace skirmish
