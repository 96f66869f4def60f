/*
 * Relays a kit explosive's blast to the damage parts it reaches. Awake finds the prop, OnEnable
 * subscribes to its blast event and OnDisable drops the subscription, while Start looks up the
 * player's record that the hits are credited to. A missing prop or record is only logged.
 */
#include "player/explosive_prop_blast.h"

#include "combat/k_damage_part.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_explosive.h"
#include "platform/physics/collider.h"

namespace skirmish {

void ExplosivePropBlast::Awake() {
    if (!explosive) {
        explosive = gameObject().GetComponent<engine::KitExplosive>();
    }
    if (!explosive) {
        engine::Log::Warning("ExplosivePropBlast on '" + gameObject().name() +
                             "' has no KitExplosive: its blasts will not reach bots");
    }
}

void ExplosivePropBlast::OnEnable() {
    if (engine::KitExplosive* prop = explosive.get()) {
        blastSub_ = prop->blastReached.Subscribe(
            [this](engine::Collider& collider) { OnBlastReached(collider); });
    }
}

void ExplosivePropBlast::Start() {
    GameManager* hub = GameManager::instance().get();
    if (hub != nullptr && hub->_fp) {
        // Replaces a _player set beforehand; without a hub or its _fp the earlier value stays.
        _player = hub->_fp->gameObject().GetComponent<K_PlayerStats>();
    }
    if (!_player && explosive) {
        // Hits without an attacker are dropped, so this prop's blasts would leave every bot
        // untouched.
        engine::Log::Warning("ExplosivePropBlast on '" + gameObject().name() +
                             "': no player record (the K_PlayerStats on GameManager.instance._fp); "
                             "its blasts will not hurt bots");
    }
}

void ExplosivePropBlast::OnDisable() {
    blastSub_.Reset();
}

void ExplosivePropBlast::OnBlastReached(engine::Collider& collider) {
    // Only the collider's own object is searched, not its parents, so a collider without a part
    // there is passed over.
    if (auto* part = collider.gameObject().GetComponent<K_DamagePart>()) {
        part->ApplyDamage(explosive->explosionDamage, true, _player.get());
    }
}

}  // namespace skirmish
