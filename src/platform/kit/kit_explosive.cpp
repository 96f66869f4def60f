/*
 * Turns lost hit points into one blast. ApplyDamage counts down to Detonate, which creates the
 * effect and walks the colliders found in reach, dealing damage to the kit components on each
 * object. Another explosive set off this way runs its own Detonate inside the loop, so a chain
 * goes off nested.
 */
#include "platform/kit/kit_explosive.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_blast.h"
#include "platform/kit/kit_breakable.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/physics/collider.h"

namespace skirmish::engine {

void KitExplosive::ApplyDamage(float amount) {
    if (detonated_ || !(amount > 0.0f)) {
        return;
    }
    hitPoints -= amount;
    if (hitPoints <= 0.0f) {
        Detonate();
    }
}

void KitExplosive::Detonate() {
    // Marked first: a neighbouring explosive set off by this blast reaches back here.
    detonated_ = true;
    const glm::vec3 center = transform().position();
    if (explosion) {
        Instantiate(explosion, center, transform().rotation());
    }
    for (const BlastReach& reach : FindBlastReach(center, radius, blastMask, &gameObject())) {
        Collider* c = reach.collider.get();
        if (c == nullptr) {
            continue;  // removed by an earlier victim's reaction
        }
        GameObject& target = c->gameObject();
        // Comes before the damage threshold, so the listeners also hear of colliders that take
        // less than one point.
        blastReached.Invoke(*c);
        // With 200 damage and a radius of 6, a target 3 metres away takes 100, and beyond about
        // 5.97 metres the amount drops below 1.
        const float amount = explosionDamage * BlastFalloff(reach.distance, radius);
        if (amount >= 1.0f) {
            if (auto* player = target.GetComponent<FirstPersonPlayer>()) {
                player->ApplyDamage(amount, &transform(), false);
            }
            if (auto* character = target.GetComponent<KitCharacterDamage>()) {
                // No body or force is passed, because the push below moves the bodies.
                character->ApplyDamage(amount, reach.direction, center, &transform(), false, true,
                                       nullptr, 0.0f);
            }
            if (auto* zone = target.GetComponent<KitHitZone>()) {
                zone->ApplyDamage(amount, reach.direction, center, &transform(), false, true);
            }
            if (auto* breakable = target.GetComponent<KitBreakable>()) {
                breakable->ApplyDamage(amount);
            }
            if (auto* other = target.GetComponent<KitExplosive>()) {
                other->ApplyDamage(amount);
            }
        }
        PushFromBlast(target, center, blastForce, radius, upwardsModifier, kUnpushedTag);
    }
    detonated.Invoke();
    Destroy(&gameObject());
}

}  // namespace skirmish::engine
