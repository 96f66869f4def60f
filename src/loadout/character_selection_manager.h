#pragma once

#include <vector>

#include "data/item_catalogue.h"
#include "loadout/unlock_controls.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

class CharacterBtn;

// The character screen: every playable character as a button, the highlighted one standing on
// the display stand, and the controls that unlock it (coins, gems, watched videos, the reward
// hint) or choose it. The choice is stored under "selectedCharacter"; the screen opens on the
// stored character whether or not it is owned.
class CharacterSelectionManager : public engine::Component {
public:
    ItemCatalogueAsset catalogue;
    const PlayerSkinsData* _playerSkins() const;
    engine::ObjectTemplate _characterbtnprefab;
    engine::Ref<engine::GameObject> _content;
    std::vector<engine::Ref<CharacterBtn>> _characterBtns;
    int _selectedid = 0;
    engine::Color _highlightColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color _normalColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> _placeholder;
    engine::Ref<engine::GameObject> _currentcharater;
    engine::Ref<engine::GameObject> _selectBtn, _selectedBtn;
    engine::Ref<engine::GameObject> _unlockWithCoinsBtn;
    engine::Ref<engine::Text> _coinsPriceText;
    engine::Ref<engine::GameObject> _unlockWithAdsBtn;
    engine::Ref<engine::Text> _adsCountText;
    engine::Ref<engine::GameObject> _unlockWithGemsBtn;
    engine::Ref<engine::Text> _gemsPriceText;
    engine::Ref<engine::GameObject> _unlockWithRewardTip;
    engine::Ref<engine::Text> _rewardTipText;
    engine::Ref<engine::Text> _characterNameText, _characterDescriptionText;
    engine::Ref<engine::GameObject> _homeBtn, _NextBtn;
    engine::Ref<engine::GameObject> _noCashCoinsDialogue, _noCashGemsDialogue, _unlockedDialogue;
    SceneLoader _loading;
    RewardedVideoHook showRewardedVideo;
    // Shown when a video is asked for and the scene has no rewarded-video service.
    engine::Ref<engine::GameObject> noVideoDialogue;
    UnlockPresenter presentUnlock;

    void Start() override;
    void initUi();
    void TrySelect(int id);
    void LoadPlayerSkin();
    void UpdateUI();
    void SelectCharacter();
    // 0 = coins, 1 = watch a video, 2 = gems.
    void UnlockBtn(int type);
    void CheckForUnlockWithVideoAd();
    void Visualize();
    void HomeBtn();
    void NextBtn();
    void BackBtn();

    const PlayerSkin* ShownCharacter() const;

    static constexpr float kVideoUnlockDelay = 0.2f;

private:
    UnlockControls Controls() const;
    engine::Routine VisualizeAfterVideo();
};

}  // namespace skirmish
