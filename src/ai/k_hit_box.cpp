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
    // A dead wielder's blade cuts nothing, unless the wielder fell in this very physics step:
    // two blades that meet in one step both land. Otherwise the order in which the step reports
    // its contacts (the colliders' creation order) would decide every even duel, always for the
    // same side.
    if (const auto* health = myBody->gameObject().GetComponent<K_Health>();
        health && health->isdead && !health->diedThisStep()) {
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
