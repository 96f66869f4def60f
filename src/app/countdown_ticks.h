#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

// Makes a countdown on screen audible: a tick each time its number changes while its box shows,
// and a last, higher note when the box goes away after counting (the respawn, the start of the
// match). Lives on an object that stays active, as the box comes and goes.
class CountdownTicks : public engine::Component {
public:
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::AudioSource> source;
    engine::AudioClipPtr tick;
    engine::AudioClipPtr done;

    void LateUpdate() override;

private:
    bool showing_ = false;
    std::string shown_;
};

}  // namespace skirmish
