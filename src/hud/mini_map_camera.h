#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// Keeps the mini-map camera above the player, looking straight down with the player's heading
// at the top of the map. Made on a camera's object, it sets that camera up as a plan view: no
// perspective (roofs and streets keep their shapes), no fog, a plain ground colour beyond the
// map's edge.
class MiniMapCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // the player
    float height = 40.0f;                    // above the target

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace skirmish
