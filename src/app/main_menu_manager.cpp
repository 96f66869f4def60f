/*
 * Runs the main menu: Start() puts the game's global state right, restores the panel last left
 * open and gives out starting items, and the button handlers then switch panels or change scene.
 * AppController::_lastScreen is the thread between visits: the handlers write it, and the next
 * Start() reads it to decide whether the mode panel is open. Scene changes go through Load(),
 * which refuses a scene it cannot open and so leaves the menu in place.
 */
#include "app/main_menu_manager.h"

#include <string>

#include "loadout/starter_items.h"
#include "match/app_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "progress/first_run_kit.h"

namespace skirmish {

namespace {

// An unassigned panel is skipped, so a menu without a shop can still run its shop handlers.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void MainMenuManager::Start() {
    // A match left paused or with the cursor captured must not leave the menu frozen or blind.
    engine::Time::SetTimeScale(1.0f);
    engine::TouchInput::SetLockState(engine::CursorLockMode::None);
    // Coming back from a screen reached through the mode panel reopens that panel; for other
    // values it keeps the state the scene gave it.
    if (AppController::_lastScreen == GameScreens::ModeSelection) {
        Show(_modesPanel, true);
    }
    MenuServices::Call(services.showBanner);
    // The one grant of the starting kit: given once per store, never again on later visits.
    static_cast<void>(FirstRunKit::GiveOnce());
    // And the starting character, weapons and skins, owned from the first visit on.
    static_cast<void>(GiveStarterItems());
    for (const engine::Ref<engine::UiTween>& tween : _tweens) {
        if (tween) {
            tween->Play();
        }
    }
}

void MainMenuManager::OpenModeSelection() {
    MenuServices::Call(services.buttonClick);
    // Kept in AppController rather than in this component, so it outlives the scene.
    AppController::_lastScreen = GameScreens::ModeSelection;
    Show(_modesPanel, true);
}

void MainMenuManager::CloseModeSelection() {
    MenuServices::Call(services.buttonClick);
    AppController::_lastScreen = GameScreens::MainMenu;
    Show(_modesPanel, false);
    MenuServices::Call(services.showInterstitial);
}

void MainMenuManager::OpenLoadOut() {
    MenuServices::Call(services.buttonClick);
    AppController::_lastScreen = GameScreens::MainMenu;
    Load(AppController::_loadoutSelectionScene);
    MenuServices::Call(services.showInterstitial);
}

void MainMenuManager::OpenCharacterSelection() {
    MenuServices::Call(services.buttonClick);
    // Resets the marker, so the menu returns to its home and not to the mode panel.
    AppController::_lastScreen = GameScreens::MainMenu;
    Load(AppController::_characterSelectionScene);
    MenuServices::Call(services.showInterstitial);
}

void MainMenuManager::OpenShop() {
    MenuServices::Call(services.buttonClick);
    // _lastScreen stays untouched, so an open shop is not restored by the next Start().
    Show(_shopPanel, true);
}

void MainMenuManager::CloseShop() {
    MenuServices::Call(services.buttonClick);
    Show(_shopPanel, false);
}

void MainMenuManager::Load(int sceneNum) {
    // Checked before the loading panel is involved, because LoadScene() replaces the open scenes.
    if (!engine().IsSceneRegistered(sceneNum)) {
        engine::Log::Warning("MainMenuManager: scene " + std::to_string(sceneNum) +
                             " is not part of this build; the menu stays");
        return;
    }
    if (!_loading) {
        engine::Log::Warning("MainMenuManager: no Loading assigned; scene " +
                             std::to_string(sceneNum) + " cannot be opened");
        return;
    }
    _loading->LoadScene(sceneNum);
}

}  // namespace skirmish
