#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class Animator;
}

// Turns a display model round to show the weapon on its back: Space (or RotatetoShowGun)
// starts a turn from the front, which pauses for a second half way (the back towards the
// viewer) and ends facing front again. The rotation is the animation's (the "turning" bool
// drives it); this follows the model's yaw to know when half and the whole turn are done.
class RotateVessik : public engine::Component {
public:
    static constexpr float kPauseAtBack = 1.0f;

    bool isturning = false;
    engine::Ref<engine::Animator> _anim;  // taken from this object when created

    void Awake() override;
    void Update() override;

    // Starts a turn unless one is running.
    void RotatetoShowGun();

    // Degrees turned since the turn began, summed frame by frame (a turn of 370 degrees is 370,
    // not 10).
    float turned() const { return turned_; }

private:
    engine::Routine Turn();
    void Follow();  // adds this frame's change of yaw to turned_

    float turned_ = 0.0f;
    float lastYaw_ = 0.0f;
};

// The turning animation of a display model: while the animator's bool "turning" is set, the
// object turns about +Y at `degreesPerSecond`.
class TurnAnimation : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;  // on this object when not assigned
    float degreesPerSecond = 180.0f;

    void Start() override;
    void Update() override;
};

}  // namespace skirmish
