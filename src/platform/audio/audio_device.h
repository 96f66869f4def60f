#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace skirmish::engine {

struct AudioDeviceOptions {
    int frequency = 44100;
    int bufferFrames = 1024;  // frames per mix: about 23 ms of latency at 44.1 kHz
    int voices = 32;          // sounding at once; beyond it the quietest gives way
};

// A backend that plays through the sound device: SDL's audio thread asks for samples and our
// SoftwareMixer makes them (stereo floats), so pan, pitch and the voice cap are ours on every
// driver. Clips are decoded from their files on first use and cached.
class AudioDeviceBackend : public AudioBackend {
public:
    virtual const std::string& driver() const = 0;
    virtual int frequency() const = 0;
    // The device is producing this voice now (started, not paused, not played out).
    virtual bool IsSounding(VoiceId voice) const = 0;
    // Voices sounding now.
    virtual int sounding() const = 0;
};

// Opens the sound device. Where the usual one cannot be opened (no sound card, a bad
// SDL_AUDIODRIVER), logs one warning saying why and plays through SDL's dummy driver, so the
// game runs the same with or without sound; only if even that fails does it return a silent
// backend. Only one device is open at a time; while one is open, this returns it. Tests use
// SDL_AUDIODRIVER=dummy, or disk with SDL_DISKAUDIOFILE to hear what was played.
std::shared_ptr<AudioBackend> OpenAudioDevice(const AudioDeviceOptions& options = {});

}  // namespace skirmish::engine
