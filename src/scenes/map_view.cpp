/*
 * Builds a map and adds one tagged main camera at the first team's spawn, turned towards the
 * centre point.
 */
#include "scenes/map_view.h"

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace skirmish {

namespace {
constexpr float kEyeHeight = 1.7f;
}

void BuildMapView(engine::Scene& scene, int mapIndex) {
    const data::MapDefinition map = data::LoadMap(mapIndex);
    data::BuildMap(scene, map);
    engine::GameObject* eye = scene.CreateObject("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->transform().SetPosition(map.t1Spawn + glm::vec3(0.0f, kEyeHeight, 0.0f));
    glm::vec3 target = map.centerPoint + glm::vec3(0.0f, kEyeHeight, 0.0f);
    // With the centre less than a metre from the eye there is no useful direction to look in, so
    // the second team's spawn becomes the target.
    if (glm::distance(target, eye->transform().position()) < 1.0f) {
        target = map.t2Spawn + glm::vec3(0.0f, kEyeHeight, 0.0f);
    }
    eye->transform().LookAt(target);
    eye->AddComponent<engine::Camera>();
}

}  // namespace skirmish
