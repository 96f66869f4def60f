#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

namespace skirmish::data {

// The shipped clip `name`: assets/sounds/<name>.ogg, made by tools/make_sounds. Clips are
// immutable, so each file is read once per process and shared. Throws engine::AudioClipError
// naming the file when it is missing or unreadable: a sound that cannot play fails when it is
// wired, not silently when it should be heard.
engine::AudioClipPtr SoundClip(const std::string& name);

}  // namespace skirmish::data
