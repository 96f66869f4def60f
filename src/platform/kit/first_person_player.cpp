/*
 * Drives the first-person player each frame and keeps its health. Update places the camera, casts
 * the aim ray from it, decides on automatic fire and then hands the weapons their input in one
 * call, each step using what came before. CanAct gates the steps after the camera, and ApplyDamage
 * applies the same conditions. Writes to the hit points end in Changed, which tells the listeners.
 * Bullet time is a routine that shares slowed_ with OnDisable, so either can end it.
 */
#include "platform/kit/first_person_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/kit/kit_input_names.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_view_offsets.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

void FirstPersonPlayer::Awake() {
    kit_input::RegisterKitInput();
    if (!rigidBody) {
        rigidBody = gameObject().GetComponent<Rigidbody>();
    }
    if (!weaponSet) {
        weaponSet = gameObject().GetComponentInChildren<PlayerWeaponSet>(true);
    }
    if (!walker) {
        walker = gameObject().GetComponent<KitWalker>();
    }
    if (!look) {
        look = gameObject().GetComponent<KitMouseLook>();
    }
    if (!viewOffsets) {
        viewOffsets = gameObject().GetComponentInChildren<KitViewOffsets>(true);
    }
}

std::optional<RaycastHit> FirstPersonPlayer::aimHit() const {
    // The hit holds a raw collider pointer, so it is withheld once aimCollider_ no longer leads to
    // a live collider.
    if (!aimHit_ || aimCollider_.get() == nullptr) {
        return std::nullopt;
    }
    return aimHit_;
}

bool FirstPersonPlayer::CanAct() const {
    return !isDead() && (!canPlay || canPlay());
}

bool FirstPersonPlayer::isZoomed() const {
    const PlayerWeaponSet* set = weaponSet.get();
    return set != nullptr && set->zoomed();
}

void FirstPersonPlayer::Update() {
    // Placed before the ray, which starts at this eye position, and before the CanAct check, so a
    // dead or frozen player's view still follows its height.
    PlaceCamera();
    aimHit_.reset();
    autoFiring_ = false;
    // Outside play the crosshair, the aim ray, automatic fire and the weapons all rest.
    if (!CanAct()) {
        return;
    }
    Transform* eye = playerCamera ? &playerCamera->transform() : nullptr;
    if (eye != nullptr) {
        aimHit_ = Physics::Raycast(eye->position(), eye->forward(), aimDistance, aimMask,
                                   QueryTriggerInteraction::Ignore);
        aimCollider_ = Ref<Collider>(aimHit_ ? aimHit_->collider : nullptr);
    }
    if (aimHit_ && autoFireTarget && autoFireTarget(*aimHit_)) {
        // A kit character that is already down is no longer worth a bullet.
        const KitHitZone* zone = aimHit_->collider != nullptr
                                     ? aimHit_->collider->gameObject().GetComponent<KitHitZone>()
                                     : nullptr;
        // A target without a KitHitZone is fired at as long as autoFireTarget accepts it.
        autoFiring_ = zone == nullptr || zone->hitPoints() > 0.0f;
    }
    PlayerWeaponSet* set = weaponSet.get();
    // Weapons put away with their object (the camera is off while the player is down and
    // watching another view) can neither reload, switch nor throw.
    if (set == nullptr || !set->isActiveAndEnabled()) {
        return;
    }
    KitWeaponInput input;
    input.autoFire = autoFiring_;
    input.autoFireDistance = aimHit_ ? aimHit_->distance : 0.0f;
    // With readInput off these fields keep their defaults, while automatic fire and the look turn
    // still reach the weapons.
    if (readInput) {
        input.triggerHeld = TouchInput::GetButton(kit_input::kFire);
        input.triggerPulled = TouchInput::GetButtonDown(kit_input::kFire);
        input.aimHeld = TouchInput::GetButton(kit_input::kAim);
        input.reloadPressed = TouchInput::GetButtonDown(kit_input::kReload);
        input.grenadePressed = TouchInput::GetButtonDown(kit_input::kGrenade);
        input.nextWeaponPressed = TouchInput::GetButtonDown(kit_input::kNextWeapon);
        // Slot 0 wins when both keys go down in one frame; -1 means neither did.
        input.slotPressed = TouchInput::GetKeyDown("1") ? 0 : TouchInput::GetKeyDown("2") ? 1 : -1;
    }
    if (const KitMouseLook* view = look.get()) {
        input.lookDelta = view->lastTurn();
    }
    set->UpdateWeapons(input, Time::deltaTime());
}

void FirstPersonPlayer::PlaceCamera() {
    Transform* eye = playerCamera ? &playerCamera->transform() : nullptr;
    if (eye == nullptr) {
        return;
    }
    const float height = walker ? walker->currentHeight() : 1.8f;
    // Without a walker and with the default eyeBelowTop, the eye sits at a local height of 1.8 -
    // 0.15 = 1.65.
    glm::vec3 offset(0.0f, height - eyeBelowTop, 0.0f);
    if (const KitViewOffsets* anim = viewOffsets.get()) {
        offset += anim->camPosAnim;
    }
    eye->SetLocalPosition(offset);
}

void FirstPersonPlayer::StartBulletTime(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    // The old routine has to stop first, or it would cut the new one short: 5 s started at 0 and
    // again at 3 would end at 5 instead of 8.
    StopRoutine(bulletTime_);
    bulletTime_ = StartRoutine(BulletTime(seconds));
}

Routine FirstPersonPlayer::BulletTime(float seconds) {
    slowed_ = true;
    Time::SetTimeScale(bulletTimeScale);
    // Real time, because at a scale of 0.3 a wait of 3 s in game time would last 10 s.
    co_await WaitForSecondsRealtime(seconds);
    EndBulletTime();
}

void FirstPersonPlayer::EndBulletTime() {
    if (!slowed_) {
        return;
    }
    slowed_ = false;
    if (std::fabs(Time::timeScale() - bulletTimeScale) < 1e-6f) {
        Time::SetTimeScale(1.0f);
    }
}

void FirstPersonPlayer::OnDisable() {
    // A routine stops with its object; the slow motion it started must not outlive it.
    EndBulletTime();
}

void FirstPersonPlayer::SetHitPoints(float value) {
    // NaN compares false with everything, so isDead() would stay false whatever damage followed.
    if (std::isnan(value)) {
        Log::Warning("FirstPersonPlayer on '" + gameObject().name() +
                     "': refused to set the hit points to NaN");
        return;
    }
    // There is no lower bound: zero or less leaves the player dead, but died is not raised from
    // here.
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
    // A player held still (before the match starts, while the game says it may not act)
    // cannot fight back, so it cannot be hurt either.
    if (isDead() || !(amount > 0.0f) || shielded() || (canPlay && !canPlay())) {
        return;
    }
    // Not clamped at zero: 30 hit points less 50 gives -20, which healthChanged reports as it is.
    hitPoints_ -= amount;
    Changed();
    damaged.Invoke(amount, attacker, isMelee);
    if (isDead()) {
        died.Invoke(attacker);
    }
}

void FirstPersonPlayer::Shield(float seconds) {
    // Replaces any running shield, even with an earlier end: Shield(3) at 10 s lasts until 13, but
    // Shield(1) at 11 s moves that to 12.
    shieldedUntil_ = Time::timeAsDouble() + static_cast<double>(seconds);
}

void FirstPersonPlayer::EndShield() {
    shieldedUntil_ = -1.0;
}

bool FirstPersonPlayer::shielded() const {
    return Time::timeAsDouble() < shieldedUntil_;
}

void FirstPersonPlayer::Heal(float amount) {
    if (isDead() || !(amount > 0.0f)) {
        return;
    }
    hitPoints_ = std::min(hitPoints_ + amount, maximumHitPoints_);
    Changed();
}

void FirstPersonPlayer::FreezeBody() {
    // Nothing in this class makes the body dynamic again; whoever revives the player has to.
    if (Rigidbody* body = rigidBody.get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
}

void FirstPersonPlayer::Changed() {
    healthChanged.Invoke(hitPoints_, maximumHitPoints_);
}

}  // namespace skirmish::engine
