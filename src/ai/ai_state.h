#pragma once

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "ai/fsm_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class NPCSoldier;

// Why a state gave the answer it gave: a fixed phrase and, where a number decided it, the
// measured value and the limit it was held against. Cheap to set every frame; only turned into
// text when a switch is logged.
struct StateReason {
    const char* what = "";
    float value = NAN;
    float limit = NAN;

    std::string Text() const;
};

// One behaviour of a bot. The machine calls EnterState on entry, RunCurrentState every frame
// (which answers the state that should run now) and ExitState on the way out.
class AiState : public engine::Component {
public:
    engine::Ref<NPCSoldier> _thisSoldier;
    engine::Ref<engine::NavMeshAgent> _navmeshAgent;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::GameObject> _model;

    // One frame of the state's work; answers which state should run now.
    virtual FsmState RunCurrentState() = 0;
    virtual bool EnterState() { return true; }
    virtual bool ExitState() { return true; }
    // Takes the soldier's references once; later calls change nothing.
    virtual void SetReference(NPCSoldier* _soldier);
    // Which FsmState this component is.
    virtual FsmState kind() const = 0;

    // Turns the model (or, without one, the animator's own object) to `_angle` degrees of yaw.
    void SetRotationOffset(float _angle);

    const StateReason& reason() const { return reason_; }

protected:
    // Records why the coming answer is what it is (see StateReason), and passes it through.
    FsmState Answer(FsmState answer, const char* what, float value = NAN, float limit = NAN) {
        reason_ = StateReason{what, value, limit};
        return answer;
    }
    // Shared helpers of the states.
    void SetZ(float z);
    void SetX(float x);
    // Answers the navigation agent's speed ratio (0 when it has no speed).
    float SpeedRatio() const;
    // On the mesh, velocity exactly zero, and less than `threshold` of path left.
    bool Stalled(float threshold) const;
    // Distance from the bot to its target now; infinity without one.
    float TargetDistance() const;
    // Turns the bot toward the target in the horizontal plane by frame time x 10.
    void TurnToTarget();
    // Stops the agent when it is on the mesh, zeroes the body's velocity.
    void HaltAgent();
    void ResumeAgent();
    // Every moving state walks at the soldier's walkSpeed.
    void WalkAtWalkSpeed();
    // Hands `destination` to the agent when it is a valid, reachable point on the mesh.
    void MoveTo(const glm::vec3& destination);
    // A random point of the walkable area near `origin` (within `radius`), or the zero vector
    // when the sample finds none.
    glm::vec3 RandomNavmeshLocation(float radius, const glm::vec3& origin) const;
    // The target is alive and an enemy (NPCSoldier::isValidTarget of the current target).
    bool TargetValid() const;
    // The running match is domination and has a capture zone; its position.
    static bool InDomination();
    static bool CaptureZone(glm::vec3& position);
    // The bot's position, and the distance from it to the capture zone (infinity without one).
    glm::vec3 BotPosition() const;
    float DistanceToZone() const;
    float DeltaTime() const;

private:
    StateReason reason_;
};

}  // namespace skirmish
