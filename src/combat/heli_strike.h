#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Routine;
}

class TurretSystem;

// The helicopter strike: a scene object, inactive until the hub sends it. It appears 25 m up
// beside the picked point and circles there for attackTime seconds while its gun (a turret
// fighting for the player) fires, then switches itself off.
class HeliStrike : public engine::Component {
public:
    static constexpr float kAttackHeight = 25.0f;  // world height, whatever the ground

    engine::Ref<TurretSystem> ts;  // the gun
    float rotationSpeed = 30.0f;   // degrees per second
    float movementSpeed = 5.0f;    // metres per second
    float offset = 2.0f;
    float attackTime = 30.0f;
    bool isAttacking = false;

    void OnEnable() override;
    void Update() override;

    // Starts the attack over `targetPosition` unless one is going on.
    void Attack(glm::vec3 targetPosition);
    // Ends the attack: the helicopter switches off.
    void EndTHis();

private:
    engine::Routine AttackRoutine(glm::vec3 targetPosition);
    void ShowGun(bool shown);
};

}  // namespace skirmish
