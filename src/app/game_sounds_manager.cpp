/*
 * Picks random clips from the lists in `_gD` and plays them on three sources. Awake settles which
 * instance occupies the shared slot and has to run before anything else here, because Start and
 * the Play methods read `_gD` without a check. The voice methods all pass through Pick and then
 * PlayVoiceSounds, which decides whether the line is heard.
 */
#include "app/game_sounds_manager.h"

#include "data/asset_registry.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace skirmish {

namespace {
using Service = engine::ClassWide<GameSoundsManager>;
}  // namespace

engine::Ref<GameSoundsManager>& GameSoundsManager::_instance() {
    return Service::instance();
}

void GameSoundsManager::Awake() {
    if (!_gD) {
        _gD = data::AssetRegistry::Current().Get<GameSoundsData>();
    }
    // Bound by reference to the shared slot, so assigning `live` below changes what `_instance()`
    // returns to everyone.
    engine::Ref<GameSoundsManager>& live = _instance();
    if (!live || live.get() == this) {
        live = this;
        if (!DestroyOther) {
            engine().DontDestroyOnLoad(&gameObject());
        }
        return;
    }
    if (DestroyOther) {
        engine().Destroy(&live->gameObject());
        live = this;
        return;
    }
    // Start tests this flag, so the copy being destroyed cannot start a second music track over
    // the live one.
    yielded_ = true;
    engine().Destroy(&gameObject());
}

void GameSoundsManager::Start() {
    if (yielded_ || !_bgMusicAD) {
        return;
    }
    // An empty list makes Pick return null, hence the clip test before Play.
    _bgMusicAD->SetClip(Pick(ismenu ? _gD->_MenuBgMusic : _gD->_GamePlayBgMusic));
    if (_bgMusicAD->clip()) {
        _bgMusicAD->Play();
    }
}

engine::AudioClipPtr GameSoundsManager::Pick(const GameSoundsData::Clips& clips) {
    if (clips.empty()) {
        return nullptr;
    }
    // Relies on an exclusive upper bound: three clips give Range(0, 3) and indexes 0 to 2. The
    // empty list is turned away first because it has no valid index.
    const int pick = engine::CosmeticRandom::Range(0, static_cast<int>(clips.size()));
    return clips[static_cast<std::size_t>(pick)];
}

void GameSoundsManager::PlaybtnSound() {
    if (_btnSfxAD) {
        if (engine::AudioClipPtr clip = Pick(_gD->_btnClick)) {
            _btnSfxAD->PlayOneShot(std::move(clip));
        }
    }
}

void GameSoundsManager::PlayVoiceSounds(const engine::AudioClipPtr& _clip, bool _override) {
    // Without `_override`, a line that arrives while another is playing is dropped, not queued.
    if (_playerSfxAD && _clip && (_override || !_playerSfxAD->isPlaying())) {
        _playerSfxAD->PlayOneShot(_clip);
    }
}

void GameSoundsManager::PlayKillSound() {
    PlayVoiceSounds(Pick(_gD->_killSFX), false);
}
void GameSoundsManager::PlayHeadShotSound() {
    PlayVoiceSounds(Pick(_gD->_headshotSFX), false);
}
void GameSoundsManager::PlayGameStartSound() {
    PlayVoiceSounds(Pick(_gD->_startSFX), false);
}
void GameSoundsManager::PlayReloadingSound() {
    PlayVoiceSounds(Pick(_gD->_reloadingSFX), false);
}
void GameSoundsManager::PlayPlayerHitSound() {
    PlayVoiceSounds(Pick(_gD->_hitSFX), false);
}
void GameSoundsManager::PlayVictorySound() {
    PlayVoiceSounds(Pick(_gD->_victorySFX), true);
}
void GameSoundsManager::PlayDefeatSound() {
    PlayVoiceSounds(Pick(_gD->_defeatSFX), true);
}

void GameSoundsManager::PlayVictoryMusic() {
    if (!_bgMusicAD) {
        return;
    }
    _bgMusicAD->SetClip(Pick(_gD->_victoryMusic));
    if (_bgMusicAD->clip()) {
        _bgMusicAD->Play();
    }
}

}  // namespace skirmish
