#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/app_controller.h"
#include "match/domination_mode.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "match/match_record.h"
#include "match/test_mode.h"
#include "platform/core/engine.h"
#include "platform/kit/first_person_player.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish::match_test {

// A small match scene built in code: a clock, a team manager whose arrays hold the combatants,
// the match record holding their records, and `perTeam` combatants a side. There is no
// scoreboard: the rules count on the record alone. Team 1 entry 0
// is the player (tag "Player", with the kit's player component). No hub and no rules until a
// test adds them, so each test wires only what it looks at.
class MatchScene {
public:
    // The hub's, clock's and team manager's class-wide values belong to `engine`, so each scene
    // starts from none; only AppController's run-wide selection is put back.
    explicit MatchScene(int perTeam = 5) : scene(engine.CreateLiveScene("match")) {
        AppController::ResetToDefaults();
        timer = scene.CreateObject("Clock")->AddComponent<K_Timer>();
        timer->_timeText = scene.CreateObject("ClockText")->AddComponent<engine::Text>();

        // The team manager only lends its arrays here; kept inactive so that it creates and
        // spawns nobody.
        engine::GameObject* teamsObject = scene.CreateObject("Teams");
        teamsObject->SetActive(false);
        teams = teamsObject->AddComponent<K_TeamManager>();
        K_TeamManager::instance() = teams;

        for (int i = 0; i < 2 * perTeam; ++i) {
            const bool team1 = i < perTeam;
            engine::GameObject* body =
                scene.CreateObject(i == 0 ? "Player" : "Bot" + std::to_string(i));
            auto* record = body->AddComponent<K_PlayerStats>();
            record->_name = body->name();
            record->_teamID = team1 ? 1 : 2;
            if (i == 0) {
                body->SetTag("Player");
                player = body->AddComponent<engine::FirstPersonPlayer>();
            }
            (team1 ? teams->_team1 : teams->_team2).push_back(body);
            (team1 ? team1Records : team2Records).push_back(record);
        }
        EnterInRecord();
    }
    ~MatchScene() { AppController::ResetToDefaults(); }
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    // Enters the combatants in the match record as the team manager does: a slot per entry of
    // its arrays, in order.
    void EnterInRecord() {
        MatchRecord& record = engine.Facility<MatchRecord>();
        for (int side : {1, 2}) {
            const auto& records = side == 1 ? team1Records : team2Records;
            record.SetSide(side, records.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                record.Enter(side, i, records[i]);
            }
        }
    }

    // Gives kills (or capture points) to the combatants of a team, in order.
    void SetKills(const std::vector<int>& team1, const std::vector<int>& team2) {
        for (std::size_t i = 0; i < team1.size(); ++i) {
            team1Records.at(i)->pS->kills = team1[i];
        }
        for (std::size_t i = 0; i < team2.size(); ++i) {
            team2Records.at(i)->pS->kills = team2[i];
        }
    }
    void SetCapturePoints(int team1, int team2) {
        // Spread over two members each, so the test also shows the team sum.
        team1Records.at(0)->pS->capturePoints = team1 / 2;
        team1Records.at(1)->pS->capturePoints = team1 - team1 / 2;
        team2Records.at(0)->pS->capturePoints = team2 / 2;
        team2Records.at(1)->pS->capturePoints = team2 - team2 / 2;
    }

    // A hub holding one rules component of type T for `mode`, on its own inactive object, and
    // nothing for the other modes. The hub picks it on the next frame.
    template <typename T>
    T* AddHubWithMode(GameModeType mode, GameModeData data = {}) {
        AppController::SelectedMode = mode;
        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        hub->_fp = player;
        T* rules = AddRules<T>("Rules", data);
        hub->_GameModes[static_cast<std::size_t>(GameManager::ModeIndex(mode))] = rules;
        return rules;
    }
    template <typename T>
    T* AddRules(const std::string& name, GameModeData data) {
        engine::GameObject* object = scene.CreateObject(name);
        object->SetActive(false);
        T* rules = object->AddComponent<T>();
        rules->_data = data;
        return rules;
    }

    // Counts every OnGameOver with its state.
    void ListenForGameOver() {
        gameOverSub =
            GameManager::OnGameOver().Subscribe([this](bool state) { gameOvers.push_back(state); });
    }
    // The result of the match once the hub's one-second wait has run, if it ended.
    std::optional<bool> ResultAfterWait() {
        engine.RunFrames(70);
        if (gameOvers.empty()) {
            return std::nullopt;
        }
        return gameOvers.front();
    }

    engine::TemporaryPreferenceStore prefs;
    engine::Engine engine;
    engine::Scene& scene;
    K_Timer* timer = nullptr;
    K_TeamManager* teams = nullptr;
    engine::FirstPersonPlayer* player = nullptr;
    GameManager* hub = nullptr;
    std::vector<K_PlayerStats*> team1Records;
    std::vector<K_PlayerStats*> team2Records;
    std::vector<bool> gameOvers;
    engine::Subscription gameOverSub;
};

}  // namespace skirmish::match_test
