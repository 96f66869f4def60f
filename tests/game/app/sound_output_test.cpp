// What really comes out of the speakers: recorded through SDL's disk audio driver, which writes
// the device's samples (stereo floats) to a file.
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_mixer.h"
#include "data/sound_clips.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scenes/game_sounds_object.h"

namespace skirmish {
namespace {

struct Levels {
    double left = 0.0;  // RMS of each channel
    double right = 0.0;
    float peak = 0.0f;
};

// One recording: the disk driver is the output from construction to Stop().
class DiskRecording {
public:
    DiskRecording() {
        file_ = std::filesystem::temp_directory_path() /
                ("skirmish-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) +
                 ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        device_ = engine::OpenAudioDevice();
        output_.emplace(device_);
    }
    ~DiskRecording() { std::filesystem::remove(file_); }

    bool opened() const {
        auto device = std::dynamic_pointer_cast<engine::AudioDeviceBackend>(device_);
        return device && device->driver() == "disk";
    }

    // Lets the device run for `seconds` of real time, closes it and measures what it wrote.
    Levels Stop(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        output_.reset();
        device_.reset();  // the last owner: the device closes and its file is complete
        std::ifstream in(file_, std::ios::binary);
        std::vector<float> samples;
        for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) {
            samples.push_back(s);
        }
        Levels levels;
        double l = 0.0, r = 0.0;
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            l += samples[i] * samples[i];
            r += samples[i + 1] * samples[i + 1];
            levels.peak = std::max({levels.peak, std::fabs(samples[i]), std::fabs(samples[i + 1])});
        }
        const double frames = std::max<std::size_t>(1, samples.size() / 2);
        levels.left = std::sqrt(l / frames);
        levels.right = std::sqrt(r / frames);
        return levels;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path file_;
    std::shared_ptr<engine::AudioBackend> device_;
    std::optional<engine::ScopedAudioOutput> output_;
};

// A listener at the origin looking along +z (its right is +x), and whatever the test adds.
struct Listening {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("range");
    Listening() { scene.CreateObject("Ears")->AddComponent<engine::AudioListener>(); }

    void ShotAt(const glm::vec3& where) {
        engine::GameObject* gun = scene.CreateObject("Gun");
        gun->transform().SetPosition(where);
        auto* source = gun->AddComponent<engine::AudioSource>();
        RouteWorldSound(*source);
        source->PlayOneShot(data::SoundClip("rifle_shot"));
    }
};

constexpr double kShotSeconds = 0.7;  // the rifle's clip with some room

TEST(SoundOutput, AShotInFrontIsHeardAndOneFarToTheLeftIsQuieterAndPannedLeft) {
    Levels front, left;
    {
        DiskRecording recording;
        ASSERT_TRUE(recording.opened());
        Listening range;
        range.ShotAt({0.0f, 0.0f, 4.0f});
        front = recording.Stop(kShotSeconds);
    }
    {
        DiskRecording recording;
        Listening range;
        range.ShotAt({-25.0f, 0.0f, -10.0f});  // behind, well to the left
        left = recording.Stop(kShotSeconds);
    }
    EXPECT_GT(front.peak, 0.2f);
    EXPECT_NEAR(front.left, front.right, 0.05 * front.left) << "straight ahead: centred";
    EXPECT_GT(left.peak, 0.0f) << "far is quiet, not silent";
    EXPECT_LT(left.left + left.right, 0.3 * (front.left + front.right));
    EXPECT_GT(left.left, 3.0 * left.right) << "it comes from the left";
}

TEST(SoundOutput, EffectsOffLeaveOnlyTheMusicAndBothOffIsSilence) {
    struct Case {
        float sfx, music;
        float minPeak, maxPeak;
        const char* what;
    };
    // The shot next to the listener peaks near full scale; the music alone stays far below, but
    // is heard (how loud its first moments are depends on how much of it a busy machine lets
    // the device write in the time).
    // (Measured: the shot and music peak at 0.59 to 0.75, the music alone at 0.21.)
    for (const Case& c : {Case{0.0f, 0.0f, 0.45f, 1.0f, "shot and music"},
                          Case{-80.0f, 0.0f, 0.001f, 0.35f, "music only"},
                          Case{-80.0f, -80.0f, 0.0f, 0.0f, "silence"}}) {
        DiskRecording recording;
        Listening range;
        GameAudioMixer()->SetFloat("SfxVolume", c.sfx);
        GameAudioMixer()->SetFloat("MusicVolume", c.music);
        AddGameSounds(range.scene, /*ismenu=*/true, /*destroyOther=*/false);
        range.engine.Tick();  // the music starts before the first frame
        range.ShotAt({0.0f, 0.0f, 1.0f});
        const Levels heard = recording.Stop(2.0 * kShotSeconds);
        EXPECT_GE(heard.peak, c.minPeak) << c.what;
        EXPECT_LE(heard.peak, c.maxPeak) << c.what;
    }
}

}  // namespace
}  // namespace skirmish
