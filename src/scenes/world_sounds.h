#pragma once

#include <string>

#include "platform/core/object_template.h"

namespace skirmish {

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// A positional source on `object` with the shipped clip `clip`, heard out to `reach` metres.
// With playOnEnable it sounds each time the object becomes active (a jet starting its run, a
// blast created where something went off), looping when asked (a rotor).
engine::AudioSource* AddWorldSound(engine::GameObject& object, const std::string& clip, float reach,
                                   bool playOnEnable, bool loop = false);

// The effect object a blast leaves: its bang, removed once that has played out.
engine::ObjectTemplate BlastTemplate(std::string name, std::string clip, float lifetime);

}  // namespace skirmish
