/*
 * Runs a timed blast as a chain of routines: Start records the throw and starts Fuse, Fuse waits
 * and starts Explode, and Explode creates the effect, waits briefly and then deals the damage.
 * Each collider in reach goes to Hurt, which chooses the kind of damage by the target's layer. The
 * reduced damage travels between the two in explosionDamageAmt, so it has to be set before Hurt
 * runs. The object destroys itself at the end.
 */
#include "combat/grenade.h"

#include "combat/combat_ledger.h"
#include "combat/k_damage_part.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_blast.h"
#include "platform/kit/kit_breakable.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace skirmish {

void grenade::Start() {
    // Its thrower is set when it leaves the hand, before its first frame.
    engine().Facility<CombatLedger>().GrenadeThrown(_rp.get());
    StartRoutine(Fuse(waitTime));
}

engine::Routine grenade::Fuse(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    StartRoutine(Explode());
}

engine::Routine grenade::Explode() {
    if (explosion) {
        engine::Instantiate(explosion, transform().position(), transform().rotation());
    }
    co_await engine::WaitForSeconds(damageDelay);

    // Read after the delay, so the damage is centred where the grenade is now, even if it has
    // moved since the effect was created. With the defaults this comes 2.0 + 0.1 = 2.1 s after
    // Start.
    const glm::vec3 center = transform().position();
    for (const engine::BlastReach& reach :
         engine::FindBlastReach(center, radius, blastMask, &gameObject())) {
        engine::Collider* c = reach.collider.get();
        if (c == nullptr) {
            continue;  // removed by an earlier victim's reaction
        }
        hitCollider = c;
        explosionDamageAmt = explosionDamage * engine::BlastFalloff(reach.distance, radius);
        // Below one point the victim is passed over entirely, without a push; this also spares
        // bots, which would otherwise take the full centre damage.
        if (explosionDamageAmt < 1.0f) {
            continue;
        }
        Hurt(*c);
        engine::GameObject& target = c->gameObject();
        hitRigidbody = target.GetComponent<engine::Rigidbody>();
        engine::PushFromBlast(target, center, blastForce, radius, kUpwardsModifier, kUnpushedTag);
    }
    engine::Destroy(&gameObject());
}

void grenade::Hurt(engine::Collider& victim) {
    engine::GameObject& target = victim.gameObject();
    switch (target.layer()) {
        case engine::layers::kProps:
            if (auto* breakable = target.GetComponent<engine::KitBreakable>()) {
                breakable->ApplyDamage(explosionDamageAmt);
            }
            break;
        case engine::layers::kPlayer:
            if (auto* player = target.GetComponent<engine::FirstPersonPlayer>()) {
                engine::Transform* thrower = _rp ? &_rp->transform() : nullptr;
                // A fall-off damage of 40 reaches the player as 80.
                player->ApplyDamage(explosionDamageAmt * kPlayerDamageMultiplier, thrower, false);
            }
            break;
        case engine::layers::kCharacters: {
            const glm::vec3 center = transform().position();
            if (auto* character = target.GetComponent<engine::KitCharacterDamage>()) {
                character->ApplyDamage(explosionDamageAmt, glm::vec3(0.0f), center, &transform(),
                                       false, true, nullptr, 0.0f);
            }
            if (auto* zone = target.GetComponent<engine::KitHitZone>()) {
                zone->ApplyDamage(explosionDamageAmt, glm::vec3(0.0f), center, &transform(), false,
                                  true);
            }
            // Bots take the full centre damage on every part the blast can see, so one grenade
            // in the open is deadly; without a thrower there is nobody to credit and they are
            // spared.
            if (auto* part = target.GetComponent<K_DamagePart>()) {
                // With the default of 100, a body part hands on 100 and a head part 300 after its
                // tripling. Once one part's hit has killed the bot, K_Health drops the hits on its
                // other parts.
                part->ApplyDamage(explosionDamage, true, _rp.get());
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace skirmish
