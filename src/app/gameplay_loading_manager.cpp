/*
 * Prepares the next match while its loading screen is shown. Start fixes the map and scene number
 * in AppController, fills in the texts and then branches on the mode number: lobby modes stop
 * there, while campaign and zombie play run LoadMatch. Reveal runs alongside as a separate
 * routine, so the screen's animation and the load keep their own timing. LoadMatch reads the scene
 * number Start stored, so that has to be set first.
 */
#include "app/gameplay_loading_manager.h"

#include "match/app_controller.h"
#include "match/zombie_mode.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace skirmish {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

constexpr int kMatchSceneOffset = 6;  // the match scene of map m is scene m + 6

}  // namespace

// The numbers are more than row indexes: Start draws a map for those above 0 and opens the lobby
// for those above 1. A mode without a case falls to 0 and is handled as the campaign.
int GameplayLoadingManager::ModeNumber(GameModeType mode) {
    switch (mode) {
        case GameModeType::ZombieMode:
            return 1;
        case GameModeType::TDM:
            return 2;
        case GameModeType::FreeForAll:
            return 3;
        case GameModeType::ShotgunOnly:
            return 4;
        case GameModeType::Domination:
            return 5;
        case GameModeType::KnivesOnly:
            return 6;
        default:
            return 0;
    }
}

std::string GameplayLoadingManager::ZombieObjective(int target) {
    return "Kill " + std::to_string(target) + " Zombies Within Given Time";
}

void GameplayLoadingManager::Awake() {
    for (const engine::Ref<engine::GameObject>* object :
         {&MapObj, &ModeTitleObj, &ModeTipObj, &CareerObj, &MPScreenObj}) {
        Show(*object, false);
    }
}

void GameplayLoadingManager::Start() {
    StartRoutine(Reveal());
    const int n = ModeNumber(AppController::SelectedMode);
    // The campaign (0) keeps the map the player picked. An empty map list also keeps the current
    // one, since there is nothing to draw from.
    if (n > 0 && !keepSelectedMap && !_maps.empty()) {
        AppController::SelectedEnvironment =
            engine::Random::Range(0, static_cast<int>(_maps.size()));
    }
    // Map 2, for example, gives scene 8. This comes after the draw so that picture, name and scene
    // all belong to the same map.
    AppController::_gamePlayScene = AppController::SelectedEnvironment + kMatchSceneOffset;
    // A negative map index turns into a huge unsigned value, so the single size test below catches
    // both ends of the range.
    const auto map = static_cast<std::size_t>(AppController::SelectedEnvironment);
    if (map < _maps.size()) {
        if (mapImg) {
            mapImg->sprite = _maps[map]._mapSp;
        }
        if (mapName) {
            mapName->text = _maps[map]._mapName;
        }
    } else {
        engine::Log::Warning("GameplayLoadingManager: map " + std::to_string(map) +
                             " has no entry in the loading screen's map list");
    }
    if (static_cast<std::size_t>(n) < _modes.size()) {
        if (modeName) {
            modeName->text = _modes[static_cast<std::size_t>(n)].modeName;
        }
        if (modeTip) {
            modeTip->text = _modes[static_cast<std::size_t>(n)].modeTip;
        }
    }
    // Returning here keeps LoadMatch from running, otherwise the match would load while the lobby
    // is still filling.
    if (n > 1) {
        // The lobby loads the match itself once its countdown ends.
        Show(MPScreenObj, true);
        return;
    }
    if (n == 1) {
        // The target is kept in AppController as well as shown, so the number on screen and the
        // stored one cannot differ.
        AppController::_ZombieTarget = ZombieKillTarget(AppController::SelectedLevelId);
        if (ZombieObjectiveText) {
            ZombieObjectiveText->text = ZombieObjective(AppController::_ZombieTarget);
        }
        Show(ZombieObj, true);
    } else {
        Show(CareerObj, true);
    }
    StartRoutine(LoadMatch());
}

// Map, title and tip appear at 0.5, 1.0 and 1.5 seconds, and the banner closes at 2.5.
engine::Routine GameplayLoadingManager::Reveal() {
    co_await engine::WaitForSeconds(0.5f);
    Show(MapObj, true);
    co_await engine::WaitForSeconds(0.5f);
    Show(ModeTitleObj, true);
    co_await engine::WaitForSeconds(0.5f);
    Show(ModeTipObj, true);
    co_await engine::WaitForSeconds(1.0f);
    MenuServices::Call(services.closeBanner);
}

// Asks for the scene after one second, while Reveal still has the tip and the banner's closing
// ahead of it; hence the banner is closed here too.
engine::Routine GameplayLoadingManager::LoadMatch() {
    if (MapObj) {
        if (auto* animator = MapObj->GetComponent<engine::Animator>()) {
            animator->SetTrigger("animate2");
        }
    }
    co_await engine::WaitForSeconds(1.0f);
    MenuServices::Call(services.showInterstitial);
    // A short loading screen ends before its reveal gets to close the banner: it never stays
    // over the match's HUD.
    MenuServices::Call(services.closeBanner);
    if (!_loading) {
        engine::Log::Warning("GameplayLoadingManager: no Loading assigned; the match cannot load");
        co_return;
    }
    _loading->LoadScene(AppController::_gamePlayScene);
}

}  // namespace skirmish
