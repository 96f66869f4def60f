#pragma once

#include <vector>

#include "ai/ai_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/routine/routine.h"

namespace skirmish {

// Death: the cry, the death animation, the sensor and the agent off. In the MP modes the bot
// is handed to the spawner 4 s later (which brings it back 5 s after that) and hidden; in the
// campaign and zombie modes its object is removed after 3 s.
class DeadState : public AiState {
public:
    static constexpr float kHandOver = 4.0f;
    static constexpr float kRespawnWait = 5.0f;
    static constexpr float kRemoveAfter = 3.0f;

    std::vector<engine::AudioClipPtr> deathSounds;

    FsmState kind() const override { return FsmState::die; }
    bool EnterState() override;
    FsmState RunCurrentState() override { return Answer(FsmState::die, "dead"); }
    void OnDisable() override;

    void PlayDeathSound();

private:
    engine::Routine Deactivate(float delay);
};

}  // namespace skirmish
