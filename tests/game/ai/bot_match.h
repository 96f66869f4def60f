#pragma once

// Ten bots in two teams on a shipped map, with the match hub, team deathmatch rules, a clock,
// a scoreboard and a small stand-in for the match spawner, and no player: what the bots do is
// all there is. Shared by the match-sized test and the benchmark (no test framework here).

#include <memory>
#include <string>
#include <vector>

#include "ai/npc_soldier.h"
#include "data/map_builder.h"
#include "data/map_definition.h"
#include "match/app_controller.h"
#include "match/game_manager.h"
#include "match/k_player_stats.h"
#include "match/k_team_manager.h"
#include "match/k_timer.h"
#include "match/match_record.h"
#include "match/tdm_mode.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"
#include "scenes/soldier_template.h"

namespace skirmish::ai_test {

// Places a combatant near its team's spawn point after the wait and enables its soldier at the
// end of that frame, as the match spawner does; counts the requests.
class StandInSpawner : public CombatantSpawner {
public:
    glm::vec3 t1Spawn{0.0f};
    glm::vec3 t2Spawn{0.0f};
    float radius = 8.0f;
    int requests = 0;

    void Respawn(engine::GameObject& combatant, int teamId, float wait) override {
        ++requests;
        StartRoutine(Place(&combatant, teamId == 1 ? t1Spawn : t2Spawn, wait));
    }
    void RespawnPlayer(float) override {}

private:
    engine::Routine Place(engine::Ref<engine::GameObject> combatant, glm::vec3 centre, float wait) {
        co_await engine::WaitForSeconds(wait);
        const engine::NavMesh* mesh = engine::NavMesh::Of(engine());
        if (!combatant || !mesh) {
            co_return;
        }
        const glm::vec2 scatter = engine::Random::insideUnitCircle() * radius;
        const auto hit = mesh->SamplePosition(centre + glm::vec3(scatter.x, 0.0f, scatter.y),
                                              radius, engine::kWalkableAreaMask);
        combatant->transform().SetPosition(hit ? hit->position : centre);
        combatant->SetActive(true);
        co_await engine::WaitForEndOfFrame();
        if (combatant) {
            if (auto* soldier = combatant->GetComponent<NPCSoldier>()) {
                soldier->SetEnabled(true);
            }
        }
    }
};

struct BotMatch {
    explicit BotMatch(std::uint32_t seed, int map = 0, int perTeam = 5)
        : engine(engine::EngineConfig{seed}), scene(engine.CreateLiveScene("bot match")) {
        AppController::ResetToDefaults();
        AppController::SelectedMode = GameModeType::TDM;
        definition = data::LoadMap(map);
        data::BuildMap(scene, definition);

        auto* clock = scene.CreateObject("Clock")->AddComponent<K_Timer>();
        clock->_timeText = scene.CreateObject("ClockText")->AddComponent<engine::Text>();
        hub = scene.CreateObject("Hub")->AddComponent<GameManager>();
        engine::GameObject* rulesObject = scene.CreateObject("Rules");
        rulesObject->SetActive(false);
        rules = rulesObject->AddComponent<TdmMode>();
        rules->_data.KillsTarget = 1000;  // play the whole minute
        hub->_GameModes[static_cast<std::size_t>(GameManager::ModeIndex(GameModeType::TDM))] =
            rules;

        spawner = scene.CreateObject("Spawner")->AddComponent<StandInSpawner>();
        spawner->t1Spawn = definition.t1Spawn;
        spawner->t2Spawn = definition.t2Spawn;
        K_TeamManager::spawner() = spawner;

        engine::GameObject* teamsObject = scene.CreateObject("Teams");
        teamsObject->SetActive(false);  // lends its arrays; the bots are placed below
        teams = teamsObject->AddComponent<K_TeamManager>();
        K_TeamManager::instance() = teams;

        MatchRecord& record = engine.Facility<MatchRecord>();
        record.SetSide(1, static_cast<std::size_t>(perTeam));
        record.SetSide(2, static_cast<std::size_t>(perTeam));
        for (int i = 0; i < 2 * perTeam; ++i) {
            const int team = i < perTeam ? 1 : 2;
            SoldierSetup setup;
            setup.name = "Bot" + std::to_string(i);
            engine::GameObject* bot = engine.Instantiate(
                SoldierTemplate(setup), team == 1 ? definition.t1Spawn : definition.t2Spawn,
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            auto* stats = bot->GetComponent<K_PlayerStats>();
            stats->_teamID = team;
            record.Enter(team, static_cast<std::size_t>(team == 1 ? i : i - perTeam), stats);
            (team == 1 ? teams->_team1 : teams->_team2).push_back(bot);
            bots.push_back(bot->GetComponent<NPCSoldier>());
            spawner->Respawn(*bot, team, 0.01f);
        }
        engine.Tick();  // the hub starts and switches the rules on
        GameManager::gameStart() = true;
    }
    ~BotMatch() { AppController::ResetToDefaults(); }
    BotMatch(const BotMatch&) = delete;
    BotMatch& operator=(const BotMatch&) = delete;

    int TotalKills() const {
        const MatchRecord* record = engine.FindFacility<MatchRecord>();
        return record ? record->Totals(1).kills + record->Totals(2).kills : 0;
    }

    engine::Engine engine;
    engine::Scene& scene;
    data::MapDefinition definition;
    GameManager* hub = nullptr;
    TdmMode* rules = nullptr;
    StandInSpawner* spawner = nullptr;
    K_TeamManager* teams = nullptr;
    std::vector<NPCSoldier*> bots;
};

}  // namespace skirmish::ai_test
