#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace skirmish {

// The sound service's clip lists; the service draws one of a list at random each time.
// `_menuOpen` is kept for the designers but never played.
struct GameSoundsData {
    using Clips = std::vector<engine::AudioClipPtr>;
    Clips _btnClick, _menuOpen, _MenuBgMusic, _GamePlayBgMusic, _hitSFX, _reloadingSFX, _startSFX,
        _killSFX, _headshotSFX, _victorySFX, _victoryMusic, _defeatSFX;
};

using GameSoundsDataAsset = std::shared_ptr<const GameSoundsData>;

// Strict loading of {"_btnClick": ["ui_click_1", ...], ...}: every list is required and names
// shipped clips (assets/sounds/<name>.ogg). Throws data::DataError naming the file, the list
// and the clip at fault.
GameSoundsData LoadGameSoundsData(const std::filesystem::path& file);

}  // namespace skirmish
