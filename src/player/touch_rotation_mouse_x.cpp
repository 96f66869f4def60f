/*
 * Adds up the turn from the look axis, a held drag and two keys each frame, then applies it as one
 * rotation.
 */
#include "player/touch_rotation_mouse_x.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"

namespace skirmish {

void TouchRotationMouseX::LateUpdate() {
    x = engine::TouchInput::GetAxis("Mouse X");
    float degrees = x * speed * engine::Time::deltaTime();
    const glm::vec2 pointer = engine::TouchInput::mousePosition();
    const bool held = engine::TouchInput::GetButton("Fire1");
    // The first held frame only records the pointer, so a new press cannot jump from an old
    // position; after that, 10 pixels add 4 degrees.
    if (held && dragging_) {
        degrees += (pointer.x - last_.x) * degreesPerPixel;
    }
    dragging_ = held;
    last_ = pointer;
    const float keys = (engine::TouchInput::GetKey("E") ? 1.0f : 0.0f) -
                       (engine::TouchInput::GetKey("Q") ? 1.0f : 0.0f);
    degrees += keys * keyDegreesPerSecond * engine::Time::unscaledDeltaTime();
    if (degrees != 0.0f) {
        transform().Rotate(glm::vec3(0.0f, -degrees, 0.0f));
    }
}

}  // namespace skirmish
