#pragma once

#include <functional>
#include <memory>

#include "app/menu_services.h"
#include "scenes/match_scene.h"

namespace skirmish {

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

// What other screens hang on the main menu. A button is drawn only once its panel is connected
// (no button that does nothing); an area builder fills its place on the menu (the profile card
// at the top left, the device status strip along the bottom) and the place stays empty without.
struct MenuHooks {
    std::function<void()> openProfile;
    std::function<void()> openSettings;
    std::function<void()> openShop;
    std::function<void()> openBattlePass;
    std::function<void()> openSpin;
    std::function<void()> openDailyReward;
    std::function<void()> openStatistics;
    std::function<void()> openFreeRewards;
    std::function<void()> openGameplay;  // the bots' difficulty and the team colours
    std::function<void(engine::GameObject& area)> buildProfileCard;
    std::function<void(engine::GameObject& area)> buildStatusStrip;
    // Builds the menu's panels on `layer` of its scene as the menu is built, and fills in the
    // open functions and area builders above for them; the home screen behind is `home`.
    std::function<void(engine::Scene& scene, engine::GameObject& layer, engine::GameObject& home,
                       MenuHooks& hooks)>
        buildPanels;
};

// The run's state the chain's scenes share.
struct SceneChainState {
    // The map was asked for on the command line: the match's loading screen keeps it instead of
    // drawing one, until the player reaches the menus and chooses for themselves.
    bool keepSelectedMap = false;
    // The level selection opens at the level grid of the selected map (a screen opened by name).
    bool openLevelGrid = false;
};

struct SceneChainOptions {
    MatchSceneAssets match;
    MenuServices services;
    MenuHooks hooks;
    std::shared_ptr<SceneChainState> state = std::make_shared<SceneChainState>();
};

// Registers every scene of the window's game by its number: the splash (0), the main menu with
// its mode panel (1), the level selection (4), the match's loading screen with the lobby (5) and
// the match scene of every shipped map (6 + map). Character and loadout selection (2, 3) join
// when their screens are registered; until then the chain goes from a mode or level straight on
// to the loading screen.
void RegisterSceneChain(engine::Engine& engine, SceneChainOptions options);

}  // namespace skirmish
