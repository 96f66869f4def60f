#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish::engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles (counter-clockwise seen from outside, in the engine's left-handed axes turned
// right-handed by the renderer) of one procedural shape at unit size.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData BuildPrimitive(PrimitiveShape shape);

}  // namespace skirmish::engine
