/*
 * Drives the map choice and the level grid, keeping the player's choice in AppController, where
 * the scenes that follow can read it. Start picks the opening panel; MapNextBtn moves from map to
 * grid, and BackBtn goes the other way or leaves. The grid is built once by initLevelsUi, and
 * every later change of selection redraws the tiles through SelectLevel and RefreshLevels. Tiles
 * call back into SelectLevel or RefuseLocked.
 */
#include "app/level_selection_manager.h"

#include <string>

#include "app/level_progress.h"
#include "app/level_select_btn.h"
#include "app/map_select_btn.h"
#include "app/scene_route.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

bool LevelSelectionManager::Zombie() const {
    return AppController::SelectedMode == GameModeType::ZombieMode;
}

void LevelSelectionManager::Start() {
    // Saved first, because selecting the first button just below overwrites SelectedEnvironment.
    const int askedMap = AppController::SelectedEnvironment;
    if (!_mapBtns.empty() && _mapBtns.front()) {
        SelectMap(_mapBtns.front().get());
    }
    // Emptying the list makes the next initLevelsUi build the tiles afresh.
    _levelselctBtns.clear();
    if (startOnGrid && !Zombie()) {
        for (const engine::Ref<MapSelectBtn>& button : _mapBtns) {
            // If no button carries the asked map's id, the first map stays selected.
            if (button && button->id == askedMap) {
                SelectMap(button.get());
            }
        }
    }
    if (Zombie() || startOnGrid) {
        initLevelsUi();
        Show(_levelsPanel, true);
        Show(_modePanel, false);
    } else {
        Show(_modePanel, true);
        Show(_levelsPanel, false);
    }
}

void LevelSelectionManager::SelectMap(MapSelectBtn* _MSB) {
    if (!_MSB) {
        return;
    }
    MenuServices::Call(services.buttonClick);
    AppController::SelectedEnvironment = _MSB->id;
    for (const engine::Ref<MapSelectBtn>& button : _mapBtns) {
        if (button) {
            button->Refresh(AppController::SelectedEnvironment);
        }
    }
}

void LevelSelectionManager::MapNextBtn() {
    MenuServices::Call(services.buttonClick);
    initLevelsUi();
    Show(_levelsPanel, true);
    Show(_modePanel, false);
}

void LevelSelectionManager::initLevelsUi() {
    // A full list is reused, so coming back with another map only refreshes the existing tiles.
    if (static_cast<int>(_levelselctBtns.size()) < kLevelCount) {
        _levelselctBtns.clear();
        if (!_levelBtn) {
            engine::Log::Warning("LevelSelectionManager: no level button template; no grid");
            return;
        }
        engine::Transform* parent = _content ? &_content->transform() : nullptr;
        int adIndex = 0;
        for (int id = 0; id < kLevelCount; ++id) {
            engine::GameObject* tile = engine().Instantiate(_levelBtn, parent);
            LevelSelectBtn* button = tile ? tile->GetComponent<LevelSelectBtn>() : nullptr;
            if (!button) {
                engine::Log::Warning(
                    "LevelSelectionManager: the level button template makes no "
                    "LevelSelectBtn; no grid");
                return;
            }
            tile->transform().SetLocalScale(glm::vec3(1.0f));
            button->id = id;
            _levelselctBtns.emplace_back(button);
            // An ad tile follows ids 4, 9, 14 and so on up to 49, which makes ten of them with
            // indexes 0 to 9.
            if ((id + 1) % kLevelsPerAdTile == 0 && _adBtn) {
                if (engine::GameObject* ad = engine().Instantiate(_adBtn, parent); ad) {
                    if (loadAdTile) {
                        loadAdTile(*ad, adIndex);
                    }
                }
                // Advances even when no ad tile could be made, so an index always belongs to the
                // same place in the grid.
                ++adIndex;
            }
        }
    }
    // Each tile needs this link before it can report a click; without it SelectLevel on the tile
    // does nothing.
    for (const engine::Ref<LevelSelectBtn>& button : _levelselctBtns) {
        if (button) {
            button->_LSM = this;
        }
    }
    // The next level to play: one past the last cleared (50 when all are: no tile outlined).
    SelectLevel(Zombie() ? LevelProgress::ZombieCleared()
                         : LevelProgress::ClearedOnMap(AppController::SelectedEnvironment));
}

// Does not test the lock itself: LevelSelectBtn does that before calling. The id may be 50 when
// initLevelsUi passes the count of a fully cleared map.
void LevelSelectionManager::SelectLevel(int _id) {
    MenuServices::Call(services.buttonClick);
    AppController::SelectedLevelId = _id;
    RefreshLevels();
}

void LevelSelectionManager::RefreshLevels() {
    const int map = AppController::SelectedEnvironment;
    const int cleared =
        Zombie() ? LevelProgress::ZombieCleared() : LevelProgress::ClearedOnMap(map);
    for (const engine::Ref<LevelSelectBtn>& button : _levelselctBtns) {
        if (!button) {
            continue;
        }
        // Zombie levels take no stars from the store, so a cleared one shows all three and the
        // rest none. With 7 cleared, ids 0 to 6 are full.
        const int stars = Zombie() ? (button->id < cleared ? LevelProgress::kMaxStars : 0)
                                   : LevelProgress::Stars(map, button->id);
        button->Refresh(cleared, stars, AppController::SelectedLevelId);
    }
}

void LevelSelectionManager::LevelNextBtn() {
    MenuServices::Call(services.buttonClick);
    // Must come before the load, so that the next scene never sees the 50 that stands for
    // everything cleared.
    if (AppController::SelectedLevelId >= kLevelCount) {
        // Every level is cleared: the last one is played again rather than one past the list.
        AppController::SelectedLevelId = kLevelCount - 1;
    }
    MenuServices::Call(services.showInterstitial);
    Load(SceneAfterSelection(engine()));
}

void LevelSelectionManager::BackBtn() {
    MenuServices::Call(services.buttonClick);
    MenuServices::Call(services.showSecondNetworkVideo);
    // Only the campaign's open grid has a map choice to step back to; zombie play and the map
    // choice itself leave for the main menu.
    if (Zombie() || !_levelsPanel || !_levelsPanel->activeSelf()) {
        Load(AppController::_mainMenuScene);
        return;
    }
    Show(_levelsPanel, false);
    Show(_modePanel, true);
}

void LevelSelectionManager::RefuseLocked(int _id) {
    if (!_lockedNotice) {
        return;
    }
    const int cleared = Zombie() ? LevelProgress::ZombieCleared()
                                 : LevelProgress::ClearedOnMap(AppController::SelectedEnvironment);
    // Ids count from 0 and the text from 1: with 3 levels cleared, a click on id 9 reads "LEVEL 10
    // IS LOCKED: CLEAR LEVEL 4 FIRST".
    _lockedNotice->text = "LEVEL " + std::to_string(_id + 1) + " IS LOCKED: CLEAR LEVEL " +
                          std::to_string(cleared + 1) + " FIRST";
    _lockedNotice->gameObject().SetActive(true);
    // Stops the timer of an earlier click, which would otherwise hide this notice before its own
    // two seconds are up.
    StopRoutine(noticeRoutine_);
    noticeRoutine_ = StartRoutine(HideNoticeLater());
}

engine::Routine LevelSelectionManager::HideNoticeLater() {
    co_await engine::WaitForSecondsRealtime(2.0f);
    if (_lockedNotice) {
        _lockedNotice->gameObject().SetActive(false);
    }
}

// Every way out of this scene ends here, so a missing Loading leaves the player on the current
// panel with a warning in the log.
void LevelSelectionManager::Load(int sceneNum) {
    if (!_loading) {
        engine::Log::Warning("LevelSelectionManager: no Loading assigned; scene " +
                             std::to_string(sceneNum) + " cannot be opened");
        return;
    }
    _loading->LoadScene(sceneNum);
}

}  // namespace skirmish
