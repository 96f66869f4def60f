/*
 * Gives the bot states their common tools: moving the navigation agent, feeding the animator,
 * measuring the target and the capture zone, and wording the reason for a switch. SetReference
 * copies the soldier's parts in on first entry, and nearly every helper tests the part it needs,
 * so a bot lacking one loses that effect only. Distances fall back to infinity and speeds to zero,
 * which lets callers compare the results without testing for a missing target or zone first.
 */
#include "ai/ai_state.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "ai/npc_soldier.h"
#include "match/app_controller.h"
#include "match/domination_mode.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"

namespace skirmish {

namespace {
constexpr float kTurnRate = 10.0f;  // fraction of the way per second toward the target heading
}

// NAN marks an absent number, hence isnan rather than a comparison. A limit is shown only along
// with a value: 22.4 against 22 adds " (22.4 vs 22.0)", while 22.4 alone adds " (22.4)".
std::string StateReason::Text() const {
    std::string text = what;
    if (!std::isnan(value)) {
        char buffer[64];
        if (!std::isnan(limit)) {
            std::snprintf(buffer, sizeof buffer, " (%.1f vs %.1f)", value, limit);
        } else {
            std::snprintf(buffer, sizeof buffer, " (%.1f)", value);
        }
        text += buffer;
    }
    return text;
}

// The first soldier given stays for good, so its agent, body, animator and model must already be
// set by then; parts assigned to the soldier later do not reach this state.
void AiState::SetReference(NPCSoldier* _soldier) {
    if (_thisSoldier || !_soldier) {
        return;
    }
    _thisSoldier = _soldier;
    // A developer's trace of the wiring; at warning level it would bury real warnings under
    // seven lines per bot, so it is a detail line of the bots' category.
    engine::Log::Detail("ai", "Assignign");
    _navmeshAgent = _soldier->_navmeshAgent;
    _rb = _soldier->_rbComponent;
    _anim = _soldier->_animComponent;
    _model = _soldier->_model;
}

void AiState::SetRotationOffset(float _angle) {
    engine::GameObject* target = _model ? _model.get() : (_anim ? &_anim->gameObject() : nullptr);
    if (target) {
        // The angle replaces the local rotation instead of adding to it, so states can set their
        // own offset on entry without undoing the previous one: 10 and then 45 gives 45 degrees,
        // not 55.
        target->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(_angle), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void AiState::SetZ(float z) {
    if (_anim) {
        _anim->SetFloat("Z", z);
    }
}

void AiState::SetX(float x) {
    if (_anim) {
        _anim->SetFloat("X", x);
    }
}

float AiState::SpeedRatio() const {
    // Guards the division below. An agent moving at 1.5 with a speed of 3 gives 0.5.
    if (!_navmeshAgent || _navmeshAgent->speed <= 0.0f) {
        return 0.0f;
    }
    return glm::length(_navmeshAgent->velocity()) / _navmeshAgent->speed;
}

bool AiState::Stalled(float threshold) const {
    // The mesh test comes before the path query, so an agent off the mesh is never asked for its
    // remaining distance. Both velocity and distance count: an agent held up far from its goal has
    // not arrived, nor has one still gliding in.
    return _navmeshAgent && _navmeshAgent->isOnNavMesh() &&
           _navmeshAgent->velocity() == glm::vec3(0.0f) &&
           _navmeshAgent->remainingDistance() < threshold;
}

float AiState::TargetDistance() const {
    if (!_thisSoldier || !_thisSoldier->_currentTarget) {
        // Infinity fails every "within range" test and passes every "beyond range" one.
        return INFINITY;
    }
    return glm::distance(_thisSoldier->_currentTarget->transform().position(),
                         _thisSoldier->transform().position());
}

void AiState::TurnToTarget() {
    if (!_thisSoldier || !_thisSoldier->_currentTarget) {
        return;
    }
    engine::Transform& self = _thisSoldier->transform();
    glm::vec3 to = _thisSoldier->_currentTarget->transform().position() - self.position();
    // Height is dropped so the bot turns without tilting toward a target above or below it.
    to.y = 0.0f;
    // The squared length is tested: closer than 0.0001 horizontally there is no usable heading,
    // and the bot keeps the one it has.
    if (glm::dot(to, to) < 1e-8f) {
        return;
    }
    // Yaw of +Z turned toward +X is positive (the transform's convention).
    const float yaw = std::atan2(to.x, to.z);
    const glm::quat look = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    // The clamp stops a long frame from overshooting. A 0.02 s frame covers 0.2 of the remaining
    // turn; from 0.1 s upward the bot faces the target at once.
    const float t =
        std::clamp(static_cast<float>(engine().time().deltaTime) * kTurnRate, 0.0f, 1.0f);
    self.SetRotation(glm::slerp(self.rotation(), look, t));
}

void AiState::HaltAgent() {
    if (_navmeshAgent && _navmeshAgent->isOnNavMesh()) {
        // The stop lasts until ResumeAgent, so a state that walks has to call that on entry.
        _navmeshAgent->SetStopped(true);
    }
    if (_rb) {
        _rb->SetVelocity(glm::vec3(0.0f));
    }
}

void AiState::ResumeAgent() {
    if (_navmeshAgent && _navmeshAgent->isOnNavMesh()) {
        _navmeshAgent->SetStopped(false);
    }
}

void AiState::WalkAtWalkSpeed() {
    if (_navmeshAgent && _thisSoldier) {
        _navmeshAgent->speed = _thisSoldier->walkSpeed;
    }
}

void AiState::MoveTo(const glm::vec3& destination) {
    // A refused destination is dropped silently and the agent keeps whatever path it had.
    if (_thisSoldier && _navmeshAgent && _navmeshAgent->isOnNavMesh() &&
        _thisSoldier->isValidPosition(destination)) {
        _navmeshAgent->SetDestination(destination);
    }
}

glm::vec3 AiState::RandomNavmeshLocation(float radius, const glm::vec3& origin) const {
    // The offset is three-dimensional, so the point can lie above or below the ground and has to
    // be brought onto the mesh by the sampling. The radius serves both as the reach of the offset
    // and as the search distance.
    const glm::vec3 point = origin + engine::Random::insideUnitSphere() * radius;
    const engine::NavMesh* mesh = engine::NavMesh::Of(engine());
    if (!mesh) {
        return glm::vec3(0.0f);
    }
    const auto hit = mesh->SamplePosition(point, radius, engine::kWalkableAreaMask);
    return hit ? hit->position : glm::vec3(0.0f);
}

bool AiState::TargetValid() const {
    return _thisSoldier && _thisSoldier->isValidTarget(_thisSoldier->_currentTarget.get());
}

bool AiState::InDomination() {
    return AppController::SelectedMode == GameModeType::Domination;
}

bool AiState::CaptureZone(glm::vec3& position) {
    DominationMode* mode = DominationMode::instance().get();
    // On false the output is left unwritten, so callers must look at the result before reading the
    // position.
    if (!mode || !mode->_Trigger) {
        return false;
    }
    position = mode->_Trigger->transform().position();
    return true;
}

glm::vec3 AiState::BotPosition() const {
    return _thisSoldier ? _thisSoldier->transform().position() : transform().position();
}

float AiState::DistanceToZone() const {
    glm::vec3 zone;
    return CaptureZone(zone) ? glm::distance(zone, BotPosition()) : INFINITY;
}

float AiState::DeltaTime() const {
    return static_cast<float>(engine().time().deltaTime);
}

}  // namespace skirmish
