/*
 * Gives game objects positional sound: AddWorldSound attaches and configures a source, and
 * BlastTemplate wraps that call in a template whose objects are destroyed after a set lifetime.
 */
#include "scenes/world_sounds.h"

#include "app/game_mixer.h"
#include "data/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace skirmish {

engine::AudioSource* AddWorldSound(engine::GameObject& object, const std::string& clip, float reach,
                                   bool playOnEnable, bool loop) {
    auto* source = object.AddComponent<engine::AudioSource>();
    RouteWorldSound(*source);
    source->SetClip(data::SoundClip(clip));
    source->SetLoop(loop);
    // A blast's reach of 150 gives a minimum distance of 12.
    source->minDistance = reach * 0.08f;  // a big sound stays loud further out
    source->maxDistance = reach;
    source->playOnAwake = playOnEnable;
    if (playOnEnable && source->isActiveAndEnabled()) {
        source->Play();  // already enabled: OnEnable has passed
    }
    return source;
}

engine::ObjectTemplate BlastTemplate(std::string name, std::string clip, float lifetime) {
    // The closure owns its copy of the clip name, so the template does not depend on the caller's
    // string.
    return {std::move(name), [clip = std::move(clip), lifetime](engine::GameObject& blast) {
                AddWorldSound(blast, clip, 150.0f, true);
                engine::Destroy(&blast, lifetime);
            }};
}

}  // namespace skirmish
