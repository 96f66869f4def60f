#include "platform/kit/kit_walker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_input_names.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"

namespace skirmish::engine {

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kDefaultRadius = 0.35f;
constexpr int kSlideIterations = 4;

}  // namespace

void KitWalker::Awake() {
    if (!capsule) {
        capsule = gameObject().GetComponent<CapsuleCollider>();
    }
    if (!player) {
        player = gameObject().GetComponent<FirstPersonPlayer>();
    }
    ApplyHeight();
}

void KitWalker::Start() {
    if (!player) {
        player = gameObject().GetComponent<FirstPersonPlayer>();
    }
}

bool KitWalker::MayAct() {
    if (!player) {
        player = gameObject().GetComponent<FirstPersonPlayer>();
    }
    return !player || player->CanAct();
}

void KitWalker::OnEnable() {
    fresh_ = true;
    velocity_ = glm::vec3(0.0f);
    moveInput_ = glm::vec2(0.0f);
    jumpQueued_ = false;
}

void KitWalker::Update() {
    if (!MayAct()) {
        moveInput_ = glm::vec2(0.0f);
        jumpQueued_ = false;
        return;
    }
    if (!readInput) {
        return;
    }
    moveInput_ = {TouchInput::GetAxis(kit_input::kMoveX), TouchInput::GetAxis(kit_input::kMoveY)};
    jumpQueued_ = jumpQueued_ || TouchInput::GetButtonDown(kit_input::kJump);
    running_ = TouchInput::GetButton(kit_input::kRun);
    wantsCrouch_ = TouchInput::GetButton(kit_input::kCrouch);
}

void KitWalker::FixedUpdate() {
    if (!MayAct()) {
        return;
    }
    Step(Time::fixedDeltaTime());
}

float KitWalker::Radius() const {
    if (const CapsuleCollider* c = capsule.get()) {
        const glm::vec3 scale = glm::abs(transform().lossyScale());
        return c->radius() * std::max(scale.x, scale.z);
    }
    return kDefaultRadius;
}

bool KitWalker::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(maxSlope)) - 1e-4f;
}

bool KitWalker::StandsOn(const SweepHit& hit, const glm::vec3& feet) const {
    if (Walkable(hit.normal)) {
        return true;
    }
    // A round foot resting on the edge of a step sees a steep normal. Look at the surface just
    // past the edge: level ground there is a step to stand on, a slope there is a slope.
    glm::vec3 outward = hit.point - feet;
    outward.y = 0.0f;
    if (glm::length(outward) < 1e-4f) {
        return false;
    }
    outward = glm::normalize(outward);
    constexpr float kPastEdge = 0.03f;
    constexpr float kAbove = 0.05f;
    const auto below =
        Physics::Raycast(hit.point + outward * kPastEdge + kUp * kAbove, -kUp, kAbove * 2.0f,
                         collisionMask, QueryTriggerInteraction::Ignore);
    return below && Walkable(below->normal);
}

std::optional<KitWalker::SweepHit> KitWalker::Sweep(const glm::vec3& feet,
                                                    const glm::vec3& direction, float distance,
                                                    float height) const {
    // Three spheres stacked along the capsule's axis cover it: its two end spheres and one in
    // the middle, which overlaps both for any height up to the radius times six.
    const float r = Radius();
    const float centres[] = {r, height * 0.5f, std::max(r, height - r)};
    std::optional<SweepHit> nearest;
    for (float y : centres) {
        const auto hit = Physics::SphereCast(feet + kUp * y, r, direction, distance, collisionMask,
                                             QueryTriggerInteraction::Ignore);
        if (hit && (!nearest || hit->distance < nearest->distance)) {
            nearest = SweepHit{hit->distance, hit->normal, hit->point};
        }
    }
    return nearest;
}

glm::vec3 KitWalker::Slide(glm::vec3 feet, glm::vec3 motion, float height) const {
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(motion);
        if (length < 1e-6f) {
            break;
        }
        const glm::vec3 direction = motion / length;
        const auto hit = Sweep(feet, direction, length + skinWidth, height);
        if (!hit) {
            feet += motion;
            break;
        }
        const float moved = std::clamp(hit->distance - skinWidth, 0.0f, length);
        feet += direction * moved;
        glm::vec3 normal = hit->normal;
        if (!Walkable(normal)) {
            // A wall (or ground too steep to walk) stops the motion into it, never lifts it.
            normal.y = 0.0f;
            if (glm::length(normal) < 1e-4f) {
                break;
            }
            normal = glm::normalize(normal);
        }
        motion = direction * (length - moved);
        motion -= normal * glm::dot(motion, normal);
    }
    return feet;
}

void KitWalker::ApplyHeight() {
    if (CapsuleCollider* c = capsule.get()) {
        const float height = currentHeight();
        c->SetHeight(height);
        c->SetCenter(glm::vec3(0.0f, height * 0.5f, 0.0f));
    }
}

void KitWalker::ApplyCrouch(const glm::vec3& feet) {
    if (wantsCrouch_ && !crouching_) {
        crouching_ = true;
        ApplyHeight();
    } else if (!wantsCrouch_ && crouching_) {
        // Stand up only where there is room over the head.
        const float rise = standingHeight - crouchingHeight;
        const auto hit = Sweep(feet, kUp, rise + skinWidth, crouchingHeight);
        if (!hit || hit->distance >= rise + skinWidth) {
            crouching_ = false;
            ApplyHeight();
        }
    }
}

void KitWalker::Step(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    Transform& t = transform();
    glm::vec3 feet = t.position();
    if (glm::length(feet - written_) > 1e-4f) {
        fresh_ = true;  // put somewhere by hand (a spawn): start from rest, on the ground
    }
    if (fresh_) {
        velocity_ = glm::vec3(0.0f);
        grounded_ = true;
        fresh_ = false;
    }
    ApplyCrouch(feet);
    const float height = currentHeight();

    glm::vec2 input = moveInput_;
    if (glm::length(input) > 1.0f) {
        input = glm::normalize(input);
    }
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    const float speed = crouching_ ? crouchSpeed : (running_ ? runSpeed : walkSpeed);
    const glm::vec3 horizontal = (right * input.x + forward * input.y) * speed;
    velocity_.x = horizontal.x;
    velocity_.z = horizontal.z;

    if (jumpQueued_ && grounded_ && !crouching_) {
        velocity_.y = jumpSpeed;
        grounded_ = false;
    }
    jumpQueued_ = false;
    if (!grounded_) {
        velocity_.y += Physics::gravity().y * dt;
    }

    // Up: the height of a step (when on the ground), plus the rise of a jump.
    const float stepUp = grounded_ ? stepHeight : 0.0f;
    const float rise = stepUp + std::max(velocity_.y, 0.0f) * dt;
    float risen = 0.0f;
    if (rise > 0.0f) {
        const auto hit = Sweep(feet, kUp, rise + skinWidth, height);
        risen = hit ? std::clamp(hit->distance - skinWidth, 0.0f, rise) : rise;
        if (hit && velocity_.y > 0.0f && risen < rise) {
            velocity_.y = 0.0f;  // head against a ceiling
        }
        feet.y += risen;
    }

    // Along: slide round what is in the way. Raised for a step, the capsule's head may meet an
    // overhang it would pass under at floor height; then it goes the floor way.
    const glm::vec3 motion = horizontal * dt;
    const glm::vec3 raisedEnd = Slide(feet, motion, height);
    const auto progress = [&](const glm::vec3& from, const glm::vec3& to) {
        return glm::dot(glm::vec2(to.x - from.x, to.z - from.z), glm::vec2(motion.x, motion.z));
    };
    if (risen > 0.0f && progress(feet, raisedEnd) + 1e-6f < glm::dot(motion, motion)) {
        const glm::vec3 low = feet - kUp * risen;
        const glm::vec3 lowEnd = Slide(low, motion, height);
        if (progress(low, lowEnd) > progress(feet, raisedEnd) + 1e-4f) {
            feet = lowEnd;
            risen = 0.0f;
        } else {
            feet = raisedEnd;
        }
    } else {
        feet = raisedEnd;
    }

    // Down: back the step, the fall of this step, and (on the ground) a step more, so walking
    // down stairs and slopes keeps the feet on them.
    const float stepDown = std::min(risen, stepUp);
    const float fall = std::max(-velocity_.y, 0.0f) * dt;
    const float snap = grounded_ ? stepHeight : 0.0f;
    const float down = stepDown + fall + snap;
    const auto ground = Sweep(feet, -kUp, down + skinWidth, height);
    if (ground && ground->distance - skinWidth <= down) {
        feet.y -= std::max(ground->distance - skinWidth, 0.0f);
        grounded_ = velocity_.y <= 0.0f && StandsOn(*ground, feet);
        if (grounded_) {
            velocity_.y = 0.0f;
        }
    } else {
        feet.y -= stepDown + fall;
        grounded_ = false;
    }

    t.SetPosition(feet);
    written_ = feet;
}

}  // namespace skirmish::engine
