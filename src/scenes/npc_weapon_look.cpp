/*
 * Draws a bot's weapon from boxes and cylinders. The weapon's data is first sorted into a kind,
 * and the kind picks the parts, their colours and the two hand positions. Parts are placed
 * relative to the look object, with z running along the barrel, and the look itself is moved into
 * place last. For guns the muzzle's z sets how far forward the drawing reaches; its x and y are
 * not used.
 */
#include "scenes/npc_weapon_look.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "ai/soldier_model.h"
#include "data/npc_weapon_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish {

namespace {

constexpr engine::Color kMetal{0.13f, 0.13f, 0.14f, 1.0f};
constexpr engine::Color kPolymer{0.21f, 0.22f, 0.19f, 1.0f};
constexpr engine::Color kWood{0.42f, 0.26f, 0.14f, 1.0f};
constexpr engine::Color kSteel{0.72f, 0.74f, 0.77f, 1.0f};

enum class Kind { Rifle, BattleRifle, Smg, Sniper, Shotgun, Pistol, Blade };

// Told from how the weapon handles rather than from its name or reach, which designers rename
// and retune: a bolt-action's long pause, a shotgun's slow pump and small tube, an SMG's rattle.
Kind KindOf(const NpcWeaponData& w) {
    if (w.isMelee) {
        return Kind::Blade;
    }
    if (w._anim == "Pistol") {
        return Kind::Pistol;
    }
    // The order of these tests matters. A delay of 1.2 with a clip of 5 would also pass the
    // shotgun test, but the long pause is checked first and makes it a sniper rifle.
    if (w.fireDelay >= 1.0f) {
        return Kind::Sniper;
    }
    // Both conditions are needed: a delay of 0.5 with a clip of 30 falls through to the battle
    // rifle.
    if (w.fireDelay >= 0.5f && w.clipSize <= 8) {
        return Kind::Shotgun;
    }
    if (w.fireDelay < 0.08f) {
        return Kind::Smg;
    }
    // What is left at 0.08 up to just under 0.15 is a rifle; 0.15 and slower is a battle rifle.
    return w.fireDelay >= 0.15f ? Kind::BattleRifle : Kind::Rifle;
}

// Adds parts under one look object and gives each the weapon's layer. It holds the look by
// reference, so it must not outlive it.
class Shapes {
public:
    Shapes(engine::GameObject& look, int layer) : look_(look), layer_(layer) {}
    void Add(engine::PrimitiveShape shape, glm::vec3 size, glm::vec3 at, engine::Color color,
             glm::quat turn = {1.0f, 0.0f, 0.0f, 0.0f}) {
        engine::GameObject* o = look_.engine().CreateObject("Part", &look_.transform());
        o->SetLayer(layer_);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalRotation(turn);
        o->AddComponent<engine::MeshRenderer>(shape, size, color);
    }
    // A box from `back` to `front` along the barrel.
    void Along(glm::vec2 section, float back, float front, float y, engine::Color color) {
        // The box is centred between its ends: a stock from -0.3 to -0.06 is 0.24 long with its
        // middle at -0.18.
        Add(engine::PrimitiveShape::Box, {section.x, section.y, front - back},
            {0.0f, y, (back + front) * 0.5f}, color);
    }

private:
    engine::GameObject& look_;
    int layer_;
};

}  // namespace

void BuildNpcWeaponLook(engine::GameObject& weapon, const NpcWeaponData& data,
                        const glm::vec3& muzzle) {
    using S = engine::PrimitiveShape;
    // The look and its fore grip carry names declared by SoldierModel, so they must be created
    // under exactly those names. The fore grip hangs under the look and moves with it.
    engine::GameObject* look =
        weapon.engine().CreateObject(SoldierModel::kWeaponLook, &weapon.transform());
    look->SetLayer(weapon.layer());
    engine::GameObject* fore =
        weapon.engine().CreateObject(SoldierModel::kForeGrip, &look->transform());
    fore->SetLayer(weapon.layer());
    Shapes s(*look, weapon.layer());
    const Kind kind = KindOf(data);
    // Long guns: the grip at the origin, the barrel ending at the muzzle.
    const float end = muzzle.z;
    glm::vec3 grip(0.0f), foreGrip(0.0f, -0.02f, 0.22f);
    // A cylinder's length is its y size, so a quarter turn about x lays it along z with the
    // barrel.
    const glm::quat alongBarrel = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    switch (kind) {
        case Kind::Rifle:
        case Kind::BattleRifle:
        case Kind::Smg: {
            // The three kinds share one drawing. The SMG gets a shorter body and a longer
            // magazine; the battle rifle differs from the rifle only in its wooden furniture.
            const bool compact = kind == Kind::Smg;
            const engine::Color furniture = kind == Kind::BattleRifle ? kWood : kPolymer;
            s.Along({0.06f, 0.09f}, -0.06f, compact ? 0.26f : 0.3f, 0.04f, kMetal);     // receiver
            s.Along({0.05f, 0.1f}, compact ? -0.2f : -0.3f, -0.06f, 0.02f, furniture);  // stock
            s.Along({0.055f, 0.06f}, 0.16f, compact ? 0.3f : 0.36f, 0.0f, furniture);   // guard
            // The barrel fills the space from 0.3 to the muzzle, so the muzzle's z must be greater
            // than 0.3: at 0.6 the barrel is 0.3 long.
            s.Along({0.028f, 0.028f}, 0.3f, end, 0.05f, kMetal);                        // barrel
            s.Add(S::Box, {0.04f, compact ? 0.18f : 0.15f, 0.06f}, {0.0f, -0.07f, 0.12f},
                  kMetal);                                                         // magazine
            s.Add(S::Box, {0.04f, 0.1f, 0.05f}, {0.0f, -0.05f, 0.0f}, furniture);  // grip
            foreGrip = {0.0f, -0.02f, compact ? 0.2f : 0.24f};
            break;
        }
        case Kind::Sniper:
            s.Along({0.06f, 0.09f}, -0.06f, 0.24f, 0.04f, kMetal);
            s.Along({0.06f, 0.12f}, -0.34f, -0.06f, 0.02f, kWood);
            s.Along({0.06f, 0.06f}, 0.1f, 0.34f, 0.0f, kWood);
            s.Along({0.03f, 0.03f}, 0.24f, end, 0.05f, kMetal);
            s.Add(S::Cylinder, {0.055f, 0.24f, 0.055f}, {0.0f, 0.12f, 0.06f}, kMetal,
                  alongBarrel);  // the scope
            s.Add(S::Box, {0.04f, 0.1f, 0.05f}, {0.0f, -0.05f, 0.0f}, kWood);
            foreGrip = {0.0f, -0.02f, 0.25f};
            break;
        case Kind::Shotgun:
            s.Along({0.06f, 0.09f}, -0.06f, 0.2f, 0.04f, kMetal);
            s.Along({0.05f, 0.11f}, -0.3f, -0.06f, 0.02f, kWood);
            // Runs from 0.2 to the muzzle like the other barrels, but with its length in y because
            // of the turn: a muzzle at 0.7 gives a length of 0.5 centred at 0.45.
            s.Add(S::Cylinder, {0.045f, end - 0.2f, 0.045f}, {0.0f, 0.055f, (0.2f + end) * 0.5f},
                  kMetal, alongBarrel);                         // barrel
            s.Along({0.06f, 0.06f}, 0.24f, 0.4f, 0.0f, kWood);  // pump
            s.Add(S::Box, {0.04f, 0.1f, 0.05f}, {0.0f, -0.05f, 0.0f}, kWood);
            foreGrip = {0.0f, -0.02f, 0.32f};
            break;
        case Kind::Pistol:
            // Held out at arm's length, as far forward as the arms reach: the flash shows just
            // past the slide.
            grip = {0.0f, 0.0f, end - 0.25f};
            // The slide's front is 0.17 ahead of the grip, which leaves it 0.08 short of the
            // muzzle: with the muzzle at 0.6 the grip is at 0.35 and the slide ends at 0.52.
            s.Along({0.035f, 0.05f}, -0.02f, 0.17f, 0.04f, kMetal);
            s.Add(S::Box, {0.035f, 0.11f, 0.05f}, {0.0f, -0.02f, 0.0f}, kMetal);
            foreGrip = {-0.05f, -0.04f, 0.0f};  // the left hand cups the right
            break;
        case Kind::Blade: {
            // A knife or a machete: the slower the swing, the longer and heavier the blade.
            const float blade = std::clamp(data.fireDelay * 0.5f, 0.18f, 0.5f);
            grip = {0.0f, -0.1f, 0.05f};
            s.Add(S::Box, {0.03f, 0.035f, 0.11f}, {0.0f, 0.0f, 0.0f}, kPolymer);
            // The handle is 0.11 long around the origin, so the blade starts at its front end,
            // 0.055, whatever its length.
            s.Add(S::Box, {0.012f, 0.045f, blade}, {0.0f, 0.01f, 0.055f + blade * 0.5f}, kSteel);
            foreGrip = {0.0f, 0.0f, 0.0f};
            break;
        }
    }
    // Moving the look carries all its parts along, so the shapes above need no offset of their
    // own; the fore grip is set relative to the look, not to the weapon.
    look->transform().SetLocalPosition(grip);
    fore->transform().SetLocalPosition(foreGrip);
}

}  // namespace skirmish
