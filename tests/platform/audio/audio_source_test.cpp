/*
 * Plays clips on an AudioSource and reads what would reach the device from a recording backend,
 * whose voices are kept in the order they started, so voices().back() is the newest. Sound time
 * moves on as the engine runs frames of 1/60 s, so lengths are checked by counting frames instead
 * of waiting. The last tests place the source in the world, where its distance and side from a
 * listener set gain and pan, and where a paused game holds its sound.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace skirmish::engine {
namespace {

using State = RecordingAudioBackend::State;

// A clip here is just a name and a length, without samples; StartCount() looks starts up by that
// name.
AudioClipPtr Clip(const char* name, double seconds) {
    return std::make_shared<const AudioClip>(name, seconds);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Frames (of 1/60 s) until the source stops playing, up to a limit.
    int FramesUntilSilent(int limit = 1000) {
        int frames = 0;
        // The limit ends the wait for a source that does not fall silent: the test then fails on a
        // count of 1000 instead of hanging.
        while (source->isPlaying() && frames < limit) {
            engine.Tick();
            ++frames;
        }
        return frames;
    }

    // Members are built in this order and destroyed in reverse, so the recording output is in
    // place before the engine exists and is taken away after the engine is gone.
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    ScopedAudioOutput output{backend};
    Engine engine;
    Scene& scene = engine.CreateLiveScene("audio");
    GameObject* speaker = scene.CreateObject("Speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        int frames;
    };
    // 0.5 s is 30 frames at 60 a second; pitch 2 halves that to 15 and pitch 0.5 doubles it to 60.
    for (const Case c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
        source->SetClip(Clip("beep", 0.5));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(), c.frames) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(backend->voices().back().pitch, c.pitch);
    }
}

TEST_F(AudioSourceTest, PauseFreezesTheClipAndUnPauseGoesOn) {
    source->SetClip(Clip("line", 1.0));
    source->Play();
    engine.RunFrames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_EQ(backend->voices().back().state, State::Paused);
    // 200 frames are over three times the clip's length, so had paused time counted, the clip
    // would be long over instead of still at 0.5 s.
    engine.RunFrames(200);
    EXPECT_NEAR(source->time(), 0.5, 1e-9);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->voices().back().state, State::Playing);
    // Half of the 60 frames were played before the pause, which leaves 30.
    EXPECT_EQ(FramesUntilSilent(), 30);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhileTheGameIsPaused) {
    source->SetClip(Clip("music", 1.0));
    source->Play();
    // Scaled time now stands still. A source that counted it would run into the 1000-frame limit,
    // while 60 frames for 1 s shows that real time is used.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(FramesUntilSilent(), 60);
}

TEST_F(AudioSourceTest, OneShotsOverlapCountAsPlayingAndStopWithTheSource) {
    source->SetVolume(0.5f);
    source->SetClip(Clip("engine", 0.25));
    source->Play();
    source->PlayOneShot(Clip("shot", 1.0), 0.8f);
    source->PlayOneShot(Clip("shot", 1.0), 0.4f);
    EXPECT_EQ(source->oneShotCount(), 2);
    // Voice 0 is the main clip and the one-shots follow it. Each gain is the source's volume times
    // the shot's own: 0.5 * 0.8 = 0.4 and 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(backend->voices()[1].gain, 0.4f);
    EXPECT_FLOAT_EQ(backend->voices()[2].gain, 0.2f);

    // The main clip's 0.25 s are 15 frames, so after 20 it is over, while the 60-frame shots have
    // 40 left.
    engine.RunFrames(20);
    EXPECT_TRUE(source->isPlaying()) << "the main clip ended, the one-shots go on";
    // time() speaks for the main clip alone: it is back at 0 although one-shots are still
    // sounding.
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    EXPECT_EQ(backend->voices()[0].state, State::Finished) << "played out, not cut";

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(backend->voices()[1].state, State::Stopped);
    EXPECT_EQ(backend->voices()[2].state, State::Stopped);
}

TEST_F(AudioSourceTest, OneShotAskedForWhilePausedWaitsForUnPause) {
    source->SetClip(Clip("music", 10.0));
    source->Play();
    source->Pause();
    source->PlayOneShot(Clip("click", 0.1));
    EXPECT_EQ(backend->StartCount("click"), 0);
    engine.RunFrames(30);
    source->UnPause();
    ASSERT_EQ(backend->StartCount("click"), 1);
    // 0.1 s is 6 frames, so the shot is still counted after 5 and gone after one more. Had its
    // time run during the 30 paused frames, it would be over already.
    engine.RunFrames(5);
    EXPECT_EQ(source->oneShotCount(), 1) << "its 0.1 s start when the pause lifts";
    engine.RunFrames(1);
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilStoppedOrUntilItsCycleEndsWhenLoopIsCleared) {
    source->SetClip(Clip("hum", 0.5));
    source->SetLoop(true);
    source->Play();
    engine.RunFrames(200);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(backend->voices().back().loop);
    // With 30 frames to a cycle, 200 frames are 6 whole cycles and 20 frames: 200 / 30 - 6 = 0.667
    // of a cycle, or 0.333 s into the clip.
    EXPECT_NEAR(source->time(), 0.5 * (200.0 / 30 - 6), 1e-6);

    source->SetLoop(false);  // 20 frames into a cycle of 30
    EXPECT_EQ(FramesUntilSilent(), 10);
    EXPECT_EQ(backend->voices().back().state, State::Stopped)
        << "a device loop does not end by itself: it is cut when its cycle is over";
}

TEST_F(AudioSourceTest, VolumeAndMuteReachPlayingVoices) {
    source->SetClip(Clip("music", 10.0));
    source->Play();
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(backend->voices().back().gain, 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(backend->voices().back().gain, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted sources keep their time";
    // The volume changes while the source is muted, so unmuting has to bring the new value and not
    // the 0.25 that was in force before.
    source->SetVolume(4.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(backend->voices().back().gain, 1.0f) << "volume is clamped to 1";
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSound) {
    source->SetClip(Clip("music", 10.0));
    source->Play();
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->voices().back().state, State::Stopped);

    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "'Speaker': Play() ignored, the source is disabled"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    source->SetClip(Clip("music", 10.0));
    source->playOnAwake = true;
    // The component was enabled before playOnAwake was set, so it takes an off and on again for
    // the flag to start the clip.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend->StartCount("music"), 1);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipAndANewClipStopsTheOld) {
    source->SetClip(Clip("a", 1.0));
    source->Play();
    engine.RunFrames(30);
    // A second Play() does not go on with the running voice: voice 0 is cut and voice 1 starts the
    // clip from 0.
    source->Play();
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
    EXPECT_EQ(backend->voices()[0].state, State::Stopped);
    // Setting a clip cuts the voice of the old one but does not start the new one; that takes
    // another Play().
    source->SetClip(Clip("b", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->voices()[1].state, State::Stopped);
}

TEST_F(AudioSourceTest, MissingOrEmptyClipsAreReported) {
    LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    // A clip of no length is refused like a missing one: none of the three calls may start a
    // voice, and each leaves a warning of its own.
    source->PlayOneShot(Clip("blank", 0.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->voices().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Speaker': Play() with no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Speaker': PlayOneShot() with no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clip 'blank' is empty"));
}

TEST_F(AudioSourceTest, VoicesStayWithTheBackendTheyStartedOn) {
    source->SetClip(Clip("music", 10.0));
    source->Play();
    auto later = std::make_shared<RecordingAudioBackend>();
    {
        ScopedAudioOutput swap(later);
        // The output is now the later backend, yet the music's voice lives on the first. Stop()
        // has to reach it there, or the music would play on with nothing left to end it.
        source->Stop();
        source->PlayOneShot(Clip("click", 1.0));
    }
    EXPECT_EQ(backend->voices()[0].state, State::Stopped);
    EXPECT_EQ(later->StartCount("click"), 1);
    EXPECT_EQ(later->voices().size(), 1u);
}

// Positional sources against a listener at the origin facing +z (its right is +x), heard from
// 2 m to 80 m: full volume up close, minDistance / distance beyond, fading to nothing at the end
// of the range; panned by the side they lie on.
TEST_F(AudioSourceTest, PositionalSourcesFallOffWithDistanceAndPanToTheirSide) {
    scene.CreateObject("Ears")->AddComponent<AudioListener>();
    source->spatialBlend = 1.0f;
    struct Case {
        glm::vec3 at;
        float gain, pan;
    };
    // With minDistance 2, 8 m gives 2 / 8 = 0.25 and 10 m gives 0.2. At (-6, 0, -8) the distance
    // is also 10 and the pan is -6 / 10 = -0.6, behind the listener as in front. At 70 m the
    // fall-off of 2 / 70 is halved by the fade, and at 90 m, past the range, the voice still
    // starts but at gain 0.
    for (const Case& c :
         {Case{{0, 0, 1}, 1.0f, 0.0f}, Case{{0, 0, 8}, 0.25f, 0.0f}, Case{{10, 0, 0}, 0.2f, 1.0f},
          Case{{-6, 0, -8}, 0.2f, -0.6f}, Case{{0, 0, -70}, 2.0f / 70.0f * 0.5f, 0.0f},
          Case{{0, 0, 90}, 0.0f, 0.0f}}) {
        speaker->transform().SetPosition(c.at);
        source->PlayOneShot(Clip("shot", 1.0));
        const auto& voice = backend->voices().back();
        EXPECT_NEAR(voice.gain, c.gain, 1e-4f) << c.at.x << " " << c.at.z;
        EXPECT_NEAR(voice.pan, c.pan, 1e-4f) << c.at.x << " " << c.at.z;
    }

    // A sound that moves is followed while it plays; a plain source ignores the listener.
    speaker->transform().SetPosition({4, 0, 0});
    // The newest voice began silent at 90 m. One frame after the move to 4 m on the right it has
    // gain 2 / 4 = 0.5 and pan 1.
    engine.Tick();
    EXPECT_NEAR(backend->voices().back().gain, 0.5f, 1e-4f);
    EXPECT_NEAR(backend->voices().back().pan, 1.0f, 1e-4f);
    source->spatialBlend = 0.0f;
    source->PlayOneShot(Clip("click", 1.0));
    EXPECT_FLOAT_EQ(backend->voices().back().gain, 1.0f);
    EXPECT_FLOAT_EQ(backend->voices().back().pan, 0.0f);
}

TEST_F(AudioSourceTest, WorldSoundsHoldWhileTheGameIsPausedAndPlainOnesPlayOn) {
    GameObject* radio = scene.CreateObject("Radio");
    AudioSource* music = radio->AddComponent<AudioSource>();
    // Only this source is made positional; the radio keeps the default blend, which is why its
    // music is not held by the pause.
    source->spatialBlend = 1.0f;
    source->PlayOneShot(Clip("engine", 2.0));
    music->PlayOneShot(Clip("music", 2.0));
    engine.Tick();
    engine.time().timeScale = 0.0;
    engine.RunFrames(30);
    EXPECT_TRUE(source->isPaused());
    EXPECT_EQ(backend->voices()[0].state, State::Paused);
    EXPECT_EQ(backend->voices()[1].state, State::Playing);
    engine.time().timeScale = 1.0;
    engine.Tick();
    EXPECT_FALSE(source->isPaused());
    EXPECT_EQ(backend->voices()[0].state, State::Playing);
    // The pause did not count against the world sound's clip: of its 120 frames about two had
    // played before it (about 88 would be left had the 30 paused frames counted).
    EXPECT_NEAR(FramesUntilSilent(), 118, 1);
}

}  // namespace
}  // namespace skirmish::engine
