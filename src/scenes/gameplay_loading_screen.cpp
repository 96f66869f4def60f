/*
 * Builds the whole screen shown before a match and wires its widgets into the component that
 * reveals them. The builder draws nothing over time itself: it makes the sound service, then the
 * lobby when the mode has one, then the canvas with the map, mode and objective panels, and last
 * the loading bar. The menu data and the static selections in AppController are read while
 * building, so the mode, map and level must be chosen before this runs. The manager and the
 * loading component share the canvas and are linked here.
 */
#include "scenes/game_sounds_object.h"
#include "scenes/gameplay_loading_screen.h"

#include <string>

#include "app/gameplay_loading_manager.h"
#include "app/loading.h"
#include "data/asset_registry.h"
#include "data/data_error.h"
#include "data/missions.h"
#include "match/app_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scenes/menu_widgets.h"
#include "scenes/scene_chain.h"

namespace skirmish {

using engine::GameObject;
using namespace hud_style;

namespace {

// The objectives of the campaign level about to be played, one line each.
std::string MissionLines(int map, int level) {
    // A missions file that cannot be loaded costs the screen its objective text and nothing more:
    // the warning is logged and the empty string leaves the panel with its heading alone.
    std::shared_ptr<const Missions> missions;
    try {
        missions = data::AssetRegistry::Current().GetMissions(map);
    } catch (const data::DataError& e) {
        engine::Log::Warning(std::string("loading screen: ") + e.what());
        return {};
    }
    // The level is an index from 0, so a map with 3 levels accepts 0 to 2; anything else gives no
    // text.
    if (level < 0 || level >= static_cast<int>(missions->_levels.size())) {
        return {};
    }
    const MissionInfo& mission = missions->_levels[static_cast<std::size_t>(level)];
    std::string lines = ObjectiveSentence(mission.PrimaryObjective._objective._objectiveType,
                                          mission.PrimaryObjective.targetValue);
    // The line break goes in front of each secondary objective, so one primary and two secondaries
    // make three lines with no blank line at the end.
    for (const ObjectiveInfo& secondary : mission.SecondaryObjectives) {
        lines +=
            "\n" + ObjectiveSentence(secondary._objective._objectiveType, secondary.targetValue);
    }
    return lines;
}

// The campaign and zombie panels both come from here with the same place and size, so they lie on
// top of each other and are meant to be shown one at a time.
GameObject* ObjectivePanel(HudLayout& ui, GameObject* parent, const std::string& name,
                           const std::string& title) {
    GameObject* panel = ui.Panel(name, parent, kRight, {-300.0f, -150.0f}, {520.0f, 190.0f}, false,
                                 menu_style::kCard, kRounded);
    MenuLabel(ui, "Heading", panel, kTop, {0.0f, -30.0f}, {480.0f, 36.0f}, title, 26,
              engine::Text::Align::Left, kGold);
    return panel;
}

}  // namespace

void BuildGameplayLoadingScene(engine::Scene& scene, const SceneChainOptions& options) {
    // The menus' sound service: made by the first menu scene, it lives on with its music.
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    const bool multiplayer = IsMultiplayerMode(AppController::SelectedMode);
    // The lobby first, as the headless match builds it: its draws come in the same order.
    GameObject* lobby = nullptr;
    // The lobby is found by its canvas name, so a rename in the roster scene must be repeated
    // here. In campaign and zombie matches it stays null, and the manager is handed that null
    // below.
    if (multiplayer) {
        BuildRosterScene(scene, options.match);
        lobby = scene.Find("RosterCanvas");
    }
    const MenuDataAsset menu = data::AssetRegistry::Current().Get<MenuData>();
    HudLayout ui(scene);
    // The cast to an unsigned type lets one comparison do for both ends: a negative mode number
    // turns into a huge one and fails the size check, so no subtitle is made.
    const auto modeRow =
        static_cast<std::size_t>(GameplayLoadingManager::ModeNumber(AppController::SelectedMode));
    if (lobby && modeRow < menu->_modes.size()) {
        if (engine::Transform* back = lobby->transform().Find("Backdrop")) {
            MenuLabel(ui, "ModeSubtitle", &back->gameObject(), kTop, {0.0f, -32.0f},
                      {1200.0f, 40.0f}, menu->_modes[modeRow].modeName, 30,
                      engine::Text::Align::Center, kGold);
        }
    }
    GameObject* canvas = MenuCanvas(ui, "GameplayLoadingCanvas", -1);
    auto* manager = canvas->AddComponent<GameplayLoadingManager>();
    // The caller must supply options.state, which is read here without a check.
    manager->services = options.services;
    manager->keepSelectedMap = options.state->keepSelectedMap;
    // Maps and modes are copied in the menu data's order, so an index into the manager's lists
    // means the same entry as in the menu's.
    for (const MenuData::Map& map : menu->_maps) {
        manager->_maps.push_back({map._mapName, map._mapSp});
    }
    for (const MenuData::Mode& mode : menu->_modes) {
        manager->_modes.push_back({mode.modeName, mode.modeTip});
    }
    manager->MPScreenObj = lobby;

    GameObject* mapObj = ui.Panel("MapObj", canvas, kLeft, {350.0f, 40.0f}, {560.0f, 400.0f}, true,
                                  menu_style::kCard, kRounded);
    mapObj->AddComponent<engine::Animator>(
        engine::AnimatorController::Builder("map reveal").Trigger("animate2").Build());
    // The picture, the map's name and the mode's texts are created empty and handed to the
    // manager; no selected map or mode is looked up for them here.
    manager->mapImg = ui.Picture("MapPicture", mapObj, kTop, {0.0f, -160.0f}, {528.0f, 297.0f});
    manager->mapName = ui.Text("MapName", mapObj, kBottom, {0.0f, 40.0f}, {520.0f, 50.0f}, "", 36,
                               engine::Text::Align::Center, true);
    manager->MapObj = mapObj;

    GameObject* title =
        ui.Object("ModeTitleObj", canvas, kRight, {-300.0f, 170.0f}, {520.0f, 70.0f});
    manager->modeName = ui.Text("ModeName", title, kCentre, {0.0f, 0.0f}, {520.0f, 70.0f}, "", 52,
                                engine::Text::Align::Left, true);
    manager->modeName->color = kGold;
    manager->ModeTitleObj = title;
    GameObject* tip = ui.Object("ModeTipObj", canvas, kRight, {-300.0f, 60.0f}, {520.0f, 120.0f});
    manager->modeTip = MenuLabel(ui, "ModeTip", tip, kCentre, {0.0f, 0.0f}, {520.0f, 120.0f}, "",
                                 24, engine::Text::Align::Left, menu_style::kMuted);
    manager->ModeTipObj = tip;

    // Levels count from 0 inside the game and from 1 on screen: level 0 is titled MISSION 1 or
    // ZOMBIE LEVEL 1.
    const int level = AppController::SelectedLevelId;
    GameObject* career =
        ObjectivePanel(ui, canvas, "CareerObj", "MISSION " + std::to_string(level + 1));
    // The missions file is read for solo modes alone; in the lobby modes the selected level has no
    // objectives to look up.
    MenuLabel(ui, "Objectives", career, kTop, {0.0f, -105.0f}, {480.0f, 110.0f},
              multiplayer ? std::string() : MissionLines(AppController::SelectedEnvironment, level),
              22, engine::Text::Align::Left);
    manager->CareerObj = career;
    GameObject* zombie =
        ObjectivePanel(ui, canvas, "ZombieObj", "ZOMBIE LEVEL " + std::to_string(level + 1));
    manager->ZombieObjectiveText = MenuLabel(ui, "ZombieObjective", zombie, kTop, {0.0f, -100.0f},
                                             {480.0f, 60.0f}, "", 24, engine::Text::Align::Left);
    manager->ZombieObj = zombie;

    auto* loading = canvas->AddComponent<Loading>();
    manager->_loading = loading;
    // The bar along the bottom, under the reveal: the match loads while the player reads.
    GameObject* panel = ui.Panel("LoadingPanel", canvas, kBottom, {0.0f, 60.0f}, {1000.0f, 70.0f},
                                 false, kPanel, kRounded);
    MenuLabel(ui, "Loading", panel, kLeft, {90.0f, 0.0f}, {160.0f, 40.0f}, "LOADING", 24);
    loading->loadingPanel = panel;
    loading->sliderBar = ui.Picture("LoadingBar", panel, kCentre, {40.0f, 0.0f}, {640.0f, 18.0f},
                                    "health_bar", kButton);
    // The bar starts empty to agree with the 0% written beside it.
    loading->sliderBar->SetFillAmount(0.0f);
    loading->loadingText =
        MenuLabel(ui, "LoadingText", panel, kRight, {-60.0f, 0.0f}, {100.0f, 40.0f}, "0%", 24);
}

}  // namespace skirmish
