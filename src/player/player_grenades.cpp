/*
 * Charges each grenade throw to the stored count and ties the thrown object to the player's
 * record. Awake finds the weapon set and hands its grenade weapons the stored count; after that
 * this code lowers only the store. The subscription made in OnEnable needs the set, so Awake must
 * have resolved it first.
 */
#include "player/player_grenades.h"

#include <algorithm>

#include "combat/grenade.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "progress/pref_keys.h"

namespace skirmish {

void PlayerGrenades::Awake() {
    if (!weapons) {
        weapons = gameObject().GetComponentInChildren<engine::PlayerWeaponSet>(true);
    }
    if (engine::PlayerWeaponSet* set = weapons.get()) {
        const int stock = prefs::Grenades.Get();
        for (const auto& weapon : set->weapons) {
            if (weapon && weapon->definition.isGrenade) {
                weapon->SetGrenadeStock(stock);
            }
        }
    }
}

void PlayerGrenades::OnEnable() {
    if (engine::PlayerWeaponSet* set = weapons.get()) {
        thrownSub_ = set->grenadeThrown.Subscribe(
            [this](engine::KitWeapon& w, engine::GameObject* g) { OnThrown(w, g); });
    }
}

void PlayerGrenades::OnDisable() {
    thrownSub_.Reset();
}

void PlayerGrenades::OnThrown(engine::KitWeapon& weapon, engine::GameObject* thrown) {
    // The floor keeps a stored 0 at 0. This write comes before the hub's redraw, so a counter
    // reading the store gets the new number.
    prefs::Grenades.Set(std::max(0, prefs::Grenades.Get() - 1));
    prefs::Stat(StatsPrefs::GrenadesUsed).Add(1);
    if (GameManager* hub = GameManager::instance().get()) {
        hub->UpdateGrenadeUI();
    }
    if (thrown) {
        if (auto* bomb = thrown->GetComponent<grenade>()) {
            bomb->_rp = gameObject().GetComponent<K_PlayerStats>();
        }
    }
}

}  // namespace skirmish
