#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

class K_PlayerStats;

// The cutting edge of a melee weapon: a trigger collider, active only during a swing. Every
// collider that enters it is hit once per activation, the player through the kit and bots
// through their damage parts (friendly fire is the health's business).
class K_HitBox : public engine::Component {
public:
    float _damage = 1.0f;
    engine::Ref<K_PlayerStats> myBody;  // the wielder

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace skirmish
