/*
 * Runs an automatic gun on two clocks that share _target. The Ticking routine calls Tick, which
 * searches when TargetIsValid fails and otherwise fires or drops the target; FixedUpdate turns the
 * head on every physics step by the same validity test. So the head leaves a dead target at once,
 * while a new one waits for the next tick. Start begins the routines, OnEnable resumes the
 * ticking, and OnDeath ends everything.
 */
#include "combat/turret_system.h"

#include <glm/glm.hpp>

#include "ai/k_enemy_weapon.h"
#include "combat/k_damage_part.h"
#include "combat/k_health.h"
#include "match/k_player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace skirmish {

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kAimHeight = 1.0f;  // the head aims this far above the target's origin

}  // namespace

void TurretSystem::Start() {
    // Set only here, so an OnEnable that runs before Start does nothing; otherwise it would begin
    // ticking early and Start would add a second routine.
    started_ = true;
    CopySide();
    ticking_ = StartRoutine(Ticking(kFirstTickDelay));
    if (destroyAfter > 0.0f) {
        StartRoutine(Lifetime(destroyAfter));
    }
    RefillGuns();
}

void TurretSystem::OnEnable() {
    // A helicopter's gun is switched off between strikes, which stops its ticking: switched on
    // again it takes up its ticking, its side (which may have changed) and a full magazine, as
    // a gun that arrives for a new strike should.
    if (started_) {
        CopySide();
        RefillGuns();
        // Keeps a single ticking routine alive, since two would double the rate of fire.
        if (!ticking_) {
            ticking_ = StartRoutine(Ticking(kTickInterval));
        }
    }
}

void TurretSystem::CopySide() {
    // Copying needs both a record on the turret itself and an owner's record; lacking either, the
    // turret's own record stays as it is.
    if (K_PlayerStats* own = gameObject().GetComponent<K_PlayerStats>(); own && _mystats) {
        own->CopyStats(*_mystats);
    }
}

void TurretSystem::RefillGuns() {
    for (const engine::Ref<K_EnemyWeapon>& gun : _guns) {
        if (gun) {
            gun->refillAmmo();
        }
    }
}

engine::Routine TurretSystem::Ticking(float firstDelay) {
    // With the delay from Start the ticks fall at 2.0, 2.5, 3.0 seconds and so on.
    co_await engine::WaitForSeconds(firstDelay);
    while (true) {
        Tick();
        co_await engine::WaitForSeconds(kTickInterval);
    }
}

engine::Routine TurretSystem::Lifetime(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    OnDeath();
}

int TurretSystem::Team() const {
    // A turret without a record counts as team 1, the side for which Search passes over the
    // player.
    return _mystats ? _mystats->_teamID : 1;
}

void TurretSystem::Tick() {
    if (!TargetIsValid()) {
        // A tick that searches does not fire: a target found at 2.0 s gets its first burst at 2.5
        // s.
        Search();
        return;
    }
    engine::GameObject* target = _target.get();
    // The extra metre stops a target at the edge from being dropped and found again in turn. With
    // a range of 10, one at 10.5 m is kept and one at 11.5 m is dropped, leaving the search to the
    // next tick.
    if (glm::distance(target->transform().position(), transform().position()) > _range + 1.0f) {
        _target = nullptr;
        return;
    }
    for (const engine::Ref<K_EnemyWeapon>& gun : _guns) {
        if (gun) {
            gun->FireWeapon(target, nullptr, engine::Random::Range(kMinBurst, kMaxBurst + 1));
        }
    }
}

void TurretSystem::Search() {
    _target = nullptr;
    const int team = Team();
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(transform().position(), _range, layerMask)) {
        engine::GameObject& object = collider->gameObject();
        // The player is fair game only for a turret of the other side.
        if (auto* player = object.GetComponentInParent<engine::FirstPersonPlayer>()) {
            if (team != 1) {
                _target = &player->gameObject();
                break;
            }
            continue;
        }
        auto* part = object.GetComponent<K_DamagePart>();
        K_Health* health = part != nullptr ? part->_health.get() : nullptr;
        K_PlayerStats* record =
            health != nullptr ? health->gameObject().GetComponent<K_PlayerStats>() : nullptr;
        if (record != nullptr && record->_teamID != team) {
            // The target is the object that holds the health and the record, not the body part
            // that was hit by the query, because TargetIsValid looks for K_Health on the target
            // itself.
            _target = &record->gameObject();
            break;
        }
    }
    if (engine::GameObject* found = _target.get()) {
        engine::Log::Detail("streak",
                            "turret '" + gameObject().name() + "' targets '" + found->name() + "'");
    }
}

bool TurretSystem::TargetIsValid() const {
    engine::GameObject* target = _target.get();
    if (target == nullptr || !target->activeInHierarchy()) {
        return false;
    }
    // The tag decides where life is read: hit points for the player, K_Health for the others. A
    // target without the matching component counts as invalid.
    if (target->CompareTag(kPlayerTag)) {
        auto* player = target->GetComponent<engine::FirstPersonPlayer>();
        return player != nullptr && player->hitPoints() > 0.0f;
    }
    auto* health = target->GetComponent<K_Health>();
    return health != nullptr && !health->isdead;
}

void TurretSystem::FixedUpdate() {
    engine::GameObject* head = _turret.get();
    if (head == nullptr) {
        return;
    }
    engine::Transform& headTransform = head->transform();
    if (TargetIsValid()) {
        adjustment = false;
        headTransform.LookAt(_target->transform().position() + kWorldUp * kAimHeight, kWorldUp);
        return;
    }
    if (!rotateOnIdle) {
        return;
    }
    // Runs once after each loss of a target: it clears the pitch left over from aiming and keeps
    // the heading, so angles of (20, 90, 0) become (0, 90, 0).
    if (!adjustment) {
        glm::vec3 euler = headTransform.eulerAngles();
        euler.x = 0.0f;
        headTransform.SetEulerAngles(euler);
        adjustment = true;
    }
    // The axis is the turret's own up, not the head's. At 1 degree per step a full turn takes 360
    // steps.
    headTransform.Rotate(transform().up() * kIdleSweepDegrees);
}

void TurretSystem::OnDeath() {
    StopAllRoutines();
    // The explosion is optional; without a prefab the turret is simply removed.
    if (_explosionPrefab) {
        engine::Instantiate(_explosionPrefab, transform().position(),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    engine::Destroy(&gameObject());
}

}  // namespace skirmish
