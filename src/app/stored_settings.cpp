/*
 * Reads the settings out of the preference store, forces them into their ranges and turns them
 * into engine state. Read goes through ReadInt and ReadFloat, which pass a marker as the default
 * so that a missing key can be told from a bad value; neither writes to the store.
 * ApplyStoredSettings takes the result and sets the quality, the display and, through the two
 * decibel functions, the mixer.
 */
#include "app/stored_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_draw/display_settings.h"
#include "platform/scene_draw/graphics_quality.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

using engine::Log;
using engine::PreferenceStore;

// The %g form keeps warnings short: 0.5 prints as 0.5, where std::to_string would give 0.500000.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// INT_MIN marks "no value": a missing key gives the default quietly, a key that is present but
// yields the marker gives it with a warning. Other values are clamped, so for a range of 0 to 1 a
// stored 7 becomes 1.
int ReadInt(const IntPref& pref, int min, int max) {
    const PreferenceStore& store = PreferenceStore::Current();
    constexpr std::int32_t kAbsent = INT_MIN;
    const std::int32_t value = store.GetInt(pref.key, kAbsent);
    if (value == kAbsent) {
        if (store.HasKey(pref.key)) {
            Log::Warning("settings: \"" + std::string(pref.key) +
                         "\" holds no whole number; using " + std::to_string(pref.defaultValue));
        }
        return pref.defaultValue;
    }
    const int clamped = std::clamp<int>(value, min, max);
    if (clamped != value) {
        Log::Warning("settings: \"" + std::string(pref.key) + "\" holds " + std::to_string(value) +
                     ", outside " + std::to_string(min) + " to " + std::to_string(max) +
                     "; using " + std::to_string(clamped));
    }
    return clamped;
}

float ReadFloat(const FloatPref& pref, float min, float max) {
    const PreferenceStore& store = PreferenceStore::Current();
    const float value = store.GetFloat(pref.key, std::numeric_limits<float>::quiet_NaN());
    // This must come before the clamp, since NaN compares false with both bounds and would pass
    // through it. Infinities are caught here as well, so they give the default and not the nearest
    // bound.
    if (!std::isfinite(value)) {
        // Absent reads as NaN too: only a key that is there is worth a warning.
        if (store.HasKey(pref.key)) {
            Log::Warning("settings: \"" + std::string(pref.key) + "\" holds no number (" +
                         (std::isnan(value) ? std::string("not a number") : Number(value)) +
                         "); using " + Number(pref.defaultValue));
        }
        return pref.defaultValue;
    }
    const float clamped = std::clamp(value, min, max);
    if (clamped != value) {
        Log::Warning("settings: \"" + std::string(pref.key) + "\" holds " + Number(value) +
                     ", outside " + Number(min) + " to " + Number(max) + "; using " +
                     Number(clamped));
    }
    return clamped;
}

}  // namespace

StoredSettings StoredSettings::Read() {
    StoredSettings s;
    s.sfx = ReadInt(prefs::Sfx, 0, 1) != 0;
    s.music = ReadInt(prefs::Music, 0, 1) != 0;
    s.quality = ReadInt(prefs::Quality, 0, engine::GraphicsQuality::kHighest);
    s.senstivity = ReadFloat(prefs::Senstivity, kMinSenstivity, kMaxSenstivity);
    s.masterVolume = ReadFloat(prefs::MasterVolume, 0.0f, 1.0f);
    s.fullscreen = ReadInt(prefs::Fullscreen, 0, 1) != 0;
    s.vsync = ReadInt(prefs::VSync, 0, 1) != 0;
    s.fieldOfView = ReadFloat(prefs::FieldOfView, kMinFieldOfView, kMaxFieldOfView);
    return s;
}

float SwitchDecibels(bool on) {
    return on ? 0.0f : engine::AudioMixer::kMinDecibels;
}

// The test is negated so that NaN takes this branch along with zero and negatives; log10 has no
// finite result for any of them.
float VolumeDecibels(float volume) {
    if (!(volume > 0.0f)) {
        return engine::AudioMixer::kMinDecibels;
    }
    // A volume of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Values above 1 count as 1,
    // so the mixer is never boosted, and tiny ones such as 0.00001 (-100 dB) stop at the mixer's
    // lowest level.
    return std::max(engine::AudioMixer::kMinDecibels, 20.0f * std::log10(std::min(volume, 1.0f)));
}

void ApplyStoredSettings(const StoredSettings& s,
                         const std::shared_ptr<engine::AudioMixer>& mixer) {
    engine::GraphicsQuality::Current().SetLevel(s.quality);
    engine::DisplaySettings& display = engine::DisplaySettings::Current();
    display.fullscreen = s.fullscreen;
    display.vsync = s.vsync;
    if (mixer) {
        mixer->ExposeParameter(engine::AudioMixer::kMasterVolume);
        mixer->SetFloat("SfxVolume", SwitchDecibels(s.sfx));
        mixer->SetFloat("MusicVolume", SwitchDecibels(s.music));
        mixer->SetFloat(engine::AudioMixer::kMasterVolume, VolumeDecibels(s.masterVolume));
    }
}

}  // namespace skirmish
