#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_layers.h"
#include "platform/routine/routine.h"

namespace skirmish::engine {

class Collider;
class GameObject;
class KitWeapon;
class KitWeaponEffects;
class Transform;

// What the player asks of the weapons in one frame.
struct KitWeaponInput {
    bool triggerHeld = false;    // the fire control is down
    bool triggerPulled = false;  // it went down this frame
    bool autoFire = false;       // the crosshair rests on a target and automatic fire is on
    bool aimHeld = false;        // aiming down the sights
    bool reloadPressed = false;
    bool grenadePressed = false;
    bool nextWeaponPressed = false;
    // How far the automatic fire's target is: a blade only swings by itself at what it can
    // reach.
    float autoFireDistance = 0.0f;
    // A weapon chosen by its place among the ones held (not grenades): 0 the one the player
    // started with (key 1), 1 the next (key 2); -1 none this frame.
    int slotPressed = -1;
    glm::vec2 lookDelta{0.0f};  // how far the view turned this frame (weapon sway)
};

// One shot (or one throw) that left a weapon.
struct KitShot {
    KitWeapon* weapon = nullptr;
    int weaponId = -1;
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
};

// What one hit test of a shot struck. Pointers are valid during the call only.
struct KitWeaponHit {
    KitWeapon* weapon = nullptr;
    int weaponId = -1;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 direction{0.0f};  // the way the bullet travelled
    std::string tag;            // the struck object's scene tag
    float damage = 0.0f;        // the weapon's damage for this hit
    float distance = 0.0f;
};

// The player's weapons, in a fixed order: a weapon's place in `weapons` is its id, the number
// the loadout stores. The player's per-frame update drives it (UpdateWeapons); firing is a hit
// test from the aim origin (the camera) along its forward direction, widened by the weapon's
// spread. The kit's own receivers (hit zones, explosives, breakables) take their damage here;
// everything else a shot strikes is reported through `hit` for the game to judge.
class PlayerWeaponSet : public Component {
public:
    std::vector<Ref<KitWeapon>> weapons;
    Ref<GameObject> aimOrigin;      // shots leave from here along its forward direction
    Ref<KitWeaponEffects> effects;  // where tracers, flashes and shells are recorded
    // What shots can strike: all but the player's own body and the ignore-raycast layer.
    std::uint32_t aimMask = LayerMask::kDefaultRaycastLayers & ~LayerMask::Layer(layers::kPlayer);
    float switchTime = 0.35f;         // scaled seconds from putting one weapon away to the next
    float grenadeThrowSpeed = 14.0f;  // metres per second along the view
    float grenadeLift = 3.0f;         // added upwards, so a throw arcs
    float baseFieldOfView = 60.0f;    // degrees, when not aiming down the sights
    float zoomSpeed = 10.0f;          // how fast the view narrows and widens (per second)
    float swayAmount = 0.002f;        // view-model offset per unit of look
    float swaySmoothing = 8.0f;       // per second
    // The weapon in hand from the first frame, without a switch; -1 = empty hands until a
    // SelectWeapon.
    int startingWeapon = -1;

    Event<const KitShot&> fired;                   // every shot and throw
    Event<const KitWeaponHit&> hit;                // every hit test that struck a collider
    Event<KitWeapon&> reloadStep;                  // the magazine was filled (ammo moved)
    Event<KitWeapon&, GameObject*> grenadeThrown;  // the weapon and the thrown object
    Event<int> weaponSelected;                     // a switch completed: the new id

    int weaponCount() const { return static_cast<int>(weapons.size()); }
    KitWeapon* WeaponAt(int id) const;
    int currentWeaponId() const { return current_; }
    KitWeapon* currentWeapon() const { return WeaponAt(current_); }
    bool switching() const { return switching_; }
    bool reloading() const { return reloading_; }
    bool zoomed() const { return zoomed_; }
    float fieldOfView() const { return fieldOfView_; }
    glm::vec3 swayOffset() const { return sway_; }

    // Puts the current weapon away and takes out weapon `id` after switchTime. An id outside
    // the set is refused with a warning. Choosing the weapon in hand does nothing.
    RoutineHandle SelectWeapon(int id);
    // Starts the reload sequence of the current weapon, if it has a magazine to fill and spare
    // bullets to fill it with.
    void Reload();
    // Throws one grenade from the first grenade weapon with grenades left, whatever is in hand.
    bool ThrowGrenade();
    // One frame of the player's weapon handling.
    void UpdateWeapons(const KitWeaponInput& input, float deltaTime);

    void Start() override;
    void OnDisable() override;

private:
    Routine SwitchTo(int id);
    Routine ReloadSequence(int id);
    void Fire(KitWeapon& weapon, bool aimed);
    void HitTest(KitWeapon& weapon, const glm::vec3& origin, const glm::vec3& direction,
                 float damage);
    bool Throw(KitWeapon& weapon, int id);
    void CancelReload();
    void NextWeapon();
    void SelectSlot(int slot);
    glm::vec3 Spread(const glm::vec3& forward, const Transform& aim, float degrees) const;

    int current_ = -1;
    bool switching_ = false;
    bool reloading_ = false;
    bool zoomed_ = false;
    float fieldOfView_ = 60.0f;
    bool fovInitialised_ = false;
    double nextShotAt_ = 0.0;
    glm::vec3 sway_{0.0f};
    RoutineHandle switchRoutine_;
    RoutineHandle reloadRoutine_;
    bool warnedNoAim_ = false;
    bool warnedNoProjectile_ = false;
};

}  // namespace skirmish::engine
