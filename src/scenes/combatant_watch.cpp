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
    int team;  // every free-for-all combatant has a team of its own
};

std::vector<Combatant> Combatants(engine::Engine& engine) {
    std::vector<Combatant> all;
    if (GameManager* hub = GameManager::instance().get(); hub && hub->_fp) {
        const engine::FirstPersonPlayer& player = *hub->_fp;
        const auto* record = player.gameObject().GetComponent<K_PlayerStats>();
        all.push_back({&player.gameObject(), record, "player",
                       player.gameObject().activeInHierarchy() && player.hitPoints() > 0.0f,
                       record ? record->_teamID : 1});
    }
    // The inactive too: a dead bot waiting to come back is a combatant that is not alive.
    for (const NPCSoldier* bot : engine.FindObjectsOfType<NPCSoldier>(true)) {
        const K_Health* health = bot->_healthComponent.get();
        const AiStateMachine* fsm = bot->_FSM.get();
        all.push_back({&bot->gameObject(), bot->rp.get(),
                       fsm ? FsmStateName(fsm->_current) : "none",
                       bot->gameObject().activeInHierarchy() && !(health && health->isdead),
                       bot->teamId()});
    }
    return all;
}

// Whether anyone not on `team` is alive among `all`.
bool EnemyAlive(const std::vector<Combatant>& all, int team) {
    for (const Combatant& other : all) {
        if (other.alive && other.team != team) {
            return true;
        }
    }
    return false;
}

}  // namespace

CombatantWatch::Body& CombatantWatch::Find(const engine::GameObject& object) {
    for (Body& body : bodies_) {
        if (body.object == &object) {
            return body;
        }
    }
    Body body;
    body.object = &object;
    bodies_.push_back(body);
    return bodies_.back();
}

void CombatantWatch::Frame(engine::Engine& engine) {
    const double now = engine.time().time;
    const double dt = engine.time().deltaTime;
    const std::vector<Combatant> all = Combatants(engine);
    for (const Combatant& c : all) {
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
            body.idleSince = -1.0;
            body.idleCounted = false;
            continue;
        }
        ledger_.Lived(c.record, dt, c.state == FsmStateName(FsmState::idle));
        if (now - body.since >= kStuckSeconds) {
            // The whole stretch the first time it is long enough, each frame after that.
            ledger_.Stuck(c.record, body.counted ? dt : now - body.since);
            body.counted = true;
        }
        // A spell ends when the bot leaves its idle state or has nobody left to hunt.
        if (c.state != FsmStateName(FsmState::idle) || !EnemyAlive(all, c.team)) {
            body.idleSince = -1.0;
            body.idleCounted = false;
        } else if (body.idleSince < 0.0) {
            body.idleSince = now;
        } else if (now - body.idleSince >= kLongIdleSeconds) {
            ledger_.LongIdle(c.record, body.idleCounted ? dt : now - body.idleSince);
            body.idleCounted = true;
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
