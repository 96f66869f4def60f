#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

// A few positional speakers made with the scene, moved to wherever a short sound happens (a
// bullet's impact, an explosion), so sounds at points never create objects during a match.
// The speakers take turns; one still sounding is reused only when all are.
class SoundSpots : public engine::Component {
public:
    static SoundSpots* instance();

    std::vector<engine::Ref<engine::AudioSource>> speakers;

    void Awake() override;
    void OnDestroy() override;
    void PlayAt(const engine::AudioClipPtr& clip, const glm::vec3& where, float volume = 1.0f);

private:
    std::size_t next_ = 0;
};

}  // namespace skirmish
