#include "player/touch_rotation_mouse_x.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"

namespace skirmish {

void TouchRotationMouseX::LateUpdate() {
    x = engine::TouchInput::GetAxis("Mouse X");
    if (x != 0.0f) {
        transform().Rotate(glm::vec3(0.0f, -(x * speed * engine::Time::deltaTime()), 0.0f));
    }
}

}  // namespace skirmish
