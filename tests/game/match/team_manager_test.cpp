// The match side of the roster: bots made for the empty places, roster records handed to the
// combatants and their scoreboard rows, everybody spawned, bots hidden at game over.
#include <gtest/gtest.h>

#include "game/match/roster_fixture.h"
#include "hud/player_score_stats_ui.h"
#include "hud/score_board_manager.h"
#include "match/game_manager.h"
#include "match/k_team_manager.h"
#include "match/match_record.h"
#include "platform/core/log.h"

namespace skirmish {
namespace {

using roster_test::MakeRoster;
using roster_test::SelectedMode;

// One logged request. Tests compare these in the order the manager made them, so the position in
// the list matters as much as the fields.
struct SpawnCall {
    std::string name;
    int team;
    float wait;
};

// Stands in for the match spawner: it places nobody and only logs what was asked. Combatants
// therefore stay where the manager made them, and a test can check requests without any waiting or
// random placement.
class RecordingSpawner : public CombatantSpawner {
public:
    void Awake() override {
        // Takes the registration only when it is empty, so a spawner that is already registered is
        // never pushed out by a later one.
        if (!K_TeamManager::spawner()) {
            K_TeamManager::spawner() = this;
        }
    }
    void Respawn(engine::GameObject& combatant, int teamId, float wait) override {
        calls.push_back({combatant.name(), teamId, wait});
    }
    // The call carries neither a combatant nor a team, so the entry gets a fixed name and team 1.
    // Tests recognise the player's request by that name.
    void RespawnPlayer(float wait) override { calls.push_back({"<player>", 1, wait}); }
    std::vector<SpawnCall> calls;
};

// The lambda captures the flag by value because the template is used long after this call has
// returned, when the manager fills the empty places.
engine::ObjectTemplate BotTemplate(std::string name, bool withRecord = true) {
    return {name, [withRecord](engine::GameObject& root) {
                if (withRecord) {
                    root.AddComponent<K_PlayerStats>();
                }
            }};
}

// A match scene: roster holder, scoreboard with five rows a team, the player at entry 0 of team
// 1 and every other place empty, to be filled from two bot templates.
struct Match {
    // The mode is selected in the initialiser list, so it is already in force when the first
    // component below is created.
    explicit Match(GameModeType mode = GameModeType::TDM) : selected(mode) {
        auto& scene = engine.CreateLiveScene("match");
        spawner = scene.CreateObject("Spawner")->AddComponent<RecordingSpawner>();
        roster = MakeRoster(scene);

        auto* hub = scene.CreateObject("Hub");
        board = hub->AddComponent<ScoreBoardManager>();
        // Both lists grow by one row in each pass, so index i is the same place in either team.
        // The tests rely on this when they pair row i with entry i: roster record 7 belongs to
        // _team2Stats[2].
        for (int i = 0; i < 5; ++i) {
            for (auto* rows : {&board->_team1Stats, &board->_team2Stats}) {
                auto* row = scene.CreateObject("Row", &hub->transform());
                auto* ui = row->AddComponent<playerScoreStatsUI>();
                ui->killsText = row->AddComponent<engine::Text>();
                rows->push_back(ui);
            }
        }

        player = scene.CreateObject("Player");
        player->SetTag("Player");
        player->AddComponent<K_PlayerStats>();
        container = scene.CreateObject("Enemies");

        auto* managerObject = scene.CreateObject("Teams");
        // The object is inactive before the manager is added, so the manager begins its work only
        // when a test activates it. Until then a test may still swap an entry or remove the
        // spawner.
        managerObject->SetActive(false);
        // A position away from the origin, so that bots made at the manager's place can be told
        // from bots left at a default position.
        managerObject->transform().SetPosition({3, 0, 4});
        manager = managerObject->AddComponent<K_TeamManager>();
        // Ten places in all, of which only the player's is taken; the other nine are left for the
        // manager to fill.
        manager->_team1.resize(5);
        manager->_team2.resize(5);
        manager->_team1[0] = player;
        manager->_npcs = {BotTemplate("Rifleman"), BotTemplate("Gunner")};
        manager->enemiesContainer = container;
    }
    void Start() {
        manager->gameObject().SetActive(true);
        engine.RunFrames(7);  // 0.117 s: past the 0.1 s wait
    }
    // Gives null for an empty place instead of dereferencing it, so a caller that is not sure the
    // place was filled has to check the result first.
    K_PlayerStats* StatsOf(const engine::Ref<engine::GameObject>& entry) {
        return entry ? entry->GetComponent<K_PlayerStats>() : nullptr;
    }

    engine::Engine engine;
    SelectedMode selected;
    RecordingSpawner* spawner = nullptr;
    EnemyDataLoader* roster = nullptr;
    ScoreBoardManager* board = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* container = nullptr;
    K_TeamManager* manager = nullptr;
};

TEST(TeamManager, FillsTheEmptyPlacesWithBotsATenthOfASecondAfterItIsCreated) {
    Match match;
    match.manager->gameObject().SetActive(true);
    // Five frames end just before the 0.1 s wait and the two further ones just after it (7 / 60 =
    // 0.117 s), so the two checks close in on the delay from both sides.
    match.engine.RunFrames(5);  // 0.083 s
    EXPECT_FALSE(match.manager->_team1[1]);
    match.engine.RunFrames(2);
    for (auto* team : {&match.manager->_team1, &match.manager->_team2}) {
        for (auto& entry : *team) {
            ASSERT_TRUE(entry);
        }
    }
    EXPECT_EQ(match.manager->_team1[0], match.player);
    EXPECT_EQ(match.container->transform().childCount(), 9);
    for (auto& entry : match.manager->_team2) {
        // Either template is accepted in any place, so the test does not depend on how the manager
        // chooses between them.
        EXPECT_TRUE(entry->name() == "Rifleman" || entry->name() == "Gunner") << entry->name();
        EXPECT_EQ(entry->transform().position(), glm::vec3(3, 0, 4));
    }
}

// Each k from 0 to 9 names one place in five structures: 0 to 4 are team 1, 5 to 9 are team 2 with
// 5 taken off. For k = 7 these are _team2[2], roster record 7, side 2 slot 2 and _team2Stats[2].
TEST(TeamManager, RosterCombatantRecordSlotAndScoreboardRowShareOneScoreRecord) {
    Match match;
    match.Start();
    const MatchRecord& sides = match.engine.Facility<MatchRecord>();
    for (int k = 0; k < 10; ++k) {
        auto& entry = k < 5 ? match.manager->_team1[static_cast<std::size_t>(k)]
                            : match.manager->_team2[static_cast<std::size_t>(k - 5)];
        auto& row = k < 5 ? match.board->_team1Stats[static_cast<std::size_t>(k)]
                          : match.board->_team2Stats[static_cast<std::size_t>(k - 5)];
        const K_PlayerStats& record = *match.roster->_players[static_cast<std::size_t>(k)];
        K_PlayerStats* combatant = match.StatsOf(entry);
        ASSERT_NE(combatant, nullptr);
        EXPECT_EQ(combatant->_name, record._name);
        EXPECT_EQ(combatant->_teamID, record._teamID);
        EXPECT_EQ(combatant->MyRank, k);
        // Compares the pointers, not the scores. The combatant has its own K_PlayerStats but
        // shares the roster record's score object, while the side's slot and the row below refer
        // to the roster record itself.
        EXPECT_EQ(combatant->pS, record.pS) << "combatant " << k;
        EXPECT_EQ(sides.Side(k < 5 ? 1 : 2)[static_cast<std::size_t>(k % 5)].get(), &record)
            << "slot " << k;
        EXPECT_EQ(row->_PS.get(), &record) << "row " << k;
    }
    // A kill counted on the combatant shows on its row at the next physics step.
    match.StatsOf(match.manager->_team2[2])->pS->kills = 3;
    match.engine.RunFrames(2);
    EXPECT_EQ(match.board->_team2Stats[2]->killsText->text, "3");
    // Entry 2 of team 2 is roster index 5 + 2 = 7. The kill was written through the combatant
    // alone, so finding it here shows that nothing was copied.
    EXPECT_EQ(match.roster->_players[7]->pS->kills, 3);
}

TEST(TeamManager, SpawnsThePlayerAtOnceAndEveryBotWithItsTeam) {
    Match match;
    match.Start();
    ASSERT_EQ(match.spawner->calls.size(), 10u);
    EXPECT_EQ(match.spawner->calls[0].name, "<player>");
    EXPECT_EQ(match.spawner->calls[0].wait, 0.0f);
    // Requests come in roster order, team 1 before team 2, so the index of a call is also the
    // index of its combatant. Call 0 is the player's, with no wait at all.
    for (std::size_t k = 1; k < 10; ++k) {
        EXPECT_EQ(match.spawner->calls[k].team, k < 5 ? 1 : 2) << "combatant " << k;
        EXPECT_FLOAT_EQ(match.spawner->calls[k].wait, 0.01f);
    }
}

TEST(TeamManager, AnEntryWithoutARecordIsSkippedButUsesUpItsRosterIndex) {
    Match match;
    auto& scene = match.engine.activeScene();
    // Put in before the manager starts, so the place counts as taken and no bot is made for it.
    // Roster index 5 is still spent on the crate, which is why the next entry becomes Bot6 and not
    // Bot5, and only nine spawn requests follow.
    match.manager->_team2[0] = scene.CreateObject("Crate");  // no K_PlayerStats
    match.Start();
    EXPECT_EQ(match.engine.Facility<MatchRecord>().Side(2)[0].get(), nullptr);
    EXPECT_EQ(match.board->_team2Stats[0]->_PS.get(), nullptr);
    EXPECT_EQ(match.StatsOf(match.manager->_team2[1])->_name, "Bot6");
    EXPECT_EQ(match.board->_team2Stats[1]->_PS.get(), match.roster->_players[6].get());
    EXPECT_EQ(match.spawner->calls.size(), 9u);
}

TEST(TeamManager, WithoutASpawnerEverybodyStillGetsARecord) {
    Match match;
    engine::Destroy(&match.spawner->gameObject());
    match.engine.Tick();  // the registration reads empty once the spawner is gone
    engine::LogCapture log;
    match.Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no match spawner"));
    // The last place in roster order, so its name shows that the manager went through all ten
    // entries and did not stop at the first one it could not spawn.
    EXPECT_EQ(match.StatsOf(match.manager->_team2[4])->_name, "Bot9");
}

TEST(TeamManager, OutsideTheMpModesItLeavesTheSceneAlone) {
    for (GameModeType mode : {GameModeType::Levels, GameModeType::ZombieMode}) {
        Match match(mode);
        match.Start();
        EXPECT_EQ(K_TeamManager::instance().get(), match.manager);
        EXPECT_FALSE(match.manager->_team1[1]);
        EXPECT_TRUE(match.spawner->calls.empty());
        // Raised while nine entries are still empty, so game over must also cope with a roster
        // that was never filled.
        GameManager::OnGameOver().Invoke(false);
        EXPECT_TRUE(match.player->activeSelf());
    }
}

TEST(TeamManager, AtGameOverEveryBotHidesAndThePlayerStays) {
    Match match(GameModeType::FreeForAll);
    match.Start();
    GameManager::OnGameOver().Invoke(true);
    EXPECT_TRUE(match.player->activeSelf());
    // Starts at 1 because entry 0 is the player, the one combatant who has to stay visible.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_FALSE(match.manager->_team1[i]->activeSelf()) << "team 1 entry " << i;
    }
    for (auto& entry : match.manager->_team2) {
        EXPECT_FALSE(entry->activeSelf());
    }
}

TEST(TeamManager, KeepsTheLiveInstanceAndReplacesADestroyedOne) {
    Match match;
    match.Start();
    // Created while the first manager is alive, so it must not take the instance over.
    auto* second = match.engine.activeScene().CreateObject("Teams2")->AddComponent<K_TeamManager>();
    EXPECT_EQ(K_TeamManager::instance().get(), match.manager);
    match.engine.Destroy(&match.manager->gameObject());
    // The destruction has to be carried out before the next manager is created, or that one would
    // still find a live instance and leave it in place.
    match.engine.Tick();
    auto* third = match.engine.activeScene().CreateObject("Teams3")->AddComponent<K_TeamManager>();
    EXPECT_EQ(K_TeamManager::instance().get(), third);
    // The second manager is still alive here, yet it is not promoted when the first one goes; only
    // a manager created afterwards takes the empty instance.
    EXPECT_NE(second, third);
}

TEST(RosterHolder, TheFirstHolderLivesAcrossScenesAndALaterCopyRemovesItself) {
    engine::Engine engine;
    auto& menus = engine.CreateLiveScene("menus");
    auto* first = menus.CreateObject("Roster")->AddComponent<EnemyDataLoader>();
    ASSERT_EQ(first->_players.size(), 10u);
    EXPECT_EQ(&first->gameObject().scene(), &engine.persistentScene());
    // Held through a Ref and not a plain pointer, because the copy removes itself: the Ref reads
    // empty once the object is gone, where a pointer would dangle.
    engine::Ref<engine::GameObject> copy =
        engine.CreateLiveScene("menus again").CreateObject("Roster");
    copy->AddComponent<EnemyDataLoader>();
    engine.Tick();
    EXPECT_FALSE(copy);
    EXPECT_EQ(EnemyDataLoader::instance().get(), first);
    // The records have to outlast the change of scene together with their holder, or the surviving
    // roster would be left with empty entries.
    for (const auto& record : first->_players) {
        EXPECT_TRUE(record);
    }
}

}  // namespace
}  // namespace skirmish
