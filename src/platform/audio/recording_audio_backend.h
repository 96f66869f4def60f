#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace skirmish::engine {

// A backend that plays nothing and remembers everything it was asked, so tests can see what the
// player would have heard: which clips started, at what gain and pitch, and how each ended.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class State { Playing, Paused, Stopped, Finished };
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        float gain = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        bool loop = false;
        State state = State::Playing;
    };

    VoiceId Start(const AudioClip& clip, float gain, float pitch, bool loop, float pan) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPan(VoiceId voice, float pan) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void Finished(VoiceId voice) override;

    // Every voice ever started, in order.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;
    // Voices playing or paused now.
    std::vector<Voice> Sounding() const;
    int StartCount(std::string_view clip) const;
    // The last voice started for that clip, or null.
    const Voice* Last(std::string_view clip) const;

private:
    Voice* Live(VoiceId voice);
    std::vector<Voice> voices_;
};

}  // namespace skirmish::engine
