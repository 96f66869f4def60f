#include "combat/exploder.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/kit_explosive.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace skirmish {

void Exploder::Start() {
    e = gameObject().GetComponent<engine::KitExplosive>();
    if (!e) {
        // A bomb template without its explosive would fall and rest without a blast; say so
        // rather than leave a dud nobody can explain.
        engine::Log::Warning("Exploder on '" + gameObject().name() +
                             "' has no KitExplosive on its object: impacts set nothing off");
    }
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
