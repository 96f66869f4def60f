#include "platform/audio/audio_listener.h"

#include "platform/core/engine.h"

namespace skirmish::engine {
namespace {
// One per engine, so a test's listener never reaches the next test.
struct ListenerSlot {
    explicit ListenerSlot(Engine&) {}
    Ref<AudioListener> live;
};
}  // namespace

AudioListener* AudioListener::current() {
    return Engine::Current().Facility<ListenerSlot>().live.get();
}

void AudioListener::OnEnable() {
    engine().Facility<ListenerSlot>().live = this;
}

void AudioListener::OnDisable() {
    Ref<AudioListener>& live = engine().Facility<ListenerSlot>().live;
    if (live.get() == this) {
        live = nullptr;
    }
}

}  // namespace skirmish::engine
