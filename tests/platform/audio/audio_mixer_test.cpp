/*
 * Checks the path from a mixer parameter in decibels to the gain that reaches the sound output. A
 * mixer exposes named parameters, groups tie themselves to one of them, and sources play through a
 * group; changing a parameter must reach voices that are already sounding. RecordingAudioBackend
 * stands in for a device, so the tests can read the last gain given to a clip by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

TEST(AudioMixer, ExposedParametersReadBackUnknownOnesAreRefused) {
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeParameter("SfxVolume");
    // A value the mixer would not return, so the 0 read back shows that GetFloat really wrote to
    // it.
    float db = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("SfxVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_TRUE(mixer->SetFloat("SfxVolume", -80.0f));
    EXPECT_TRUE(mixer->GetFloat("SfxVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    // Out of range is not an error: the call succeeds and the stored value is clamped.
    EXPECT_TRUE(mixer->SetFloat("SfxVolume", -500.0f));
    mixer->GetFloat("SfxVolume", db);
    EXPECT_FLOAT_EQ(db, AudioMixer::kMinDecibels) << "kept within the mixer's range";

    LogCapture log;
    db = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 7.0f) << "the output is left alone";
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", 0.0f));
    EXPECT_FALSE(mixer->SetFloat("SfxVolume", std::nanf("")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Main' has no exposed parameter \"MusicVolume\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused a NaN"));
}

TEST(AudioMixer, DecibelsMapToGainWithSilenceAtTheFloor) {
    EXPECT_FLOAT_EQ(DecibelsToGain(0.0f), 1.0f);
    EXPECT_NEAR(DecibelsToGain(-6.0206f), 0.5f, 1e-4f);
    // Gain is 10 to the power of dB / 20, so -20 gives 0.1. At -80 that formula would still give
    // 0.0001, yet the next line expects exact silence.
    EXPECT_NEAR(DecibelsToGain(-20.0f), 0.1f, 1e-6f);
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f);
    EXPECT_EQ(DecibelsToGain(-200.0f), 0.0f);
}

TEST(AudioMixer, PlayingSourcesFollowTheirGroupsVolumeAtOnce) {
    auto backend = std::make_shared<RecordingAudioBackend>();
    // Declared before the engine, so it is destroyed after it and the output stays in place while
    // the scene is torn down.
    ScopedAudioOutput output(backend);
    Engine engine;
    Scene& scene = engine.CreateLiveScene("mix");
    auto mixer = AudioMixer::Create("Main");
    auto sfx = mixer->AddGroup("Sfx", "SfxVolume");
    auto music = mixer->AddGroup("Music", "MusicVolume");

    auto* shots = scene.CreateObject("Gun")->AddComponent<AudioSource>();
    auto* radio = scene.CreateObject("Radio")->AddComponent<AudioSource>();
    shots->SetOutputAudioMixerGroup(sfx);
    radio->SetOutputAudioMixerGroup(music);
    radio->SetVolume(0.5f);
    radio->SetClip(std::make_shared<const AudioClip>("theme", 60.0));
    radio->Play();
    // Set before the shot starts, so the gain of 0 must be worked out at the start of the voice
    // and not just on later changes.
    mixer->SetFloat("SfxVolume", -80.0f);
    shots->PlayOneShot(std::make_shared<const AudioClip>("bang", 1.0));

    EXPECT_FLOAT_EQ(backend->Last("bang")->gain, 0.0f) << "effects off";
    EXPECT_FLOAT_EQ(backend->Last("theme")->gain, 0.5f);
    mixer->SetFloat("MusicVolume", -80.0f);
    EXPECT_FLOAT_EQ(backend->Last("theme")->gain, 0.0f);
    mixer->SetFloat("SfxVolume", 0.0f);
    EXPECT_FLOAT_EQ(backend->Last("bang")->gain, 1.0f);
    EXPECT_TRUE(shots->isPlaying()) << "a silenced group does not stop time";

    // Disabling and enabling must leave the source connected to its group; the volume change after
    // the new Play proves it.
    radio->SetEnabled(false);
    radio->SetEnabled(true);
    radio->Play();
    mixer->SetFloat("MusicVolume", 0.0f);
    EXPECT_FLOAT_EQ(backend->Last("theme")->gain, 0.5f) << "re-enabled sources listen again";

    // A master parameter scales every group on top of its own.
    mixer->SetMasterParameter("MasterVolume");
    mixer->SetFloat("MasterVolume", -6.0206f);
    // Source volume 0.5, group 1 and master 0.5 multiply to 0.25; the shot has volume 1 and so
    // ends at 0.5.
    EXPECT_NEAR(backend->Last("theme")->gain, 0.25f, 1e-4f);
    EXPECT_NEAR(backend->Last("bang")->gain, 0.5f, 1e-4f);
    mixer->SetFloat("MusicVolume", -80.0f);
    EXPECT_FLOAT_EQ(backend->Last("theme")->gain, 0.0f);

    // Drops the test's pointer to the mixer while the groups live on. The music group was at -80
    // dB, so a gain of 1 shows that the old parameter no longer counts.
    mixer.reset();
    EXPECT_FLOAT_EQ(music->gain(), 1.0f) << "a group whose mixer is gone passes sound through";
}

}  // namespace
}  // namespace skirmish::engine
