#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

// One step of a timed reveal: after `_time` seconds, `_g` appears with its sound.
struct sequence {
    engine::Ref<engine::GameObject> _g;
    float _time = 0.1f;
    engine::AudioClipPtr _audio;  // may be absent
};

// A timed reveal: each time the object is enabled, every step's object is hidden, then shown
// one after another in list order, each after its own wait, with its sound. The waits are real
// seconds, so a reveal on a paused screen still plays.
class SequenceActivator : public engine::Component {
public:
    std::vector<sequence> _sequence;
    engine::Ref<engine::AudioSource> _ac;  // the object's own source, taken when enabled

    void OnEnable() override;

    // Plays the clip once on the source when both exist.
    void PlaySound(engine::AudioClipPtr _audio);

private:
    engine::Routine Reveal();
};

}  // namespace skirmish
