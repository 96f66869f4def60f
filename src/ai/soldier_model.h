#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

// The body a player sees of a bot, built from simple shapes on the bot's model object: head,
// torso, arms, legs and the held weapon, in the team's colour, and posed every frame from the
// model's animator parameters: legs and arms swinging at the pace of "Z" (and "X" when
// side-stepping), the weapon raised while "aim" is set, a kick on every "fire", the reload and
// throw motions on their triggers, and a fall when "dead" is set.
class SoldierModel : public engine::Component {
public:
    engine::Color skin{0.86f, 0.68f, 0.55f, 1.0f};
    engine::Color trousers{0.22f, 0.22f, 0.24f, 1.0f};
    engine::Color gunMetal{0.12f, 0.12f, 0.13f, 1.0f};

    void Awake() override;
    void LateUpdate() override;

    // The team colour shown on torso and arms: the bot's record colour when it has one.
    engine::Color TeamColor() const;

private:
    engine::Transform* Pivot(engine::Transform& parent, const char* name, const glm::vec3& at);
    engine::MeshRenderer* Part(engine::Transform& pivot, const char* name, int shape,
                               const glm::vec3& size, const glm::vec3& center,
                               const engine::Color& color);
    // Seconds since the trigger was last set, or a large number; notices new sets by count.
    float SinceTrigger(const char* name, int& lastCount, float& since) const;

    engine::Ref<engine::Animator> animator_;
    engine::Transform* body_ = nullptr;  // everything above the hips
    engine::Transform* armLeft_ = nullptr;
    engine::Transform* armRight_ = nullptr;
    engine::Transform* legLeft_ = nullptr;
    engine::Transform* legRight_ = nullptr;
    engine::Transform* gun_ = nullptr;
    engine::MeshRenderer* torso_ = nullptr;
    engine::MeshRenderer* sleeves_[2] = {nullptr, nullptr};
    float phase_ = 0.0f;
    float fall_ = 0.0f;  // 0 standing .. 1 lying
    int fireCount_ = 0, reloadCount_ = 0, throwCount_ = 0;
    float sinceFire_ = 1e3f, sinceReload_ = 1e3f, sinceThrow_ = 1e3f;
};

}  // namespace skirmish
