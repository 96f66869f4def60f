/*
 * Plays footstep sounds for a soldier at a pace taken from its animation. A routine runs while the
 * component is enabled and the object has an NPCSoldier, reading the animator's "Z" value on each
 * pass to set the pause after a step.
 */
#include "ai/ai_foot_steps.h"

#include "ai/npc_soldier.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace skirmish {

void AiFootSteps::OnEnable() {
    _npcSoldier = gameObject().GetComponent<NPCSoldier>();
    if (_npcSoldier) {
        routine_ = StartRoutine(PlayFootSteps());
    }
}

void AiFootSteps::OnDisable() {
    StopRoutine(routine_);
}

engine::Routine AiFootSteps::PlayFootSteps() {
    while (true) {
        const engine::Animator* anim = _npcSoldier ? _npcSoldier->_animComponent.get() : nullptr;
        const float z = anim ? anim->GetFloat("Z") : 0.0f;
        // A "Z" of 0.6 gives a pause of 0.5 s. Zero, a negative value or a missing animator gives
        // -1, which the test below takes as no step.
        stepInterval = z <= 0.0f ? -1.0f : 1.1f - z;
        if (!footSteps.empty() && stepInterval > 0.0f) {
            const int pick = engine::CosmeticRandom::Range(0, static_cast<int>(footSteps.size()));
            if (footstepsFx) {
                footstepsFx->PlayOneShot(footSteps[static_cast<std::size_t>(pick)]);
            }
            ++steps_;
            co_await engine::WaitForSeconds(stepInterval);
        }
        // Waited on each pass, step or not: without it a soldier standing still would keep the
        // loop spinning and never hand control back. After a step it adds to the pause.
        co_await engine::WaitForSeconds(kCheckInterval);
    }
}

}  // namespace skirmish
