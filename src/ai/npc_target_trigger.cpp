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
    // The collider is often a body part below the combatant's object: the bot's own quarry is
    // the combatant, whichever of its parts touched the sphere. A chase re-enables the sphere
    // with that quarry inside it, and turning on it again would order an attack the attack state
    // hands straight back when it cannot see it: the chase already opens fire once it can.
    engine::GameObject& object = other.gameObject();
    K_PlayerStats* stats = object.GetComponentInParent<K_PlayerStats>();
    const engine::GameObject* quarry = _npc->_currentTarget.get();
    if (stats && quarry != &object && quarry != &stats->gameObject()) {
        _npc->AssignTargetOnTrigger(*stats);
    }
}

}  // namespace skirmish
