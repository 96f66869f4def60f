#include "scenes/match_sounds.h"

#include "app/game_mixer.h"
#include "app/match_sound_cues.h"
#include "app/sound_spots.h"
#include "hud/ui_manager.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_sounds.h"
#include "scenes/game_sounds_object.h"
#include "scenes/match_hud.h"
#include "scenes/player_template.h"

namespace skirmish {
namespace {
constexpr int kSoundSpots = 8;  // impacts and blasts at once before the oldest is reused
}  // namespace

void AddMatchSounds(engine::Scene& scene, const MatchHud& hud, const PlayerParts& parts) {
    AddGameSounds(scene, /*ismenu=*/false, /*destroyOther=*/true);
    scene.CreateObject("MatchSoundCues")->AddComponent<MatchSoundCues>()->ui = hud.ui;

    engine::GameObject* spotsObject = scene.CreateObject("SoundSpots");
    auto* spots = spotsObject->AddComponent<SoundSpots>();
    for (int i = 0; i < kSoundSpots; ++i) {
        engine::GameObject* speaker =
            scene.CreateObject("Spot " + std::to_string(i), &spotsObject->transform());
        auto* source = speaker->AddComponent<engine::AudioSource>();
        RouteWorldSound(*source);
        spots->speakers.emplace_back(source);
    }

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
    auto* feet = parts.root->AddComponent<engine::AudioSource>();
    RouteWorldSound(*feet);
    sounds->feetFx = feet;
}

}  // namespace skirmish
