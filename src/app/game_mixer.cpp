/*
 * Builds a mixer with two groups and points audio sources at them, setting each source's spatial
 * blend on the way.
 */
#include "app/game_mixer.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace skirmish {
namespace {

struct GameMixer {
    explicit GameMixer(engine::Engine&)
        : mixer(engine::AudioMixer::Create("GameMixer")),
          sfx(mixer->AddGroup("Sfx", "SfxVolume")),
          music(mixer->AddGroup("Music", "MusicVolume")) {
        mixer->SetMasterParameter("MasterVolume");
    }
    // Must stay declared before the groups: members are initialised in declaration order, and both
    // groups are made through this pointer.
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::AudioMixerGroupPtr sfx;
    engine::AudioMixerGroupPtr music;
};

GameMixer& Current() {
    return engine::Engine::Current().Facility<GameMixer>();
}

}  // namespace

std::shared_ptr<engine::AudioMixer> GameAudioMixer() {
    return Current().mixer;
}

void RouteWorldSound(engine::AudioSource& source) {
    source.spatialBlend = 1.0f;
    source.SetOutputAudioMixerGroup(Current().sfx);
}

void RouteScreenSound(engine::AudioSource& source) {
    source.spatialBlend = 0.0f;
    source.SetOutputAudioMixerGroup(Current().sfx);
}

void RouteMusic(engine::AudioSource& source) {
    source.spatialBlend = 0.0f;
    // Music is forced to loop here, while the two effects routes leave the source's loop setting
    // as it was.
    source.SetLoop(true);
    source.SetOutputAudioMixerGroup(Current().music);
}

}  // namespace skirmish
