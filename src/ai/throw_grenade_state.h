#pragma once

#include "ai/ai_state.h"
#include "platform/core/object_template.h"
#include "platform/routine/routine.h"

namespace skirmish {

// The throw: the bot stops, turns to the target, shows a grenade in its hand for a 0.6 s
// wind-up, lets a live grenade fly, and turns idle about 2.6 s after it started.
class ThrowGrenadeState : public AiState {
public:
    static constexpr float kWindUp = 0.6f;
    static constexpr float kFollowThrough = 2.0f;

    engine::ObjectTemplate grenadePrefab;
    engine::Ref<engine::GameObject> _fakeGrenade;  // the model in the hand during the wind-up
    engine::Ref<engine::GameObject> handPosition;
    bool throwingGrenade = false;
    float throwforce = 200.0f;
    bool done = false;

    FsmState kind() const override { return FsmState::throwGrenade; }
    bool EnterState() override;
    bool ExitState() override;
    FsmState RunCurrentState() override;
    void StopMove();

private:
    engine::Routine ThrowAgrenade();
    void ShowFake(bool shown);
};

}  // namespace skirmish
