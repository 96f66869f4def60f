#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "ai/soldier_pose.h"
#include "data/item_catalogue.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine

class K_EnemyWeapon;
class K_EnemyWeaponSystem;
class K_Health;

// The body a player sees of a bot, built from simple shapes under the bot's model object: head,
// torso, arms, legs, in the team's colour, holding the weapon it carries. Posed from the model's
// animator every frame somebody looks (see engine::Presentation), and on demand otherwise: walking
// and running cycles at the agent's speed in the direction of "Z" and "X", the weapon raised while
// "aim" is set (and across the chest or low otherwise), a kick on every "fire" (a stab with a
// blade), the reload and the overarm throw on their triggers, a fall when "dead" is set or "die"
// fires, and, when the bot's body has become a ragdoll, a limp fall along the way the body was
// thrown. The hands follow the weapon: the right on its grip, the left on its fore-grip while the
// grip rig's left-hand goal is on.
//
// The model object's own transform is left alone (the bot's states turn it); everything moves
// under a "Rig" child. The weapon's drawn part (a child named kWeaponLook of the weapon object)
// is placed in the hands; the weapon object itself, with its muzzle, stays where the game holds
// it, and the raised pose lines the two up, so shots leave the drawn barrel.
class SoldierModel : public engine::Component {
public:
    // The child of a bot weapon that draws it: its origin is the grip, +Z along the barrel, and
    // its own child kForeGrip marks where the left hand holds it.
    static constexpr const char* kWeaponLook = "Look";
    static constexpr const char* kForeGrip = "ForeGrip";

    engine::Color skin{0.86f, 0.68f, 0.55f, 1.0f};
    engine::Color trousers{0.24f, 0.25f, 0.22f, 1.0f};
    engine::Color boots{0.1f, 0.09f, 0.08f, 1.0f};
    engine::Color gloves{0.14f, 0.13f, 0.12f, 1.0f};
    bool zombie = false;  // shambles with reaching arms, bare-headed
    // A playable character: its uniform instead of the team colour, its headgear and its
    // build. Set before the first frame.
    std::optional<CharacterLook> character;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The team colour shown on torso and arms: the bot's record colour when it has one.
    engine::Color TeamColor() const;
    // The pose of this frame, and the joints placed in it: computed now if the frame was not
    // looked at. The motions behind it (strides, aim, falls) advance every frame either way, so
    // a pose read after unwatched frames is the one every frame's posing would have reached.
    // Whatever reads the body's parts for its own ends calls PoseNow first.
    const SoldierPose& pose() {
        PoseNow();
        return pose_;
    }
    void PoseNow();
    const SoldierPoseInput& poseInput() const { return input_; }

private:
    struct Trigger {
        int count = 0;
        float since = 1e3f;
    };
    engine::Transform* Pivot(engine::Transform& parent, const char* name, const glm::vec3& at);
    engine::MeshRenderer* Part(engine::Transform& pivot, const char* name, int shape,
                               const glm::vec3& size, const glm::vec3& center,
                               const engine::Color& color);
    void BuildBody();
    void DressAsCharacter(const CharacterLook& look);
    // Follows the trigger's count; a new count restarts its clock.
    void Track(const char* name, Trigger& trigger, float dt);
    void ResyncTriggers();
    void FindWeapon();
    void ReadInput(float dt);
    void Apply();

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<K_Health> health_;
    engine::Ref<K_EnemyWeaponSystem> arsenal_;
    bool gripRig_ = false;

    // The weapon in hand and its drawn part, with the pose it was made in.
    engine::Ref<K_EnemyWeapon> weapon_;
    engine::Ref<engine::GameObject> look_;
    glm::vec3 lookRaised_{0.0f};
    glm::vec3 foreGrip_{0.0f, -0.03f, 0.22f};
    const void* controller_ = nullptr;

    // Joints (children of this object, owned with it).
    engine::Transform* rig_ = nullptr;
    engine::Transform* hips_ = nullptr;
    engine::Transform* spine_ = nullptr;
    engine::Transform* head_ = nullptr;
    engine::Transform* upperArm_[2] = {nullptr, nullptr};
    engine::Transform* forearm_[2] = {nullptr, nullptr};
    engine::Transform* thigh_[2] = {nullptr, nullptr};
    engine::Transform* shin_[2] = {nullptr, nullptr};
    engine::GameObject* grenade_ = nullptr;
    engine::GameObject* headgear_[2] = {nullptr, nullptr};
    engine::MeshRenderer* teamParts_[4] = {};
    engine::MeshRenderer* helmet_ = nullptr;

    SoldierPoseInput input_;
    SoldierPose pose_;
    Trigger fire_, reload_, throw_, die_;
    bool died_ = false;  // "die" fired this life
    bool wasDown_ = false;
    bool staleDead_ = false;  // still dead or ragdolled from the last life when switched on
    bool posed_ = false;      // the joints show this frame's input
};

}  // namespace skirmish
