#pragma once

#include "platform/core/component.h"

namespace skirmish {

// Turns a display model about its vertical axis with a horizontal drag (menu turntables).
class TouchRotationMouseX : public engine::Component {
public:
    float x = 0.0f;  // the last "Mouse X" value
    float speed = 10.0f;

    void LateUpdate() override;
};

}  // namespace skirmish
