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
    std::optional<std::string> previous_;
};

TEST(AudioDevice, PlaysThroughTheDeviceWhenOneOpens) {
    AudioDriverEnv env("dummy");
    audio_test::TempDir dir;
    audio_test::WriteWav(dir.path() / "tone.wav", 22050 * 2);
    const AudioClipPtr tone = AudioClip::FromWavFile((dir.path() / "tone.wav").string());

    const std::shared_ptr<AudioBackend> opened = OpenAudioDevice();
    auto device = std::dynamic_pointer_cast<AudioDeviceBackend>(opened);
    ASSERT_TRUE(device) << "the dummy driver should open";
    EXPECT_EQ(device->driver(), "dummy");
    EXPECT_EQ(OpenAudioDevice(), opened) << "one device at a time";

    const VoiceId plain = device->Start(*tone, 1.0f, 1.0f, false);
    const VoiceId fast = device->Start(*tone, 0.5f, 2.0f, false);
    ASSERT_NE(plain, 0u);
    ASSERT_NE(fast, 0u);
    EXPECT_TRUE(device->IsSounding(plain));
    EXPECT_TRUE(device->IsSounding(fast)) << "a resampled copy plays for other pitches";
    device->SetPaused(plain, true);
    EXPECT_FALSE(device->IsSounding(plain));
    device->SetPaused(plain, false);
    EXPECT_TRUE(device->IsSounding(plain));
    device->Stop(plain);
    EXPECT_FALSE(device->IsSounding(plain));
    device->Stop(plain);  // a second stop of an ended voice is harmless
    EXPECT_TRUE(device->IsSounding(fast));

    // Far more voices than channels: the backend adds channels instead of dropping sounds.
    for (int i = 0; i < 40; ++i) {
        EXPECT_NE(device->Start(*tone, 0.1f, 1.0f, true), 0u) << "voice " << i;
    }

    LogCapture log;
    EXPECT_EQ(device->Start(AudioClip("generated", 1.0), 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(device->Start(AudioClip("generated", 1.0), 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(log.Count("clip 'generated' has no sound file"), 1u);
    device->Start(AudioClip("lost", 1.0, (dir.path() / "lost.wav").string()), 1.0f, 1.0f, false);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "cannot load " + (dir.path() / "lost.wav").string()));
}

TEST(AudioDevice, FallsBackToSilenceWithOneWarning) {
    AudioDriverEnv env("no-such-driver");
    LogCapture log;
    const std::shared_ptr<AudioBackend> backend = OpenAudioDevice();
    ASSERT_TRUE(backend);
    EXPECT_FALSE(std::dynamic_pointer_cast<AudioDeviceBackend>(backend));
    EXPECT_EQ(log.Count("plays silently"), 1u);
    EXPECT_NE(backend->Start(AudioClip("x", 1.0), 1.0f, 1.0f, false), 0u)
        << "the silent backend still accepts voices";
}

}  // namespace
}  // namespace skirmish::engine
