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

class WeaponDisplayManager;
class WeaponSkinBtn;

// The weapon screen's skin list: every skin of the weapon picked in the weapon list as a
// button, the shown skin on the display stand with its name, description and four stat bars,
// and the controls that unlock it (coins, gems, watched videos, or the hint that it comes from
// rewards) or choose it. Choosing stores the weapon and skin and equips the weapon's place in
// the first-person set.
class WeaponSkinSelectionManager : public engine::Component {
public:
    ItemCatalogueAsset catalogue;  // the two weapon lists
    const WeaponsToUseData* _PrimaryWeaponSkins() const;
    const WeaponsToUseData* _SecondaryWeaponSkins() const;
    engine::Ref<WeaponDisplayManager> _WeaponDisplayer;
    engine::ObjectTemplate _weaponSkinBtnprefab;
    engine::Ref<engine::GameObject> _content;
    std::vector<engine::Ref<WeaponSkinBtn>> _weaponSkinBtns;
    int skinId = 0;
    int weaponId = 0;
    bool isPrimary = true;
    engine::Color _highlightColor{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color _normalColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> _selectBtn, _selectedBtn;
    engine::Ref<engine::GameObject> _unlockWithCoinsBtn;
    engine::Ref<engine::Text> _coinsPriceText;
    engine::Ref<engine::GameObject> _unlockWithAdsBtn;
    engine::Ref<engine::Text> _adsCountText;
    engine::Ref<engine::GameObject> _unlockWithGemsBtn;
    engine::Ref<engine::Text> _gemsPriceText;
    engine::Ref<engine::GameObject> _unlockWithRewardTip;
    engine::Ref<engine::Text> _rewardTipText;
    engine::Ref<engine::Text> _weaponSkinNameText, __weaponSkinDescriptionText;
    engine::Ref<engine::GameObject> _homeBtn, _NextBtn;
    engine::Ref<engine::GameObject> _noCashCoinsDialogue, _noCashGemsDialogue, _unlockedDialogue;
    engine::Ref<engine::Image> _damageFillBar, _magCapacityFillBar, _rangeFillBar, _fireRateFillBar;
    engine::Ref<engine::Text> _damageText, _magCapacityText, _rangeText, _fireRateText;
    SceneLoader _loading;
    RewardedVideoHook showRewardedVideo;
    // Shown when a video is asked for and the scene has no rewarded-video service.
    engine::Ref<engine::GameObject> noVideoDialogue;
    UnlockPresenter presentUnlock;  // the unlock presentation, when the scene has one

    void Start() override;
    void initSkinUi(int weaponNum, int skinNum, bool primary);
    void TrySelectWeaponSkin(int id);
    void UpdateUI();
    void SelectSkin();
    // 0 = coins, 1 = watch a video, 2 = gems.
    void UnlockBtn(int type);
    // One more completed video for the shown skin.
    void CheckForVideoAdUnlock();
    void HomeBtn();
    void NextBtn();
    void BackBtn();

    const WeaponModelData* ShownWeapon() const;
    const WeaponSkin* ShownSkin() const;

    static constexpr float kVideoUnlockDelay = 0.2f;

private:
    UnlockControls Controls() const;
    void UpdateVideoBtnText();
    void UnlockSkin();
    engine::Routine ShowUnlockAfterVideo(lastUnlockedItem item);
    lastUnlockedItem UnlockedItem() const;
    void LoadWeaponSkin();
};

}  // namespace skirmish
