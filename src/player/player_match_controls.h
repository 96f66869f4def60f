#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class KitMouseLook;
}  // namespace engine

// Ties the kit's player to the match: it acts only while a match is running (before the start
// signal and after game over it neither moves, aims nor fires), its look takes the stored
// "Senstivity" and its view the stored field of view, and with automatic fire on (the hub's
// autoShoot) its weapon fires by itself while the crosshair rests on a body ("Flesh") or a supply
// box ("DropBox").
class PlayerMatchControls : public engine::Component {
public:
    engine::Ref<engine::FirstPersonPlayer> player;  // the object's own when unset
    engine::Ref<engine::KitMouseLook> look;         // the object's own when unset

    void Awake() override;
    void Start() override;
};

}  // namespace skirmish
