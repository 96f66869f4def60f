/*
 * Turns the weapon set's hit and fired events into damage, a hit marker event, ledger entries and
 * trace lines. Awake finds the weapon set, OnEnable subscribes to it, and Start fills in the
 * attacker record that both handlers pass on. OnFired handles a shot whether or not it lands,
 * while OnHit goes on only for tagged colliders that carry a damage part.
 */
#include "player/player_shots.h"

#include <string>

#include "combat/combat_ledger.h"
#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "match/app_controller.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/physics/collider.h"

namespace skirmish {

void PlayerShots::Awake() {
    if (!weapons) {
        weapons = gameObject().GetComponentInChildren<engine::PlayerWeaponSet>(true);
    }
}

void PlayerShots::Start() {
    if (!rp) {
        rp = gameObject().GetComponent<K_PlayerStats>();
    }
    if (!rp) {
        // Bots drop hits that come with no attacker, so every bullet would be wasted.
        engine::Log::Warning("PlayerShots on '" + gameObject().name() +
                             "': no K_PlayerStats on the player; its bullets will not hurt bots");
    }
}

void PlayerShots::OnEnable() {
    if (engine::PlayerWeaponSet* set = weapons.get()) {
        hitSub_ = set->hit.Subscribe([this](const engine::KitWeaponHit& h) { OnHit(h); });
        firedSub_ = set->fired.Subscribe([this](const engine::KitShot& s) { OnFired(s); });
    }
}

void PlayerShots::OnDisable() {
    hitSub_.Reset();
    firedSub_.Reset();
}

void PlayerShots::OnHit(const engine::KitWeaponHit& hit) {
    if (hit.tag != "Flesh" && hit.tag != "Metal") {
        return;
    }
    auto* part = hit.collider->gameObject().GetComponent<K_DamagePart>();
    if (!part) {
        return;
    }
    // Counted before the damage is applied, so a hit on a corpse or a teammate raises the count
    // too.
    ++hit.weapon->hitcount;
    // Life and hit points are noted before ApplyDamage, which may change both; afterwards a
    // killing bullet would look like a hit on a corpse.
    const K_Health* health = part->_health.get();
    const bool alive = health != nullptr && !health->isdead;
    const float before = health != nullptr ? health->_hitPoints : 0.0f;
    part->ApplyDamage(hit.damage, AppController::SelectedMode == GameModeType::ZombieMode,
                      rp.get());
    // Only a real loss counts: 100 down to 70 raises landed with killed false, while 100 left at
    // 100 raises nothing. A true alive also means health is not null.
    if (alive && health->_hitPoints < before) {
        landed.Invoke(health->isdead, part->isHead);
    }
}

void PlayerShots::OnFired(const engine::KitShot& shot) {
    // Opening fire gives up a fresh life's protection: a spawn is a shelter, not a turret.
    if (auto* fp = gameObject().GetComponent<engine::FirstPersonPlayer>()) {
        fp->EndShield();
    }
    engine::Engine& e = engine();
    e.Facility<CombatLedger>().Shot(rp.get());
    e.Facility<engine::EventTrace>().Record(
        "shot",
        "player " + shot.weapon->definition.name + " frame " + std::to_string(e.time().frameCount));
}

}  // namespace skirmish
