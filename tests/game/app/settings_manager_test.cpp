/*
 * Checks that the settings panel, the preference store, the audio mixer and the graphics and
 * display settings agree with one another. A test first has a store installed, then builds an
 * OpenSettingsPanel over it, and that construction already applies the stored values. Changes go
 * in through the manager's sliders and switches and are read back from the mixer, the store or
 * components in the scene. The store is reached through a static Current(), so order matters: a
 * value the panel should load must be written before the panel is built.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/settings_btn.h"
#include "app/settings_manager.h"
#include "app/stored_settings.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/temporary_store.h"
#include "platform/scene_draw/display_settings.h"
#include "platform/scene_draw/graphics_quality.h"
#include "platform/ui/widgets.h"
#include "progress/pref_keys.h"
#include "scenes/hud_layout.h"
#include "scenes/settings_panel.h"

namespace skirmish {
namespace {

using engine::AudioMixer;
using engine::PreferenceStore;

// A settings panel opened on a scene of its own, over whatever store is installed.
struct OpenSettingsPanel {
    // The mixer gets its groups and master parameter before the panel is built, because building
    // the panel sets their volumes from the store.
    OpenSettingsPanel() {
        mixer->AddGroup("Sfx", "SfxVolume");
        mixer->AddGroup("Music", "MusicVolume");
        mixer->SetMasterParameter(AudioMixer::kMasterVolume);  // as the game's mixer has it
        HudLayout ui(scene);
        engine::GameObject* canvas = ui.Object("Canvas", nullptr, {0.5f, 0.5f}, {}, {1920, 1080});
        panel = BuildSettingsPanel(ui, canvas, mixer, true);
    }
    // Starts from 1 dB, a level no test expects, so a failed read cannot pass for full volume at 0
    // dB.
    float Decibels(const char* parameter) const {
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db)) << parameter;
        return db;
    }
    SettingsManager& m() const { return *panel.manager; }
    // A choice is marked by its picture: the chosen image carries the manager's "on" sprite. An
    // index past the group throws from at() instead of reading beyond it.
    bool Chosen(const std::vector<engine::Ref<engine::Image>>& group, std::size_t i) const {
        return group.at(i)->sprite == m()._OnBtnSprite;
    }

    // Members are initialised in this order: the scene needs the engine, and the constructor body
    // needs both as well as the mixer. The engine is destroyed last.
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("settings");
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("GameMixer");
    SettingsPanel panel;
};

class SettingsManagerTest : public ::testing::Test {
protected:
    // Installed before the test body runs, so a panel opened there sees an empty store held in
    // memory and no saved file.
    engine::ScopedPreferenceStore prefs{PreferenceStore::InMemory()};
};

TEST_F(SettingsManagerTest, AFreshStoreOpensWithSoundOnHighQualityAndTheMiddleSensitivity) {
    OpenSettingsPanel open;
    SettingsManager& m = open.m();
    EXPECT_TRUE(m.initialized());
    EXPECT_EQ(open.Decibels("SfxVolume"), 0.0f);
    EXPECT_EQ(open.Decibels("MusicVolume"), 0.0f);
    EXPECT_EQ(open.Decibels("MasterVolume"), 0.0f);
    // Image 0 of the effects and music pairs means on, image 1 off; the quality images are indexed
    // by level, 2 being the highest.
    EXPECT_TRUE(open.Chosen(m.sfxImage, 0) && !open.Chosen(m.sfxImage, 1));
    EXPECT_TRUE(open.Chosen(m.musicImage, 0));
    EXPECT_TRUE(open.Chosen(m.QualityImage, 2) && !open.Chosen(m.QualityImage, 0));
    EXPECT_EQ(engine::GraphicsQuality::Current().level(), 2);
    EXPECT_FLOAT_EQ(m.senstivitySlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(m.fieldOfViewSlider->value(), 60.0f);
    EXPECT_FALSE(engine::DisplaySettings::Current().fullscreen);
    EXPECT_TRUE(engine::DisplaySettings::Current().vsync);
}

TEST_F(SettingsManagerTest, SwitchingEffectsTwiceComesBackWithTheStoreAndMixerFollowing) {
    OpenSettingsPanel open;
    SettingsManager& m = open.m();
    engine::LogCapture log;
    // The first call stores 0 and drops the group to the mixer's lowest level; the second stores 1
    // and returns it to 0 dB.
    m.SwithcSFX();
    EXPECT_EQ(prefs::Sfx.Get(), 0);
    EXPECT_EQ(open.Decibels("SfxVolume"), AudioMixer::kMinDecibels);
    EXPECT_TRUE(open.Chosen(m.sfxImage, 1) && !open.Chosen(m.sfxImage, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SFX: False"));
    m.SwithcSFX();
    EXPECT_EQ(prefs::Sfx.Get(), 1);
    EXPECT_EQ(open.Decibels("SfxVolume"), 0.0f);
    EXPECT_TRUE(open.Chosen(m.sfxImage, 0));
    // Music is switched on its own.
    m.SwithcMusic();
    EXPECT_EQ(open.Decibels("MusicVolume"), AudioMixer::kMinDecibels);
    EXPECT_EQ(open.Decibels("SfxVolume"), 0.0f);
}

TEST_F(SettingsManagerTest, TheMasterVolumeTurnsEveryGroupDown) {
    OpenSettingsPanel open;
    // The slider is linear while the mixer parameter is in decibels: 0.5 becomes 20 * log10(0.5),
    // about -6.02 dB, and turns back into a gain near 0.5, hence the tolerance.
    open.m().masterVolumeSlider->SetValue(0.5f);
    EXPECT_NEAR(open.mixer->FindGroup("Sfx")->gain(), 0.5f, 1e-4f);
    EXPECT_NEAR(open.mixer->FindGroup("Music")->gain(), 0.5f, 1e-4f);
    // Zero has no finite logarithm, so it is tested separately: the gain must be exactly 0, not
    // merely small.
    open.m().masterVolumeSlider->SetValue(0.0f);
    EXPECT_EQ(open.mixer->FindGroup("Sfx")->gain(), 0.0f);
    EXPECT_FLOAT_EQ(prefs::MasterVolume.Get(), 0.0f);
}

// A panel present at a scene's start only to apply the settings: the stored ones hold from the
// first frame, and the panel is gone after it, ready to show whole when it is opened.
TEST_F(SettingsManagerTest, ATurnOffPanelAppliesTheStoredSettingsAndHidesAfterItsFirstFrame) {
    // Both are stored before the panel exists, since it reads them while being built; the checks
    // before Tick() rely on that.
    prefs::Quality.Set(0);
    prefs::Music.Set(0);
    OpenSettingsPanel open;
    open.m().turnOff = true;
    open.m()._cg->alpha = 0.0f;  // invisible while it applies
    EXPECT_EQ(engine::GraphicsQuality::Current().level(), 0);
    EXPECT_EQ(open.Decibels("MusicVolume"), AudioMixer::kMinDecibels);
    // The first frame acts on turnOff: the panel is deactivated, and its alpha returns to 1 so
    // that a later opening is not invisible.
    open.engine.Tick();
    EXPECT_FALSE(open.panel.panel->activeSelf());
    EXPECT_EQ(open.m()._cg->alpha, 1.0f);
    EXPECT_TRUE(open.m()._cg->interactable);
}

// The settings button opens and closes the panel, showing the close picture while it is open;
// the panel's BACK closes it the same way, so the button shows its closed look again.
TEST_F(SettingsManagerTest, TheSettingsButtonTogglesThePanelAndBackClosesItThroughIt) {
    OpenSettingsPanel open;
    // The panel is built active, so it is closed first to make the first press an opening one.
    open.panel.panel->SetActive(false);
    engine::GameObject* gear = open.scene.CreateObject("Gear");
    auto* icon = gear->AddComponent<engine::Image>();
    auto* toggle = gear->AddComponent<SettingsBtn>();
    toggle->_panel = open.panel.panel;
    toggle->_btnImage = icon;
    toggle->OnSettingsBtn();
    EXPECT_TRUE(open.panel.panel->activeSelf());
    EXPECT_EQ(icon->sprite, toggle->_closeBtnSprite);
    engine::Button* back = nullptr;
    // BACK is recognised by its navigation role, so the test does not depend on its label or place
    // in the panel.
    for (engine::Button* b : open.panel.panel->GetComponentsInChildren<engine::Button>()) {
        if (b->navigation == engine::Button::Navigation::Back) {
            back = b;
        }
    }
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Click());
    EXPECT_FALSE(open.panel.panel->activeSelf());
    // Hiding the panel is not enough: the button's own flag and picture must change with it, or
    // they would disagree with what is on screen.
    EXPECT_FALSE(toggle->isPanelActive);
    EXPECT_EQ(icon->sprite, toggle->_settingBtnSprite);
}

// A player in a match turns and sees with the new values from the next frame: the look's
// sensitivity serves mouse and stick alike, the weapon set's field of view is the one it zooms
// back to.
TEST_F(SettingsManagerTest, SensitivityAndFieldOfViewReachAPlayerAlreadyInPlay) {
    OpenSettingsPanel open;
    // The player is created after the panel, so values applied while the panel was built cannot
    // have reached it. No Tick() follows the slider changes either, so they must write to the
    // components directly.
    engine::GameObject* player = open.scene.CreateObject("Player");
    auto* look = player->AddComponent<engine::KitMouseLook>();
    auto* weapons = player->AddComponent<engine::PlayerWeaponSet>();
    open.m().senstivitySlider->SetValue(0.8f);
    open.m().fieldOfViewSlider->SetValue(75.0f);
    EXPECT_FLOAT_EQ(look->sensitivity, 0.8f);
    EXPECT_FLOAT_EQ(weapons->baseFieldOfView, 75.0f);
    EXPECT_FLOAT_EQ(prefs::Senstivity.Get(), 0.8f);
}

// Every setting, changed on one run's panel, is what the next run's panel opens with.
TEST(SettingsRestartTest, EverySettingSurvivesClosingAndReopeningTheStore) {
    // Declared outside the block so that the folder outlasts both stores.
    engine::TemporaryFolder folder("settings-restart");
    {
        engine::ScopedPreferenceStore prefs(PreferenceStore::Open(folder.path()).store);
        OpenSettingsPanel open;
        SettingsManager& m = open.m();
        // Every value chosen here differs from its default, for example quality 0 instead of 2 and
        // field of view 85 instead of 60, so a setting that was lost would show up as its default.
        // Flush() is not called here; the values must reach the file by the time the block closes.
        m.SwithcSFX();
        m.SwithcMusic();
        m.SetQuality(0);
        m.senstivitySlider->SetValue(0.8f);
        m.masterVolumeSlider->SetValue(0.3f);
        m.fieldOfViewSlider->SetValue(85.0f);
        m.SetFullscreen(true);
        m.SetVSync(false);
    }
    engine::ScopedPreferenceStore prefs(PreferenceStore::Open(folder.path()).store);
    OpenSettingsPanel open;
    SettingsManager& m = open.m();
    EXPECT_EQ(open.Decibels("SfxVolume"), AudioMixer::kMinDecibels);
    EXPECT_EQ(open.Decibels("MusicVolume"), AudioMixer::kMinDecibels);
    EXPECT_TRUE(open.Chosen(m.QualityImage, 0));
    EXPECT_EQ(engine::GraphicsQuality::Current().level(), 0);
    EXPECT_FLOAT_EQ(m.senstivitySlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(m.masterVolumeSlider->value(), 0.3f);
    // A stored 0.3 has to arrive in the mixer as about -10.46 dB.
    EXPECT_NEAR(open.Decibels("MasterVolume"), 20.0f * std::log10(0.3f), 1e-3f);
    EXPECT_FLOAT_EQ(m.fieldOfViewSlider->value(), 85.0f);
    EXPECT_TRUE(engine::DisplaySettings::Current().fullscreen);
    EXPECT_FALSE(engine::DisplaySettings::Current().vsync);
}

// A hostile or damaged store: each bad value is read as the nearest good one (or the default),
// with a warning naming the key, and the panel opens.
TEST_F(SettingsManagerTest, StoredValuesOutOfRangeAreClampedWithAWarning) {
    // Exactly one of the three optionals is filled in each case and selects the type written to
    // the store; the text is dereferenced without a check when the other two are empty. The
    // warning is the part of the log message to look for.
    struct Case {
        const char* key;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asText;
        const char* warning;
    };
    // Values beyond a limit go to the nearer one: quality 9 becomes 2 and -1 becomes 0, and a
    // field of view of 400 becomes 100. NaN and text that is not a number have no nearest value,
    // so their warning says "holds no number".
    const Case cases[] = {
        {"Quality", 9, {}, {}, "\"Quality\" holds 9, outside 0 to 2; using 2"},
        {"Quality", -1, {}, {}, "using 0"},
        {"Senstivity", {}, -3.0f, {}, "\"Senstivity\" holds -3"},
        {"Senstivity", {}, std::numeric_limits<float>::quiet_NaN(), {}, "holds no number"},
        {"Senstivity", {}, {}, "NaN", "\"Senstivity\" holds no number"},
        {"Sfx", 7, {}, {}, "\"Sfx\" holds 7"},
        {"FieldOfView", {}, 400.0f, {}, "using 100"},
        {"MasterVolume", {}, {}, "loud", "\"MasterVolume\" holds no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.warning);
        // A new store per case replaces the fixture's for this pass, so a bad value from one case
        // cannot raise a warning in the next.
        engine::ScopedPreferenceStore fresh(PreferenceStore::InMemory());
        PreferenceStore& store = PreferenceStore::Current();
        if (c.asInt) {
            store.SetInt(c.key, *c.asInt);
        } else if (c.asFloat) {
            store.SetFloat(c.key, *c.asFloat);
        } else {
            store.SetString(c.key, *c.asText);
        }
        // Capturing starts just before Read(), so the warning found must come from reading the
        // value.
        engine::LogCapture log;
        const StoredSettings s = StoredSettings::Read();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_GE(s.quality, 0);
        EXPECT_LE(s.quality, 2);
        // NaN fails both comparisons, so this also catches one that slipped through.
        EXPECT_TRUE(s.senstivity >= StoredSettings::kMinSenstivity &&
                    s.senstivity <= StoredSettings::kMaxSenstivity);
        EXPECT_TRUE(s.masterVolume >= 0.0f && s.masterVolume <= 1.0f);
        EXPECT_TRUE(s.fieldOfView >= StoredSettings::kMinFieldOfView &&
                    s.fieldOfView <= StoredSettings::kMaxFieldOfView);
        OpenSettingsPanel open;  // and the panel opens on it
        EXPECT_TRUE(open.m().initialized());
    }
    // The named values themselves.
    engine::ScopedPreferenceStore fresh(PreferenceStore::InMemory());
    PreferenceStore::Current().SetInt("Quality", 9);
    PreferenceStore::Current().SetFloat("Senstivity", -3.0f);
    const StoredSettings s = StoredSettings::Read();
    EXPECT_EQ(s.quality, 2);
    EXPECT_FLOAT_EQ(s.senstivity, StoredSettings::kMinSenstivity);
    // Unlike -3, which is clamped to the minimum, a value that is no number falls back to the
    // default of 0.5.
    PreferenceStore::Current().SetString("Senstivity", "NaN");
    EXPECT_FLOAT_EQ(StoredSettings::Read().senstivity, 0.5f);
}

}  // namespace
}  // namespace skirmish
