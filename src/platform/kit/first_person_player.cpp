#include "platform/kit/first_person_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

void FirstPersonPlayer::Awake() {
    if (!rigidBody) {
        rigidBody = gameObject().GetComponent<Rigidbody>();
    }
}

void FirstPersonPlayer::SetHitPoints(float value) {
    if (std::isnan(value)) {
        Log::Warning("FirstPersonPlayer on '" + gameObject().name() +
                     "': refused to set the hit points to NaN");
        return;
    }
    hitPoints_ = std::min(value, maximumHitPoints_);
    Changed();
}

void FirstPersonPlayer::SetMaximumHitPoints(float value) {
    if (!(value > 0.0f) || std::isinf(value)) {
        Log::Warning("FirstPersonPlayer on '" + gameObject().name() +
                     "': refused maximum hit points of " + std::to_string(value) +
                     "; they must be a positive number");
        return;
    }
    maximumHitPoints_ = value;
    hitPoints_ = value;
    Changed();
}

void FirstPersonPlayer::ApplyDamage(float amount, Transform* attacker, bool isMelee) {
    if (isDead() || !(amount > 0.0f)) {
        return;
    }
    hitPoints_ -= amount;
    Changed();
    damaged.Invoke(amount, attacker, isMelee);
    if (isDead()) {
        died.Invoke(attacker);
    }
}

void FirstPersonPlayer::Heal(float amount) {
    if (isDead() || !(amount > 0.0f)) {
        return;
    }
    hitPoints_ = std::min(hitPoints_ + amount, maximumHitPoints_);
    Changed();
}

void FirstPersonPlayer::FreezeBody() {
    if (Rigidbody* body = rigidBody.get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
}

void FirstPersonPlayer::Changed() {
    healthChanged.Invoke(hitPoints_, maximumHitPoints_);
}

}  // namespace skirmish::engine
