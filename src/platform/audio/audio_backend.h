#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace skirmish::engine {

using VoiceId = std::uint64_t;  // 0 is "no voice"

// What actually makes sound. Sources keep the model (what plays, until when) and tell the
// backend; the backend never decides whether a source is playing. Ids are never reused, so a
// call about a voice that has already ended is harmless.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a clip at a linear gain (0..), playback rate (pitch) and stereo pan (-1 left .. +1
    // right); returns its voice, or 0 when nothing could be started (the source still counts as
    // playing).
    virtual VoiceId Start(const AudioClip& clip, float gain, float pitch, bool loop, float pan) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPan(VoiceId voice, float pan) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Cuts a voice off now.
    virtual void Stop(VoiceId voice) = 0;
    // The source's model says the voice has played out: forget it without cutting its tail.
    virtual void Finished(VoiceId voice) = 0;
    // False for a backend nobody hears: sources then skip working out where a sound comes from.
    virtual bool audible() const { return true; }
};

// Plays nothing; where sound goes when no device opened (headless runs, tests, machines
// without a sound card).
class SilentAudioBackend : public AudioBackend {
public:
    VoiceId Start(const AudioClip&, float, float, bool, float) override { return ++next_; }
    void SetGain(VoiceId, float) override {}
    void SetPan(VoiceId, float) override {}
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId) override {}
    void Finished(VoiceId) override {}
    bool audible() const override { return false; }

private:
    VoiceId next_ = 0;
};

// The process-wide audio output sources play through. It starts silent; the windowed game
// installs a device backend (OpenAudioDevice) and tests install a recording one. Sources keep
// the backend they started a voice on, so replacing the output never sends a call about an old
// voice to the new backend.
class AudioOutput {
public:
    static std::shared_ptr<AudioBackend> Current();
    // Installs a backend (null: silence) and returns the previous one.
    static std::shared_ptr<AudioBackend> Install(std::shared_ptr<AudioBackend> backend);
};

// Installs a backend for the length of a scope (a test) and puts the previous one back.
class ScopedAudioOutput {
public:
    explicit ScopedAudioOutput(std::shared_ptr<AudioBackend> backend)
        : previous_(AudioOutput::Install(std::move(backend))) {}
    ~ScopedAudioOutput() { AudioOutput::Install(std::move(previous_)); }
    ScopedAudioOutput(const ScopedAudioOutput&) = delete;
    ScopedAudioOutput& operator=(const ScopedAudioOutput&) = delete;

private:
    std::shared_ptr<AudioBackend> previous_;
};

}  // namespace skirmish::engine
