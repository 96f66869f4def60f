#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace skirmish::engine {

// A light in the scene. A directional light shines along its object's forward axis everywhere
// (the sun); a point light shines from its object's position and fades to nothing at `range`.
// The renderer uses the first active directional light and the point lights nearest the camera.
class Light : public Component {
public:
    enum class Type { Directional, Point };

    Light() = default;
    Light(Type type, const Color& color, float intensity, float range = 10.0f)
        : type(type), color(color), intensity(intensity), range(range) {}

    Type type = Type::Directional;
    Color color = colors::white;
    float intensity = 1.0f;
    float range = 10.0f;  // metres, point lights
};

}  // namespace skirmish::engine
