#include "scenes/match_scene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "ai/npc_soldier.h"
#include "app/game_mixer.h"
#include "app/game_starter.h"
#include "app/loading.h"
#include "combat/k_health.h"
#include "combat/k_object_pooler.h"
#include "data/asset_registry.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "data/sound_clips.h"
#include "hud/capture_zone_view.h"
#include "hud/kill_log_manager.h"
#include "hud/mini_map_marker.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "hud/team_palette.h"
#include "hud/text_3d.h"
#include "hud/ui_manager.h"
#include "match/app_controller.h"
#include "match/difficulty.h"
#include "match/domination_mode.h"
#include "match/enemy_data_loader.h"
#include "match/free_for_all.h"
#include "match/game_manager.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "match/tdm_mode.h"
#include "match/team_player_creator.h"
#include "match/team_spawner.h"
#include "match/teamplayer_display.h"
#include "match/trigger_check.h"
#include "match/weapon_only_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/physics/box_collider.h"
#include "platform/scene_draw/mesh_renderer.h"
#include "player/autopilot.h"
#include "player/mode_loadout.h"
#include "player/player_damage_record.h"
#include "player/playert_character_in_game_animation_handler.h"
#include "progress/currency_manager.h"
#include "progress/show_basic_info.h"
#include "scenes/free_for_all_bot.h"
#include "scenes/game_sounds_object.h"
#include "scenes/kit_panel.h"
#include "scenes/map_dressing.h"
#include "scenes/match_ads.h"
#include "scenes/match_hud.h"
#include "scenes/match_intro.h"
#include "scenes/match_sounds.h"
#include "scenes/match_streaks.h"
#include "scenes/player_feedback.h"
#include "scenes/player_template.h"
#include "scenes/roster_screen.h"
#include "scenes/solo_modes.h"

namespace skirmish {

namespace {

using engine::GameObject;

// The capture zone on the mini-map: a ring as wide as the zone, shown while its rules are.
void MarkZoneOnMap(engine::Scene& scene, GameObject& zone) {
    auto* mark = scene.CreateObject("MapMarker", &zone.transform())->AddComponent<MiniMapMarker>();
    mark->sprite = "map_zone";
    mark->color = {1.0f, 0.85f, 0.2f, 0.9f};
    if (const auto* box = zone.GetComponent<engine::BoxCollider>()) {
        mark->size = std::max(box->size().x, box->size().z);
    }
}

// The capture zone in the world: a border along the edge of its box on the ground and a flag
// on a pole at its middle, both painted in the holder's colour by CaptureZoneView. Under the
// zone, so they show only while domination runs.
void PaintZone(engine::Scene& scene, GameObject& zone, const MatchHud& hud,
               const MatchHudOptions& colors) {
    const auto* box = zone.GetComponent<engine::BoxCollider>();
    if (box == nullptr) {
        engine::Log::Warning("PaintZone: the capture zone '" + zone.name() +
                             "' has no box; it is not drawn in the world");
        return;
    }
    auto* view = zone.AddComponent<CaptureZoneView>();
    view->statusText = hud.zoneStatusText;
    view->team1Color = colors.team1Color;
    view->team2Color = colors.team2Color;
    const glm::vec3 size = box->size();
    const float floor = -size.y * 0.5f + 0.03f;  // just above the ground, so it never flickers
    const auto piece = [&](const std::string& name, engine::PrimitiveShape shape, glm::vec3 extent,
                           glm::vec3 at) {
        GameObject* o = scene.CreateObject(name, &zone.transform());
        o->transform().SetLocalPosition(at);
        auto* r = o->AddComponent<engine::MeshRenderer>(shape, extent, engine::colors::white);
        r->unlit = true;
        return r;
    };
    constexpr float kEdge = 0.35f;
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    for (const auto& [name, extent, at] :
         {std::tuple{"ZoneEdgeN", glm::vec3(size.x, 0.04f, kEdge), glm::vec3(0, floor, hz)},
          std::tuple{"ZoneEdgeS", glm::vec3(size.x, 0.04f, kEdge), glm::vec3(0, floor, -hz)},
          std::tuple{"ZoneEdgeE", glm::vec3(kEdge, 0.04f, size.z), glm::vec3(hx, floor, 0)},
          std::tuple{"ZoneEdgeW", glm::vec3(kEdge, 0.04f, size.z), glm::vec3(-hx, floor, 0)}}) {
        view->painted.emplace_back(piece(name, engine::PrimitiveShape::Box, extent, at));
    }
    // The pole stays grey; the cloth and the ring at its foot take the holder's colour.
    piece("FlagPole", engine::PrimitiveShape::Cylinder, {0.1f, 4.0f, 0.1f},
          {0.0f, floor + 2.0f, 0.0f})
        ->color = engine::Color{0.35f, 0.36f, 0.38f, 1.0f};
    view->painted.emplace_back(piece("FlagCloth", engine::PrimitiveShape::Box, {1.3f, 0.8f, 0.04f},
                                     {0.7f, floor + 3.5f, 0.0f}));
    view->painted.emplace_back(piece("FlagFoot", engine::PrimitiveShape::Cylinder,
                                     {1.2f, 0.06f, 1.2f}, {0.0f, floor, 0.0f}));
}

// A team's colour from the asset, or `fallback` when the asset has none for it.
engine::Color TeamColor(const TeamColors& colors, int team, engine::Color fallback) {
    const auto index = static_cast<std::size_t>(team);
    return index < colors._teamColor.size() ? colors._teamColor[index] : fallback;
}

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
        assets.teamColors = TeamPalette::Table(shipped);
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
        GameObject* slotObject =
            scene.CreateObject("Slot " + std::to_string(i), &parent->transform());
        auto* slot = slotObject->AddComponent<TeamplayerDisplay>();
        slot->isPlayer = i == 0;
        slot->_name = slotObject->AddComponent<engine::Text>();
        // The border is made first so that the avatar is drawn over it.
        slot->_border =
            scene.CreateObject("Border", &slotObject->transform())->AddComponent<engine::Image>();
        slot->_avatar =
            scene.CreateObject("Avatar", &slotObject->transform())->AddComponent<engine::Image>();
        slot->_flag =
            scene.CreateObject("Flag", &slotObject->transform())->AddComponent<engine::Image>();
        slot->_rank =
            scene.CreateObject("Rank", &slotObject->transform())->AddComponent<engine::Image>();
        lobby->_players.push_back(slot);
    }
    return lobby;
}

// The player's profile card: shown before the lobby's draw, it gives a new player a name.
void PlayerCard(engine::Scene& scene, GameObject* parent, const MatchSceneAssets& assets) {
    GameObject* card = scene.CreateObject("PlayerCard", parent ? &parent->transform() : nullptr);
    auto* info = card->AddComponent<showBasicInfo>();
    info->_pD = assets.playerData;
    info->_nameText = card->AddComponent<engine::Text>();
}

// A floating label in the world: a damage number or the score of a kill.
engine::ObjectTemplate FloatingLabel(std::string name, engine::Color color) {
    return {std::move(name), [color](GameObject& root) {
                auto* label = root.AddComponent<Text3D>();
                label->tm = root.AddComponent<engine::Text>();
                label->tm->color = color;
                label->timeTodeactivate = 0.8f;
            }};
}

// The pools of floating labels the bots' health hands out on every hit and kill.
void LabelPools(engine::Scene& scene) {
    auto* pooler = scene.CreateObject("ObjectPooler")->AddComponent<K_ObjectPooler>();
    pooler->_pools.push_back(
        {K_Health::kDamageTextTag, FloatingLabel("DamageText", engine::colors::white), 12});
    pooler->_pools.push_back({K_Health::kScoreTextTag,
                              FloatingLabel("ScoreText", engine::Color{1.0f, 0.8f, 0.2f, 1.0f}),
                              4});
}

// The roster of a match started directly: a holder, and the lobby's draw into it.
void DrawRosterHere(engine::Scene& scene, const MatchSceneAssets& assets) {
    scene.CreateObject("EnemyDataLoader")->AddComponent<EnemyDataLoader>();
    PlayerCard(scene, nullptr, assets);
    GameObject* lobbyObject = scene.CreateObject("DirectLobby");
    TeamPlayerCreator* lobby = BuildLobby(scene, lobbyObject, assets);
    lobbyObject->SetActive(false);  // only its draw is wanted, not its reveal and scene load
    scene.CreateObject("RosterDraw")->AddComponent<DirectRosterDraw>()->lobby = lobby;
}

template <typename T>
T* RulesObject(engine::Scene& scene, const std::string& name, const GameModeData& data,
               GameObject* killsBox) {
    GameObject* object = scene.CreateObject(name);
    object->SetActive(false);  // the hub activates the running mode's object only
    T* rules = object->AddComponent<T>();
    rules->_data = data;
    rules->killsBox = killsBox;
    return rules;
}

const GameModeData& ModeData(const MatchSceneAssets& assets, GameModeType mode) {
    return (*assets.modes)[static_cast<std::size_t>(mode)];
}

void AddRules(engine::Scene& scene, GameManager& hub, const MatchHud& hud,
              const MatchSceneAssets& assets, const MatchHudOptions& colors) {
    auto slot = [&hub](GameModeType mode) -> engine::Ref<GameMode>& {
        return hub._GameModes[static_cast<std::size_t>(GameManager::ModeIndex(mode))];
    };
    slot(GameModeType::TDM) =
        RulesObject<TdmMode>(scene, "TDM", ModeData(assets, GameModeType::TDM), hud.teamKillsBox);
    slot(GameModeType::KnivesOnly) = RulesObject<SpecificWeaponMode>(
        scene, "KnivesOnly", ModeData(assets, GameModeType::KnivesOnly), hud.teamKillsBox);
    slot(GameModeType::ShotgunOnly) = RulesObject<SpecificWeaponMode>(
        scene, "ShotgunOnly", ModeData(assets, GameModeType::ShotgunOnly), hud.teamKillsBox);

    auto* ffa = RulesObject<FreeForAll>(
        scene, "FreeForAll", ModeData(assets, GameModeType::FreeForAll), hud.ffaKillsBox);
    ffa->_playerKillsText = hud.playerKillsText;
    ffa->_maxKillsText = hud.maxKillsText;
    slot(GameModeType::FreeForAll) = ffa;

    auto* domination = RulesObject<DominationMode>(
        scene, "Domination", ModeData(assets, GameModeType::Domination), hud.dominationBox);
    domination->_Trigger = scene.Find("CaptureZone");
    // The zone counts capture points only in domination: it lives and goes with its rules.
    if (domination->_Trigger) {
        domination->_Trigger->transform().SetParent(&domination->transform(), true);
        MarkZoneOnMap(scene, *domination->_Trigger);
        PaintZone(scene, *domination->_Trigger, hud, colors);
    }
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
    rig->AddComponent<engine::Camera>()->cullingMask = WithoutMapMarkers();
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
    hub->_pD = assets.playerData;
    MatchDifficulty::Current().level = Difficulty::Current();
    TeamPalette::SetColourBlindInMatch(TeamPalette::ColourBlind());
    hub->_teamColor = assets.teamColors->_teamColor;

    GameObject* mapRoot = data::BuildMap(scene, definition);
    AddFlickeringLamps(*mapRoot, definition);
    ArmExplosiveBarrels(*mapRoot, definition);
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(assets.wallet);
    if (!EnemyDataLoader::instance()) {
        DrawRosterHere(scene, assets);
    }

    MatchHudOptions hudOptions;
    hudOptions.rowsPerTeam = TeamPlayerCreator::kTeamSize;
    hudOptions.presentation = assets.hudPresentation;
    hudOptions.team1Color = TeamColor(*assets.teamColors, 1, hudOptions.team1Color);
    hudOptions.team2Color = TeamColor(*assets.teamColors, 2, hudOptions.team2Color);
    hudOptions.freeForAll = AppController::SelectedMode == GameModeType::FreeForAll;
    MatchHud hud = BuildMatchHud(scene, hudOptions);
    AddMatchAds(scene, hud);
    // The scoreboard and the kill feed run only in the MP modes: the hub switches them.
    hub->_multiplayerOnly = {board, hud.killFeed};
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

    LabelPools(scene);
    auto* clock = scene.CreateObject("Clock")->AddComponent<K_Timer>();
    clock->_timeText = hud.clockText;
    AddRules(scene, *hub, hud, assets, hudOptions);

    // The player, at the player's team's spawn point until the spawner places it.
    PlayerParts parts;
    if (assets.player) {
        parts = assets.player(scene);
    }
    GameObject* player = parts.root;
    if (player) {
        player->transform().SetPosition(definition.t1Spawn);
        hub->_fp = parts.player;
        hud.ui->_fpsCamera = parts.look;
        player->AddComponent<PlayerDamageRecord>();
        player->AddComponent<triggerCheck>();
        if (parts.weapons) {
            ApplyModeLoadout(*parts.weapons, ModeData(assets, AppController::SelectedMode));
        }
    } else {
        engine::Log::Warning("BuildMatchScene: no player template; the match has no player");
    }
    if (player && parts.player && assets.autopilot) {
        auto pilot = std::make_shared<Autopilot>(*parts.player);
        pilot->objective = scene.Find("CaptureZone");
        engine::TouchInput::AddSource(pilot);
    }

    // The spawner of the MP modes; the running mode switches it on.
    GameObject* spawnerObject = scene.CreateObject("Spawner");
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<Team_Spawner>();
    spawner->t1Spawn = scene.Find("t1Spawn");
    spawner->t2Spawn = scene.Find("t2Spawn");
    spawner->fullSpawn = scene.Find("fullSpawn");
    spawner->centerPoint = scene.Find("centerPoint");
    spawner->respawnTimerObject = hud.respawnBox;
    spawner->respawnTimerText = hud.respawnText;
    spawner->_fpsPlayer = parts.player;
    for (const engine::Ref<GameMode>& rules : hub->_GameModes) {
        if (rules) {
            rules->_spawner = spawnerObject;
        }
    }
    AddMatchStreaks(scene, *hub, hud, definition);
    AddPlayerFeedback(scene, hud, parts);
    AddMatchSounds(scene, hud, parts);
    AddKitPanel(scene, hud, parts, ModeData(assets, AppController::SelectedMode).useSpecificWeapon);
    // The campaign and zombie rules bring their own enemy streams.
    AddSoloModes(scene, *hub, hud, definition, map, *assets.modes);

    GameObject* teamsObject = scene.CreateObject("TeamManager");
    teamsObject->transform().SetPosition(definition.centerPoint);
    auto* teams = teamsObject->AddComponent<K_TeamManager>();
    teams->enemiesContainer = scene.CreateObject("Enemies");
    teams->_team1.resize(TeamPlayerCreator::kTeamSize);
    teams->_team2.resize(TeamPlayerCreator::kTeamSize);
    teams->_team1[0] = player;
    if (assets.soldier) {
        // A mode with bot stats of its own hands them to its bots, which read them at every
        // spawn; free-for-all's bots get their own toughness; every combatant counts its time
        // in the capture zone (used by domination only).
        const GameModeData& mode = ModeData(assets, AppController::SelectedMode);
        const NpcStatsAsset stats =
            mode.npcStats.empty() ? nullptr : data::AssetRegistry::Current().GetNpcStats(mode);
        std::shared_ptr<const FreeForAllBots> freeForAll;
        if (AppController::SelectedMode == GameModeType::FreeForAll) {
            freeForAll = data::AssetRegistry::Current().Get<FreeForAllBots>();
        }
        teams->_npcs.push_back(
            {assets.soldier.name, [soldier = assets.soldier, stats, freeForAll](GameObject& root) {
                 soldier.build(root);
                 if (auto* bot = stats ? root.GetComponent<NPCSoldier>() : nullptr) {
                     bot->_npcStats = stats;
                 }
                 root.AddComponent<triggerCheck>();
                 if (freeForAll) {
                     MakeFreeForAllBot(root, *freeForAll);
                 }
             }});
    }

    // The start sequence: an intro rig over the map, the title and countdown boxes.
    const glm::vec3 above = definition.centerPoint + glm::vec3(0.0f, 30.0f, -30.0f);
    auto* starter = scene.CreateObject("GameStarter")->AddComponent<GameStarter>();
    starter->_MpAnimationCam = IntroRig(scene, "MpIntroCamera", above, definition.centerPoint);
    starter->_cutsceneCam = IntroRig(scene, "CutsceneCamera", above, definition.centerPoint);
    starter->missionInstructionBox = hud.missionBox;
    starter->missionText = hud.missionText;
    starter->objectiveText = hud.objectiveText;
    starter->_startTimerBox = hud.startTimerBox;
    starter->_startTimerText = hud.startTimerText;
    starter->_ac = starter->gameObject().AddComponent<engine::AudioSource>();
    RouteScreenSound(*starter->_ac);
    starter->_tick = data::SoundClip("type_tick");
    if (player) {
        starter->_playerCam = parts.camera;
        if (parts.presentation) {
            starter->_PDM = parts.presentation->_PDM;
        }
        if (assets.intro && !IsMultiplayerMode(AppController::SelectedMode)) {
            AddMatchIntro(scene, *starter, *player, starter->_PDM.get());
        }
    }
}

void BuildRosterScene(engine::Scene& scene, const MatchSceneAssets& given) {
    const MatchSceneAssets assets = Complete(given);
    scene.CreateObject("EnemyDataLoader")->AddComponent<EnemyDataLoader>();
    scene.CreateObject("Wallet")->AddComponent<CurrencyManager>(assets.wallet);
    AddGameSounds(scene, /*ismenu=*/true, /*destroyOther=*/false);
    GameObject* screen = scene.CreateObject("RosterScreen");
    PlayerCard(scene, screen, assets);
    auto* loading = screen->AddComponent<Loading>();
    TeamPlayerCreator* lobby = BuildLobby(scene, screen, assets);
    BuildRosterScreen(scene, *lobby, *loading);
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
        engine.RegisterScene(
            MatchSceneNumber(map), "Match " + std::to_string(map),
            [assets, map](engine::Scene& scene) { BuildMatchScene(scene, map, *assets); });
    }
}

}  // namespace skirmish
