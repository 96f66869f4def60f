/*
 * Runs one full turn of a model in two halves with a pause between. The Turn routine rotates
 * nothing itself: it switches the animator's "turning" bool, TurnAnimation rotates the object
 * while that bool is set, and Follow measures the result each frame. The isturning flag spans the
 * whole run, pause included, so a second request meanwhile is dropped.
 */
#include "props/rotate_vessik.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"

namespace skirmish {

namespace {

// The yaw of a rotation about +Y, -180 to 180 degrees, from where it points the forward axis.
float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

void RotateVessik::Awake() {
    _anim = gameObject().GetComponent<engine::Animator>();
}

void RotateVessik::Update() {
    if (engine::TouchInput::GetKeyDown("Space")) {
        RotatetoShowGun();
    }
}

void RotateVessik::RotatetoShowGun() {
    if (isturning) {
        return;
    }
    isturning = true;
    // Resetting the rotation makes the yaw 0, which lastYaw_ = 0 below relies on; otherwise the
    // first step would count the old heading as turning.
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    turned_ = 0.0f;
    lastYaw_ = 0.0f;
    if (engine::Animator* anim = _anim.get()) {
        anim->SetBool("turning", true);
    }
    StartRoutine(Turn());
}

void RotateVessik::Follow() {
    const float yaw = Yaw(transform());
    // From 175 to -178 the raw step is -353; the rounding below adds back 360 and leaves 7.
    float step = yaw - lastYaw_;
    // The shorter way round: a step across -180/180 is a small step, not a whole turn back.
    step -= 360.0f * std::round(step / 360.0f);
    turned_ += std::abs(step);
    lastYaw_ = yaw;
}

engine::Routine RotateVessik::Turn() {
    while (turned_ < 180.0f) {
        co_await engine::WaitForNextFrame();
        Follow();
    }
    if (engine::Animator* anim = _anim.get()) {
        anim->SetBool("turning", false);
    }
    co_await engine::WaitForSeconds(kPauseAtBack);
    if (engine::Animator* anim = _anim.get()) {
        anim->SetBool("turning", true);
    }
    // The sum carries on from the first half, so an overshoot there, say to 183, leaves only 177
    // to go.
    while (turned_ < 360.0f) {
        co_await engine::WaitForNextFrame();
        Follow();
    }
    if (engine::Animator* anim = _anim.get()) {
        anim->SetBool("turning", false);
    }
    isturning = false;
}

void TurnAnimation::Start() {
    if (!_animator) {
        _animator = gameObject().GetComponent<engine::Animator>();
    }
}

void TurnAnimation::Update() {
    const engine::Animator* animator = _animator.get();
    if (!animator || !animator->GetBool("turning")) {
        return;
    }
    const float step = degreesPerSecond * engine::Time::deltaTime();
    transform().SetLocalRotation(transform().localRotation() *
                                 glm::angleAxis(glm::radians(step), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace skirmish
