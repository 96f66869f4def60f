#pragma once

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/scene_draw/surface_material.h"

namespace skirmish::engine {

// The procedural shapes the renderer knows. Each is made at unit size around the origin: a
// 1 m cube, a sphere and a cylinder 1 m across and 1 m high, a capsule 0.5 m across and 1 m high
// (hemispherical ends), so `size` reads as the shape's extent in metres.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder };

// Draws one shape on its object in its colour, covered by its material's texture and lit by the
// scene's lights. Many renderers
// sharing a shape are drawn together in one instanced call, so a map of a hundred boxes costs one
// draw. Hidden when the component is disabled or its object inactive, and from cameras whose
// culling mask leaves out the object's layer.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(PrimitiveShape shape, const glm::vec3& size, const Color& color)
        : shape(shape), size(size), color(color) {}

    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};    // extent along the object's local axes, before its own scale
    glm::vec3 center{0.0f};  // offset of the shape's centre in the object's local space
    Color color{0.7f, 0.7f, 0.7f, 1.0f};
    // The texture over the colour; Plain draws the colour alone.
    SurfaceMaterial material = SurfaceMaterial::Plain;
    bool unlit = false;  // drawn in its colour regardless of light and fog (lenses, markers)
    // Drawn after the world over a fresh depth buffer, so nothing in the world hides it: the
    // first-person weapon, which would otherwise sink into a wall the player stands against.
    bool overWorld = false;

    // Object space to world: the object's transform, then the offset and the size.
    glm::mat4 ModelMatrix() const;
};

}  // namespace skirmish::engine
