/*
 * Places a unit shape in the world: size applies first, so it does not stretch the centre offset.
 */
#include "platform/scene_draw/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"

namespace skirmish::engine {

glm::mat4 MeshRenderer::ModelMatrix() const {
    return glm::scale(glm::translate(transform().localToWorldMatrix(), center), size);
}

}  // namespace skirmish::engine
