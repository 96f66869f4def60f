#include "ai/soldier_model.h"

#include <algorithm>
#include <cmath>

#include "match/k_player_stats.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish {

namespace {

constexpr float kStride = 1.6f;     // leg cycles per second at walking pace (Z = 1)
constexpr float kLegSwing = 32.0f;  // degrees at walking pace
constexpr float kArmSwing = 24.0f;
constexpr float kKick = 0.08f;  // seconds a shot's recoil lasts
constexpr float kReload = 1.2f;
constexpr float kThrow = 0.7f;
constexpr float kFallSpeed = 2.5f;  // of the fall per second

float Bump(float t, float length) {
    // 0 -> 1 -> 0 over `length` seconds: a motion that returns to rest.
    if (t < 0.0f || t >= length) {
        return 0.0f;
    }
    return std::sin(3.14159265f * t / length);
}

}  // namespace

engine::Color SoldierModel::TeamColor() const {
    if (const K_PlayerStats* record = gameObject().GetComponentInParent<K_PlayerStats>()) {
        return record->teamcolor;
    }
    return {0.5f, 0.5f, 0.5f, 1.0f};
}

engine::Transform* SoldierModel::Pivot(engine::Transform& parent, const char* name,
                                       const glm::vec3& at) {
    engine::GameObject* o = engine().CreateObject(name, &parent);
    o->SetLayer(gameObject().layer());
    o->transform().SetLocalPosition(at);
    return &o->transform();
}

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

void SoldierModel::Awake() {
    animator_ = gameObject().GetComponent<engine::Animator>();
    using S = engine::PrimitiveShape;
    const engine::Color team = TeamColor();
    engine::Transform& root = transform();
    body_ = Pivot(root, "Body", {0.0f, 0.95f, 0.0f});
    torso_ = Part(*body_, "Torso", static_cast<int>(S::Box), {0.46f, 0.58f, 0.26f},
                  {0.0f, 0.29f, 0.0f}, team);
    Part(*body_, "Head", static_cast<int>(S::Sphere), glm::vec3(0.26f), {0.0f, 0.74f, 0.0f}, skin);
    Part(*body_, "Helmet", static_cast<int>(S::Cylinder), {0.29f, 0.08f, 0.29f},
         {0.0f, 0.85f, 0.0f}, trousers);
    armLeft_ = Pivot(*body_, "ArmLeft", {-0.3f, 0.52f, 0.0f});
    armRight_ = Pivot(*body_, "ArmRight", {0.3f, 0.52f, 0.0f});
    sleeves_[0] = Part(*armLeft_, "Sleeve", static_cast<int>(S::Capsule), {0.26f, 0.62f, 0.26f},
                       {0.0f, -0.26f, 0.0f}, team);
    sleeves_[1] = Part(*armRight_, "Sleeve", static_cast<int>(S::Capsule), {0.26f, 0.62f, 0.26f},
                       {0.0f, -0.26f, 0.0f}, team);
    legLeft_ = Pivot(root, "LegLeft", {-0.12f, 0.95f, 0.0f});
    legRight_ = Pivot(root, "LegRight", {0.12f, 0.95f, 0.0f});
    Part(*legLeft_, "Leg", static_cast<int>(S::Capsule), {0.34f, 0.98f, 0.34f},
         {0.0f, -0.47f, 0.0f}, trousers);
    Part(*legRight_, "Leg", static_cast<int>(S::Capsule), {0.34f, 0.98f, 0.34f},
         {0.0f, -0.47f, 0.0f}, trousers);
    // The gun lies in the right hand; a knife-only soldier still carries a short blade.
    gun_ = Pivot(*armRight_, "Gun", {0.0f, -0.55f, 0.12f});
    Part(*gun_, "Barrel", static_cast<int>(S::Box), {0.07f, 0.11f, 0.62f}, {0.0f, 0.0f, 0.2f},
         gunMetal);
}

float SoldierModel::SinceTrigger(const char* name, int& lastCount, float& since) const {
    const engine::Animator* a = animator_.get();
    const int count = a && a->HasParameter(name, engine::AnimatorParameterType::Trigger)
                          ? a->TriggerCount(name)
                          : lastCount;
    if (count != lastCount) {
        lastCount = count;
        since = 0.0f;
    }
    return since;
}

void SoldierModel::LateUpdate() {
    const engine::Animator* a = animator_.get();
    if (!a || !body_) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const auto param = [&](const char* name) {
        return a->HasParameter(name, engine::AnimatorParameterType::Float) ? a->GetFloat(name)
                                                                           : 0.0f;
    };
    const auto flag = [&](const char* name) {
        return a->HasParameter(name, engine::AnimatorParameterType::Bool) && a->GetBool(name);
    };
    // Team colours can change after the bot is made (the record arrives with the lobby).
    const engine::Color team = TeamColor();
    torso_->color = sleeves_[0]->color = sleeves_[1]->color = team;

    const float z = param("Z"), x = param("X");
    const float pace = std::min(1.5f, std::sqrt(z * z + x * x));
    phase_ = std::fmod(phase_ + dt * kStride * 6.2831853f * std::max(pace, 0.0f), 6.2831853f);
    const float swing = std::sin(phase_) * pace;
    for (float* since : {&sinceFire_, &sinceReload_, &sinceThrow_}) {
        *since += dt;
    }
    const float kick = Bump(SinceTrigger("fire", fireCount_, sinceFire_), kKick);
    const float reload = Bump(SinceTrigger("reload", reloadCount_, sinceReload_), kReload);
    const float toss = Bump(SinceTrigger("throw", throwCount_, sinceThrow_), kThrow);
    const bool aim = flag("aim");
    fall_ = std::clamp(fall_ + (flag("dead") ? kFallSpeed : -kFallSpeed * 4.0f) * dt, 0.0f, 1.0f);

    legLeft_->SetLocalEulerAngles({-kLegSwing * swing, 0.0f, 0.0f});
    legRight_->SetLocalEulerAngles({kLegSwing * swing, 0.0f, 0.0f});
    // Aiming raises both arms forward (pitch up is negative); the kick snaps them back a little.
    const float raise = aim ? -80.0f + 12.0f * kick : -25.0f - kArmSwing * swing * 0.5f;
    const float rightArm = raise - 120.0f * toss;
    armRight_->SetLocalEulerAngles({rightArm, 0.0f, 0.0f});
    // The gun keeps pointing where the soldier faces, whatever the arm does (but throwing).
    gun_->SetLocalEulerAngles({-rightArm - (aim ? 0.0f : 50.0f), 0.0f, 0.0f});
    armLeft_->SetLocalEulerAngles(
        {(aim ? -75.0f : -20.0f + kArmSwing * swing * 0.5f) + 45.0f * reload, aim ? 25.0f : 0.0f,
         0.0f});
    body_->SetLocalEulerAngles(
        {-4.0f * kick + 6.0f * pace * (z < 0.0f ? -0.5f : 1.0f), 0.0f, 0.0f});
    // Falling backwards as one piece about the feet.
    transform().SetLocalEulerAngles({-88.0f * fall_ * fall_, 0.0f, 0.0f});
    transform().SetLocalPosition({0.0f, 0.12f * fall_, 0.0f});
}

}  // namespace skirmish
