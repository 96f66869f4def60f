/*
 * Runs the weapon screen around three fields, `weaponId`, `skinId` and `isPrimary`, from which the
 * shown skin, its unlock key and its video counter are looked up. initSkinUi sets them and
 * rebuilds the buttons, then TrySelectWeaponSkin outlines the pick, loads the model and calls
 * UpdateUI. Buying, choosing and counting a video write through a grant first and refresh from the
 * store afterwards. The catalogue, the scene loader and the two hooks may be unset, and are tested
 * before use.
 */
#include "loadout/weapon_skin_selection_manager.h"

#include <string>

#include "loadout/unlock_item.h"
#include "loadout/weapon_display_manager.h"
#include "loadout/weapon_skin_btn.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

// The bars are full at these values.
constexpr float kDamageScale = 150.0f;
constexpr float kMagazineScale = 150.0f;
constexpr float kRangeScale = 500.0f;
constexpr float kFireRateScale = 150.0f;

// Fills the bar to value / scale and prints the raw value: a damage of 75 against a scale of 150
// gives half a bar labelled 75. Either widget may be missing.
void Bar(engine::Image* bar, engine::Text* label, int value, float scale) {
    if (bar) {
        bar->SetFillAmount(static_cast<float>(value) / scale);
    }
    if (label) {
        label->text = std::to_string(value);
    }
}

void Show(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

const WeaponsToUseData* WeaponSkinSelectionManager::_PrimaryWeaponSkins() const {
    return catalogue ? &catalogue->primary : nullptr;
}

const WeaponsToUseData* WeaponSkinSelectionManager::_SecondaryWeaponSkins() const {
    return catalogue ? &catalogue->secondary : nullptr;
}

const WeaponModelData* WeaponSkinSelectionManager::ShownWeapon() const {
    return catalogue ? catalogue->Weapon(isPrimary, weaponId) : nullptr;
}

const WeaponSkin* WeaponSkinSelectionManager::ShownSkin() const {
    return catalogue ? catalogue->Skin(isPrimary, weaponId, skinId) : nullptr;
}

UnlockControls WeaponSkinSelectionManager::Controls() const {
    // The braces fill UnlockControls by position, so this order must follow the order it expects;
    // several entries share a type, so a swap could still compile.
    return {_selectBtn.get(),         _selectedBtn.get(),      _unlockWithCoinsBtn.get(),
            _coinsPriceText.get(),    _unlockWithAdsBtn.get(), _adsCountText.get(),
            _unlockWithGemsBtn.get(), _gemsPriceText.get(),    _unlockWithRewardTip.get(),
            _rewardTipText.get()};
}

void WeaponSkinSelectionManager::Start() {
    // The screen always opens on the first primary weapon's first skin, not the stored choice.
    initSkinUi(0, 0, true);
    const bool fromCharacters = AppController::_lastScreen == GameScreens::CharacterSelection;
    // Only one of the two shows: Next on the way from character selection to a match, Home
    // otherwise.
    Show(_homeBtn.get(), !fromCharacters);
    Show(_NextBtn.get(), fromCharacters);
}

void WeaponSkinSelectionManager::initSkinUi(int weaponNum, int skinNum, bool primary) {
    // Set before the lookup below, because ShownWeapon reads these fields and not the parameters.
    weaponId = weaponNum;
    skinId = skinNum;
    isPrimary = primary;
    _weaponSkinBtns.clear();
    engine::GameObject* content = _content.get();
    if (content) {
        for (engine::Transform* child : content->transform().children()) {
            // Only children that carry a WeaponSkinBtn are removed; anything else placed under the
            // container stays.
            if (child->gameObject().GetComponent<WeaponSkinBtn>()) {
                engine().Destroy(&child->gameObject());
            }
        }
    }
    const WeaponModelData* weapon = ShownWeapon();
    if (!weapon || !content || !_weaponSkinBtnprefab) {
        engine::Log::Warning("WeaponSkinSelectionManager: no " +
                             std::string(primary ? "primary" : "secondary") + " weapon " +
                             std::to_string(weaponNum) + ", or no skin button template");
        return;
    }
    for (std::size_t i = 0; i < weapon->_skins.size(); ++i) {
        engine::GameObject* b = engine().Instantiate(_weaponSkinBtnprefab, &content->transform());
        auto* button = b ? b->GetComponent<WeaponSkinBtn>() : nullptr;
        if (!button) {
            continue;
        }
        b->transform().SetLocalScale(glm::vec3(1.0f));
        // Points into the catalogue's own skin list, as `look` does, so the buttons rely on that
        // list staying in place while they exist.
        button->_item = &weapon->_skins[i];
        button->look = &weapon->_skins[i].look;
        button->_id = static_cast<int>(i);
        // Needs `_item` and `_id` already set: without an item it returns at once, and the id is
        // part of the key that decides the lock.
        button->UpdateUI(isPrimary, weaponId);
        button->_WSM = this;
        _weaponSkinBtns.emplace_back(button);
    }
    TrySelectWeaponSkin(skinId);
}

void WeaponSkinSelectionManager::TrySelectWeaponSkin(int id) {
    // Must change first: the two calls at the end read `skinId`, not `id`.
    skinId = id;
    for (std::size_t i = 0; i < _weaponSkinBtns.size(); ++i) {
        if (WeaponSkinBtn* b = _weaponSkinBtns[i].get()) {
            b->SwitchOutline(static_cast<int>(i) == id ? _highlightColor : _normalColor);
        }
    }
    LoadWeaponSkin();
    UpdateUI();
}

void WeaponSkinSelectionManager::LoadWeaponSkin() {
    if (WeaponDisplayManager* stand = _WeaponDisplayer.get()) {
        stand->LoadWeaponSkin(weaponId, skinId, isPrimary);
    }
}

void WeaponSkinSelectionManager::UpdateUI() {
    const WeaponModelData* weapon = ShownWeapon();
    const WeaponSkin* skin = ShownSkin();
    if (!weapon || !skin) {
        return;
    }
    if (engine::Text* name = _weaponSkinNameText.get()) {
        name->text = weapon->_weaponName + " " + skin->itemName;
    }
    if (engine::Text* description = __weaponSkinDescriptionText.get()) {
        description->text = skin->itemDescription;
    }
    const UnlockControls controls = Controls();
    // Runs before either Show call; the other order would hide what had just been shown.
    controls.HideAll();
    if (IsUnlocked(SkinUnlockKey(isPrimary, weaponId, skinId))) {
        // Weapon and skin must both match the stored pair: with weapon 2 skin 1 stored, showing
        // weapon 3 skin 1 does not count as chosen.
        const bool chosen =
            (isPrimary ? prefs::SelectedPrimaryWeapon : prefs::SelectedSecondaryWeapon).Get() ==
                weaponId &&
            (isPrimary ? prefs::SelectedPrimaryWeaponSkin : prefs::SelectedSecondaryWeaponSkin)
                    .Get() == skinId;
        if (chosen) {
            // Showing the chosen skin keeps the equipped weapon in step with the choice.
            (isPrimary ? prefs::primaryWeapon : prefs::secondaryWeapon).Set(weapon->_weaponId);
        }
        controls.ShowOwned(chosen);
    } else {
        controls.ShowLocked(*skin,
                            IntPref{prefs::VideoAdsForWeapon(isPrimary, weaponId, skinId)}.Get());
    }
    Bar(_damageFillBar.get(), _damageText.get(), skin->_stats._damage, kDamageScale);
    Bar(_magCapacityFillBar.get(), _magCapacityText.get(), skin->_stats._magCapacity,
        kMagazineScale);
    Bar(_rangeFillBar.get(), _rangeText.get(), skin->_stats._range, kRangeScale);
    Bar(_fireRateFillBar.get(), _fireRateText.get(), skin->_stats._fireRate, kFireRateScale);
}

// Rewrites the video count alone; the rest of the screen is refreshed by ShowUnlockAfterVideo when
// a video completes the unlock.
void WeaponSkinSelectionManager::UpdateVideoBtnText() {
    if (const WeaponSkin* skin = ShownSkin(); skin && _adsCountText) {
        _adsCountText->text = UnlockControls::VideoLabel(
            IntPref{prefs::VideoAdsForWeapon(isPrimary, weaponId, skinId)}.Get(), *skin);
    }
}

void WeaponSkinSelectionManager::SelectSkin() {
    const WeaponModelData* weapon = ShownWeapon();
    if (!weapon || !IsUnlocked(SkinUnlockKey(isPrimary, weaponId, skinId))) {
        return;  // the select control only shows for an owned skin
    }
    // The choice and the equipped weapon in one transaction, so a match never reads half.
    const GrantResult saved =
        Grant("choose " + weapon->_weaponName)
            .Set(isPrimary ? prefs::SelectedPrimaryWeapon.key : prefs::SelectedSecondaryWeapon.key,
                 weaponId)
            .Set(isPrimary ? prefs::SelectedPrimaryWeaponSkin.key
                           : prefs::SelectedSecondaryWeaponSkin.key,
                 skinId)
            .Set(isPrimary ? prefs::primaryWeapon.key : prefs::secondaryWeapon.key,
                 weapon->_weaponId)
            .Apply();
    if (!saved.saved) {
        engine::Log::Warning("SelectSkin: the choice of " + weapon->_weaponName +
                             " is not on disk yet; it is kept for the next save");
    }
    // Once the pair is stored, UpdateUI finds it equal to the shown skin and reports it as chosen.
    UpdateUI();
}

void WeaponSkinSelectionManager::UnlockBtn(int type) {
    const WeaponModelData* weapon = ShownWeapon();
    const WeaponSkin* skin = ShownSkin();
    if (!weapon || !skin) {
        return;
    }
    const std::string key = SkinUnlockKey(isPrimary, weaponId, skinId);
    const std::string name = weapon->_weaponName + " " + skin->itemName;
    switch (type) {
        case 0:
        case 2: {
            // cost() gives one figure whichever currency pays, so the currency is checked before
            // charging: a skin priced at 500 gems must not go for 500 coins.
            if (!UnlockControls::Sells(*skin, type == 2)) {
                engine::Log::Warning("WeaponSkinSelectionManager: " + name + " is not sold for " +
                                     (type == 2 ? "gems" : "coins"));
                return;
            }
            const GrantResult bought = type == 0 ? BuyWithCoins(name, key, skin->cost())
                                                 : BuyWithGems(name, key, skin->cost());
            if (!bought) {
                Show(type == 0 ? _noCashCoinsDialogue.get() : _noCashGemsDialogue.get(), true);
                return;
            }
            UnlockSkin();
            return;
        }
        case 1:
            if (!showRewardedVideo) {
                engine::Log::Warning("WeaponSkinSelectionManager: no rewarded-video service; " +
                                     name + " cannot be unlocked by videos here");
                Show(noVideoDialogue.get(), true);
                return;
            }
            // The answer may come after the screen has gone, so the callback holds a Ref and looks
            // it up again instead of keeping a bare `this`. The video is counted there, not when
            // it is asked for.
            showRewardedVideo([ref = engine::Ref<WeaponSkinSelectionManager>(this)] {
                if (WeaponSkinSelectionManager* screen = ref.get()) {
                    screen->CheckForVideoAdUnlock();
                }
            });
            return;
        default:
            return;
    }
}

// Describes the shown skin for the unlock presentation and for the name of the video grant; it
// stores nothing. When the lookup fails the name falls back to "item", while the ids are still
// filled in.
lastUnlockedItem WeaponSkinSelectionManager::UnlockedItem() const {
    lastUnlockedItem item;
    item._itemtype = unlockeditemtype::weapon;
    const WeaponModelData* weapon = ShownWeapon();
    const WeaponSkin* skin = ShownSkin();
    item._name = weapon && skin ? weapon->_weaponName + " " + skin->itemName : "item";
    item._weaponid = weaponId;
    item.skinId = skinId;
    item.isPrimary = isPrimary;
    return item;
}

void WeaponSkinSelectionManager::CheckForVideoAdUnlock() {
    const WeaponSkin* skin = ShownSkin();
    if (!skin) {
        return;
    }
    const std::string counter = prefs::VideoAdsForWeapon(isPrimary, weaponId, skinId);
    // Counts the finished video ahead of the write below: with videoAdcount 3 and 2 stored, this
    // is 3 and the skin unlocks; with 1 stored it is 2 and only the counter moves.
    const int watched = IntPref{counter}.Get() + 1;
    // The video counts, and the last one unlocks, in one transaction at once: leaving the screen
    // before the unlock shows keeps it. The counter is never reset.
    Grant grant("video for " + UnlockedItem()._name);
    grant.Add(counter, 1);
    const bool unlocks = watched >= skin->videoAdcount;
    if (unlocks) {
        grant.Set(SkinUnlockKey(isPrimary, weaponId, skinId), 1);
    }
    static_cast<void>(grant.Apply());
    // Comes after Apply, because the label reads the counter back from the store.
    UpdateVideoBtnText();
    if (unlocks) {
        StartRoutine(ShowUnlockAfterVideo(UnlockedItem()));
    }
}

// `item` is taken by value because the coroutine outlives the call that starts it: a reference to
// the caller's temporary would dangle after the wait. The copy also keeps the unlocked skin's
// details if another skin is picked meanwhile.
engine::Routine WeaponSkinSelectionManager::ShowUnlockAfterVideo(lastUnlockedItem item) {
    // The video's own screen closes first.
    co_await engine::WaitForSecondsRealtime(kVideoUnlockDelay);
    UpdateUI();
    // Every button is refreshed, not just the shown one, as the selection may have moved on during
    // the wait.
    for (const engine::Ref<WeaponSkinBtn>& b : _weaponSkinBtns) {
        if (b) {
            b->UpdateUI(isPrimary, weaponId);
        }
    }
    if (presentUnlock) {
        presentUnlock(item);
    }
}

// The purchase has stored the unlock; the screen and the skin's button catch up.
void WeaponSkinSelectionManager::UnlockSkin() {
    UpdateUI();
    // Checked before the cast to an unsigned index, where -1 would become a huge number.
    if (skinId >= 0 && skinId < static_cast<int>(_weaponSkinBtns.size())) {
        if (WeaponSkinBtn* b = _weaponSkinBtns[static_cast<std::size_t>(skinId)].get()) {
            b->UpdateUI(isPrimary, weaponId);
        }
    }
    if (presentUnlock) {
        presentUnlock(UnlockedItem());
    }
}

void WeaponSkinSelectionManager::HomeBtn() {
    if (_loading) {
        _loading(AppController::_mainMenuScene);
    }
}

void WeaponSkinSelectionManager::NextBtn() {
    if (_loading) {
        _loading(AppController::_gamePlayLoadingScene);
    }
}

void WeaponSkinSelectionManager::BackBtn() {
    if (_loading) {
        // Leads back to character selection if the player came from there; any other last screen
        // leads to the main menu.
        _loading(AppController::_lastScreen == GameScreens::CharacterSelection
                     ? AppController::_characterSelectionScene
                     : AppController::_mainMenuScene);
    }
}

}  // namespace skirmish
