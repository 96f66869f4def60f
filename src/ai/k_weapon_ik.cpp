/*
 * Pins the left hand to a grip object and turns the head towards a look-at object each time the
 * animator calls back for IK.
 */
#include "ai/k_weapon_ik.h"

namespace skirmish {

namespace {
constexpr int kGripLayer = 1;
}

void K_WeaponIK::OnEnable() {
    _anim = gameObject().GetComponent<engine::Animator>();
    ChangeLayerWeight(1);
}

void K_WeaponIK::OnDisable() {
    ChangeLayerWeight(0);
}

void K_WeaponIK::OnAnimatorIK(int layerIndex) {
    // Without a grip object the head is not steered either, because the look-at calls follow this
    // return.
    if (!_anim || !lefthandIkTarget) {
        return;
    }
    _anim->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, ikWeight);
    _anim->SetIKPosition(engine::AvatarIKGoal::LeftHand, lefthandIkTarget->transform().position());
    _anim->SetLookAtWeight(1.0f);
    if (lookAtPosition) {
        _anim->SetLookAtPosition(lookAtPosition->transform().position());
    }
}

void K_WeaponIK::ChangeLeftHandIk(bool state) {
    ikWeight = state ? 1.0f : 0.0f;
}

void K_WeaponIK::ChangeLayerWeight(int i) {
    // Layer index 1 exists only when the animator has at least two layers.
    if (_anim && _anim->layerCount() > kGripLayer) {
        _anim->SetLayerWeight(kGripLayer, static_cast<float>(i));
    }
}

}  // namespace skirmish
