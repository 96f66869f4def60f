/*
 * Draws the weapon in hand from primitive shapes and animates it. One hidden model per kind is
 * built under a shared pivot; each LateUpdate picks the kind from the current weapon's definition,
 * shows that model alone and poses the pivot from smoothed values for aim, kick, reload, switching
 * and walking. Shots are noticed by a change in the weapon's firecount, not through a call. The
 * models have to be built before the first LateUpdate, which uses them without a check.
 */
#include "platform/kit/kit_view_model.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/kit_input_names.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish::engine {

namespace {

constexpr float kScopedFov = 30.0f;  // a zoom narrower than this looks through a scope
constexpr Color kMetal{0.24f, 0.24f, 0.26f, 1.0f};
constexpr Color kWood{0.42f, 0.27f, 0.15f, 1.0f};
constexpr Color kGlove{0.18f, 0.16f, 0.14f, 1.0f};
constexpr Color kSteel{0.7f, 0.72f, 0.75f, 1.0f};
constexpr Color kOlive{0.26f, 0.32f, 0.18f, 1.0f};

float Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * std::min(1.0f, rate * dt);
}

}  // namespace

// The first matching test wins, so a scoped weapon with several pellets is drawn as a shotgun.
// What is left is split by firing mode, magazine and range: a non-automatic with 12 rounds and a
// range of 100 is a pistol, the same with 16 rounds a rifle.
KitViewModel::Kind KitViewModel::KindOf(const KitWeaponDefinition& d) {
    using K = KitViewModel::Kind;
    if (d.isGrenade) {
        return K::Grenade;
    }
    if (d.melee) {
        return K::Knife;
    }
    if (d.pellets > 1) {
        return K::Shotgun;
    }
    if (KitViewModel::IsScoped(d)) {
        return K::Sniper;
    }
    // A handgun: one shot per pull from a small magazine, at handgun reach.
    return !d.automatic && d.magazine < 16 && d.range <= 150.0f ? K::Pistol : K::Rifle;
}

// Both bounds are exclusive: a zoomFov of 20 is scoped, while 0 and exactly 30 are not.
bool KitViewModel::IsScoped(const KitWeaponDefinition& weapon) {
    return !weapon.melee && !weapon.isGrenade && weapon.zoomFov > 0.0f &&
           weapon.zoomFov < kScopedFov;
}

std::vector<KitViewModel::Part> KitViewModel::PartsOf(Kind kind) {
    using S = PrimitiveShape;
    using R = Role;
    std::vector<Part> parts;
    const auto part = [&](S shape, glm::vec3 size, glm::vec3 at, Color color, R role) {
        parts.push_back({shape, size, at, color, role});
    };
    // Local axes: +Z along the barrel, the sight line through x = 0 at the top of the receiver.
    switch (kind) {
        case Kind::Rifle:
        case Kind::Sniper:
        case Kind::Shotgun: {
            // Build repeats this expression to place the muzzle flash, so the two have to change
            // together.
            const float length =
                kind == Kind::Sniper ? 0.62f : (kind == Kind::Shotgun ? 0.5f : 0.42f);
            part(S::Box, {0.05f, 0.07f, 0.34f}, {0.0f, -0.045f, 0.05f}, kMetal, R::Body);
            part(S::Box, {0.045f, 0.08f, 0.2f}, {0.0f, -0.06f, -0.2f},
                 kind == Kind::Rifle ? kMetal : kWood, R::Furniture);  // stock
            // Parts are placed by their centre, so half the length is added to hold the rear end
            // at z = 0.2; the rifle's barrel runs from 0.2 to 0.62.
            part(S::Box, {0.025f, 0.025f, length}, {0.0f, -0.025f, 0.2f + length / 2}, kMetal,
                 R::Barrel);
            if (kind == Kind::Rifle) {
                part(S::Box, {0.035f, 0.14f, 0.05f}, {0.0f, -0.14f, 0.09f}, kMetal,
                     R::Furniture);  // magazine
                // The tip is at -0.002 + 0.025 / 2 = 0.0105, the height that aimPosition.y
                // cancels; moving one means moving the other.
                part(S::Box, {0.01f, 0.025f, 0.01f}, {0.0f, -0.002f, 0.42f}, kMetal,
                     R::Detail);  // front sight
            } else if (kind == Kind::Sniper) {
                part(S::Cylinder, {0.04f, 0.22f, 0.04f}, {0.0f, 0.005f, 0.06f}, kMetal,
                     R::Detail);  // scope
            } else {
                part(S::Box, {0.05f, 0.045f, 0.22f}, {0.0f, -0.07f, 0.36f}, kWood,
                     R::Furniture);  // pump
            }
            // Two bands round the receiver and one round the barrel.
            part(S::Box, {0.054f, 0.074f, 0.04f}, {0.0f, -0.045f, -0.04f}, kMetal, R::Band);
            // Bands are 0.004 wider and taller than the body, so their faces stand clear of its
            // surface instead of coinciding with it.
            part(S::Box, {0.054f, 0.074f, 0.04f}, {0.0f, -0.045f, 0.16f}, kMetal, R::Band);
            // Placed as a fraction of the length so that it stays on the barrel of all three guns;
            // on the rifle z is 0.536.
            part(S::Box, {0.03f, 0.03f, 0.04f}, {0.0f, -0.025f, 0.2f + length * 0.8f}, kMetal,
                 R::Band);
            part(S::Capsule, {0.07f, 0.16f, 0.07f}, {0.0f, -0.1f, -0.02f}, kGlove, R::Hand);
            part(S::Capsule, {0.07f, 0.16f, 0.07f}, {-0.01f, -0.09f, 0.3f}, kGlove, R::Hand);
            break;
        }
        case Kind::Pistol:
            part(S::Box, {0.035f, 0.045f, 0.19f}, {0.0f, -0.03f, 0.08f}, kMetal, R::Body);
            part(S::Box, {0.032f, 0.11f, 0.045f}, {0.0f, -0.1f, 0.0f}, kMetal, R::Furniture);
            part(S::Box, {0.039f, 0.049f, 0.03f}, {0.0f, -0.03f, 0.05f}, kMetal, R::Band);
            part(S::Box, {0.039f, 0.049f, 0.03f}, {0.0f, -0.03f, 0.13f}, kMetal, R::Band);
            part(S::Capsule, {0.08f, 0.15f, 0.08f}, {0.0f, -0.12f, -0.02f}, kGlove, R::Hand);
            break;
        case Kind::Knife:
            part(S::Box, {0.008f, 0.03f, 0.2f}, {0.0f, -0.03f, 0.16f}, kSteel, R::Body);
            part(S::Box, {0.025f, 0.035f, 0.1f}, {0.0f, -0.035f, 0.0f}, kMetal, R::Furniture);
            part(S::Capsule, {0.08f, 0.15f, 0.08f}, {0.0f, -0.06f, -0.01f}, kGlove, R::Hand);
            break;
        case Kind::Grenade:
            part(S::Sphere, glm::vec3(0.07f), {0.0f, -0.04f, 0.05f}, kOlive, R::Body);
            part(S::Capsule, {0.08f, 0.15f, 0.08f}, {0.0f, -0.08f, 0.0f}, kGlove, R::Hand);
            break;
        // Count is a bound for arrays and loops, not a model, so its list is empty.
        case Kind::Count:
            break;
    }
    return parts;
}

void KitViewModel::BuildModels() {
    // The pivot doubles as the mark that the models exist. A second pass would append every
    // renderer to parts_ again and break its pairing with PartsOf.
    if (pivot_ != nullptr) {
        return;
    }
    GameObject* pivot = engine().CreateObject("ViewModelPivot", &transform());
    pivot->SetLayer(gameObject().layer());
    pivot_ = &pivot->transform();
    // The values of Kind index models_, parts_ and flashes_, so Count has to stay last.
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
        models_[k] = Build(static_cast<Kind>(k));
    }
}

std::vector<MeshRenderer*> KitViewModel::RenderersOf(Kind kind) const {
    // Count would index one past the end of parts_.
    return kind == Kind::Count ? std::vector<MeshRenderer*>{} : parts_[static_cast<int>(kind)];
}

Transform* KitViewModel::Build(Kind kind) {
    GameObject* root = engine().CreateObject("ViewModel", pivot_);
    root->SetLayer(gameObject().layer());
    for (const Part& p : PartsOf(kind)) {
        GameObject* o = engine().CreateObject("Part", &root->transform());
        o->SetLayer(gameObject().layer());
        auto* r = o->AddComponent<MeshRenderer>(p.shape, p.size, p.color);
        r->center = p.at;
        r->overWorld = true;
        parts_[static_cast<int>(kind)].push_back(r);
    }
    switch (kind) {
        case Kind::Rifle:
        case Kind::Sniper:
        case Kind::Shotgun: {
            const float length =
                kind == Kind::Sniper ? 0.62f : (kind == Kind::Shotgun ? 0.5f : 0.42f);
            // The barrel ends at 0.2 + length and the flash is centred 0.04 in front of it, at z =
            // 0.66 for the rifle.
            flashes_[static_cast<int>(kind)] = BuildFlash(*root, {0.0f, -0.025f, 0.24f + length},
                                                          kind == Kind::Shotgun ? 1.4f : 1.0f);
            break;
        }
        case Kind::Pistol:
            flashes_[static_cast<int>(kind)] = BuildFlash(*root, {0.0f, -0.03f, 0.2f}, 0.7f);
            break;
        default:
            break;
    }
    // Matches the initial shown_ of false; LateUpdate activates the model that is needed.
    root->SetActive(false);
    return &root->transform();
}

// The flash at a gun's muzzle: a glowing ball with two crossed streaks, drawn unlit so it
// shines in any light. Hidden until a shot.
Transform* KitViewModel::BuildFlash(GameObject& model, glm::vec3 muzzle, float size) {
    GameObject* flash = engine().CreateObject("MuzzleFlash", &model.transform());
    flash->SetLayer(gameObject().layer());
    flash->transform().SetLocalPosition(muzzle);
    const auto glow = [&](PrimitiveShape shape, glm::vec3 extent, Color color) {
        GameObject* o = engine().CreateObject("Glow", &flash->transform());
        o->SetLayer(gameObject().layer());
        // Scaling the extents fits one design to each gun: a streak of 0.17 on the rifle becomes
        // 0.119 on the pistol.
        auto* r = o->AddComponent<MeshRenderer>(shape, extent * size, color);
        r->unlit = true;
        r->overWorld = true;
    };
    glow(PrimitiveShape::Sphere, {0.075f, 0.075f, 0.11f}, Color{1.0f, 0.55f, 0.12f, 1.0f});
    glow(PrimitiveShape::Sphere, {0.04f, 0.04f, 0.06f}, Color{1.0f, 0.95f, 0.7f, 1.0f});
    glow(PrimitiveShape::Box, {0.17f, 0.014f, 0.01f}, Color{1.0f, 0.8f, 0.35f, 1.0f});
    glow(PrimitiveShape::Box, {0.014f, 0.17f, 0.01f}, Color{1.0f, 0.8f, 0.35f, 1.0f});
    flash->SetActive(false);
    return &flash->transform();
}

// activeSelf speaks for the flash object alone, so shown_ is needed to rule out a hidden model.
// Kinds without a flash give false.
bool KitViewModel::flashShown() const {
    const Transform* flash = flashes_[static_cast<int>(kind_)];
    return shown_ && flash != nullptr && flash->gameObject().activeSelf();
}

void KitViewModel::Awake() {
    if (!weapons) {
        weapons = gameObject().GetComponent<PlayerWeaponSet>();
    }
    camera_ = gameObject().GetComponent<Camera>();
    BuildModels();
    if (Camera* camera = camera_.get()) {
        camera->nearClipPlane = std::min(camera->nearClipPlane, 0.03f);  // the gun is close
    }
}

void KitViewModel::LateUpdate() {
    const PlayerWeaponSet* set = weapons.get();
    const KitWeapon* weapon = set ? set->currentWeapon() : nullptr;
    const float dt = Time::deltaTime();
    // Done before the test for a weapon, so the camera follows the set's field of view with empty
    // hands too.
    if (set) {
        if (Camera* camera = camera_.get()) {
            camera->fieldOfView = set->fieldOfView();  // the zoom
        }
    }
    // Without a weapon the kind is only a filler, since show is then false and no model is
    // activated.
    const Kind kind = weapon ? KindOf(weapon->definition) : Kind::Rifle;
    const bool scoped = weapon && set->zoomed() && kind == Kind::Sniper;
    const bool show = weapon != nullptr && !scoped;
    const int id = set ? set->currentWeaponId() : -1;
    // lastWeapon_ starts at -2, unlike the -1 used without a set, so that case also passes through
    // here on the first frame.
    if (id != lastWeapon_ || kind != kind_ || show != shown_) {
        for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
            models_[k]->gameObject().SetActive(show && k == static_cast<int>(kind));
        }
        // Each weapon has its own firecount. Adopting it here keeps a switch from a weapon at 12
        // to one at 3 from being taken for a shot.
        if (id != lastWeapon_) {
            lastFireCount_ = weapon ? weapon->firecount : -1;
        }
        kind_ = kind;
        shown_ = show;
        lastWeapon_ = id;
    }
    if (!weapon) {
        return;
    }
    // Several shots within one frame make a single kick.
    if (weapon->firecount != lastFireCount_) {
        lastFireCount_ = weapon->firecount;
        kick_ = 1.0f;
        if (weapon->usesMagazine()) {
            flash_ = kFlashSeconds;
            flashTurn_ = CosmeticRandom::Range(0.0f, 90.0f);  // no two flashes alike
        }
    }
    // A full kick dies away in 0.09 seconds at any frame rate, about 0.185 per frame at 60 frames
    // a second.
    kick_ = std::max(0.0f, kick_ - dt / 0.09f);
    flash_ = std::max(0.0f, flash_ - dt);
    // Null for the knife and the grenade, which have no muzzle.
    if (Transform* flash = flashes_[static_cast<int>(kind)]) {
        flash->gameObject().SetActive(flash_ > 0.0f);
        flash->SetLocalEulerAngles({0.0f, 0.0f, flashTurn_});
    }
    // From here set is used without a check: a weapon was found, and it can only have come from
    // the set.
    aim_ = Approach(aim_, set->zoomed() ? 1.0f : 0.0f, aimSpeed, dt);
    reload_ = Approach(reload_, set->reloading() ? 1.0f : 0.0f, 8.0f, dt);
    lowered_ = Approach(lowered_, set->switching() ? 1.0f : 0.0f, 14.0f, dt);
    // Both axes pushed fully give a length of 1.41; the cap keeps a diagonal walk from bobbing
    // faster than a straight one.
    const float moving = std::min(1.0f, std::hypot(TouchInput::GetAxis(kit_input::kMoveX),
                                                   TouchInput::GetAxis(kit_input::kMoveY)));
    // Wraps after a full turn, where the sine and cosine below repeat, so the phase stays small
    // without a visible jump. Standing still holds the phase.
    bob_ = std::fmod(bob_ + dt * 9.0f * moving, 6.2831853f);

    glm::vec3 at = hipPosition + (aimPosition - hipPosition) * aim_;
    // Full aim leaves 30 percent of the sway, which keeps the sights near the crosshair.
    at += set->swayOffset() * (1.0f - 0.7f * aim_);
    // The absolute cosine peaks twice per sideways swing, like one rise for each step. Full aim
    // leaves a fifth of the bob.
    at += glm::vec3(std::sin(bob_) * 0.008f, std::abs(std::cos(bob_)) * 0.01f, 0.0f) * moving *
          (1.0f - 0.8f * aim_);
    at.z -= 0.045f * kick_;
    // A reload tips the weapon's side towards the eye, drawn in to the middle and a little low,
    // still in view: the player sees the magazine change rather than an empty screen.
    at += glm::vec3(-0.06f, -0.04f, -0.04f) * reload_;
    // Fully lowered, the hip height of -0.19 becomes -0.54.
    at.y -= 0.35f * lowered_;
    // The position is summed afresh from the hip and aim points each frame and written once, so
    // offsets never build up.
    pivot_->SetLocalPosition(at);
    // Pitch up on a kick (negative pitch looks up).
    pivot_->SetLocalEulerAngles({-7.0f * kick_ - 8.0f * reload_, -6.0f * reload_, 30.0f * reload_});
}

}  // namespace skirmish::engine
