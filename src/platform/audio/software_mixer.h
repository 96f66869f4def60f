#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/pcm_samples.h"

namespace skirmish::engine {

// Mixes voices into interleaved stereo floats: each voice is a clip's samples played at a rate
// (pitch, and the clip's own sample rate against the output's), a gain and a stereo pan. It holds
// no lock: the device backend calls it under the audio device's lock.
//
// At most `maxVoices` sound at once. A voice asked for beyond that takes the place of the
// quietest one sounding, or is refused when it would itself be the quietest: a distant footstep
// gives way to a gunshot next to the player, never the other way round.
class SoftwareMixer {
public:
    explicit SoftwareMixer(int maxVoices = 32) : maxVoices_(maxVoices < 1 ? 1 : maxVoices) {}

    // 0 when refused (no samples, or quieter than every voice of a full mixer).
    VoiceId Start(PcmSamplesPtr samples, float gain, float pitch, bool loop, float pan);
    void SetGain(VoiceId voice, float gain);
    void SetPan(VoiceId voice, float pan);  // -1 left .. +1 right
    void SetPaused(VoiceId voice, bool paused);
    void Stop(VoiceId voice);

    // Adds `frames` stereo frames at `outputRate` to `out` (2 * frames floats), then clamps.
    void Mix(float* out, std::size_t frames, int outputRate);

    bool IsSounding(VoiceId voice) const;
    int sounding() const;  // voices not paused and not played out
    int maxVoices() const { return maxVoices_; }

private:
    struct Voice {
        VoiceId id = 0;
        PcmSamplesPtr samples;
        double position = 0.0;  // in source frames
        float pitch = 1.0f;
        float gain = 0.0f;
        float pan = 0.0f;
        float mixedLeft = -1.0f;  // the gains of the last block, so changes ramp over a block
        float mixedRight = -1.0f;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& v, float* out, std::size_t frames, int outputRate);

    int maxVoices_;
    VoiceId next_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace skirmish::engine
