#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish::engine {

// A flat picture in the world: a team marker over a soldier, a mini-map marker, a health bar.
// It lies in its object's XY plane (facing along the object's forward axis), or, as a billboard,
// always faces the camera drawing it. An empty sprite name draws a plain colour.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = colors::white;
    glm::vec2 size{1.0f, 1.0f};  // metres, before the object's scale
    bool billboard = false;
};

}  // namespace skirmish::engine
