#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace skirmish::engine {

// Animated offsets of the first-person camera and the weapon model, written by animation clips
// (a landing dip, a reload tilt) and added by the kit to where it places them. Angles are
// degrees.
class KitViewOffsets : public Component {
public:
    glm::vec3 camPosAnim{0.0f};
    glm::vec3 camAngleAnim{0.0f};
    glm::vec3 weapPosAnim{0.0f};
    glm::vec3 weapAngleAnim{0.0f};
};

}  // namespace skirmish::engine
