#pragma once

// A campaign or zombie match built in code: a clock, the hub, the player (tag "Player", the
// kit's player with its match death handler and a record on team 1), an inactive spawner object
// carrying the mode's enemy stream and the inactive rules object the hub switches on. Enemies
// are bodies with a record on team 2 and K_Health, killed the way the player's shots kill.

#include <optional>
#include <string>
#include <vector>

#include "combat/k_health.h"
#include "match/app_controller.h"
#include "match/enemy_stream_spawner.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_timer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/temporary_store.h"
#include "player/player_death.h"

namespace skirmish::match_test {

template <typename Rules, typename Stream>
class SoloMatch {
public:
    explicit SoloMatch(GameModeType mode, GameModeData data = {})
        : scene(engine.CreateLiveScene("solo")) {
        AppController::ResetToDefaults();
        AppController::SelectedMode = mode;
        timer = scene.CreateObject("Clock")->AddComponent<K_Timer>();

        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        hub->_teamColor = {engine::Color{0.1f, 0.2f, 0.9f, 1.0f}, engine::colors::white,
                           engine::Color{0.9f, 0.1f, 0.1f, 1.0f}};

        engine::GameObject* body = scene.CreateObject("Player");
        body->SetTag("Player");
        player = body->AddComponent<engine::FirstPersonPlayer>();
        record = body->AddComponent<K_PlayerStats>();
        body->AddComponent<PlayerDeath>();
        hub->_fp = player;

        spawnerObject = scene.CreateObject("Spawner");
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<Stream>();

        engine::GameObject* rulesObject = scene.CreateObject("Rules");
        rulesObject->SetActive(false);
        rules = rulesObject->AddComponent<Rules>();
        rules->_data = data;
        rules->_spawner = spawnerObject;
        hub->_GameModes[static_cast<std::size_t>(GameManager::ModeIndex(mode))] = rules;

        gameOverSub =
            GameManager::OnGameOver().Subscribe([this](bool state) { gameOvers.push_back(state); });
    }
    ~SoloMatch() { AppController::ResetToDefaults(); }
    SoloMatch(const SoloMatch&) = delete;
    SoloMatch& operator=(const SoloMatch&) = delete;

    // The first frame (the hub switches the rules on, they start), then the start signal.
    void Start() {
        engine.Tick();
        GameManager::gameStart() = true;
    }

    K_PlayerStats* Enemy() {
        engine::GameObject* body = scene.CreateObject("Enemy" + std::to_string(++enemies));
        auto* stats = body->AddComponent<K_PlayerStats>();
        stats->_name = body->name();
        stats->_teamID = 2;
        lastHealth = body->AddComponent<K_Health>();
        return stats;
    }
    // The player shoots `n` enemies dead.
    void PlayerKills(int n, bool headShots = false) {
        for (int i = 0; i < n; ++i) {
            Enemy();
            lastHealth->ApplyDamage(1000.0f, false, record, headShots);
        }
    }
    // An enemy kills the player through the kit, as a bot's shot does.
    void PlayerShotDead() {
        player->ApplyDamage(player->hitPoints() + 1.0f, &Enemy()->gameObject().transform(), false);
    }
    // A death of the player reported the way the death handler reports it.
    void PlayerDeathReported() {
        K_PlayerStats* killer = Enemy();
        ++killer->pS->kills;
        ++record->pS->deaths;
        hub->OnKill(killer, record);
    }

    // The result once the hub's one-second wait has run, if the match ended.
    std::optional<bool> ResultAfterWait() {
        engine.RunFrames(70);
        if (gameOvers.empty()) {
            return std::nullopt;
        }
        return gameOvers.front();
    }

    engine::TemporaryPreferenceStore prefs;
    engine::LogCapture log;
    engine::Engine engine;
    engine::Scene& scene;
    K_Timer* timer = nullptr;
    GameManager* hub = nullptr;
    engine::FirstPersonPlayer* player = nullptr;
    K_PlayerStats* record = nullptr;
    engine::GameObject* spawnerObject = nullptr;
    Stream* spawner = nullptr;
    Rules* rules = nullptr;
    std::vector<bool> gameOvers;
    engine::Subscription gameOverSub;
    int enemies = 0;
    K_Health* lastHealth = nullptr;  // of the last enemy made
};

}  // namespace skirmish::match_test
