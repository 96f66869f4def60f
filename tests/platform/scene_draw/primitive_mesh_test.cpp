#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/scene_draw/primitive_mesh.h"

namespace skirmish::engine {
namespace {

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
TEST(PrimitiveMesh, EveryShapeIsUnitSizedAndWoundOutwards) {
    for (PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Sphere,
                                 PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
        const MeshData mesh = BuildPrimitive(shape);
        const int s = static_cast<int>(shape);
        ASSERT_FALSE(mesh.indices.empty()) << s;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << s;
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << s;
        }
        const glm::vec3 width =
            shape == PrimitiveShape::Capsule ? glm::vec3(0.5f, 1.0f, 0.5f) : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], -width[axis] / 2, 1e-3f) << s << " axis " << axis;
            EXPECT_NEAR(hi[axis], width[axis] / 2, 1e-3f) << s << " axis " << axis;
        }
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
            const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
            // All shapes are convex around the origin: the face must turn away from it.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f)
                << "shape " << s << " triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace skirmish::engine
