#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class PlayerWeaponSet;
}  // namespace engine

// Shows the scope's lens overlay exactly while the player aims down the sights. With the
// player's weapon set given, only a scoped weapon in hand brings up the lens: the others zoom
// over their iron sights.
class gunScope : public engine::Component {
public:
    engine::Ref<engine::FirstPersonPlayer> _fpsplayercomponent;
    engine::Ref<engine::GameObject> _lens;
    engine::Ref<engine::PlayerWeaponSet> _weapons;

    void Update() override;
    void OnDisable() override;

private:
    void Show(bool shown);
};

}  // namespace skirmish
