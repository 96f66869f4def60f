#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Collider;
class KitExplosive;
}  // namespace engine

class K_PlayerStats;

// Lets a kit explosive prop hurt bots. The kit's blast knows nothing of bots; this hears every
// collider it reached and hands each damage part there the blast's full centre damage, asking
// for a ragdoll and crediting the player, who is the one setting such props off.
class ExplosivePropBlast : public engine::Component {
public:
    engine::Ref<engine::KitExplosive> explosive;  // the prop on this object, when unset
    engine::Ref<K_PlayerStats> _player;           // set before the first frame

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnBlastReached(engine::Collider& collider);

    engine::Subscription blastSub_;
};

}  // namespace skirmish
