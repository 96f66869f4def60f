#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class GameObject;
class KitWeapon;
class PlayerWeaponSet;
}  // namespace engine

class K_PlayerStats;

// Grenades are a stored consumable: the grenade weapon carries the stored "Grenades" count
// when the player is created, and every throw takes one from the store, counts it under
// "GrenadesUsed", redraws the HUD counter and credits the thrown grenade's kills to the player.
class PlayerGrenades : public engine::Component {
public:
    engine::Ref<engine::PlayerWeaponSet> weapons;  // found on the object or below when unset

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnThrown(engine::KitWeapon& weapon, engine::GameObject* thrown);

    engine::Subscription thrownSub_;
};

}  // namespace skirmish
