#pragma once

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace skirmish {

// Keeps a bot's left hand on its gun and its head looking where it aims, on the animated model.
// Layer 1 of the animator is the grip layer: on while this component is enabled.
class K_WeaponIK : public engine::Component, public engine::AnimatorIKListener {
public:
    engine::Ref<engine::GameObject> lefthandIkTarget;  // on the gun
    engine::Ref<engine::GameObject> lookAtPosition;    // where the head looks
    float ikWeight = 1.0f;                             // 0 or 1
    engine::Ref<engine::Animator> _anim;               // taken when enabled

    void OnEnable() override;
    void OnDisable() override;
    void OnAnimatorIK(int layerIndex) override;

    void ChangeLeftHandIk(bool state);
    void ChangeLayerWeight(int i);
};

}  // namespace skirmish
