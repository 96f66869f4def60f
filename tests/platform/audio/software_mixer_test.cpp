/*
 * Mixes constant clips into interleaved stereo buffers and reads the samples back. As a clip holds
 * a single level, a non-zero sample means that it sounds, and gain and pan can be read from one
 * frame. Buffers are cleared before each further Mix(), so what is read comes from the last block
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/software_mixer.h"

namespace skirmish::engine {
namespace {

// A constant mono clip of `frames` frames at `rate`.
PcmSamplesPtr Flat(std::size_t frames, int rate, float level = 0.5f) {
    auto pcm = std::make_shared<PcmSamples>();
    pcm->rate = rate;
    pcm->samples.assign(frames, level);
    return pcm;
}

// Output frames (at 44.1 kHz, mixed in blocks of 256) until the mixer falls silent.
int FramesHeard(SoftwareMixer& mixer, int limit = 100000) {
    std::vector<float> out(512);
    int heard = 0;
    for (int done = 0; done < limit; done += 256) {
        std::fill(out.begin(), out.end(), 0.0f);
        mixer.Mix(out.data(), 256, 44100);
        for (int i = 0; i < 256; ++i) {
            // The left channel is enough, since the clips counted here are centred and sound on
            // both sides.
            heard += out[2 * i] != 0.0f ? 1 : 0;
        }
        // Checked after counting, so the part of the last block that still sounded is included.
        if (mixer.sounding() == 0) {
            break;
        }
    }
    return heard;
}

TEST(SoftwareMixer, AClipLastsItsLengthOverItsPitchAtAnyOutputRate) {
    struct Case {
        int rate;
        float pitch;
        int frames;
    };
    // One second of clip: 22.05 kHz plays as 44100 output frames, pitch 2 in half of that.
    for (const Case c : {Case{44100, 1.0f, 44100}, Case{22050, 1.0f, 44100},
                         Case{22050, 2.0f, 22050}, Case{44100, 0.5f, 88200}}) {
        SoftwareMixer mixer;
        ASSERT_NE(
            mixer.Start(Flat(static_cast<std::size_t>(c.rate), c.rate), 1.0f, c.pitch, false, 0.0f),
            0u);
        EXPECT_NEAR(FramesHeard(mixer), c.frames, 2) << c.rate << " Hz at pitch " << c.pitch;
    }
}

TEST(SoftwareMixer, PansWithEqualPowerLoopsAndClampsTheSum) {
    SoftwareMixer mixer;
    const VoiceId left = mixer.Start(Flat(100, 44100), 1.0f, 1.0f, true, -1.0f);
    // 300 frames are three rounds of the 100-frame loop, so frame 299 ends the third.
    std::vector<float> out(2 * 300, 0.0f);
    mixer.Mix(out.data(), 300, 44100);
    EXPECT_FLOAT_EQ(out[2 * 299], 0.5f) << "a loop goes on past its end";
    EXPECT_NEAR(out[2 * 299 + 1], 0.0f, 1e-6f) << "hard left";
    mixer.SetPan(left, 0.0f);
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.Mix(out.data(), 300, 44100);  // the change ramps over this block
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.Mix(out.data(), 300, 44100);
    EXPECT_NEAR(out[0], 0.5f * std::sqrt(0.5f), 1e-5f) << "centred: -3 dB each side";
    EXPECT_NEAR(out[1], 0.5f * std::sqrt(0.5f), 1e-5f);

    // Five centred full-scale clips give 5 * 0.707 = 3.5 on each side, on top of the loop's 0.35,
    // so the sum has to be clamped to 1.
    for (int i = 0; i < 5; ++i) {
        mixer.Start(Flat(1000, 44100, 1.0f), 1.0f, 1.0f, false, 0.0f);
    }
    std::fill(out.begin(), out.end(), 0.0f);
    mixer.Mix(out.data(), 300, 44100);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "never past full scale";
    mixer.Stop(left);
    EXPECT_FALSE(mixer.IsSounding(left));
}

}  // namespace
}  // namespace skirmish::engine
