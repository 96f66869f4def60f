#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
}

// Shows the scope's lens overlay exactly while the player aims down the sights.
class gunScope : public engine::Component {
public:
    engine::Ref<engine::FirstPersonPlayer> _fpsplayercomponent;
    engine::Ref<engine::GameObject> _lens;

    void Update() override;
};

}  // namespace skirmish
