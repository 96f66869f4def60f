/*
 * Connects two sources of sound requests, the HUD's event and GameManager's kill event, to
 * GameSoundsManager. The subscriptions held by the component mark the time in which requests are
 * passed on.
 */
#include "app/match_sound_cues.h"

#include "app/game_sounds_manager.h"
#include "hud/ui_manager.h"
#include "match/game_manager.h"

namespace skirmish {
namespace {

void Play(UiSound sound) {
    // Looked up for each sound rather than kept, so the service may appear or go away while the
    // subscriptions live.
    GameSoundsManager* service = GameSoundsManager::_instance().get();
    if (!service) {
        return;
    }
    switch (sound) {
        case UiSound::GameStart:
            service->PlayGameStartSound();
            break;
        case UiSound::Button:
            service->PlaybtnSound();
            break;
        case UiSound::Victory:
            service->PlayVictorySound();
            break;
        case UiSound::VictoryMusic:
            service->PlayVictoryMusic();
            break;
        case UiSound::Defeat:
            service->PlayDefeatSound();
            break;
        case UiSound::HeadShot:
            service->PlayHeadShotSound();
            break;
    }
}

}  // namespace

void MatchSoundCues::OnEnable() {
    // Read only on enabling: without a HUD the kill sound still works, and a HUD assigned later is
    // picked up at the next enable.
    if (UiManager* hud = ui.get()) {
        uiSounds_ = hud->soundRequested.Subscribe(&Play);
    }
    killSounds_ = GameManager::OnPlayerKillSound().Subscribe([] {
        if (GameSoundsManager* service = GameSoundsManager::_instance().get()) {
            service->PlayKillSound();
        }
    });
}

void MatchSoundCues::OnDisable() {
    uiSounds_.Reset();
    killSounds_.Reset();
}

}  // namespace skirmish
