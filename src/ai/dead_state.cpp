/*
 * Shuts a bot down once per life and arranges what becomes of its object. EnterState silences the
 * other systems, starts the death animation, then either starts the Deactivate routine or
 * schedules destruction, depending on the game mode. The soldier's isDead flag guards the whole
 * sequence against running twice.
 */
#include "ai/dead_state.h"

#include "ai/field_of_view.h"
#include "ai/k_weapon_ik.h"
#include "ai/npc_soldier.h"
#include "match/app_controller.h"
#include "match/k_team_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {

bool DeadState::EnterState() {
    NPCSoldier& soldier = *_thisSoldier;
    if (soldier.isDead) {
        return false;  // one death per life
    }
    // Old routines are stopped first, so that the hand-over started further down is not cancelled
    // with them.
    StopAllRoutines();
    if (!soldier.isGeneric && soldier.iK) {
        soldier.iK->ChangeLayerWeight(0);
        soldier.iK->ChangeLeftHandIk(false);
    }
    if (soldier._Fov) {
        soldier._Fov->gameObject().SetActive(false);
    }
    PlayDeathSound();
    if (_anim) {
        if (soldier.isGeneric) {
            _anim->SetTrigger("die");
        } else {
            _anim->SetBool("dead", true);
        }
    }
    if (_navmeshAgent) {
        _navmeshAgent->SetEnabled(false);
    }
    if (IsMultiplayerMode(AppController::SelectedMode)) {
        StartRoutine(Deactivate(kHandOver));
    } else {
        engine().Destroy(&soldier.gameObject(), kRemoveAfter);
    }
    soldier.isDead = true;
    return true;
}

void DeadState::PlayDeathSound() {
    if (deathSounds.empty() || !_thisSoldier->_ad) {
        return;
    }
    // The upper bound is exclusive: three sounds give an index from 0 to 2. The empty list has
    // already returned.
    const int pick = engine::CosmeticRandom::Range(0, static_cast<int>(deathSounds.size()));
    _thisSoldier->_ad->PlayOneShot(deathSounds[static_cast<std::size_t>(pick)]);
}

engine::Routine DeadState::Deactivate(float delay) {
    co_await engine::WaitForSeconds(delay);
    NPCSoldier& soldier = *_thisSoldier;
    if (!soldier.isGeneric && soldier.iK) {
        soldier.iK->ChangeLeftHandIk(true);
    }
    // The respawn is requested before the state and the object are switched off, because OnDisable
    // stops this state's routines, this one included.
    if (CombatantSpawner* spawner = K_TeamManager::spawner().get()) {
        spawner->Respawn(soldier.gameObject(), soldier.teamId(), kRespawnWait);
    } else {
        engine::Log::Warning("DeadState: no match spawner; '" + soldier.botName() + "' stays down");
    }
    SetEnabled(false);
    soldier.gameObject().SetActive(false);
}

void DeadState::OnDisable() {
    StopAllRoutines();
}

}  // namespace skirmish
