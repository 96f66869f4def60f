#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"
#include "platform/routine/routine.h"

namespace skirmish {

// A bot's eyes, on a child object of the bot. A few times a second it looks for the first
// living enemy inside a cone of `viewAngle` (full width) and `viewRadius`, in plain sight (no
// obstacle between), and lists it in visibleTargets: the list holds at most one entry.
class FieldOfView : public engine::Component {
public:
    static constexpr float kMinScanDelay = 0.2f;
    static constexpr float kMaxScanDelay = 0.4f;

    float viewRadius = 20.0f;
    float viewAngle = 120.0f;  // degrees, full cone width
    std::uint32_t targetMask =
        engine::LayerMask::GetMask({engine::layers::kPlayer, engine::layers::kCharacters});
    std::uint32_t obstacleMask = engine::LayerMask::Layer(engine::layers::kProps);
    std::vector<engine::Ref<engine::GameObject>> visibleTargets;
    float _teamId = 1.0f;  // team of the bot that owns the sensor

    void OnEnable() override;
    void OnDisable() override;

    // One look around: clears visibleTargets and lists the first living enemy in sight.
    void FindVisibleTargets();

private:
    engine::Routine FindTargetsWithDelay(float delay);

    engine::RoutineHandle scan_;
};

}  // namespace skirmish
