/*
 * Builds a bot's body out of primitive shapes at Start and then turns game state into motion in
 * two stages. LateUpdate runs ReadInput every frame, folding animator parameters, trigger counts,
 * agent speed and ragdoll state into input_. PoseNow passes input_ through PoseSoldier and Apply
 * writes the result to the joints, but only when the frame is watched or a caller asks. The
 * clocks, fades and fall progress live in input_, so skipping the second stage loses nothing.
 * OnEnable clears what must not carry over from one life to the next.
 */
#include "ai/soldier_model.h"

#include <algorithm>
#include <cmath>

#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/k_weapon_ik.h"
#include "ai/throw_grenade_state.h"
#include "combat/k_health.h"
#include "data/npc_weapon_data.h"
#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/presentation.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish {

namespace {

using B = SoldierBody;
constexpr float kWalkSpeed = 2.0f;  // metres per second at "Z" = 1 without an agent
constexpr float kAimRate = 10.0f;   // how fast the weapon comes up, per second
constexpr float kRunRate = 5.0f;
constexpr float kFallSeconds = 0.9f;    // from standing to lying
constexpr float kThrownSeconds = 0.5f;  // a ragdoll goes down faster
constexpr float kTau = 6.2831853f;

// Closes a share of the gap per call, so it eases in. At rate 10 and dt 0.02 it covers 20%: 0,
// 0.2, 0.36. The cap at 1 makes a frame longer than 1/rate land on the target instead of
// overshooting.
float Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * std::min(1.0f, rate * dt);
}

// Scales the colour channels only; alpha passes through, so a darkened part keeps its opacity.
engine::Color Shade(const engine::Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

// Looks the record up on every call instead of keeping it, which lets a record that appears later
// take effect. Without one the result is mid grey.
engine::Color SoldierModel::TeamColor() const {
    if (const K_PlayerStats* record = gameObject().GetComponentInParent<K_PlayerStats>()) {
        return record->teamcolor;
    }
    return {0.5f, 0.5f, 0.5f, 1.0f};
}

// Makes a shapeless joint. It takes the model object's layer so the built parts stay on the same
// layer as the model.
engine::Transform* SoldierModel::Pivot(engine::Transform& parent, const char* name,
                                       const glm::vec3& at) {
    engine::GameObject* o = engine().CreateObject(name, &parent);
    o->SetLayer(gameObject().layer());
    o->transform().SetLocalPosition(at);
    return &o->transform();
}

// The shape hangs off the joint by `center`, so turning the pivot swings the limb about its end
// and not about its middle. `shape` is a PrimitiveShape passed as an int and cast back here.
engine::MeshRenderer* SoldierModel::Part(engine::Transform& pivot, const char* name, int shape,
                                         const glm::vec3& size, const glm::vec3& center,
                                         const engine::Color& color) {
    engine::GameObject* o = engine().CreateObject(name, &pivot);
    o->SetLayer(gameObject().layer());
    auto* r = o->AddComponent<engine::MeshRenderer>(static_cast<engine::PrimitiveShape>(shape),
                                                    size, color);
    r->center = center;
    return r;
}

// Joints are made from the root outwards because each needs its parent. With no rotation applied
// the limbs hang straight down, which is the rest direction PoseSoldier measures its arm and leg
// rotations from.
void SoldierModel::BuildBody() {
    constexpr int kBox = static_cast<int>(engine::PrimitiveShape::Box);
    constexpr int kSphere = static_cast<int>(engine::PrimitiveShape::Sphere);
    constexpr int kCapsule = static_cast<int>(engine::PrimitiveShape::Capsule);
    constexpr int kCylinder = static_cast<int>(engine::PrimitiveShape::Cylinder);
    // The character's colours must replace the defaults before any part is made, since each part
    // takes its colour at creation.
    if (character) {
        skin = character->skin;
        trousers = character->trousers;
        gloves = character->gear;
        boots = Shade(character->gear, 0.6f);
    }
    const engine::Color team = character ? character->uniform : TeamColor();
    rig_ = Pivot(transform(), "Rig", glm::vec3(0.0f));
    hips_ = Pivot(*rig_, "Hips", {0.0f, B::kHipHeight, 0.0f});
    Part(*hips_, "Pelvis", kBox, {0.36f, 0.2f, 0.22f}, {0.0f, 0.0f, 0.0f}, trousers);
    spine_ = Pivot(*hips_, "Spine", glm::vec3(0.0f));
    teamParts_[0] = Part(*spine_, "Torso", kBox, {0.44f, 0.46f, 0.24f}, {0.0f, 0.31f, 0.0f}, team);
    Part(*spine_, "Belt", kBox, {0.4f, 0.08f, 0.25f}, {0.0f, 0.1f, 0.0f}, boots);
    head_ = Pivot(*spine_, "Head", {0.0f, B::kNeck, 0.0f});
    Part(*head_, "Neck", kCylinder, {0.11f, 0.1f, 0.11f}, {0.0f, 0.0f, 0.0f}, skin);
    Part(*head_, "Face", kSphere, {0.23f, 0.26f, 0.24f}, {0.0f, 0.14f, 0.0f}, skin);
    helmet_ = Part(*head_, "Helmet", kSphere, {0.29f, 0.2f, 0.3f}, {0.0f, 0.22f, -0.01f},
                   Shade(team, 0.55f));
    headgear_[0] = &helmet_->gameObject();
    // Dark goggles on the face say at a glance which way a bot looks.
    headgear_[1] = &Part(*head_, "Goggles", kBox, {0.2f, 0.05f, 0.06f}, {0.0f, 0.16f, 0.1f}, boots)
                        ->gameObject();
    // Side 0 is the left, at negative x. PoseSoldier uses the same indices, so swapping them here
    // would cross the limbs.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -B::kShoulder.x : B::kShoulder.x;
        upperArm_[side] =
            Pivot(*spine_, side == 0 ? "ArmLeft" : "ArmRight", {x, B::kShoulder.y, B::kShoulder.z});
        teamParts_[1 + side] = Part(*upperArm_[side], "Sleeve", kCapsule, {0.28f, 0.38f, 0.28f},
                                    {0.0f, -0.14f, 0.0f}, team);
        forearm_[side] = Pivot(*upperArm_[side], "Forearm", {0.0f, -B::kUpperArm, 0.0f});
        Part(*forearm_[side], "Cuff", kCapsule, {0.24f, 0.34f, 0.24f}, {0.0f, -0.14f, 0.0f},
             Shade(team, 0.75f));
        Part(*forearm_[side], "Hand", kSphere, glm::vec3(0.1f), {0.0f, -B::kForearm, 0.0f}, gloves);
        thigh_[side] = Pivot(*hips_, side == 0 ? "LegLeft" : "LegRight",
                             {side == 0 ? -B::kHipWidth : B::kHipWidth, 0.0f, 0.0f});
        Part(*thigh_[side], "Thigh", kCapsule, {0.36f, 0.52f, 0.36f}, {0.0f, -0.21f, 0.0f},
             trousers);
        shin_[side] = Pivot(*thigh_[side], "Shin", {0.0f, -B::kThigh, 0.0f});
        Part(*shin_[side], "Calf", kCapsule, {0.3f, 0.46f, 0.3f}, {0.0f, -0.2f, 0.0f}, trousers);
        Part(*shin_[side], "Boot", kBox, {0.13f, 0.1f, 0.27f}, {0.0f, -B::kShin, 0.05f}, boots);
    }
    teamParts_[3] = helmet_;
    // Parented to the left forearm, the arm that PoseSoldier uses for the throw, and hidden until
    // Apply sees grenadeInHand.
    grenade_ = &Part(*forearm_[0], "Grenade", kSphere, glm::vec3(0.09f),
                     {0.0f, -B::kForearm - 0.04f, 0.03f}, {0.25f, 0.3f, 0.16f, 1.0f})
                    ->gameObject();
    grenade_->SetActive(false);
    // Comes last because it reshapes the helmet, hangs parts on the head, toggles the goggles and
    // scales the rig, all of which must exist by then.
    if (character) {
        DressAsCharacter(*character);
    }
}

// Headgear, goggles and build are what tell two characters apart from across a map; the
// uniform's colour does the rest.
void SoldierModel::DressAsCharacter(const CharacterLook& look) {
    constexpr int kBox = static_cast<int>(engine::PrimitiveShape::Box);
    engine::MeshRenderer& hat = *helmet_;
    // Set ahead of the switch so that the Bare case can still override it with a hair colour.
    hat.color = look.gear;
    switch (look.headgear) {
        // Keeps the sphere from BuildBody; only its colour has changed.
        case Headgear::Helmet:
            break;
        case Headgear::Beret:
            hat.shape = engine::PrimitiveShape::Cylinder;
            hat.size = {0.28f, 0.07f, 0.28f};
            hat.center = {0.035f, 0.27f, -0.01f};
            hat.gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, -12.0f});
            break;
        case Headgear::Cap:
            hat.shape = engine::PrimitiveShape::Cylinder;
            hat.size = {0.25f, 0.1f, 0.26f};
            hat.center = {0.0f, 0.25f, -0.01f};
            Part(*head_, "Brim", kBox, {0.2f, 0.02f, 0.12f}, {0.0f, 0.21f, 0.15f}, look.gear);
            break;
        case Headgear::Hood:
            // Over the crown and down the back of the neck, the face left open.
            hat.size = {0.31f, 0.31f, 0.3f};
            hat.center = {0.0f, 0.19f, -0.07f};
            break;
        case Headgear::Bandana:
            hat.shape = engine::PrimitiveShape::Cylinder;
            hat.size = {0.255f, 0.07f, 0.265f};
            hat.center = {0.0f, 0.21f, 0.0f};
            Part(*head_, "Knot", kBox, {0.05f, 0.05f, 0.1f}, {0.0f, 0.2f, -0.15f}, look.gear);
            break;
        case Headgear::Bare:
            // Cropped hair instead of a hat.
            hat.size = {0.24f, 0.1f, 0.25f};
            hat.center = {0.0f, 0.24f, -0.015f};
            hat.color = Shade(look.skin, 0.3f);
            break;
    }
    headgear_[1]->SetActive(look.goggles);
    // Build is a scale on the rig. Apply writes only the rig's position and rotation, so setting
    // it once is enough.
    rig_->SetLocalScale({look.bulk, look.height, look.bulk});
}

void SoldierModel::Start() {
    // Built at the first frame rather than on creation, so that the template's settings (a
    // zombie's skin) and the grip rig added after this component are in place.
    animator_ = gameObject().GetComponent<engine::Animator>();
    agent_ = gameObject().GetComponentInParent<engine::NavMeshAgent>();
    body_ = gameObject().GetComponentInParent<engine::Rigidbody>();
    health_ = gameObject().GetComponentInParent<K_Health>();
    arsenal_ = gameObject().GetComponentInParent<K_EnemyWeaponSystem>();
    gripRig_ = gameObject().GetComponent<K_WeaponIK>() != nullptr;
    BuildBody();
    // Can only switch gear off: a zombie loses helmet and goggles, while goggles already hidden by
    // DressAsCharacter stay hidden.
    for (engine::GameObject* gear : headgear_) {
        gear->SetActive(!zombie && gear->activeSelf());
    }
    ResyncTriggers();
}

void SoldierModel::OnEnable() {
    // A bot comes back from the dead standing, without replaying the last life's motions.
    input_.fall = 0.0f;
    input_.aim = 0.0f;
    died_ = false;
    wasDown_ = false;
    // A bot is switched back on at its spawn point a moment before its "dead" flag is cleared
    // and its ragdoll stiffened: those are the last life's and must not drop the new one.
    const engine::Animator* a = animator_.get();
    const engine::Rigidbody* body = body_.get();
    // If Start has not yet filled the references, both tests fail on null and nothing counts as
    // stale. Otherwise ReadInput ignores the flag and the ragdoll until both have cleared.
    staleDead_ =
        (a && a->HasParameter("dead", engine::AnimatorParameterType::Bool) && a->GetBool("dead")) ||
        (body && !body->isKinematic());
    ResyncTriggers();
}

// Takes the animator's present counts as already seen, so triggers fired before this moment are
// not played as new motions.
void SoldierModel::ResyncTriggers() {
    const engine::Animator* a = animator_.get();
    controller_ = a ? a->runtimeAnimatorController().get() : nullptr;
    for (auto [name, trigger] : {std::pair{"fire", &fire_}, std::pair{"reload", &reload_},
                                 std::pair{"throw", &throw_}, std::pair{"die", &die_}}) {
        trigger->count = a && a->HasParameter(name, engine::AnimatorParameterType::Trigger)
                             ? a->TriggerCount(name)
                             : 0;
        // A thousand seconds ago, far past the end of a recoil or a throw (1.4 seconds), so
        // PoseSoldier treats these motions as finished.
        trigger->since = 1e3f;
    }
}

// The clock advances before the counts are compared, so `since` is exactly 0 in the frame a change
// is noticed; ReadInput relies on that for "die". Several firings between two calls restart the
// motion once.
void SoldierModel::Track(const char* name, Trigger& trigger, float dt) {
    trigger.since += dt;
    const engine::Animator* a = animator_.get();
    if (!a || !a->HasParameter(name, engine::AnimatorParameterType::Trigger)) {
        return;
    }
    const int count = a->TriggerCount(name);
    if (count != trigger.count) {
        trigger.count = count;
        trigger.since = 0.0f;
    }
}

void SoldierModel::FindWeapon() {
    K_EnemyWeapon* current = nullptr;
    if (const K_EnemyWeaponSystem* arsenal = arsenal_.get()) {
        current = arsenal->currentWeapon.get();
    } else {
        current = gameObject().GetComponentInChildren<K_EnemyWeapon>();
    }
    // An unchanged weapon is skipped only once its drawn part is known, so a weapon without one is
    // searched again at each pose. Empty hands that stay empty also return here.
    if (current == weapon_.get() && (look_ || !current)) {
        return;
    }
    weapon_ = current;
    look_.Reset();
    input_.grip = SoldierGrip::None;
    if (!current) {
        return;
    }
    const NpcWeaponData* stats = current->weaponStats.get();
    // Melee is tested before the animation name, so a blade is held as a blade whatever its _anim
    // says. A weapon without stats is held like a rifle.
    input_.grip = !stats                     ? SoldierGrip::Rifle
                  : stats->isMelee           ? SoldierGrip::Blade
                  : stats->_anim == "Pistol" ? SoldierGrip::Pistol
                                             : SoldierGrip::Rifle;
    // PoseSoldier divides the reload clock by this length, so a missing or non-positive time falls
    // back to 1.5 seconds.
    input_.reloadLength = stats && stats->reloadTime > 0.0f ? stats->reloadTime : 1.5f;
    if (engine::Transform* look = current->transform().Find(kWeaponLook)) {
        look_ = &look->gameObject();
        lookRaised_ = look->localPosition();
        if (const engine::Transform* fore = look->Find(kForeGrip)) {
            foreGrip_ = fore->localPosition();
        }
    }
}

// Needs a live animator, which LateUpdate checks before calling. It must run once per frame,
// because every call moves the clocks and fades on by dt.
void SoldierModel::ReadInput(float dt) {
    const engine::Animator& a = *animator_;
    if (a.runtimeAnimatorController().get() != controller_) {
        ResyncTriggers();  // a new controller starts its counts again
    }
    // A controller that lacks a parameter reads as 0 here and as false in `flag`, so different
    // controllers can drive the same body.
    const auto number = [&](const char* name) {
        return a.HasParameter(name, engine::AnimatorParameterType::Float) ? a.GetFloat(name) : 0.0f;
    };
    const auto flag = [&](const char* name) {
        return a.HasParameter(name, engine::AnimatorParameterType::Bool) && a.GetBool(name);
    };
    Track("fire", fire_, dt);
    Track("reload", reload_, dt);
    Track("throw", throw_, dt);
    Track("die", die_, dt);
    // A trigger lasts one moment but death must hold, so it is latched here until OnEnable clears
    // it.
    if (die_.since == 0.0f) {
        died_ = true;
    }

    SoldierPoseInput& in = input_;
    in.zombie = zombie;
    in.motion = {number("X"), number("Z")};
    const float pace = glm::length(in.motion);
    const engine::NavMeshAgent* agent = agent_.get();
    // The animator gives a share of full speed: "Z" = 0.5 with an agent speed of 4 makes 2 metres
    // per second.
    in.speed = pace * (agent && agent->speed > 0.0f ? agent->speed : kWalkSpeed);
    // Adding to the phase, rather than computing it from total time, keeps the legs from jumping
    // when the speed changes. At 2 m/s the gait runs about 1.14 cycles per second, so a 0.02
    // second frame adds about 0.14 radians.
    in.phase = std::fmod(in.phase + dt * kTau * GaitCyclesPerSecond(in.speed), kTau);
    in.breath = std::fmod(in.breath + dt * 1.9f, kTau);
    in.aim = Approach(in.aim, flag("aim") ? 1.0f : 0.0f, kAimRate, dt);
    // The run blend starts at 2.8 m/s and is full at 4.2; at 3.5 its target is 0.5.
    in.run = Approach(in.run, std::clamp((in.speed - 2.8f) / 1.4f, 0.0f, 1.0f), kRunRate, dt);
    in.sinceFire = fire_.since;
    in.sinceReload = reload_.since;
    in.sinceThrow = throw_.since;
    in.releaseAt = ThrowGrenadeState::kWindUp;
    // Without a grip rig there is no goal to ask, so the left hand stays on the gun.
    in.leftHandOnGun = !gripRig_ || a.GetIKPositionWeight(engine::AvatarIKGoal::LeftHand) > 0.5f;

    // Down: dead by the flag or the trigger, or thrown as a ragdoll.
    const engine::Rigidbody* body = body_.get();
    // A body that physics is moving (not kinematic) is taken to be a ragdoll.
    bool thrown = body && !body->isKinematic();
    bool deadFlag = flag("dead");
    // The first frame with both signals clear ends the stale state, and a later death counts
    // normally. died_ is not masked, so "die" still drops the bot meanwhile.
    if (staleDead_) {
        staleDead_ = deadFlag || thrown;
        deadFlag = thrown = false;
    }
    const bool down = thrown || deadFlag || died_;
    // The direction is chosen once, as the bot goes down, so the fall does not veer. A moving
    // ragdoll's velocity comes first, then the line away from the last hitter, then straight back.
    // A hitter 5 metres ahead gives (0, -5) in x and z, normalised to (0, -1): onto the back.
    if (down && !wasDown_) {
        glm::vec3 away(0.0f, 0.0f, -1.0f);
        if (thrown && glm::length(body->velocity()) > 0.1f) {
            away = transform().InverseTransformDirection(body->velocity());
        } else if (const K_Health* health = health_.get(); health && health->_lastHitBy) {
            away = transform().InverseTransformDirection(
                transform().position() - health->_lastHitBy->transform().position());
        }
        // A purely vertical vector has no heading and cannot be normalised, so the earlier
        // direction stays.
        if (glm::length(glm::vec2(away.x, away.z)) > 1e-3f) {
            in.fallDirection = glm::normalize(glm::vec2(away.x, away.z));
        }
    }
    // Held until the bot is up again, so a ragdoll that turns kinematic halfway still finishes its
    // fall at the faster rate.
    if (thrown) {
        in.thrown = true;
    }
    if (down) {
        // In a 0.09 second frame an ordinary fall advances by 0.1 and a thrown one by 0.18,
        // stopping at 1.
        in.fall = std::min(1.0f, in.fall + dt / (in.thrown ? kThrownSeconds : kFallSeconds));
    } else {
        in.fall = 0.0f;
        in.thrown = false;
    }
    wasDown_ = down;
}

void SoldierModel::Apply() {
    const SoldierPose& p = pose_;
    rig_->SetLocalPosition(p.rig.position);
    rig_->SetLocalRotation(p.rig.rotation);
    // The hips drop as the knees bend, which keeps the lower foot on the ground.
    hips_->SetLocalPosition({0.0f, p.hipHeight, 0.0f});
    spine_->SetLocalRotation(p.spine);
    head_->SetLocalRotation(p.head);
    for (int side = 0; side < 2; ++side) {
        upperArm_[side]->SetLocalRotation(p.upperArm[side]);
        forearm_[side]->SetLocalRotation(p.forearm[side]);
        thigh_[side]->SetLocalRotation(p.thigh[side]);
        shin_[side]->SetLocalRotation(p.shin[side]);
    }
    if (grenade_->activeSelf() != p.grenadeInHand) {
        grenade_->SetActive(p.grenadeInHand);
    }
    // The drawn weapon, carried from the rig's space into its weapon's.
    engine::GameObject* look = look_.get();
    const K_EnemyWeapon* weapon = weapon_.get();
    // With nothing drawn in hand the body is already fully posed, and only the weapon placement is
    // skipped.
    if (!look || !weapon) {
        return;
    }
    const engine::Transform& root = weapon->transform();
    // The weapon object's place and turn in the model's space; the pose is in that space too once
    // the rig's own offset is applied. The difference, turned by the inverse, is the drawn part's
    // local placement. With an unturned root at height 1.4 and a wanted height of 1.1, local y is
    // -0.3.
    const glm::vec3 rootAt = transform().InverseTransformPoint(root.position());
    const glm::quat rootTurn = glm::inverse(transform().rotation()) * root.rotation();
    const glm::vec3 at = p.rig.position + p.rig.rotation * p.weapon.position;
    const glm::quat turn = p.rig.rotation * p.weapon.rotation;
    const glm::quat back = glm::inverse(rootTurn);
    look->transform().SetLocalPosition(back * (at - rootAt));
    look->transform().SetLocalRotation(back * turn);
}

// Until Start has built the rig there is nothing to move. Clearing posed_ after the input is read
// marks the joints as out of date, so the first PoseNow of the frame does the work and later calls
// return at once.
void SoldierModel::LateUpdate() {
    if (!animator_ || !rig_) {
        return;
    }
    ReadInput(engine::Time::deltaTime());
    posed_ = false;
    if (engine().Facility<engine::Presentation>().watched()) {
        PoseNow();
    }
}

void SoldierModel::PoseNow() {
    if (posed_ || !animator_ || !rig_) {
        return;
    }
    // Team colours can change after the bot is made (the record arrives with the lobby).
    const engine::Color team = TeamColor();
    // The torso's colour stands for all team parts, since they are always recoloured together. The
    // helmet gets the same 0.55 shade as in BuildBody, and characters keep their uniform.
    if (!character && teamParts_[0]->color != team) {
        teamParts_[0]->color = teamParts_[1]->color = teamParts_[2]->color = team;
        helmet_->color = Shade(team, 0.55f);
    }
    // Must precede the raised frame below, which uses the lookRaised_ and foreGrip_ found here.
    FindWeapon();
    // The weapon's raised frame: where the game holds it, in the model's space.
    if (const K_EnemyWeapon* weapon = weapon_.get()) {
        const engine::Transform& root = weapon->transform();
        const glm::quat rootTurn = glm::inverse(transform().rotation()) * root.rotation();
        // At full aim, with no recoil or other motion mixed in, Apply undoes this sum exactly: the
        // drawn part returns to lookRaised_ with no local turn.
        input_.raised = {
            transform().InverseTransformPoint(root.position()) + rootTurn * lookRaised_, rootTurn};
        input_.foreGrip = foreGrip_;
    }
    pose_ = PoseSoldier(input_);
    Apply();
    posed_ = true;
}

}  // namespace skirmish
