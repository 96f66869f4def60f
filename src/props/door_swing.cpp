/*
 * Start records the shut yaw; Update waits for the trigger, then turns the hinge from that yaw by
 * an eased share of openAngle until the time is used up.
 */
#include "props/door_swing.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace skirmish {

void DoorSwing::Start() {
    shutYaw_ = transform().localEulerAngles().y;
}

void DoorSwing::Update() {
    engine::Animator* animator = _animator.get();
    if (!opening_ && animator && animator->ConsumeTrigger("Open")) {
        opening_ = true;
    }
    if (!opening_ || elapsed_ >= openSeconds) {
        return;
    }
    elapsed_ = std::min(openSeconds, elapsed_ + engine::Time::deltaTime());
    const float t = openSeconds > 0.0f ? elapsed_ / openSeconds : 1.0f;
    // Halfway through, t = 0.5 gives 0.75, so a -100 degree swing is already at -75.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetLocalRotation(engine::EulerToQuat({0.0f, shutYaw_ + openAngle * eased, 0.0f}));
}

}  // namespace skirmish
