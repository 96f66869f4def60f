/*
 * Keeps three things in step for each setting: the panel's widgets, the engine state behind it and
 * the saved preference. Awake binds the sliders to their setters, OnEnable runs Init to load the
 * stored values, and after that each setter applies, saves and flushes in one go. The slider
 * setters take no argument and read their own slider, while the sound and music toggles have the
 * store as their only record. The mixer, the sliders and the images may be unset, and that part is
 * then skipped.
 */
#include "app/settings_manager.h"

#include <cmath>

#include "app/stored_settings.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_draw/display_settings.h"
#include "platform/scene_draw/graphics_quality.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

void Flush() {
    engine::PreferenceStore::Current().Flush();
}

// Without a mixer this does nothing, so the callers can still show and save the setting.
void SetMixer(const std::shared_ptr<engine::AudioMixer>& mixer, const char* parameter,
              float decibels) {
    if (mixer) {
        mixer->SetFloat(parameter, decibels);
    }
}

}  // namespace

void SettingsManager::Awake() {
    if (!_source) {
        _source = gameObject().GetComponent<engine::AudioSource>();
    }
    // The master volume is exposed before the slider below can set it, the same order
    // ApplyStoredSettings keeps.
    if (_mixer) {
        _mixer->ExposeParameter(engine::AudioMixer::kMasterVolume);
    }
    // The sliders were bound as an editor binds them: a change is saved as it is made.
    if (engine::Slider* slider = senstivitySlider.get()) {
        // The handler captures this, so its subscription is held in a member beside the
        // component's other state and not dropped at the end of Awake.
        sliderBindings_.push_back(
            slider->onValueChanged.Subscribe([this](float) { SetSenstivity(); }));
    }
    if (engine::Slider* slider = masterVolumeSlider.get()) {
        sliderBindings_.push_back(
            slider->onValueChanged.Subscribe([this](float) { SetMasterVolume(); }));
    }
    if (engine::Slider* slider = fieldOfViewSlider.get()) {
        sliderBindings_.push_back(
            slider->onValueChanged.Subscribe([this](float) { SetFieldOfView(); }));
    }
}

void SettingsManager::OnEnable() {
    // Runs at every enable, so a reopened panel shows what the store holds now, not what it showed
    // when it was last closed.
    Init();
}

void SettingsManager::Start() {
    if (turnOff) {
        StartRoutine(HideAfterFirstFrame());
    }
}

engine::Routine SettingsManager::HideAfterFirstFrame() {
    co_await engine::WaitForEndOfFrame();
    // The group is made visible and open to input just before the object goes inactive, so whoever
    // activates the panel later finds it usable, however it was hidden for its first frame.
    if (engine::CanvasGroup* group = _cg.get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    gameObject().SetActive(false);
}

// The sliders are filled without notifying; otherwise each would run its bound setter and write
// the store while it is being loaded. The quality level and the switches go through their ordinary
// setters, which highlight, apply and save.
void SettingsManager::Init() {
    const StoredSettings stored = StoredSettings::Read();
    if (engine::Slider* slider = senstivitySlider.get()) {
        slider->SetValueWithoutNotify(stored.senstivity);
    }
    if (engine::Slider* slider = masterVolumeSlider.get()) {
        slider->SetValueWithoutNotify(stored.masterVolume);
    }
    if (engine::Slider* slider = fieldOfViewSlider.get()) {
        slider->SetValueWithoutNotify(stored.fieldOfView);
    }
    SetQuality(stored.quality);
    SetSFX(stored.sfx);
    SetMusic(stored.music);
    SetFullscreen(stored.fullscreen);
    SetVSync(stored.vsync);
    // The slider's setter did not run above, so the stored master volume has to be sent to the
    // mixer here.
    SetMixer(_mixer, engine::AudioMixer::kMasterVolume, VolumeDecibels(stored.masterVolume));
    initialized_ = true;  // so putting the stored quality on the panel made no click
}

void SettingsManager::SetQuality(int q) {
    engine::GraphicsQuality& quality = engine::GraphicsQuality::Current();
    quality.SetLevel(q);  // a level the platform lacks is refused there, with a warning
    // The highlight and the store take the level actually in force, not q, so a refused request
    // neither shows nor saves a level that is not in use.
    SetHighlight(QualityImage, quality.level());
    prefs::Quality.Set(quality.level());
    Flush();
    if (initialized_) {
        PlayBtnsSound();
    }
}

// For false this highlights image 1, drops the mixer parameter to its lowest level and stores 0;
// the sources themselves are not stopped.
void SettingsManager::SetSFX(bool sfx) {
    SetHighlight(sfxImage, sfx ? 0 : 1);
    SetMixer(_mixer, "SfxVolume", SwitchDecibels(sfx));
    prefs::Sfx.Set(sfx ? 1 : 0);
    Flush();
}

void SettingsManager::SetMusic(bool music) {
    SetHighlight(musicImage, music ? 0 : 1);
    SetMixer(_mixer, "MusicVolume", SwitchDecibels(music));
    prefs::Music.Set(music ? 1 : 0);
    Flush();
}

void SettingsManager::SwithcSFX() {
    // The new state is the opposite of the stored one: a stored 1 gives off, and 0 gives on.
    const bool on = prefs::Sfx.Get() != 1;
    engine::Log::Info(std::string("SFX: ") + (on ? "True" : "False"));
    SetSFX(on);
    // The click belongs to the toggle and not to SetSFX, because Init calls SetSFX too.
    PlayBtnsSound();
}

void SettingsManager::SwithcMusic() {
    const bool on = prefs::Music.Get() != 1;
    SetMusic(on);
    engine::Log::Info(std::string("Music: ") + (on ? "True" : "False"));
    PlayBtnsSound();
}

// Saves the value, then hands it to the mouse looks that exist at this moment; one created later
// is not reached by this pass.
void SettingsManager::SetSenstivity() {
    const engine::Slider* slider = senstivitySlider.get();
    if (!slider) {
        return;
    }
    prefs::Senstivity.Set(slider->value());
    Flush();
    // A player in a match turns with the new sensitivity from the next frame, mouse and stick.
    for (engine::KitMouseLook* look :
         engine::Engine::Current().FindObjectsOfType<engine::KitMouseLook>()) {
        look->sensitivity = slider->value();
    }
}

void SettingsManager::SetMasterVolume() {
    const engine::Slider* slider = masterVolumeSlider.get();
    if (!slider) {
        return;
    }
    // The mixer gets decibels while the store keeps the slider's linear value: 0.5 is saved as 0.5
    // and sent as about -6 dB.
    SetMixer(_mixer, engine::AudioMixer::kMasterVolume, VolumeDecibels(slider->value()));
    prefs::MasterVolume.Set(slider->value());
    Flush();
}

void SettingsManager::SetFieldOfView() {
    const engine::Slider* slider = fieldOfViewSlider.get();
    if (!slider) {
        return;
    }
    prefs::FieldOfView.Set(slider->value());
    Flush();
    for (engine::PlayerWeaponSet* set :
         engine::Engine::Current().FindObjectsOfType<engine::PlayerWeaponSet>()) {
        // Only the base field of view is written, and the weapon set works out the rest from it.
        set->baseFieldOfView = slider->value();
    }
}

void SettingsManager::SetFullscreen(bool fullscreen) {
    SetHighlight(fullscreenImage, fullscreen ? 0 : 1);
    engine::DisplaySettings::Current().fullscreen = fullscreen;
    prefs::Fullscreen.Set(fullscreen ? 1 : 0);
    Flush();
}

void SettingsManager::SetVSync(bool vsync) {
    SetHighlight(vsyncImage, vsync ? 0 : 1);
    engine::DisplaySettings::Current().vsync = vsync;
    prefs::VSync.Set(vsync ? 1 : 0);
    Flush();
}

// Gives the picture at index i the chosen sprite and the others the plain one: i = 1 of three
// reads off, on, off. An index outside the list turns them all off, and unset images are skipped
// but still count as positions.
void SettingsManager::SetHighlight(const std::vector<engine::Ref<engine::Image>>& _btns, int i) {
    for (std::size_t b = 0; b < _btns.size(); ++b) {
        if (engine::Image* image = _btns[b].get()) {
            image->sprite = static_cast<int>(b) == i ? _OnBtnSprite : _OffBtnSprite;
        }
    }
}

void SettingsManager::PlayBtnsSound() {
    if (engine::AudioSource* source = _source.get(); source && _ac) {
        source->PlayOneShot(_ac);
    }
}

}  // namespace skirmish
