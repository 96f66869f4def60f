/*
 * Runs the character screen: builds the buttons, keeps the highlighted id in _selectedid and lets
 * the player unlock or choose that character. Clicks arrive through TrySelect, which moves the
 * highlight, swaps the model and refreshes the texts and controls, while the stored choice changes
 * only in SelectCharacter. A purchase, or the last video needed, ends in Visualize, which repaints
 * the button and controls and hands the item to presentUnlock. The buttons have to be built before
 * the first TrySelect, or there is nothing to highlight.
 */
#include "loadout/character_selection_manager.h"

#include <string>

#include "loadout/character_btn.h"
#include "loadout/unlock_item.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "progress/pref_keys.h"

namespace skirmish {

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

const PlayerSkinsData* CharacterSelectionManager::_playerSkins() const {
    return catalogue ? &catalogue->characters : nullptr;
}

const PlayerSkin* CharacterSelectionManager::ShownCharacter() const {
    return catalogue ? catalogue->Character(_selectedid) : nullptr;
}

// Collected afresh on each call, so the pointers are meant for use at once and not for keeping.
// The values are matched by position, so their order has to follow UnlockControls.
UnlockControls CharacterSelectionManager::Controls() const {
    return {_selectBtn.get(),         _selectedBtn.get(),      _unlockWithCoinsBtn.get(),
            _coinsPriceText.get(),    _unlockWithAdsBtn.get(), _adsCountText.get(),
            _unlockWithGemsBtn.get(), _gemsPriceText.get(),    _unlockWithRewardTip.get(),
            _rewardTipText.get()};
}

void CharacterSelectionManager::Start() {
    // initUi appends to this list, so it has to start empty.
    _characterBtns.clear();
    initUi();
    TrySelect(prefs::selectedCharacter.Get());
    // One of the two buttons shows: next for a player who came from mode selection, home for
    // everyone else.
    const bool fromModes = AppController::_lastScreen == GameScreens::ModeSelection;
    Show(_homeBtn.get(), !fromModes);
    Show(_NextBtn.get(), fromModes);
}

void CharacterSelectionManager::initUi() {
    const PlayerSkinsData* skins = _playerSkins();
    engine::GameObject* content = _content.get();
    if (!skins || !content || !_characterbtnprefab) {
        engine::Log::Warning(
            "CharacterSelectionManager: no characters, container or button "
            "template");
        return;
    }
    for (std::size_t i = 0; i < skins->_skins.size(); ++i) {
        engine::GameObject* b = engine().Instantiate(_characterbtnprefab, &content->transform());
        auto* button = b ? b->GetComponent<CharacterBtn>() : nullptr;
        if (!button) {
            continue;
        }
        b->transform().SetLocalScale(glm::vec3(1.0f));
        button->_id = static_cast<int>(i);
        // The button keeps raw pointers into the catalogue's vector, so that vector must not be
        // resized or replaced while the buttons live.
        button->_item = &skins->_skins[i]._skin;
        button->look = &skins->_skins[i]._skin.look;
        // Comes after _id, _item and look are set: UpdateUI reads all three, and returns at once
        // without an item.
        button->UpdateUI();
        button->_CSM = this;
        _characterBtns.emplace_back(button);
    }
}

void CharacterSelectionManager::TrySelect(int id) {
    // Set before the calls below, since LoadPlayerSkin and UpdateUI take the character from
    // _selectedid and not from a parameter. An id that matches no button leaves them all in the
    // normal colour.
    _selectedid = id;
    for (std::size_t i = 0; i < _characterBtns.size(); ++i) {
        if (CharacterBtn* b = _characterBtns[i].get()) {
            b->SwitchOutline(static_cast<int>(i) == id ? _highlightColor : _normalColor);
        }
    }
    LoadPlayerSkin();
    UpdateUI();
}

void CharacterSelectionManager::LoadPlayerSkin() {
    if (engine::GameObject* old = _currentcharater.get()) {
        engine().Destroy(old);
    }
    // Cleared before the checks, so an early return does not leave a reference to the destroyed
    // model.
    _currentcharater = nullptr;
    const PlayerSkin* character = ShownCharacter();
    engine::GameObject* place = _placeholder.get();
    if (!character || !place || !character->_skinprefab) {
        return;
    }
    engine::GameObject* shown =
        engine().Instantiate(character->_skinprefab, place->transform().position(),
                             place->transform().rotation(), &place->transform());
    if (shown) {
        shown->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    _currentcharater = shown;
}

void CharacterSelectionManager::UpdateUI() {
    const PlayerSkin* character = ShownCharacter();
    // Without a character the texts and controls keep what they last showed.
    if (!character) {
        return;
    }
    if (engine::Text* name = _characterNameText.get()) {
        name->text = character->itemName;
    }
    if (engine::Text* description = _characterDescriptionText.get()) {
        description->text = character->itemDescription;
    }
    const UnlockControls controls = Controls();
    // Everything is hidden first, so controls left from the previously highlighted character
    // cannot stay beside the new ones.
    controls.HideAll();
    if (IsUnlocked(prefs::uCharacters(_selectedid))) {
        controls.ShowOwned(prefs::selectedCharacter.Get() == _selectedid);
    } else {
        controls.ShowLocked(*character, IntPref{prefs::VideoAdsForChr(_selectedid)}.Get());
    }
}

void CharacterSelectionManager::SelectCharacter() {
    if (!IsUnlocked(prefs::uCharacters(_selectedid))) {
        return;  // the select control only shows for an owned character
    }
    const GrantResult saved =
        Grant("choose character").Set(prefs::selectedCharacter.key, _selectedid).Apply();
    if (!saved.saved) {
        engine::Log::Warning(
            "SelectCharacter: the choice is not on disk yet; it is kept for the "
            "next save");
    }
    // Runs whether or not the save reached the disk. The owned state is drawn by comparing the
    // stored id with the highlighted one.
    UpdateUI();
}

// Coins and gems share one path and differ only in the currency: type 2 asks Sells about gems,
// pays with BuyWithGems and, if that fails, opens the gems dialogue.
void CharacterSelectionManager::UnlockBtn(int type) {
    const PlayerSkin* character = ShownCharacter();
    if (!character) {
        return;
    }
    const std::string key = prefs::uCharacters(_selectedid);
    switch (type) {
        case 0:
        case 2: {
            // Both purchases below charge the same cost(), so the currency is checked first;
            // otherwise a price of 500 gems could be paid with 500 coins.
            if (!UnlockControls::Sells(*character, type == 2)) {
                engine::Log::Warning("CharacterSelectionManager: " + character->itemName +
                                     " is not sold for " + (type == 2 ? "gems" : "coins"));
                return;
            }
            const GrantResult bought =
                type == 0 ? BuyWithCoins(character->itemName, key, character->cost())
                          : BuyWithGems(character->itemName, key, character->cost());
            if (!bought) {
                Show(type == 0 ? _noCashCoinsDialogue.get() : _noCashGemsDialogue.get(), true);
                return;
            }
            Visualize();
            return;
        }
        case 1:
            if (!showRewardedVideo) {
                engine::Log::Warning("CharacterSelectionManager: no rewarded-video service; " +
                                     character->itemName + " cannot be unlocked by videos here");
                Show(noVideoDialogue.get(), true);
                return;
            }
            // The video may end after this screen is gone, so the callback holds a Ref and not a
            // bare this; if the screen no longer exists, the callback does nothing.
            showRewardedVideo([ref = engine::Ref<CharacterSelectionManager>(this)] {
                if (CharacterSelectionManager* screen = ref.get()) {
                    screen->CheckForUnlockWithVideoAd();
                }
            });
            return;
        default:
            return;
    }
}

void CharacterSelectionManager::CheckForUnlockWithVideoAd() {
    const PlayerSkin* character = ShownCharacter();
    if (!character) {
        return;
    }
    const std::string counter = prefs::VideoAdsForChr(_selectedid);
    // Includes the video just watched: with 2 stored and 3 required, watched is 3 and the
    // character unlocks.
    const int watched = IntPref{counter}.Get() + 1;
    const bool unlocks = watched >= character->videoAdcount;
    // Counted, and on the last video owned, at once: leaving during the wait keeps it.
    Grant grant("video for " + character->itemName);
    grant.Add(counter, 1);
    if (unlocks) {
        grant.Set(prefs::uCharacters(_selectedid), 1);
    }
    static_cast<void>(grant.Apply());
    if (engine::Text* label = _adsCountText.get()) {
        // Uses the local count, so the label shows this video without reading the counter back.
        label->text = UnlockControls::VideoLabel(watched, *character);
    }
    if (unlocks) {
        StartRoutine(VisualizeAfterVideo());
    }
}

engine::Routine CharacterSelectionManager::VisualizeAfterVideo() {
    co_await engine::WaitForSecondsRealtime(kVideoUnlockDelay);
    Visualize();
}

void CharacterSelectionManager::Visualize() {
    // The id can come straight from the stored preference, so it is checked against the list
    // before indexing; a negative one would turn into a huge index in the cast.
    if (_selectedid >= 0 && _selectedid < static_cast<int>(_characterBtns.size())) {
        if (CharacterBtn* b = _characterBtns[static_cast<std::size_t>(_selectedid)].get()) {
            b->UpdateUI();
        }
    }
    UpdateUI();
    // The presenter is optional: without one the unlock still stands and only the button and
    // controls change.
    if (presentUnlock) {
        lastUnlockedItem item;
        item._itemtype = unlockeditemtype::character;
        item._name = ShownCharacter() ? ShownCharacter()->itemName : "item";
        item._characterId = _selectedid;
        presentUnlock(item);
    }
}

void CharacterSelectionManager::HomeBtn() {
    if (_loading) {
        _loading(AppController::_mainMenuScene);
    }
}

void CharacterSelectionManager::NextBtn() {
    // Recorded before the scene is loaded, because a screen may choose its buttons by it, as Start
    // does here.
    AppController::_lastScreen = GameScreens::CharacterSelection;
    if (_loading) {
        _loading(AppController::_loadoutSelectionScene);
    }
}

void CharacterSelectionManager::BackBtn() {
    if (_loading) {
        _loading(AppController::_mainMenuScene);
    }
}

}  // namespace skirmish
