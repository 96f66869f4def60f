/*
 * Gives a line's points in world space: copied as they are, or passed one by one through the
 * object's transform when they are local.
 */
#include "platform/scene_draw/line_renderer.h"

#include "platform/core/transform.h"

namespace skirmish::engine {

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const glm::vec3& p : positions) {
        world.push_back(transform().TransformPoint(p));
    }
    return world;
}

}  // namespace skirmish::engine
