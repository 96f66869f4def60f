#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"

namespace skirmish::engine {

class CapsuleCollider;
class FirstPersonPlayer;
struct RaycastHit;

// Walks the player's capsule over the map: gravity, jumping, crouching, walking up slopes up
// to maxSlope and onto steps up to stepHeight, and sliding along walls. The object's origin is
// the feet; the capsule stands on it. Every physics step the capsule is swept up (to climb a
// step), along the ground and back down, so it never moves into a collider however fast it
// goes: a wall stops it at any frame rate.
//
// Input: stick and buttons from TouchInput (readInput), or SetMoveInput / Jump from code.
// Nothing moves while the player may not act (FirstPersonPlayer::CanAct).
class KitWalker : public Component {
public:
    float walkSpeed = 5.0f;  // metres per second
    float runSpeed = 7.5f;
    float crouchSpeed = 2.5f;
    float jumpSpeed = 5.5f;    // upward speed at take-off
    float stepHeight = 0.45f;  // highest step walked onto
    float maxSlope = 45.0f;    // degrees; steeper ground is a wall
    float standingHeight = 1.8f;
    float crouchingHeight = 1.1f;
    float skinWidth = 0.02f;  // gap kept to every surface
    // What the capsule collides with: all but the player itself, ignore-raycast and triggers.
    std::uint32_t collisionMask = LayerMask::kEverything & ~LayerMask::Layer(layers::kPlayer) &
                                  ~LayerMask::Layer(layers::kIgnoreRaycast);
    bool readInput = true;
    Ref<CapsuleCollider> capsule;   // the player's capsule; taken from the object when unset
    Ref<FirstPersonPlayer> player;  // decides whether the walker may move

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    // Stick input in the walker's own frame: x right, y forward; longer than 1 is cut to 1.
    void SetMoveInput(const glm::vec2& input) { moveInput_ = input; }
    void Jump() { jumpQueued_ = true; }
    void SetRunning(bool running) { running_ = running; }
    void SetCrouching(bool crouching) { wantsCrouch_ = crouching; }

    bool isGrounded() const { return grounded_; }
    bool isCrouching() const { return crouching_; }
    glm::vec3 velocity() const { return velocity_; }
    float currentHeight() const { return crouching_ ? crouchingHeight : standingHeight; }

    // One physics step of movement; FixedUpdate calls it with the fixed step.
    void Step(float dt);

private:
    struct SweepHit {
        float distance;
        glm::vec3 normal;
        glm::vec3 point;
    };
    bool MayAct();
    bool StandsOn(const SweepHit& hit, const glm::vec3& feet) const;
    float Radius() const;
    std::optional<SweepHit> Sweep(const glm::vec3& feet, const glm::vec3& direction, float distance,
                                  float height) const;
    glm::vec3 Slide(glm::vec3 feet, glm::vec3 motion, float height) const;
    bool Walkable(const glm::vec3& normal) const;
    void ApplyCrouch(const glm::vec3& feet);
    void ApplyHeight();

    glm::vec2 moveInput_{0.0f};
    bool jumpQueued_ = false;
    bool running_ = false;
    bool wantsCrouch_ = false;
    bool crouching_ = false;
    bool grounded_ = false;
    bool fresh_ = true;  // placed anew: find the ground under it from a step above
    glm::vec3 velocity_{0.0f};
    glm::vec3 written_{0.0f};  // where the walker last put the transform
};

}  // namespace skirmish::engine
