/*
 * Opens the SDL-backed audio device under a chosen driver and checks voice handling without
 * needing real sound hardware. The environment variable has to be set before OpenAudioDevice,
 * which is why each test begins with an AudioDriverEnv; its destructor runs last and puts the old
 * value back. Start returns a voice id that later calls use, or 0 when nothing was started.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/audio/audio_device.h"
#include "platform/audio/wav_fixture.h"
#include "platform/core/log.h"

namespace skirmish::engine {
namespace {

// Sets SDL_AUDIODRIVER for one test and restores what was there.
class AudioDriverEnv {
public:
    explicit AudioDriverEnv(const char* driver) {
        if (const char* old = getenv("SDL_AUDIODRIVER")) {
            // Copies the text, because the pointer from getenv may stop being valid once setenv
            // changes the variable.
            previous_ = old;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverEnv() {
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    // Empty when the variable was not set, which is different from being set to an empty string;
    // the destructor unsets it in that case.
    std::optional<std::string> previous_;
};

TEST(AudioDevice, PlaysThroughTheDeviceWhenOneOpens) {
    AudioDriverEnv env("dummy");
    audio_test::TempDir dir;
    // Two seconds of sound, so even the voice at double speed has about a second to go while the
    // checks run.
    audio_test::WriteWav(dir.path() / "tone.wav", 22050 * 2);
    const AudioClipPtr tone = AudioClip::FromWavFile((dir.path() / "tone.wav").string());

    AudioDeviceOptions options;
    options.voices = 4;
    const std::shared_ptr<AudioBackend> opened = OpenAudioDevice(options);
    auto device = std::dynamic_pointer_cast<AudioDeviceBackend>(opened);
    ASSERT_TRUE(device) << "the dummy driver should open";
    EXPECT_EQ(device->driver(), "dummy");
    // While the first device is held, a second call returns the same object.
    EXPECT_EQ(OpenAudioDevice(), opened) << "one device at a time";

    const VoiceId plain = device->Start(*tone, 0.5f, 1.0f, false, 0.0f);
    const VoiceId fast = device->Start(*tone, 0.5f, 2.0f, false, -1.0f);
    ASSERT_NE(plain, 0u);
    ASSERT_NE(fast, 0u);
    EXPECT_TRUE(device->IsSounding(plain));
    EXPECT_TRUE(device->IsSounding(fast));
    device->SetPaused(plain, true);
    EXPECT_FALSE(device->IsSounding(plain));
    device->SetPaused(plain, false);
    EXPECT_TRUE(device->IsSounding(plain));
    device->Stop(plain);
    EXPECT_FALSE(device->IsSounding(plain));
    device->Stop(plain);  // a second stop of an ended voice is harmless
    EXPECT_TRUE(device->IsSounding(fast));

    // A full device: a quieter sound than every voice is dropped, a louder one takes the place
    // of the quietest.
    const VoiceId quiet = device->Start(*tone, 0.2f, 1.0f, true, 0.0f);
    ASSERT_NE(device->Start(*tone, 0.6f, 1.0f, true, 0.0f), 0u);
    ASSERT_NE(device->Start(*tone, 0.6f, 1.0f, true, 0.0f), 0u);
    // The four are fast at 0.5, quiet at 0.2 and two at 0.6; plain was stopped and its place
    // reused.
    EXPECT_EQ(device->sounding(), 4);
    EXPECT_EQ(device->Start(*tone, 0.1f, 1.0f, false, 0.0f), 0u);
    EXPECT_TRUE(device->IsSounding(quiet));
    // At 0.9 this outranks quiet, the lowest at 0.2, and replaces it, so the total stays at 4. The
    // 0.1 sound before it ranked below all four and got 0.
    EXPECT_NE(device->Start(*tone, 0.9f, 1.0f, false, 0.0f), 0u);
    EXPECT_FALSE(device->IsSounding(quiet)) << "the quietest voice gave way";
    EXPECT_EQ(device->sounding(), 4);

    LogCapture log;
    EXPECT_EQ(device->Start(AudioClip("generated", 1.0), 1.0f, 1.0f, false, 0.0f), 0u);
    // A separate clip object with the same name; the log must still hold one warning for both.
    EXPECT_EQ(device->Start(AudioClip("generated", 1.0), 1.0f, 1.0f, false, 0.0f), 0u);
    EXPECT_EQ(log.Count("clip 'generated' has no sound file"), 1u);
    // Built directly with a path, the clip can name a file that does not exist; starting it ends
    // in a warning, not an exception.
    device->Start(AudioClip("lost", 1.0, (dir.path() / "lost.wav").string()), 1.0f, 1.0f, false,
                  0.0f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "cannot load " + (dir.path() / "lost.wav").string()));
}

TEST(AudioDevice, WithoutASoundDeviceFallsBackToTheDummyDriverWithOneWarning) {
    AudioDriverEnv env("no-such-driver");
    LogCapture log;
    const std::shared_ptr<AudioBackend> backend = OpenAudioDevice();
    auto device = std::dynamic_pointer_cast<AudioDeviceBackend>(backend);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->driver(), "dummy");
    // Together with the next line this shows that the fallback message is the single audio line
    // logged.
    EXPECT_EQ(log.Count("Audio:"), 1u);
    EXPECT_EQ(log.Count("playing through the dummy driver"), 1u);
}

}  // namespace
}  // namespace skirmish::engine
