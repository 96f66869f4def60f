/*
 * Runs the player's weapon set: choosing, reloading, aiming, firing and throwing. UpdateWeapons
 * takes one frame of input, handles the requests for another weapon, a reload or a grenade, then
 * moves the view and sway, and last decides whether the weapon in hand shoots. Switching and
 * reloading are timed routines whose flags, switching_ and reloading_, block shots and throws
 * while set. Shots and throws share one clock, nextShotAt_, so either delays the other. A shot
 * goes through Fire to one HitTest per pellet, which damages kit receivers before reporting the
 * hit to the game.
 */
#include "platform/kit/player_weapon_set.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/kit/kit_breakable.h"
#include "platform/kit/kit_explosive.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_effects.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {

namespace {

// How far in front of the eye a thrown grenade appears, clear of the player's own capsule.
constexpr float kThrowOffset = 0.6f;
// Shell casings leave the gun to the right and a little up.
const glm::vec3 kShellEjectLocal{1.5f, 1.0f, 0.0f};

}  // namespace

KitWeapon* PlayerWeaponSet::WeaponAt(int id) const {
    if (id < 0 || id >= weaponCount()) {
        return nullptr;
    }
    return weapons[static_cast<std::size_t>(id)].get();
}

RoutineHandle PlayerWeaponSet::SelectWeapon(int id) {
    if (!WeaponAt(id)) {
        Log::Warning("PlayerWeaponSet on '" + gameObject().name() + "': no weapon " +
                     std::to_string(id) + " in a set of " + std::to_string(weaponCount()) +
                     "; the weapon in hand stays");
        return {};
    }
    // Choosing the weapon in hand is ignored only while no switch is running. With 0 in hand and a
    // switch to 1 under way, choosing 0 gets past this check, stops that switch and brings 0 back
    // after switchTime.
    if (id == current_ && !switching_) {
        return {};
    }
    // The earlier switch has to stop first, or two SwitchTo routines would each set current_ in
    // turn. The reload is dropped because it belongs to the weapon being put away.
    StopRoutine(switchRoutine_);
    CancelReload();
    switchRoutine_ = StartRoutine(SwitchTo(id));
    return switchRoutine_;
}

Routine PlayerWeaponSet::SwitchTo(int id) {
    switching_ = true;
    zoomed_ = false;
    co_await WaitForSeconds(switchTime);
    // The old id stays current until the wait is over. Both fields are settled before the event,
    // so a listener that asks the set sees the new weapon and no switch in progress.
    current_ = id;
    switching_ = false;
    weaponSelected.Invoke(id);
}

void PlayerWeaponSet::Reload() {
    KitWeapon* weapon = currentWeapon();
    if (!weapon || reloading_ || switching_ || !weapon->usesMagazine() ||
        weapon->bulletsLeft >= weapon->definition.magazine || weapon->ammo <= 0) {
        return;
    }
    reloadRoutine_ = StartRoutine(ReloadSequence(current_));
}

Routine PlayerWeaponSet::ReloadSequence(int id) {
    reloading_ = true;
    zoomed_ = false;
    KitWeapon* weapon = WeaponAt(id);
    const float half = weapon ? weapon->definition.reloadTime * 0.5f : 0.0f;
    // The pointer is looked up again after this wait, since the weapon may be gone by the time the
    // routine resumes.
    co_await WaitForSeconds(half);
    // The magazine goes in half way through: the count changes with the sound of it.
    if ((weapon = WeaponAt(id)) != nullptr) {
        // Takes what the magazine lacks or what is left in reserve, whichever is less. With a
        // magazine of 30, 12 loaded and 10 spare, min(18, 10) moves 10, giving 22 loaded and none
        // spare.
        const int taken = std::min(weapon->definition.magazine - weapon->bulletsLeft, weapon->ammo);
        weapon->bulletsLeft += taken;
        weapon->ammo -= taken;
        reloadStep.Invoke(*weapon);
    }
    co_await WaitForSeconds(half);
    reloading_ = false;
}

void PlayerWeaponSet::CancelReload() {
    // A stopped routine never reaches its last line, so the flag must be cleared here. Cancelled
    // before the half-way point, a reload has moved no bullets; after it, the filled magazine
    // stays.
    StopRoutine(reloadRoutine_);
    reloading_ = false;
}

void PlayerWeaponSet::Start() {
    // A weapon selected before Start, or a switch already running, takes precedence over
    // startingWeapon.
    if (startingWeapon >= 0 && current_ < 0 && !switching_) {
        if (WeaponAt(startingWeapon)) {
            current_ = startingWeapon;
            weaponSelected.Invoke(current_);
        } else {
            Log::Warning("PlayerWeaponSet on '" + gameObject().name() + "': startingWeapon " +
                         std::to_string(startingWeapon) + " is not in the set of " +
                         std::to_string(weaponCount()) + "; empty hands");
        }
    }
}

void PlayerWeaponSet::OnDisable() {
    // The object's routines stop with it; what they were doing must not stay half done.
    reloading_ = false;
    // current_ is left alone, so a switch cut short here keeps the old weapon in hand.
    switching_ = false;
    zoomed_ = false;
}

void PlayerWeaponSet::NextWeapon() {
    // Tries the ids after the current one, wraps round and ends on the current one itself: with
    // four weapons and 2 in hand the order is 3, 0, 1, 2. An empty set never enters the loop,
    // which also keeps the modulo from dividing by zero.
    for (int step = 1; step <= weaponCount(); ++step) {
        const int id = (std::max(current_, 0) + step) % weaponCount();
        const KitWeapon* weapon = WeaponAt(id);
        if (weapon && weapon->haveWeapon && !weapon->definition.isGrenade) {
            SelectWeapon(id);
            return;
        }
    }
}

void PlayerWeaponSet::SelectSlot(int slot) {
    // The weapon the player starts with (the primary) is the first; the others follow by id.
    std::vector<int> held;
    const auto holds = [this](int id) {
        const KitWeapon* weapon = WeaponAt(id);
        return weapon && weapon->haveWeapon && !weapon->definition.isGrenade;
    };
    // With startingWeapon 2 and weapons 0, 2 and 3 held, the list becomes 2, 0, 3, so slot 1 picks
    // weapon 0. A startingWeapon of -1 is not held, and the list is then in plain id order.
    if (holds(startingWeapon)) {
        held.push_back(startingWeapon);
    }
    for (int id = 0; id < weaponCount(); ++id) {
        if (id != startingWeapon && holds(id)) {
            held.push_back(id);
        }
    }
    // Fewer weapons than that (one blade in a knives match): nothing to change to.
    if (slot < static_cast<int>(held.size())) {
        SelectWeapon(held[static_cast<std::size_t>(slot)]);
    }
}

void PlayerWeaponSet::UpdateWeapons(const KitWeaponInput& input, float deltaTime) {
    if (!fovInitialised_) {
        fieldOfView_ = baseFieldOfView;
        fovInitialised_ = true;
    }
    if (input.nextWeaponPressed) {
        NextWeapon();
    }
    if (input.slotPressed >= 0) {
        SelectSlot(input.slotPressed);
    }
    if (input.reloadPressed) {
        Reload();
    }
    if (input.grenadePressed) {
        ThrowGrenade();
    }

    KitWeapon* weapon = currentWeapon();
    // Everything below that dereferences weapon relies on ready or zoomed_ being true, which
    // implies it is not null.
    const bool ready = weapon && !switching_ && !reloading_;
    zoomed_ = ready && input.aimHeld && weapon->definition.zoomFov > 0.0f;
    const float targetFov = zoomed_ ? weapon->definition.zoomFov : baseFieldOfView;
    // Closes a share of the remaining gap each frame: from 60 towards 30 with zoomSpeed 10 and a
    // step of 0.02, the share is 0.2 and the view goes to 54. The cap at 1 keeps a long frame from
    // overshooting the target.
    fieldOfView_ += (targetFov - fieldOfView_) * std::min(1.0f, zoomSpeed * deltaTime);

    // The sign is reversed so that the offset goes against the turn of the view; it eases back to
    // zero once the view rests.
    const glm::vec3 swayTarget{-input.lookDelta.x * swayAmount, -input.lookDelta.y * swayAmount,
                               0.0f};
    sway_ += (swayTarget - sway_) * std::min(1.0f, swaySmoothing * deltaTime);

    if (!ready) {
        return;
    }
    // Automatic fire pulls the trigger for a blade only when the target is within its range; other
    // weapons shoot at whatever distance.
    const bool autoShot = input.autoFire && (!weapon->definition.melee ||
                                             input.autoFireDistance <= weapon->definition.range);
    const bool wantsShot = weapon->definition.automatic ? input.triggerHeld || autoShot
                                                        : input.triggerPulled || autoShot;
    // The small tolerance lets a shot that is due exactly now go off despite rounding, rather than
    // a frame late.
    if (!wantsShot || Time::timeAsDouble() + kTimeEpsilon < nextShotAt_) {
        return;
    }
    if (weapon->definition.isGrenade) {
        Throw(*weapon, current_);
        return;
    }
    if (weapon->usesMagazine() && weapon->bulletsLeft <= 0) {
        Reload();  // an empty trigger pull starts the reload by itself
        return;
    }
    Fire(*weapon, input.aimHeld);
}

glm::vec3 PlayerWeaponSet::Spread(const glm::vec3& forward, const Transform& aim,
                                  float degrees) const {
    if (!(degrees > 0.0f)) {
        return forward;
    }
    // Picks a point on a disc one unit ahead whose radius is the tangent of the half-angle, about
    // 0.052 for 3 degrees. Adding it along the aim's right and up axes and normalizing keeps the
    // result inside the cone.
    const glm::vec2 offset = Random::insideUnitCircle() * std::tan(glm::radians(degrees));
    return glm::normalize(forward + aim.right() * offset.x + aim.up() * offset.y);
}

void PlayerWeaponSet::Fire(KitWeapon& weapon, bool aimed) {
    Transform* aim = aimOrigin ? &aimOrigin->transform() : nullptr;
    // Checked before anything is changed, so a shot without an aim origin costs no bullet and no
    // waiting time. The warning is given once, as a held trigger would repeat it.
    if (!aim) {
        if (!warnedNoAim_) {
            warnedNoAim_ = true;
            Log::Warning("PlayerWeaponSet on '" + gameObject().name() +
                         "' has no aimOrigin (the camera): it cannot fire");
        }
        return;
    }
    nextShotAt_ = Time::timeAsDouble() + weapon.definition.fireInterval;
    if (weapon.usesMagazine()) {
        --weapon.bulletsLeft;
    }
    ++weapon.firecount;
    const glm::vec3 origin = aim->position();
    const glm::vec3 forward = aim->forward();
    // Listeners hear of the shot before its hits are reported, with the bullet already taken off
    // and the shot counted.
    fired.Invoke(KitShot{&weapon, current_, origin, forward});
    const float spread = aimed ? weapon.definition.spreadAimed : weapon.definition.spreadHip;
    // One bullet pays for all pellets of a shot, and each pellet has its own spread and carries
    // the full damage value. A count below 1 still makes one test.
    const int pellets = std::max(1, weapon.definition.pellets);
    for (int i = 0; i < pellets; ++i) {
        HitTest(weapon, origin, Spread(forward, *aim, spread), weapon.definition.damage);
    }
    if (KitWeaponEffects* fx = effects.get(); fx && !weapon.definition.melee) {
        fx->RecordMuzzleFlash(origin + forward * 0.5f, forward);
        fx->EjectShell(origin + aim->right() * 0.15f, aim->TransformDirection(kShellEjectLocal));
    }
}

void PlayerWeaponSet::HitTest(KitWeapon& weapon, const glm::vec3& origin,
                              const glm::vec3& direction, float damage) {
    const auto struck = Physics::Raycast(origin, direction, weapon.definition.range, aimMask,
                                         QueryTriggerInteraction::Ignore);
    // Recorded before the miss check, so a shot that strikes nothing still leaves a tracer.
    if (KitWeaponEffects* fx = effects.get(); fx && !weapon.definition.melee) {
        fx->ShowBulletTracer(direction, origin, 1.0f, 0.0f, true);
    }
    if (!struck || !struck->collider) {
        return;
    }
    GameObject& target = struck->collider->gameObject();
    // Kit receivers first, so a kit character hit by the player reacts whatever the game does.
    if (auto* zone = target.GetComponent<KitHitZone>()) {
        zone->ApplyDamage(damage, direction, origin, &transform(), true, false);
    }
    if (auto* explosive = target.GetComponent<KitExplosive>()) {
        explosive->ApplyDamage(damage);
    }
    if (auto* breakable = target.GetComponent<KitBreakable>()) {
        breakable->ApplyDamage(damage);
    }
    KitWeaponHit report;
    report.weapon = &weapon;
    report.weaponId = current_;
    report.collider = struck->collider;
    report.point = struck->point;
    report.normal = struck->normal;
    report.direction = direction;
    report.tag = target.tag();
    report.damage = damage;
    report.distance = struck->distance;
    hit.Invoke(report);
}

bool PlayerWeaponSet::ThrowGrenade() {
    if (switching_ || reloading_ || Time::timeAsDouble() + kTimeEpsilon < nextShotAt_) {
        return false;
    }
    // The lowest id with grenades left is used. If that throw fails, the search does not go on to
    // another weapon.
    for (int id = 0; id < weaponCount(); ++id) {
        KitWeapon* weapon = WeaponAt(id);
        if (weapon && weapon->definition.isGrenade && weapon->bulletsLeft > 0) {
            return Throw(*weapon, id);
        }
    }
    return false;
}

bool PlayerWeaponSet::Throw(KitWeapon& weapon, int id) {
    Transform* aim = aimOrigin ? &aimOrigin->transform() : nullptr;
    if (weapon.bulletsLeft <= 0 || !aim) {
        return false;
    }
    if (!weapon.projectile) {
        if (!warnedNoProjectile_) {
            warnedNoProjectile_ = true;
            Log::Warning("PlayerWeaponSet on '" + gameObject().name() + "': grenade weapon '" +
                         weapon.definition.name +
                         "' has no projectile template; nothing is thrown and none is spent");
        }
        return false;
    }
    const glm::vec3 forward = aim->forward();
    const glm::vec3 start = aim->position() + forward * kThrowOffset;
    // The stock, the counter and the shot clock change only after the object exists, so a failed
    // throw spends nothing.
    GameObject* thrown = engine().Instantiate(weapon.projectile, start, aim->rotation());
    if (!thrown) {
        return false;  // Instantiate has said why
    }
    nextShotAt_ = Time::timeAsDouble() + weapon.definition.fireInterval;
    --weapon.bulletsLeft;
    ++weapon.firecount;
    if (auto* body = thrown->GetComponent<Rigidbody>()) {
        // The lift is added along the world's up axis, not the view's: a level throw at 14 forward
        // and 3 up leaves at about 12 degrees. A template without a Rigidbody on the thrown object
        // gets no velocity here but still counts as thrown.
        body->SetVelocity(forward * grenadeThrowSpeed + glm::vec3(0.0f, grenadeLift, 0.0f));
    }
    fired.Invoke(KitShot{&weapon, id, start, forward});
    grenadeThrown.Invoke(weapon, thrown);
    return true;
}

}  // namespace skirmish::engine
