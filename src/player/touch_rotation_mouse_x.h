#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace skirmish {

// Turns a display model about its vertical axis with a horizontal drag (menu turntables): the
// look input "Mouse X" where the pointer is captured, and on a screen with a free cursor a drag
// with the button held, or the Q and E keys.
class TouchRotationMouseX : public engine::Component {
public:
    float x = 0.0f;  // the last "Mouse X" value
    float speed = 10.0f;
    float degreesPerPixel = 0.4f;  // a free-cursor drag
    float keyDegreesPerSecond = 120.0f;

    void LateUpdate() override;

private:
    bool dragging_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace skirmish
