#include "ai/k_hit_box.h"

#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/kit/first_person_player.h"
#include "platform/physics/collider.h"

namespace skirmish {

void K_HitBox::OnTriggerEnter(engine::Collider& other) {
    if (!myBody) {
        return;
    }
    // A dead wielder's blade cuts nothing.
    if (const auto* health = myBody->gameObject().GetComponent<K_Health>();
        health && health->isdead) {
        return;
    }
    engine::GameObject& struck = other.gameObject();
    if (auto* player = struck.GetComponentInParent<engine::FirstPersonPlayer>()) {
        player->ApplyDamage(_damage, &myBody->transform(), false);
    }
    if (auto* part = struck.GetComponent<K_DamagePart>()) {
        part->ApplyDamage(_damage, false, myBody.get());
    }
}

}  // namespace skirmish
