#include "scenes/combatant_watch.h"

#include "ai/ai_state_machine.h"
#include "ai/fsm_state.h"
#include "ai/npc_soldier.h"
#include "combat/combat_ledger.h"
#include "combat/k_health.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/first_person_player.h"

namespace skirmish {

namespace {

// Who takes part: every bot's body and the player's, with its record, its state and whether it
// is alive now.
struct Combatant {
    const engine::GameObject* object;
    const K_PlayerStats* record;
    std::string state;
    bool alive;
};

std::vector<Combatant> Combatants(engine::Engine& engine) {
    std::vector<Combatant> all;
    if (GameManager* hub = GameManager::instance().get(); hub && hub->_fp) {
        const engine::FirstPersonPlayer& player = *hub->_fp;
        all.push_back({&player.gameObject(), player.gameObject().GetComponent<K_PlayerStats>(),
                       "player",
                       player.gameObject().activeInHierarchy() && player.hitPoints() > 0.0f});
    }
    // The inactive too: a dead bot waiting to come back is a combatant that is not alive.
    for (const NPCSoldier* bot : engine.FindObjectsOfType<NPCSoldier>(true)) {
        const K_Health* health = bot->_healthComponent.get();
        const AiStateMachine* fsm = bot->_FSM.get();
        all.push_back({&bot->gameObject(), bot->rp.get(),
                       fsm ? FsmStateName(fsm->_current) : "none",
                       bot->gameObject().activeInHierarchy() && !(health && health->isdead)});
    }
    return all;
}

}  // namespace

CombatantWatch::Body& CombatantWatch::Find(const engine::GameObject& object) {
    for (Body& body : bodies_) {
        if (body.object == &object) {
            return body;
        }
    }
    bodies_.push_back({&object});
    return bodies_.back();
}

void CombatantWatch::Frame(engine::Engine& engine) {
    const double now = engine.time().time;
    const double dt = engine.time().deltaTime;
    for (const Combatant& c : Combatants(engine)) {
        Body& body = Find(*c.object);
        const glm::vec3 at = c.object->transform().position();
        const int shots = c.record ? ledger_.Of(*c.record).shots : 0;
        if (!c.alive || glm::length(at - body.anchor) > kStuckMetres ||
            c.state != body.anchorState || shots != body.shots) {
            body.anchor = at;
            body.anchorState = c.state;
            body.since = now;
            body.shots = shots;
            body.counted = false;
        }
        if (!c.alive) {
            continue;
        }
        ledger_.Lived(c.record, dt, c.state == FsmStateName(FsmState::idle));
        if (now - body.since >= kStuckSeconds) {
            // The whole stretch the first time it is long enough, each frame after that.
            ledger_.Stuck(c.record, body.counted ? dt : now - body.since);
            body.counted = true;
        }
    }
}

std::vector<CombatantWatch::Seen> CombatantWatch::Sample(engine::Engine& engine) const {
    std::vector<Seen> seen;
    for (const Combatant& c : Combatants(engine)) {
        const std::string& name = c.record ? c.record->_name : c.object->name();
        seen.push_back({name, c.object->transform().position(), c.state, c.alive});
    }
    return seen;
}

}  // namespace skirmish
