/*
 * Holds the process-wide backend in a function-local static, built silent on first use; Install
 * turns null into silence before swapping, so Current never returns null.
 */
#include "platform/audio/audio_backend.h"

namespace skirmish::engine {
namespace {
std::shared_ptr<AudioBackend>& Slot() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}
}  // namespace

std::shared_ptr<AudioBackend> AudioOutput::Current() {
    return Slot();
}

std::shared_ptr<AudioBackend> AudioOutput::Install(std::shared_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_shared<SilentAudioBackend>();
    }
    std::swap(Slot(), backend);
    return backend;
}

}  // namespace skirmish::engine
