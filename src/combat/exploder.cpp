#include "combat/exploder.h"

#include "platform/core/game_object.h"
#include "platform/kit/kit_explosive.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace skirmish {

void Exploder::Start() {
    e = gameObject().GetComponent<engine::KitExplosive>();
}

void Exploder::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (other != nullptr && other->CompareTag(kMissileTag)) {
        return;
    }
    if (engine::KitExplosive* explosive = e.get()) {
        explosive->ApplyDamage(kImpactDamage);
    }
}

}  // namespace skirmish
