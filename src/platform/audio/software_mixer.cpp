/*
 * Mixes a capped set of voices into stereo output by resampling, scaling and panning them. Start
 * cleans the parameters and adds a voice, displacing the quietest when full; the setters change
 * its targets; Mix runs MixVoice over the unpaused voices, drops those that have played out and
 * clamps the sum. A voice carries its source position and the last block's gains from one Mix call
 * to the next. Ids that no longer match a voice are ignored.
 */
#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skirmish::engine {
namespace {
constexpr float kMaxPitch = 3.0f;
constexpr float kMinPitch = 0.05f;

float Clean(float v, float lo, float hi, float fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

// Equal-power pan: a sound moving across the head keeps its loudness.
void PanGains(float gain, float pan, float& left, float& right) {
    // Pan -1 gives angle 0 and puts all the gain on the left; pan 0 gives a quarter of pi and
    // about 0.707 of the gain on both sides.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> * 0.25f;
    left = gain * std::cos(angle);
    right = gain * std::sin(angle);
}
}  // namespace

SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId voice) const {
    return const_cast<SoftwareMixer*>(this)->Find(voice);
}

VoiceId SoftwareMixer::Start(PcmSamplesPtr samples, float gain, float pitch, bool loop, float pan) {
    if (!samples || samples->frames() == 0 || samples->rate <= 0) {
        return 0;
    }
    gain = Clean(gain, 0.0f, 4.0f, 0.0f);
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // The constructor keeps maxVoices_ at 1 or more, so the list is not empty here. Paused
        // voices compete as well.
        const auto quietest =
            std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.gain < b.gain; });
        // A tie favours the voice already there: against a quietest of 0.2, a new 0.2 is refused
        // and a new 0.5 takes its place.
        if (quietest->gain >= gain) {
            return 0;
        }
        voices_.erase(quietest);
    }
    Voice v;
    // Counting up from 1 leaves 0 to mean refused, and a displaced voice's old id does not reach
    // its successor.
    v.id = ++next_;
    v.samples = std::move(samples);
    v.gain = gain;
    v.pitch = Clean(pitch, kMinPitch, kMaxPitch, 1.0f);
    v.pan = Clean(pan, -1.0f, 1.0f, 0.0f);
    v.loop = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void SoftwareMixer::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) {
        v->gain = Clean(gain, 0.0f, 4.0f, v->gain);
    }
}

void SoftwareMixer::SetPan(VoiceId voice, float pan) {
    if (Voice* v = Find(voice)) {
        v->pan = Clean(pan, -1.0f, 1.0f, v->pan);
    }
}

void SoftwareMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) {
        v->paused = paused;
    }
}

void SoftwareMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SoftwareMixer::IsSounding(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

int SoftwareMixer::sounding() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; }));
}

void SoftwareMixer::MixVoice(Voice& v, float* out, std::size_t frames, int outputRate) {
    const PcmSamples& pcm = *v.samples;
    const std::size_t length = pcm.frames();
    const float* data = pcm.samples.data();
    const bool stereo = pcm.channels == 2;
    // Source frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output advances by
    // 0.5, so a source frame spans two output frames.
    const double step = static_cast<double>(pcm.rate) / outputRate * v.pitch;
    float left = 0.0f, right = 0.0f;
    PanGains(v.gain, v.pan, left, right);
    if (v.mixedLeft < 0.0f) {  // a new voice starts at its gain; later changes ramp
        v.mixedLeft = left;
        v.mixedRight = right;
    }
    // Mix has ruled out zero frames. The gain moves in equal steps: from 0 to 1 over 4 frames it
    // goes 0.25, 0.5, 0.75, 1, which avoids a click where blocks meet.
    const float inverse = 1.0f / static_cast<float>(frames);
    const float dl = (left - v.mixedLeft) * inverse;
    const float dr = (right - v.mixedRight) * inverse;
    float gl = v.mixedLeft, gr = v.mixedRight;
    double position = v.position;
    for (std::size_t i = 0; i < frames; ++i) {
        if (position >= static_cast<double>(length)) {
            if (!v.loop) {
                break;
            }
            // A step can be longer than a very short clip, so one subtraction might not be enough.
            position = std::fmod(position, static_cast<double>(length));
        }
        const auto at = static_cast<std::size_t>(position);
        // Position 2.25 mixes three quarters of frame 2 with one quarter of frame 3. On the last
        // frame of a clip that does not loop, next equals at, so its value is held.
        const float t = static_cast<float>(position - static_cast<double>(at));
        // The frame after the last is the first again for a loop, silence otherwise.
        const std::size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
        gl += dl;
        gr += dr;
        if (stereo) {
            const float l = data[2 * at] + (data[2 * next] - data[2 * at]) * t;
            const float r = data[2 * at + 1] + (data[2 * next + 1] - data[2 * at + 1]) * t;
            out[2 * i] += l * gl;
            out[2 * i + 1] += r * gr;
        } else {
            const float s = data[at] + (data[next] - data[at]) * t;
            out[2 * i] += s * gl;
            out[2 * i + 1] += s * gr;
        }
        position += step;
    }
    v.mixedLeft = left;
    v.mixedRight = right;
    v.position = position;
}

void SoftwareMixer::Mix(float* out, std::size_t frames, int outputRate) {
    if (frames == 0 || outputRate <= 0) {
        return;
    }
    for (Voice& v : voices_) {
        if (!v.paused) {
            MixVoice(v, out, frames, outputRate);
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.samples->frames());
    });
    // Clamped once, after summing: 0.8 + 0.8 - 0.7 comes out as 0.9, whereas clamping after each
    // voice would leave 0.3.
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace skirmish::engine
