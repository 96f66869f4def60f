#include "player/player_death.h"

#include <string>

#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/event_trace.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "player/playert_character_in_game_animation_handler.h"

namespace skirmish {

void PlayerDeath::Awake() {
    if (!player) {
        player = gameObject().GetComponent<engine::FirstPersonPlayer>();
    }
}

void PlayerDeath::OnEnable() {
    if (engine::FirstPersonPlayer* fp = player.get()) {
        diedSub_ = fp->died.Subscribe([this](engine::Transform* by) { OnDied(by); });
    }
}

void PlayerDeath::OnDisable() {
    diedSub_.Reset();
}

void PlayerDeath::OnDied(engine::Transform* attacker) {
    K_PlayerStats* killer =
        attacker ? attacker->gameObject().GetComponent<K_PlayerStats>() : nullptr;
    K_PlayerStats* self = player->gameObject().GetComponent<K_PlayerStats>();

    engine::Engine& e = engine();
    e.Facility<engine::EventTrace>().Record(
        "death", player->gameObject().name() + " killed by " +
                     (killer ? killer->gameObject().name() : std::string("nobody")) + " frame " +
                     std::to_string(e.time().frameCount));

    // Every death counts and the hub hears of each one: a campaign match ends on the player's
    // death by the player's own air strike as on one by a bot's bullet. Only a rival's kill
    // earns a kill: dying to one's own blast, a fall or a prop credits no one.
    GameManager* hub = GameManager::instance().get();
    const bool counts = !(hub && hub->matchOver());  // after the end the result is decided
    if (self && self->pS && counts) {
        ++self->pS->deaths;
        if (killer == self || (killer && !killer->pS)) {
            killer = nullptr;
        }
        if (killer) {
            ++killer->pS->kills;
            killer->pS->score += kKillScore;
        }
        if (hub) {
            hub->OnKill(killer, self);
        }
    }
    if (PlayertCharacterInGameAnimationHandler* handler = animationHandler.get()) {
        handler->OnDeath(attacker);
    }
    if (IsMultiplayerMode(AppController::SelectedMode)) {
        // The next life starts with full guns, as in any shooter: nothing else in a match
        // hands out bullets, so a player who had emptied them would come back unable to fight.
        // Grenades are a stored stock and stay as they are.
        if (engine::PlayerWeaponSet* set = player->weaponSet.get()) {
            for (const engine::Ref<engine::KitWeapon>& weapon : set->weapons) {
                if (weapon && weapon->haveWeapon) {
                    weapon->Refill();
                }
            }
        }
        if (Spawner* spawner = Spawner::instance().get()) {
            spawner->RespawnPlayer(kRespawnSeconds);
        }
    }
}

}  // namespace skirmish
