#include "scenes/match_scene.h"

#include <filesystem>
#include <string>
#include <utility>

#include "app/game_starter.h"
#include "app/loading.h"
#include "data/asset_registry.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "hud/kill_log_manager.h"
#include "hud/mini_profile_display.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/domination_mode.h"
#include "match/enemy_data_loader.h"
#include "match/free_for_all.h"
#include "match/game_manager.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "match/team_player_creator.h"
#include "match/teamplayer_display.h"
#include "match/tdm_mode.h"
#include "match/weapon_only_mode.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/kit/first_person_player.h"
#include "progress/currency_manager.h"
#include "scenes/match_hud.h"
#include "scenes/solo_modes.h"

namespace skirmish {

namespace {

using engine::GameObject;

// Fills the empty assets with the shipped ones of the engine the scene is built in.
MatchSceneAssets Complete(MatchSceneAssets assets) {
    data::AssetRegistry& shipped = data::AssetRegistry::Current();
    if (!assets.modes) {
        assets.modes = shipped.Get<GameModeSet>();
    }
    if (!assets.playerData) {
        assets.playerData = shipped.Get<playerData>();
    }
    if (!assets.botNames) {
        assets.botNames = shipped.Get<BotNames>();
    }
    if (!assets.teamColors) {
        assets.teamColors = shipped.Get<TeamColors>();
    }
    if (!assets.walletGiven) {
        assets.wallet = *shipped.Get<WalletData>();
        assets.walletGiven = true;
    }
    return assets;
}

// Runs the lobby's draw when it wakes, so a match started without the roster screen still has
// ten named combatants: placed after the roster holder (whose records it fills) and before the
// team manager (which reads them).
class DirectRosterDraw : public engine::Component {
public:
    engine::Ref<TeamPlayerCreator> lobby;
    void Awake() override {
        if (lobby) {
            lobby->InitMPTeams();
        }
    }
};

// The lobby's ten slots under `parent`: slot 0 is the player's.
TeamPlayerCreator* BuildLobby(engine::Scene& scene, GameObject* parent,
                              const MatchSceneAssets& assets) {
    auto* lobby = parent->AddComponent<TeamPlayerCreator>();
    lobby->pd = assets.playerData;
    lobby->botNames = assets.botNames;
    lobby->_teamColor = assets.teamColors->_teamColor;
    for (int i = 0; i < TeamPlayerCreator::kSlotCount; ++i) {
        GameObject* slotObject = scene.CreateObject("Slot " + std::to_string(i), &parent->transform());
        auto* slot = slotObject->AddComponent<TeamplayerDisplay>();
        slot->isPlayer = i == 0;
        slot->_name = slotObject->AddComponent<engine::Text>();
        slot->_avatar = scene.CreateObject("Avatar", &slotObject->transform())
                            ->AddComponent<engine::Image>();
        lobby->_players.push_back(slot);
    }
    return lobby;
}

// The roster of a match started directly: a holder, and the lobby's draw into it.
void DrawRosterHere(engine::Scene& scene, const MatchSceneAssets& assets) {
    scene.CreateObject("EnemyDataLoader")->AddComponent<EnemyDataLoader>();
    GameObject* lobbyObject = scene.CreateObject("DirectLobby");
    TeamPlayerCreator* lobby = BuildLobby(scene, lobbyObject, assets);
    lobbyObject->SetActive(false);  // only its draw is wanted, not its reveal and scene load
    scene.CreateObject("RosterDraw")->AddComponent<DirectRosterDraw>()->lobby = lobby;
}

template <typename T>
T* RulesObject(engine::Scene& scene, const std::string& name, const GameModeData& data,
               ScoreBoardManager* board, GameObject* killsBox) {
    GameObject* object = scene.CreateObject(name);
    object->SetActive(false);  // the hub activates the running mode's object only
    T* rules = object->AddComponent<T>();
    rules->_data = data;
    rules->_scoreBoard = board;
    rules->killsBox = killsBox;
    return rules;
}

const GameModeData& ModeData(const MatchSceneAssets& assets, GameModeType mode) {
    return (*assets.modes)[static_cast<std::size_t>(mode)];
}

void AddRules(engine::Scene& scene, GameManager& hub, ScoreBoardManager* board,
              const MatchHud& hud, const MatchSceneAssets& assets) {
    auto slot = [&hub](GameModeType mode) -> engine::Ref<GameMode>& {
        return hub._GameModes[static_cast<std::size_t>(GameManager::ModeIndex(mode))];
    };
    slot(GameModeType::TDM) = RulesObject<TdmMode>(
        scene, "TDM", ModeData(assets, GameModeType::TDM), board, hud.teamKillsBox);
    slot(GameModeType::KnivesOnly) = RulesObject<SpecificWeaponMode>(
        scene, "KnivesOnly", ModeData(assets, GameModeType::KnivesOnly), board, hud.teamKillsBox);
    slot(GameModeType::ShotgunOnly) =
        RulesObject<SpecificWeaponMode>(scene, "ShotgunOnly",
                                        ModeData(assets, GameModeType::ShotgunOnly), board,
                                        hud.teamKillsBox);

    auto* ffa = RulesObject<FreeForAll>(scene, "FreeForAll",
                                        ModeData(assets, GameModeType::FreeForAll), board,
                                        hud.ffaKillsBox);
    ffa->_playerKillsText = hud.playerKillsText;
    ffa->_maxKillsText = hud.maxKillsText;
    for (miniProfileDisplay* card : hud.podium) {
        ffa->top.emplace_back(card);
    }
    slot(GameModeType::FreeForAll) = ffa;

    auto* domination = RulesObject<DominationMode>(
        scene, "Domination", ModeData(assets, GameModeType::Domination), board, hud.dominationBox);
    domination->_Trigger = scene.Find("CaptureZone");
    domination->_team1PointsText = hud.team1PointsText;
    domination->_team2PointsText = hud.team2PointsText;
    domination->_team1PointsFillBar = hud.team1PointsFill;
    domination->_team2PointsFillBar = hud.team2PointsFill;
    slot(GameModeType::Domination) = domination;
}

// An intro rig: a camera high over the map's centre, looking down at it.
GameObject* IntroRig(engine::Scene& scene, const std::string& name, glm::vec3 position,
                     glm::vec3 target) {
    GameObject* rig = scene.CreateObject(name);
    rig->transform().SetPosition(position);
    rig->transform().LookAt(target);
    rig->AddComponent<engine::Camera>();
    rig->SetTag(engine::Camera::kMainCameraTag);
    rig->SetActive(false);
    return rig;
}

}  // namespace

int AvailableMapCount() {
    int count = 0;
    while (std::filesystem::exists(data::MapFile(count))) {
        ++count;
    }
    return count;
}

void BuildMatchScene(engine::Scene& scene, int map, const MatchSceneAssets& given) {
    const MatchSceneAssets assets = Complete(given);
    const data::MapDefinition definition = data::LoadMap(map);

    // The hub first: the rules, the team manager and the intro all look it up when they wake.
    GameObject* hubObject = scene.CreateObject("GameManager");
    auto* hub = hubObject->AddComponent<GameManager>();
    auto* board = hubObject->AddComponent<ScoreBoardManager>();
    hub->SBM = board;
    hub->_pD = assets.playerData;
    hub->_teamColor = assets.teamColors->_teamColor;

    data::BuildMap(scene, definition);
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(assets.wallet);
    if (!EnemyDataLoader::instance()) {
        DrawRosterHere(scene, assets);
    }

    MatchHud hud = BuildMatchHud(scene, TeamPlayerCreator::kTeamSize);
    hub->_killLog = hud.killFeed;
    hub->_grenadesText = hud.grenadesText;
    board->_scoreBoard = hud.scoreCard;
    board->t1KillsText = hud.team1KillsText;
    board->t2KillsText = hud.team2KillsText;
    for (playerScoreStatsUI* row : hud.team1Rows) {
        board->_team1Stats.emplace_back(row);
    }
    for (playerScoreStatsUI* row : hud.team2Rows) {
        board->_team2Stats.emplace_back(row);
    }

    auto* clock = scene.CreateObject("Clock")->AddComponent<K_Timer>();
    clock->_timeText = hud.clockText;
    AddRules(scene, *hub, board, hud, assets);
    AddSoloModes(scene, *hub, hud, definition, map, *assets.modes);

    // The player, at the player's team's spawn point until the spawner places it.
    GameObject* player = nullptr;
    if (assets.player) {
        player = engine::Instantiate(assets.player, definition.t1Spawn, glm::quat(1, 0, 0, 0));
    }
    if (player) {
        hub->_fp = player->GetComponentInChildren<engine::FirstPersonPlayer>(true);
    } else {
        engine::Log::Warning("BuildMatchScene: no player template; the match has no player");
    }

    GameObject* teamsObject = scene.CreateObject("TeamManager");
    teamsObject->transform().SetPosition(definition.centerPoint);
    auto* teams = teamsObject->AddComponent<K_TeamManager>();
    teams->enemiesContainer = scene.CreateObject("Enemies");
    teams->_team1.resize(TeamPlayerCreator::kTeamSize);
    teams->_team2.resize(TeamPlayerCreator::kTeamSize);
    teams->_team1[0] = player;
    if (assets.soldier) {
        teams->_npcs.push_back(assets.soldier);
    }

    // The start sequence: an intro rig over the map, the title and countdown boxes.
    const glm::vec3 above = definition.centerPoint + glm::vec3(0.0f, 30.0f, -30.0f);
    auto* starter = scene.CreateObject("GameStarter")->AddComponent<GameStarter>();
    starter->_MpAnimationCam = IntroRig(scene, "MpIntroCamera", above, definition.centerPoint);
    starter->_cutsceneCam = IntroRig(scene, "CutsceneCamera", above, definition.centerPoint);
    starter->missionInstructionBox = hud.missionBox;
    starter->missionText = hud.missionText;
    starter->_startTimerBox = hud.startTimerBox;
    starter->_startTimerText = hud.startTimerText;
}

void BuildRosterScene(engine::Scene& scene, const MatchSceneAssets& given) {
    const MatchSceneAssets assets = Complete(given);
    scene.CreateObject("EnemyDataLoader")->AddComponent<EnemyDataLoader>();
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(assets.wallet);
    GameObject* screen = scene.CreateObject("RosterScreen");
    auto* loading = screen->AddComponent<Loading>();
    TeamPlayerCreator* lobby = BuildLobby(scene, screen, assets);
    lobby->_loading = [ref = engine::Ref<Loading>(loading)](int sceneNum) {
        if (Loading* target = ref.get()) {
            target->LoadScene(sceneNum);
        }
    };
}

void RegisterMatchScenes(engine::Engine& engine, MatchSceneAssets given) {
    // Completed when each scene is built, from the registry of the engine building it.
    auto assets = std::make_shared<const MatchSceneAssets>(std::move(given));
    engine.RegisterScene(AppController::_gamePlayLoadingScene, "Roster",
                         [assets](engine::Scene& scene) { BuildRosterScene(scene, *assets); });
    const int maps = AvailableMapCount();
    for (int map = 0; map < maps; ++map) {
        engine.RegisterScene(MatchSceneNumber(map), "Match " + std::to_string(map),
                             [assets, map](engine::Scene& scene) {
                                 BuildMatchScene(scene, map, *assets);
                             });
    }
}

}  // namespace skirmish
