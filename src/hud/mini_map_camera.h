#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// Keeps the mini-map camera above the player, looking straight down with the player's heading
// at the top of the map.
class MiniMapCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;  // the player
    float height = 40.0f;                    // above the target

    void LateUpdate() override;
};

}  // namespace skirmish
