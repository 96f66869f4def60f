/*
 * Turns the object to the main camera at intervals; without a camera the interval still restarts,
 * which delays the next try.
 */
#include "hud/look_at_camera.h"

#include "platform/core/camera.h"
#include "platform/core/time.h"

namespace skirmish {

void LookAtCamera::Update() {
    const float now = engine::Time::unscaledTime();
    if (now <= _timer) {
        return;
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->TurnToFace(transform());
    }
    _timer = now + _hudRefreshRate;
}

}  // namespace skirmish
