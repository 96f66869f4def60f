#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

class NPCSoldier;

// Footstep sounds paced by how fast the bot walks (its animator's "Z"): every 0.4 s at full
// walking speed, every 1.1 s when slow, none while it stands.
class AiFootSteps : public engine::Component {
public:
    static constexpr float kCheckInterval = 0.3f;

    std::vector<engine::AudioClipPtr> footSteps;
    engine::Ref<engine::AudioSource> footstepsFx;
    engine::Ref<NPCSoldier> _npcSoldier;
    float stepInterval = -1.0f;  // seconds between steps; -1 standing

    void OnEnable() override;
    void OnDisable() override;

    engine::Routine PlayFootSteps();

    // Steps played since the component was created.
    int stepsPlayed() const { return steps_; }

private:
    engine::RoutineHandle routine_;
    int steps_ = 0;
};

}  // namespace skirmish
