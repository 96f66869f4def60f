/*
 * Wires up the sound of a match once its HUD, rules and player exist. Screen sounds (countdowns,
 * zone chimes) share one source on a cue object, while impacts and blasts get a set of world
 * speakers of their own. The listener and the player's weapon and foot sources come last, because
 * they hang on the player's own objects and are left out when there is no player.
 */
#include "scenes/match_sounds.h"

#include "app/countdown_ticks.h"
#include "app/game_mixer.h"
#include "app/match_sound_cues.h"
#include "app/sound_spots.h"
#include "app/zone_sounds.h"
#include "data/sound_clips.h"
#include "hud/ui_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/player_weapon_set.h"
#include "player/player_sounds.h"
#include "scenes/game_sounds_object.h"
#include "scenes/match_hud.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {
constexpr int kSoundSpots = 8;  // impacts and blasts at once before the oldest is reused
}  // namespace

// Call it after AddRules, which runs PaintZone, and that puts the CaptureZoneView on the zone
// looked up here. `parts` may be empty, as BuildMatchScene passes it without a player template.
void AddMatchSounds(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts) {
    AddGameSounds(scene, /*ismenu=*/false, /*destroyOther=*/true);
    engine::GameObject* cues = scene.CreateObject("MatchSoundCues");
    cues->AddComponent<MatchSoundCues>()->ui = hud.ui;
    auto* beeper = cues->AddComponent<engine::AudioSource>();
    RouteScreenSound(*beeper);
    // Run once for the match start and once for the respawn wait, so each box gets its own
    // CountdownTicks on the same object, with the same two clips and the shared beeper.
    const auto countdown = [&](engine::GameObject* box, engine::Text* text) {
        auto* ticks = cues->AddComponent<CountdownTicks>();
        ticks->box = box;
        ticks->text = text;
        ticks->source = beeper;
        ticks->tick = data::SoundClip("countdown_tick");
        ticks->done = data::SoundClip("countdown_go");
    };
    countdown(hud.startTimerBox, hud.startTimerText);
    countdown(hud.respawnBox, hud.respawnText);
    if (engine::GameObject* zone = scene.Find("CaptureZone")) {
        auto* chimes = cues->AddComponent<ZoneSounds>();
        chimes->zone = zone->GetComponent<CaptureZoneView>();
        chimes->source = beeper;
        chimes->captured = data::SoundClip("zone_captured");
        chimes->lost = data::SoundClip("zone_lost");
    }

    engine::GameObject* spotsObject = scene.CreateObject("SoundSpots");
    auto* spots = spotsObject->AddComponent<SoundSpots>();
    // One child object per speaker, "Spot 0" to "Spot 7", so each can be placed without moving the
    // others.
    for (int i = 0; i < kSoundSpots; ++i) {
        engine::GameObject* speaker =
            scene.CreateObject("Spot " + std::to_string(i), &spotsObject->transform());
        auto* source = speaker->AddComponent<engine::AudioSource>();
        RouteWorldSound(*source);
        spots->speakers.emplace_back(source);
    }

    // The cues and spots above stay even without a player; everything below dereferences the root
    // or the camera.
    if (parts.root == nullptr || parts.camera == nullptr) {
        return;
    }
    parts.camera->AddComponent<engine::AudioListener>();
    auto* sounds = parts.root->AddComponent<PlayerSounds>();
    sounds->weapons = parts.weapons;
    sounds->walker = parts.walker;
    sounds->player = parts.player;
    auto* gun = parts.camera->AddComponent<engine::AudioSource>();
    RouteWorldSound(*gun);
    sounds->weaponFx = gun;
    // A second source, on the root rather than the camera, keeps footsteps apart from the weapon's
    // sounds.
    auto* feet = parts.root->AddComponent<engine::AudioSource>();
    RouteWorldSound(*feet);
    sounds->feetFx = feet;
}

}  // namespace skirmish
