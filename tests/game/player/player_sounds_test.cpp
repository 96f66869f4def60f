// What the player hears of their own weapons, and the countdown beeps of the HUD.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/countdown_ticks.h"
#include "data/kit_weapons.h"
#include "data/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/kit/kit_weapon.h"
#include "platform/ui/widgets.h"
#include "player/player_sounds.h"

namespace skirmish {
namespace {

TEST(PlayerSounds, EveryShippedWeaponSoundsAsItsKind) {
    // Keys are the shipped weapon names and values the clip each must choose. A weapon added to
    // the data needs a line here, or the size check fails.
    const std::map<std::string, std::string> expected = {
        {"Combat Knife", "knife_swing"},     {"Service Pistol", "pistol_shot"},
        {"Heavy Pistol", "pistol_shot"},     {"Compact SMG", "smg_shot"},
        {"Tactical SMG", "smg_shot"},        {"Assault Rifle", "rifle_shot"},
        {"Battle Rifle", "rifle_shot"},      {"Carbine", "rifle_shot"},
        {"Marksman Rifle", "rifle_shot"},    {"Sniper Rifle", "sniper_shot"},
        {"Pump Shotgun", "shotgun_shot"},    {"Auto Shotgun", "shotgun_shot"},
        {"Light Machine Gun", "rifle_shot"}, {"Frag Grenade", "grenade_pin"},
    };
    const auto weapons = LoadKitWeapons(KitWeaponsFile());
    ASSERT_EQ(weapons.size(), expected.size());
    for (const engine::KitWeaponDefinition& weapon : weapons) {
        // This has to be an assert: at() below would throw on a name missing from the map.
        ASSERT_TRUE(expected.contains(weapon.name)) << weapon.name;
        const std::string clip = PlayerSounds::ShotClipName(weapon);
        EXPECT_EQ(clip, expected.at(weapon.name)) << weapon.name;
        // A well-formed name is not enough; the clip must also be found among the sound data.
        EXPECT_NO_THROW(data::SoundClip(clip)) << clip;
    }
}

TEST(CountdownTicks, TicksOnEachNewNumberAndSoundsTheEndWhenTheBoxGoes) {
    auto backend = std::make_shared<engine::RecordingAudioBackend>();
    // Declared before the engine, so the recording output outlives it and the engine is torn down
    // first.
    engine::ScopedAudioOutput output(backend);
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("hud");
    engine::GameObject* box = scene.CreateObject("RespawnBox");
    auto* text = box->AddComponent<engine::Text>();
    box->SetActive(false);
    // The cues live on an object of their own, outside the box, so hiding the box does not switch
    // off the component that must notice it going.
    engine::GameObject* cues = scene.CreateObject("Cues");
    auto* ticks = cues->AddComponent<CountdownTicks>();
    ticks->box = box;
    ticks->text = text;
    ticks->source = cues->AddComponent<engine::AudioSource>();
    ticks->tick = data::SoundClip("countdown_tick");
    ticks->done = data::SoundClip("countdown_go");

    engine.Tick();
    EXPECT_TRUE(backend->voices().empty()) << "a hidden countdown is silent";
    box->SetActive(true);
    // Four frames show three different numbers: the repeated "03" adds nothing, which gives 3
    // ticks.
    for (const char* shown : {"03", "03", "02", "01"}) {
        text->text = shown;
        engine.Tick();
    }
    EXPECT_EQ(backend->StartCount("countdown_tick"), 3) << "once per number, not per frame";
    // The text reaches "00" in the same step as the box is hidden, so this last change must sound
    // as the end and not as a fourth tick.
    text->text = "00";
    box->SetActive(false);
    engine.Tick();
    // A second frame with the box still hidden shows that the end cue plays once, not on every
    // hidden frame.
    engine.Tick();
    EXPECT_EQ(backend->StartCount("countdown_go"), 1);
    EXPECT_EQ(backend->StartCount("countdown_tick"), 3);
}

}  // namespace
}  // namespace skirmish
