#include "scenes/flow_watch.h"

#include <glm/glm.hpp>

#include "ai/ai_state_machine.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {

namespace {

// Slower than this with somewhere to go is standing still (a bot walks at metres a second).
constexpr float kStuckSpeed = 0.05f;

}  // namespace

void FlowWatch::Kill(double seconds, const K_PlayerStats* killer, const K_PlayerStats* victim) {
    if (!report.firstKillSeconds) {
        report.firstKillSeconds = seconds;
    }
    KillPlace place;
    place.seconds = seconds;
    if (victim) {
        const glm::vec3 v = victim->transform().position();
        place.victimX = v.x;
        place.victimZ = v.z;
    }
    // A kill with no killer (a fall, the map) is placed where the victim fell.
    const glm::vec3 k =
        killer ? killer->transform().position() : glm::vec3(place.victimX, 0.0f, place.victimZ);
    place.killerX = k.x;
    place.killerZ = k.z;
    report.killPlaces.push_back(place);
}

void FlowWatch::Frame(engine::Engine& engine) {
    for (const AiStateMachine* fsm : engine.FindObjectsOfType<AiStateMachine>()) {
        if (fsm->_current == FsmState::die) {
            continue;
        }
        ++aliveFrames_;
        if (fsm->_current == FsmState::idle) {
            ++idleFrames_;
        }
        const engine::NavMeshAgent* agent = fsm->gameObject().GetComponent<engine::NavMeshAgent>();
        if (agent && agent->hasPath() && !agent->isStopped() &&
            glm::length(agent->velocity()) < kStuckSpeed) {
            ++stuckFrames_;
        }
    }
}

double FlowWatch::IdleShare() const {
    return aliveFrames_ > 0 ? static_cast<double>(idleFrames_) / aliveFrames_ : 0.0;
}

double FlowWatch::StuckShare() const {
    return aliveFrames_ > 0 ? static_cast<double>(stuckFrames_) / aliveFrames_ : 0.0;
}

}  // namespace skirmish
