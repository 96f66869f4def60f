#pragma once

#include <memory>

namespace skirmish {

namespace engine {
class AudioMixer;
}

// The settings as the store holds them, read back within their ranges. A value out of range, not
// a number, or of another kind than the setting's (a hostile or damaged store) is read as the
// nearest allowed value, or the default, with a warning naming the key and what it held; the
// store keeps it until the player changes that setting.
struct StoredSettings {
    static constexpr float kMinSenstivity = 0.1f;
    static constexpr float kMaxSenstivity = 1.0f;
    static constexpr float kMinFieldOfView = 50.0f;
    static constexpr float kMaxFieldOfView = 100.0f;

    bool sfx = true;
    bool music = true;
    int quality = 2;
    float senstivity = 0.5f;
    float masterVolume = 1.0f;  // 0..1
    bool fullscreen = false;
    bool vsync = true;
    float fieldOfView = 60.0f;  // degrees

    // From the current store.
    static StoredSettings Read();
};

// The mixer's loudness for a switch (0 dB on, -80 dB off) and for the master volume (a linear
// 0..1, as the slider shows it, to decibels).
float SwitchDecibels(bool on);
float VolumeDecibels(float volume);

// Puts the settings read from the store into effect without a settings panel: the quality level,
// the window's display, and the volumes of `mixer` (when given). The windowed game calls it once
// when it starts, before its first scene.
void ApplyStoredSettings(const StoredSettings& stored,
                         const std::shared_ptr<engine::AudioMixer>& mixer);

}  // namespace skirmish
