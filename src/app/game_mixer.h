#pragma once

#include <memory>

#include "platform/audio/audio_mixer.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

// The game's mixer, one per engine: the group "Sfx" follows the exposed parameter "SfxVolume"
// and the group "Music" follows "MusicVolume" (decibels: 0 on, -80 off), and both follow
// "MasterVolume" on top. Settings set them with SetFloat; every source routed here follows a
// change at once, playing or not.
std::shared_ptr<engine::AudioMixer> GameAudioMixer();

// Routing of the three kinds of source: sounds of the world (positional, effects group),
// sounds of the screen (clicks and announcer: plain, effects group) and music.
void RouteWorldSound(engine::AudioSource& source);
void RouteScreenSound(engine::AudioSource& source);
void RouteMusic(engine::AudioSource& source);

}  // namespace skirmish
