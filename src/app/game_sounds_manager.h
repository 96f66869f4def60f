#pragma once

#include "data/game_sounds_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class AudioSource;
}

// The game's sound service: button clicks, the announcer's voice lines and the background
// music, each drawn at random from the lists of `_gD`. One lives across scene changes; a copy
// created later yields to it, unless it is marked DestroyOther, in which case it replaces the
// live one for its own scene (a match brings its own music) and the next scene's service then
// becomes the live one again.
//
// Voice lines never cut each other off, except victory and defeat, which always play. Random
// draws are cosmetic: hearing a different clip never changes a match. Absent sources skip
// their sounds silently.
class GameSoundsManager : public engine::Component {
public:
    static engine::Ref<GameSoundsManager>& _instance();

    engine::Ref<engine::AudioSource> _btnSfxAD;     // button clicks
    engine::Ref<engine::AudioSource> _playerSfxAD;  // announcer voice lines
    engine::Ref<engine::AudioSource> _bgMusicAD;    // background music
    bool ismenu = true;                             // menu music (false: match music)
    bool DestroyOther = false;  // replace a live service instead of yielding to it
    GameSoundsDataAsset _gD;    // the shipped lists when none is assigned

    void Awake() override;
    void Start() override;

    void PlaybtnSound();
    void PlayVoiceSounds(const engine::AudioClipPtr& _clip, bool _override);
    void PlayKillSound();
    void PlayHeadShotSound();
    void PlayGameStartSound();
    void PlayReloadingSound();
    void PlayPlayerHitSound();
    void PlayVictorySound();
    void PlayDefeatSound();
    void PlayVictoryMusic();

private:
    // A uniform draw from the list, or null for an empty one.
    static engine::AudioClipPtr Pick(const GameSoundsData::Clips& clips);

    bool yielded_ = false;  // a later copy that destroys itself: it must not start music
};

}  // namespace skirmish
