/*
 * Plays short clips at points in the scene by moving one of a fixed list of speakers there. Awake
 * registers the component with the engine, instance() hands it out, and OnDestroy withdraws it.
 * PlayAt goes round the list, with next_ remembering where to begin.
 */
#include "app/sound_spots.h"

#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/game_object.h"

namespace skirmish {
namespace {
struct Spots {
    explicit Spots(engine::Engine&) {}
    engine::Ref<SoundSpots> live;
};
}  // namespace

SoundSpots* SoundSpots::instance() {
    return engine::Engine::Current().Facility<Spots>().live.get();
}

void SoundSpots::Awake() {
    engine().Facility<Spots>().live = this;
}

void SoundSpots::OnDestroy() {
    auto& live = engine().Facility<Spots>().live;
    // Only the registered component clears the entry, so destroying an older one leaves its
    // successor in place.
    if (live.get() == this) {
        live = nullptr;
    }
}

void SoundSpots::PlayAt(const engine::AudioClipPtr& clip, const glm::vec3& where, float volume) {
    if (!clip || speakers.empty()) {
        return;
    }
    // The next free speaker after the last one used, else simply the next one.
    std::size_t pick = next_ % speakers.size();
    // With four speakers and next_ at 2 the order is 2, 3, 0, 1; if 0 is the first idle one, it
    // plays and next_ becomes 1.
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        const std::size_t at = (next_ + i) % speakers.size();
        if (speakers[at] && !speakers[at]->isPlaying()) {
            pick = at;
            break;
        }
    }
    next_ = pick + 1;
    engine::AudioSource* speaker = speakers[pick].get();
    if (!speaker) {
        return;
    }
    speaker->transform().SetPosition(where);
    speaker->PlayOneShot(clip, volume);
}

}  // namespace skirmish
