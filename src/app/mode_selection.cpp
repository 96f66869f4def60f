/*
 * Handles the mode panel's buttons: each choice is stored in AppController::SelectedMode, which
 * later scenes can read, and then a scene is loaded through the Loading panel. The mode is written
 * before the load starts, so the new scene cannot come up with the old choice.
 */
#include "app/mode_selection.h"

#include "app/scene_route.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace skirmish {

void ModeSelection::OpenMultiplayerModePanel() {
    MenuServices::Call(services.buttonClick);
    if (_mpModesPanel) {
        _mpModesPanel->SetActive(true);
    }
}

void ModeSelection::CloseMultiplayerModePanel() {
    MenuServices::Call(services.buttonClick);
    if (_mpModesPanel) {
        _mpModesPanel->SetActive(false);
    }
}

void ModeSelection::SelectMultiplayerMode(int id) {
    MenuServices::Call(services.buttonClick);
    // The ids come from the buttons and are not the enum's own values, so a new button needs a
    // case here.
    switch (id) {
        case 1:
            AppController::SelectedMode = GameModeType::TDM;
            break;
        case 2:
            AppController::SelectedMode = GameModeType::FreeForAll;
            break;
        case 3:
            AppController::SelectedMode = GameModeType::ShotgunOnly;
            break;
        case 4:
            AppController::SelectedMode = GameModeType::Domination;
            break;
        case 5:
            AppController::SelectedMode = GameModeType::KnivesOnly;
            break;
        default:
            break;
    }
    MenuServices::Call(services.showInterstitial);
    // The next scene is worked out by SceneAfterSelection(), after the mode is stored; the career
    // and zombie buttons name theirs directly.
    Load(SceneAfterSelection(engine()));
}

void ModeSelection::OpenCareerMode() {
    MenuServices::Call(services.buttonClick);
    AppController::SelectedMode = GameModeType::Levels;
    MenuServices::Call(services.showInterstitial);
    Load(AppController::_LevelSelectionScene);
}

void ModeSelection::OpenZombieMode() {
    MenuServices::Call(services.buttonClick);
    // Shares the level selection scene with career mode; the stored mode is what tells the two
    // apart.
    AppController::SelectedMode = GameModeType::ZombieMode;
    MenuServices::Call(services.showInterstitial);
    Load(AppController::_LevelSelectionScene);
}

void ModeSelection::Load(int sceneNum) {
    // Without a Loading panel the menu stays open, though the chosen mode remains stored.
    if (!_loading) {
        engine::Log::Warning("ModeSelection: no Loading assigned; scene " +
                             std::to_string(sceneNum) + " cannot be opened");
        return;
    }
    _loading->LoadScene(sceneNum);
}

}  // namespace skirmish
