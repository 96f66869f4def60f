#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class FirstPersonPlayer;
class Transform;
}  // namespace engine

// Counts the hits the player takes in the match's breakdown: the damage taken, and the damage
// dealt by whoever the attacker's record names (a bot, or a grenade's thrower).
class PlayerDamageRecord : public engine::Component {
public:
    engine::Ref<engine::FirstPersonPlayer> player;  // the object's own when unset

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDamaged(float amount, engine::Transform* attacker);

    engine::Subscription damagedSub_;
};

}  // namespace skirmish
