#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace skirmish::engine {

struct AudioDeviceOptions {
    int frequency = 44100;
    int channels = 2;      // stereo
    int chunkSize = 1024;  // samples per mix: about 23 ms of latency at 44.1 kHz
    int voices = 32;       // mixing channels to start with; more are added when all are busy
};

// A backend that plays through the sound device (SDL2_mixer). Clips are loaded from their files
// on first use and cached; pitch is applied by resampling when a voice starts (a later change of
// a playing voice's pitch is heard from its next start; the source's timing follows it at once).
class AudioDeviceBackend : public AudioBackend {
public:
    virtual const std::string& driver() const = 0;
    // The device is producing this voice now (started, not paused, not played out).
    virtual bool IsSounding(VoiceId voice) const = 0;
};

// Opens the sound device. If it cannot be opened (no sound card, a bad SDL_AUDIODRIVER), logs
// one warning saying why and that the game plays silently, and returns a silent backend: the
// game runs the same with or without sound. Only one device is open at a time; while one is
// open, this returns it. Tests use SDL_AUDIODRIVER=dummy.
std::shared_ptr<AudioBackend> OpenAudioDevice(const AudioDeviceOptions& options = {});

}  // namespace skirmish::engine
