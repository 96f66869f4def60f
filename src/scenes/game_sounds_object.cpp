/*
 * Builds the sound service's object switched off, gives it three audio sources on child objects,
 * routes them to their mixer groups and fills in the service's fields before switching the object
 * on.
 */
#include "scenes/game_sounds_object.h"

#include "app/game_mixer.h"
#include "app/game_sounds_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace skirmish {

GameSoundsManager* AddGameSounds(engine::Scene& scene, bool ismenu, bool destroyOther) {
    engine::GameObject* root = scene.CreateObject("GameSoundsManager");
    root->SetActive(false);  // wakes once its fields are set: DestroyOther decides at Awake
    // A child object for each source, so routing and volume are set on one without touching the
    // others.
    const auto source = [&](const char* name) {
        engine::GameObject* child = scene.CreateObject(name, &root->transform());
        return child->AddComponent<engine::AudioSource>();
    };
    engine::AudioSource* clicks = source("ButtonSfx");
    engine::AudioSource* voice = source("VoiceSfx");
    engine::AudioSource* music = source("Music");
    RouteScreenSound(*clicks);
    RouteScreenSound(*voice);
    RouteMusic(*music);
    music->SetVolume(0.55f);  // under the effects and the announcer
    auto* service = root->AddComponent<GameSoundsManager>();
    service->_btnSfxAD = clicks;
    service->_playerSfxAD = voice;
    service->_bgMusicAD = music;
    service->ismenu = ismenu;
    service->DestroyOther = destroyOther;
    // Comes last: from here the service runs with its sources and both flags in place.
    root->SetActive(true);
    return service;
}

}  // namespace skirmish
