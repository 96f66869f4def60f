#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

class Camera;
class GameObject;
struct KitWeaponDefinition;
class PlayerWeaponSet;
class Transform;

// The player's weapon as the player sees it: a model in front of the first-person camera, built
// from simple shapes for the kind of weapon in hand (rifle, sniper rifle, shotgun, pistol,
// knife, grenade), held at the hip or raised to the sights while aiming, swaying with the look,
// kicking back on every shot, dipping through a reload and lowered while switching. It also
// hands the weapon set's field of view (the zoom) to the camera. While a scoped weapon is
// zoomed the model is hidden: the scope's lens takes the view.
class KitViewModel : public Component {
public:
    Ref<PlayerWeaponSet> weapons;  // taken from this object when unset
    glm::vec3 hipPosition{0.19f, -0.19f, 0.42f};
    // Raised to the eye: the front sight's tip (0.0105 above the model's sight line) sits on
    // the line of sight, where the crosshair is drawn.
    glm::vec3 aimPosition{0.0f, -0.0105f, 0.3f};
    float aimSpeed = 12.0f;  // how fast the weapon comes up to the eye, per second

    enum class Kind { Rifle, Sniper, Shotgun, Pistol, Knife, Grenade, Count };

    // A weapon whose zoom looks through a scope (not over iron sights): its model gives way to
    // the scope's lens while zoomed.
    static bool IsScoped(const KitWeaponDefinition& weapon);

    void Awake() override;
    void LateUpdate() override;

    Kind shownKind() const { return kind_; }
    bool shown() const { return shown_; }
    // Whether the muzzle flash of the gun in hand shows: for kFlashSeconds after each shot.
    bool flashShown() const;

    static constexpr float kFlashSeconds = 0.05f;

private:
    Transform* Build(Kind kind);
    Transform* BuildFlash(GameObject& model, glm::vec3 muzzle, float size);

    std::array<Transform*, static_cast<int>(Kind::Count)> models_{};
    std::array<Transform*, static_cast<int>(Kind::Count)> flashes_{};  // guns only
    Transform* pivot_ = nullptr;
    Ref<Camera> camera_;
    Kind kind_ = Kind::Rifle;
    bool shown_ = false;
    float aim_ = 0.0f;
    float kick_ = 0.0f;
    float flash_ = 0.0f;  // seconds the muzzle flash still shows
    float flashTurn_ = 0.0f;
    float reload_ = 0.0f;
    float lowered_ = 0.0f;
    float bob_ = 0.0f;
    int lastFireCount_ = -1;
    int lastWeapon_ = -2;
};

}  // namespace skirmish::engine
