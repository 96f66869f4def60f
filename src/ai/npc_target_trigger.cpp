#include "ai/npc_target_trigger.h"

#include "ai/npc_soldier.h"
#include "match/k_player_stats.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace skirmish {

void NpcTargetTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!_npc) {
        return;
    }
    // Another trigger (a zone, someone's reach) is no combatant walking into range.
    if (other.isTrigger()) {
        return;
    }
    engine::GameObject& object = other.gameObject();
    K_PlayerStats* stats = object.GetComponentInParent<K_PlayerStats>();
    if (stats && _npc->_currentTarget.get() != &object) {
        _npc->AssignTargetOnTrigger(*stats);
    }
}

}  // namespace skirmish
