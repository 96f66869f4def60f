/*
 * Lays a flat sprite at a fixed altitude over its parent, rewriting its look, place and turn in
 * each late update from the public fields. The sprite renderer is found or added on waking; while
 * nobody watches the presentation, nothing is rewritten.
 */
#include "hud/mini_map_marker.h"

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/presentation.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/sprite_renderer.h"

namespace skirmish {

void MiniMapMarker::Awake() {
    gameObject().SetLayer(kLayer);
    auto* picture = gameObject().GetComponent<engine::SpriteRenderer>();
    if (picture == nullptr) {
        picture = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    picture_ = picture;
}

void MiniMapMarker::LateUpdate() {
    engine::SpriteRenderer* picture = picture_.get();
    if (picture == nullptr || !engine().Facility<engine::Presentation>().watched()) {
        return;
    }
    picture->sprite = sprite;
    picture->color = color;
    picture->size = {size, size};
    picture->billboard = false;

    // Over the owner's feet; a marker with no owner stays over its own spot.
    const engine::Transform* owner = transform().parent();
    const glm::vec3 at = owner != nullptr ? owner->position() : transform().position();
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
    if (showsHeading && owner != nullptr) {
        const glm::vec3 ahead = owner->forward();
        // An owner looking straight up or down has no flat heading to normalize, so the mark keeps
        // pointing along +z.
        if (ahead.x * ahead.x + ahead.z * ahead.z > 1e-8f) {
            heading = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
        }
    }
    // The height is absolute, not added to the owner's, so the marks of owners on different floors
    // lie in one plane.
    const glm::vec3 above{at.x, kAltitude, at.z};
    transform().SetPosition(above);
    // Face up (seen from above, the picture's top towards the heading).
    transform().LookAt(above + glm::vec3(0.0f, -1.0f, 0.0f), heading);
}

}  // namespace skirmish
