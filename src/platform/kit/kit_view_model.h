#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish::engine {

class Camera;
class GameObject;
class MeshRenderer;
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
    // The model a weapon is drawn with.
    static Kind KindOf(const KitWeaponDefinition& weapon);

    // What each part of a model is, so that a repaint (a weapon skin) knows which colour goes
    // where: the gun's body, its stock and grip, its barrel, small details, the gloved hands,
    // and bands that wrap the body and barrel (the colour beneath them until repainted).
    enum class Role { Body, Furniture, Barrel, Detail, Hand, Band };
    struct Part {
        PrimitiveShape shape;
        glm::vec3 size;
        glm::vec3 at;  // centre in the model's space: +Z along the barrel
        Color color;
        Role role;
    };
    // A model's parts in the order they are built (the muzzle flash aside). A display of the
    // same weapon made from this list pairs up with the drawn model part by part.
    static std::vector<Part> PartsOf(Kind kind);
    // Builds the models now rather than when the component wakes (once; Awake calls it too), so
    // a scene can hand their parts to whatever repaints them.
    void BuildModels();
    // The drawn parts of a model, in PartsOf order (empty before BuildModels).
    std::vector<MeshRenderer*> RenderersOf(Kind kind) const;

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
    std::array<std::vector<MeshRenderer*>, static_cast<int>(Kind::Count)> parts_{};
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
