/*
 * Each frame turns the handler's pose into animator bools and a height correction for the body. A
 * fired trigger is latched in readied_, so the raised aim outlasts it until OnDisable.
 */
#include "player/character_display_pose.h"

#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "player/playert_character_in_game_animation_handler.h"

namespace skirmish {

void CharacterDisplayPose::Update() {
    const PlayertCharacterInGameAnimationHandler* handler = _handler.get();
    const characterAnimType pose = handler ? handler->pose() : characterAnimType::Idle;
    if (engine::Animator* a = _animator.get()) {
        a->SetBool("dead", pose == characterAnimType::Death);
        if (a->HasParameter("Ready", engine::AnimatorParameterType::Trigger) &&
            a->ConsumeTrigger("Ready")) {
            readied_ = true;
        }
        if (readied_) {
            // Left untouched until readied, so the idle stance never writes this bool.
            a->SetBool("aim", pose != characterAnimType::Death);
        }
    }
    if (engine::GameObject* body = _body.get()) {
        // Cancels the display's own offset: at local y -0.9 the body gets +0.9.
        body->transform().SetLocalPosition({0.0f, -transform().localPosition().y, 0.0f});
    }
}

void CharacterDisplayPose::OnDisable() {
    if (engine::Animator* a = _animator.get()) {
        a->SetBool("dead", false);
        if (readied_) {
            a->SetBool("aim", false);
        }
    }
    readied_ = false;
}

}  // namespace skirmish
