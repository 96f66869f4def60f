/*
 * Turns the first touch into a map point: Update passes its screen position to PickAt, which casts
 * a camera ray and stores where it lands.
 */
#include "match/test_position.h"

#include "platform/core/camera.h"
#include "platform/core/camera_rays.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics.h"

namespace skirmish {

void TestPosition::Update() {
    if (engine::TouchInput::touchCount() > 0) {
        PickAt(engine::TouchInput::GetTouch(0).position);
    }
}

bool TestPosition::PickAt(glm::vec2 screenPosition) {
    // The camera must sit on this same object; without one the pick fails and point is untouched.
    const engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) {
        engine::Log::Warning("TestPosition on '" + gameObject().name() +
                             "' has no Camera on its object: no strike target can be picked");
        return false;
    }
    const engine::Ray ray = engine::ScreenPointToRay(*camera, screenPosition);
    const auto hit =
        engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::kInfinity, pickMask);
    if (!hit) {
        return false;
    }
    // Only x and z come from the hit: one at (12, 3, -7) gives (12, 35, -7).
    point = {hit->point.x, kPickHeight, hit->point.z};
    if (marker) {
        // The quaternion's first argument is w, so this is the identity: the marker is placed
        // unrotated.
        engine::GameObject* placed =
            engine::Instantiate(marker, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (placed != nullptr && markerLifetime > 0.0f) {
            engine::Destroy(placed, markerLifetime);
        }
    }
    return true;
}

}  // namespace skirmish
