#pragma once

#include <functional>
#include <memory>

#include "data/bot_names.h"
#include "data/game_mode_data.h"
#include "data/player_data.h"
#include "data/team_colors.h"
#include "data/wallet_data.h"
#include "platform/core/object_template.h"
#include "scenes/hud_presentation.h"

namespace skirmish {

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

struct PlayerParts;

// What a match scene is made of besides its map: the assets and templates an editor would have
// dragged into it. Empty assets fall back to the shipped ones.
struct MatchSceneAssets {
    std::shared_ptr<const GameModeSet> modes;
    PlayerDataAsset playerData;
    BotNamesAsset botNames;
    TeamColorsAsset teamColors;
    WalletData wallet;  // the shipped wallet.json when not given
    bool walletGiven = false;
    engine::ObjectTemplate soldier;  // one bot
    // Builds the player's object tree (tagged "Player") into the scene; none: no player.
    std::function<PlayerParts(engine::Scene&)> player;
    // The player is played by the autopilot (headless matches and tests), not by a person.
    bool autopilot = false;
    // Campaign and zombie matches open with the door intro a person watches or skips. A
    // headless match (and the window's autopilot, which must play the headless match) has
    // nobody to watch it and starts on the countdown alone.
    bool intro = false;
    // Thumbs on a touch screen, or keys and the mouse (the desktop window).
    HudPresentation hudPresentation = HudPresentation::Touch;
};

// The scene number of map m's match scene, and back.
constexpr int MatchSceneNumber(int map) {
    return map + 6;
}
// How many maps ship (assets/maps/map_0.json, map_1.json, ... with no gap).
int AvailableMapCount();

// Builds the match scene of `map` into `scene`, as authored: the map, the hub with one rules
// component per MP mode, the clock, the team manager with the player and places for nine bots,
// the HUD with UiManager, and the start sequence. The ten combatants' records come from the
// roster holder; with none (a match started directly), the roster is drawn here as the lobby
// would. Throws data::DataError when the map cannot be loaded.
void BuildMatchScene(engine::Scene& scene, int map, const MatchSceneAssets& assets);

// The roster screen (scene 5): the lobby's ten slots, the roster holder and the wallet; when
// its reveal ends it loads AppController::_gamePlayScene through its loading panel.
void BuildRosterScene(engine::Scene& scene, const MatchSceneAssets& assets);

// Registers the roster screen and the match scene of every shipped map.
void RegisterMatchScenes(engine::Engine& engine, MatchSceneAssets assets);

}  // namespace skirmish
