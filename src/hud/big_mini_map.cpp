/*
 * Swaps the map camera's layer mask as the component is enabled and disabled, and places the
 * pointer on a press.
 */
#include "hud/big_mini_map.h"

#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/input/touch_input.h"
#include "platform/ui/rect.h"

namespace skirmish {

void BigMiniMap::OnEnable() {
    if (engine::Camera* camera = _cam.get()) {
        camera->cullingMask = bigcull;
    }
}

// Writes normalcull instead of restoring the mask found in OnEnable, so a mask set on the camera
// elsewhere is lost.
void BigMiniMap::OnDisable() {
    if (engine::Camera* camera = _cam.get()) {
        camera->cullingMask = normalcull;
    }
}

void BigMiniMap::OnPressed() {
    engine::Camera* camera = _cam.get();
    engine::UiRect* pointer = _pointer.get();
    if (camera == nullptr || pointer == nullptr) {
        return;
    }
    const glm::vec2 pressed = engine::TouchInput::touchCount() > 0
                                  ? engine::TouchInput::GetTouch(0).position
                                  : engine::TouchInput::mousePosition();
    // A press in the middle of the camera's view gives (0.5, 0.5).
    pointer->anchoredPosition = engine::ScreenToViewportPoint(*camera, pressed);
}

}  // namespace skirmish
