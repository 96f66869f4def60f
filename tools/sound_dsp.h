// The signal pieces the sound maker builds its clips from: a seeded noise source, filters,
// envelopes and a small step sequencer for the music loops. Everything is plain arithmetic on
// float samples, so a clip comes out the same on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sound {

constexpr int kRate = 22050;  // enough for game effects, and half the bytes of 44.1 kHz
constexpr float kPi = std::numbers::pi_v<float>;

using Samples = std::vector<float>;

inline std::size_t Frames(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// xorshift32: our own, so no library's generator decides what a clip sounds like.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// One-pole low-pass; cutoff in Hz.
class LowPass {
public:
    explicit LowPass(float cutoff) { Set(cutoff); }
    void Set(float cutoff) { a_ = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate); }
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// A two-pole band-pass with 0 dB at its centre (a biquad); stable at any centre and q.
class BandPass {
public:
    BandPass(float centre, float q) : q_(q) { Set(centre); }
    void Set(float centre) {
        const float w = 2.0f * kPi * std::clamp(centre, 20.0f, kRate * 0.45f) / kRate;
        const float alpha = std::sin(w) / (2.0f * q_);
        const float a0 = 1.0f + alpha;
        b0_ = alpha / a0;
        a1_ = -2.0f * std::cos(w) / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float q_;
    float b0_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

inline float Decay(float t, float tau) {
    return std::exp(-t / tau);
}

// A quick rise then a decay: the shape of most hits.
inline float Strike(float t, float attack, float tau) {
    return t < attack ? t / attack : Decay(t - attack, tau);
}

inline float Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Adds `voice` into `out` from frame `at`, wrapping past the end (a loop's tails land on its
// beginning, so the seam cannot be heard).
inline void AddWrapped(Samples& out, std::size_t at, const Samples& voice, float gain) {
    for (std::size_t i = 0; i < voice.size(); ++i) {
        out[(at + i) % out.size()] += voice[i] * gain;
    }
}

inline void Normalize(Samples& s, float peak) {
    float most = 0.0f;
    for (float v : s) {
        most = std::max(most, std::fabs(v));
    }
    if (most > 0.0f) {
        for (float& v : s) {
            v *= peak / most;
        }
    }
}

// Fades the first and last few milliseconds, so a clip never starts or stops with a click.
inline void Edges(Samples& s, float seconds = 0.004f) {
    const std::size_t n = std::min(Frames(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// ---------------------------------------------------------------- instruments of the loops

inline Samples Kick(float gain) {
    Samples s(Frames(0.35f));
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += 2.0f * kPi * (45.0f + 110.0f * Decay(t, 0.03f)) / kRate;
        s[i] = gain * std::sin(phase) * Decay(t, 0.12f);
    }
    return s;
}

inline Samples Snare(float gain, std::uint32_t seed) {
    Samples s(Frames(0.25f));
    Noise noise(seed);
    BandPass body(1800.0f, 0.8f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = gain * (body(noise.Next()) * Decay(t, 0.06f) +
                       0.4f * std::sin(2.0f * kPi * 190.0f * t) * Decay(t, 0.04f));
    }
    return s;
}

inline Samples Hat(float gain, std::uint32_t seed) {
    Samples s(Frames(0.06f));
    Noise noise(seed);
    BandPass bright(7000.0f, 1.2f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = gain * bright(noise.Next()) * Decay(static_cast<float>(i) / kRate, 0.015f);
    }
    return s;
}

// A soft saw-like tone: a few harmonics, low-passed, with attack and release.
inline Samples Tone(float note, float seconds, float gain, float attack, float release,
                    int harmonics, float cutoff) {
    Samples s(Frames(seconds + release));
    const float f = Midi(note);
    LowPass lp(cutoff);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (int h = 1; h <= harmonics; ++h) {
            v += std::sin(2.0f * kPi * f * static_cast<float>(h) * t) / static_cast<float>(h);
        }
        const float env =
            std::min(1.0f, t / attack) * (t < seconds ? 1.0f : Decay(t - seconds, release * 0.3f));
        s[i] = lp(v) * gain * env;
    }
    return s;
}

// A loop of `bars` bars of four beats: `chords` gives each bar's root (MIDI) and whether it
// is minor; the flags choose which parts play.
struct Arrangement {
    float bpm = 100.0f;
    std::vector<std::pair<float, bool>> chords;
    bool drive = false;  // four-on-the-floor kick and eighth-note bass
    bool arpeggio = false;
    bool drums = true;
    float padGain = 0.18f;
};

inline Samples Compose(const Arrangement& a, std::uint32_t seed) {
    const float beat = 60.0f / a.bpm;
    const float bar = 4.0f * beat;
    Samples out(Frames(bar * static_cast<float>(a.chords.size())));
    const auto at = [&](float seconds) { return Frames(seconds) % out.size(); };
    for (std::size_t b = 0; b < a.chords.size(); ++b) {
        const auto [root, minor] = a.chords[b];
        const float start = bar * static_cast<float>(b);
        const float third = minor ? 3.0f : 4.0f;
        for (const float interval : {0.0f, third, 7.0f, 12.0f}) {
            AddWrapped(out, at(start), Tone(root + interval, bar, 1.0f, 0.25f, 0.6f, 4, 1400.0f),
                       a.padGain);
        }
        const int bassNotes = a.drive ? 8 : 4;
        for (int n = 0; n < bassNotes; ++n) {
            const float t = start + bar * static_cast<float>(n) / static_cast<float>(bassNotes);
            const float note = root - 24.0f + ((n % 4 == 3) ? 7.0f : 0.0f);
            AddWrapped(out, at(t),
                       Tone(note, bar / bassNotes * 0.8f, 1.0f, 0.01f, 0.05f, 3, 600.0f), 0.32f);
        }
        if (a.arpeggio) {
            const float notes[] = {0.0f, third, 7.0f, 12.0f, 7.0f, third, 0.0f, 7.0f};
            for (int n = 0; n < 8; ++n) {
                AddWrapped(
                    out, at(start + beat * 0.5f * static_cast<float>(n)),
                    Tone(root + 12.0f + notes[n], beat * 0.4f, 1.0f, 0.005f, 0.2f, 2, 3000.0f),
                    0.10f);
            }
        }
        if (!a.drums) {
            continue;
        }
        for (int step = 0; step < 16; ++step) {
            const float t = start + beat * 0.25f * static_cast<float>(step);
            const std::uint32_t s = seed + static_cast<std::uint32_t>(b * 16 + step);
            if (step % 8 == 0 || (a.drive && step % 4 == 0)) {
                AddWrapped(out, at(t), Kick(1.0f), 0.55f);
            }
            if (step % 8 == 4) {
                AddWrapped(out, at(t), Snare(1.0f, s), 0.25f);
            }
            if (step % 2 == 0 || a.drive) {
                AddWrapped(out, at(t), Hat(1.0f, s * 7u), step % 4 == 2 ? 0.12f : 0.07f);
            }
        }
    }
    return out;
}

}  // namespace sound
