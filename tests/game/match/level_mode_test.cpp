// Campaign levels: the mission's start, the counters and stars, and the end of a level.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/level_mode.h"
#include "match/missions_objectives_ui_full.h"
#include "match/objective_ui.h"
#include "progress/pref_keys.h"
#include "solo_match_fixture.h"

namespace skirmish {
namespace {

// An empty icon is the default, for levels whose icons no test looks at.
ObjectiveInfo Info(ObjectiveType type, int target, std::string icon = "") {
    ObjectiveInfo info;
    info._objective._objectiveType = type;
    info._objective._icon = std::move(icon);
    info.targetValue = target;
    return info;
}

// The build function does nothing, because the tests tell templates apart by name alone.
engine::ObjectTemplate Named(std::string name) {
    return {std::move(name), [](engine::GameObject&) {}};
}

// Map 0 with three levels: level 1 asks 3 kills with a headshot and the half-health objective,
// sending riflemen twice as often as knifemen; level 2 has a single secondary objective.
std::shared_ptr<const Missions> ThreeLevels() {
    auto missions = std::make_shared<Missions>();
    missions->enemyTypes = {"Rifleman", "Knifeman", "Shotgunner"};
    MissionInfo first;
    first.PrimaryObjective = Info(ObjectiveType::kills, 1);
    first.SecondaryObjectives = {Info(ObjectiveType::headshots, 1),
                                 Info(ObjectiveType::medikitsUsed, 1)};
    MissionInfo second;
    // Level 1 is the one most tests play: three kills, one headshot and the health objective, each
    // with an icon of its own so that the counters can be told apart.
    second.PrimaryObjective = Info(ObjectiveType::kills, 3, "skull");
    second.SecondaryObjectives = {Info(ObjectiveType::headshots, 1, "head"),
                                  Info(ObjectiveType::moreThan50hp, 1, "heart")};
    second._randomfromAll = false;
    // These are indices into the enemy list and, with _randomfromAll off, they are used as
    // written: 0, 1, 0 gives Rifleman, Knifeman, Rifleman. Type 2, the Shotgunner, must not be
    // sent.
    second._enemies = {0, 1, 0};
    second.maxEnemies = 2;
    MissionInfo third = first;
    // Keeps the headshot objective and drops the medikit one, which leaves the third counter
    // without an objective.
    third.SecondaryObjectives.resize(1);
    missions->_levels = {first, second, third};
    return missions;
}

// One on-screen counter with the parts it writes to. The scene holds the objects, so these
// pointers do not own them.
struct Counter {
    ObjectiveUI* ui;
    engine::Text* value;
    engine::Text* target;
    engine::Image* icon;
};

// A campaign match on level `level` of ThreeLevels, with three counters and two player starts.
struct Campaign : match_test::SoloMatch<LevelMode, EnemySpawner> {
    // Only wires the scene. The mission is read when the match starts, so a test can still change
    // preferences between building a Campaign and calling Start.
    explicit Campaign(int level = 1) : SoloMatch(GameModeType::Levels) {
        AppController::SelectedLevelId = level;
        rules->_missions = ThreeLevels();
        // Must keep the order of enemyTypes in ThreeLevels, because the mission picks its enemies
        // by index.
        rules->_npcs = {Named("Rifleman"), Named("Knifeman"), Named("Shotgunner")};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* object = scene.CreateObject("Counter" + std::to_string(i));
            Counter c{object->AddComponent<ObjectiveUI>(),
                      scene.CreateObject("Value")->AddComponent<engine::Text>(),
                      scene.CreateObject("Target")->AddComponent<engine::Text>(),
                      scene.CreateObject("Icon")->AddComponent<engine::Image>()};
            c.ui->valueText = c.value;
            c.ui->targetText = c.target;
            c.ui->_icon = c.icon;
            // The order matters: the first counter takes the primary objective and the next ones
            // the secondary objectives in turn.
            rules->_objectiveUI.push_back(c.ui);
            counters.push_back(c);
        }
        for (float x : {10.0f, 20.0f}) {
            engine::GameObject* start = scene.CreateObject("Start");
            start->transform().SetPosition({x, 0.0f, 5.0f});
            rules->_playerSpawns.push_back(start);
        }
    }
    // Reads the counts themselves and not the texts, in counter order: kills, headshots, health on
    // level 1.
    std::vector<int> Values() const {
        std::vector<int> v;
        for (const Counter& c : counters) {
            v.push_back(c.ui->_value);
        }
        return v;
    }
    std::vector<Counter> counters;
};

TEST(LevelModeTest, TheMissionSetsUpSpawnerCountersPlayerAndTarget) {
    Campaign c;
    // The profile has to be stored before Start, which copies it into the player's record.
    prefs::playerName.Set("Ace");
    prefs::playerAvatar.Set(4);
    prefs::playerRank.Set(7);
    c.Start();

    std::vector<std::string> sent;
    for (const engine::ObjectTemplate& t : c.spawner->NPCs) {
        sent.push_back(t.name);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"Rifleman", "Knifeman", "Rifleman"}));
    EXPECT_EQ(c.spawner->totalEnemies, 3);
    EXPECT_EQ(c.spawner->maxEnemies, 2);
    EXPECT_EQ(c.rules->_data.KillsTarget, 3);
    EXPECT_TRUE(c.spawnerObject->activeSelf());

    EXPECT_EQ(c.rules->currentLevel.PrimaryObjective.ObjectiveText, "Kill 3 Enemies");
    EXPECT_EQ(c.rules->currentLevel.SecondaryObjectives[1].ObjectiveText,
              "Complete Mission with more than 50% Hp");
    const char* icons[] = {"skull", "head", "heart"};
    const char* targets[] = {"3", "1", "1"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.counters[i].icon->sprite, icons[i]);
        EXPECT_EQ(c.counters[i].value->text, "0");
        EXPECT_EQ(c.counters[i].target->text, targets[i]);
    }
    EXPECT_EQ(c.counters[2].ui->oType, ObjectiveType::moreThan50hp);

    EXPECT_EQ(c.record->_name, "Ace");
    EXPECT_EQ(c.record->_avatarId, 4);
    EXPECT_EQ(c.record->MyRank, 7);
    EXPECT_EQ(c.record->teamcolor, c.hub->_teamColor[0]);
    EXPECT_EQ(c.rules->_player.get(), c.record);
    // Either start may be chosen, so both x values are accepted. They differ so that a player left
    // where he was made would be noticed.
    const float x = c.player->gameObject().transform().position().x;
    EXPECT_TRUE(x == 10.0f || x == 20.0f) << "placed at a player start, x = " << x;
}

TEST(LevelModeTest, OnlyThePlayersOwnKillsWin) {
    Campaign c;
    c.Start();
    // Enemies scoring among themselves count for nothing here.
    K_PlayerStats* enemy = c.Enemy();
    // Ten kills are well above the target of three. If the rules looked at the killer's score
    // without asking whose it is, the call below would end the level.
    enemy->pS->kills = 10;
    c.hub->OnKill(enemy, c.Enemy());
    c.PlayerKills(2);
    EXPECT_EQ(c.ResultAfterWait(), std::nullopt) << "two of three kills";
    EXPECT_EQ(c.Values()[0], 2) << "the primary counter counts the player's kills";
    // The third kill reaches the target. The wait before it gave no result, so the match was still
    // running and could take this kill.
    c.PlayerKills(1);
    EXPECT_EQ(c.ResultAfterWait(), true);
    EXPECT_TRUE(c.log.Contains("level COmpleted"));
}

TEST(LevelModeTest, HalfHealthIsMetOnlyByWinningAboveAHundredHitPoints) {
    struct Case {
        float hitPoints;
        bool met;
    };
    // The bound is strict: 100.5 meets the objective and exactly 100 does not. A hub gives the
    // player 200 points at its start, so 100 is half of that.
    for (const Case& k :
         {Case{200.0f, true}, Case{100.5f, true}, Case{100.0f, false}, Case{30.0f, false}}) {
        SCOPED_TRACE(k.hitPoints);
        Campaign c;
        c.Start();
        // Has to follow Start, which sets the hit points itself and would overwrite the value.
        c.player->SetHitPoints(k.hitPoints);
        c.PlayerKills(2, /*headShots=*/false);
        EXPECT_EQ(c.counters[2].ui->_value, 0) << "not raised before the win";
        c.PlayerKills(1);
        EXPECT_EQ(c.counters[2].ui->_value, k.met ? 1 : 0) << "raised at the moment of winning";
        // Three of three kills give one star and the health objective may add a second. The
        // headshot counter stays at 0 of 1 and gives none.
        EXPECT_EQ(c.rules->getStars(), k.met ? 2 : 1) << "kills met, headshots not";
        // The end check keeps running after the win (every frame once time is up): the
        // objective is still met once.
        c.timer->timeUp = true;
        // The wait runs many frames with time up. The result must stay a win although time-up
        // would lose an undecided level.
        EXPECT_EQ(c.ResultAfterWait(), true);
        EXPECT_EQ(c.counters[2].ui->_value, k.met ? 1 : 0);
    }
}

TEST(LevelModeTest, CountersCountTheirOwnKindOnlyAndStarsCountTheMetOnes) {
    Campaign c;
    c.Start();
    // Level 1 has counters for kills, headshots and health only. An event of another kind must
    // leave all three alone and not land on the nearest one.
    for (ObjectiveType ignored : {ObjectiveType::grenadeKills, ObjectiveType::destroyVehicles,
                                  ObjectiveType::medikitsUsed, ObjectiveType::scoreStreakUsed}) {
        c.hub->OnObjectiveHappend(ignored);
    }
    EXPECT_EQ(c.Values(), (std::vector<int>{0, 0, 0})) << "no counter shows these kinds";
    EXPECT_EQ(c.rules->getStars(), 0);
    // Two headshots against a target of one: the count goes on to 2, but a met objective is worth
    // one star however far it is passed.
    c.hub->OnObjectiveHappend(ObjectiveType::headshots);
    c.hub->OnObjectiveHappend(ObjectiveType::headshots);
    EXPECT_EQ(c.Values(), (std::vector<int>{0, 2, 0})) << "not capped at the target";
    EXPECT_EQ(c.counters[1].value->text, "2");
    EXPECT_EQ(c.rules->getStars(), 1);
}

TEST(LevelModeTest, ACounterWithoutAnObjectiveCountsAsMet) {
    Campaign c(/*level=*/2);
    c.Start();
    // Level 2 has two objectives for three counters. The third keeps value 0 and target 0, and
    // since 0 reaches 0 it counts as met and gives a star.
    const ObjectiveUI& spare = *c.counters[2].ui;
    EXPECT_EQ(spare._value, 0);
    EXPECT_EQ(spare._target, 0);
    EXPECT_EQ(c.rules->getStars(), 1) << "only the spare counter is met before any kill";
}

TEST(LevelModeTest, ThePlayersDeathOrTimeUpLosesAtOnce) {
    {
        Campaign c;
        c.Start();
        // Two of three kills leaves the level one short, so the loss cannot be hidden by a win.
        c.PlayerKills(2);
        c.PlayerShotDead();
        EXPECT_EQ(c.ResultAfterWait(), false) << "no respawn in a campaign level";
    }
    {
        Campaign c;
        c.Start();
        c.PlayerKills(2);
        c.timer->timeUp = true;
        // Time-up involves no victim, so the check is called with null and has to cope with it.
        c.rules->CheckGameCondition(nullptr);
        EXPECT_EQ(c.ResultAfterWait(), false) << "time-up one kill short";
    }
}

TEST(LevelModeTest, ALevelBeyondTheMissionsSaysSoAndSendsNobody) {
    // The levels are numbered 0 to 2, which makes 3 the first number past the end.
    Campaign c(/*level=*/3);
    c.Start();
    EXPECT_TRUE(c.log.Contains(engine::LogLevel::Warning, "not level 3"));
    EXPECT_TRUE(c.spawner->NPCs.empty());
    // Five kills would pass the target of each level in ThreeLevels, so a result here would mean
    // that one of them had been used after all.
    c.PlayerKills(5);
    EXPECT_EQ(c.ResultAfterWait(), std::nullopt) << "no target to reach";
}

}  // namespace
}  // namespace skirmish

namespace skirmish {
namespace {

// The mission panel reads the selected map's shipped missions.
TEST(MissionsObjectivesUiFullTest, ShowsTheSelectedLevelsThreeObjectives) {
    // The expected lines stand in panel order, the primary objective first and then the two
    // secondary ones.
    struct Case {
        int map;
        int level;
        std::vector<std::string> shown;  // empty: the panel stays as authored
    };
    const Case cases[] = {
        {1, 0, {"Kill 4 Enemies", "Kill 1 Enemies with HeadShots", "Use a ScoreStreak 1 Times"}},
        {0, 2, {"Kill 3 Enemies", "Use Medikit 1 Times", "Complete Mission with more than 50% Hp"}},
        {0, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level));
        // A new capture per case, so that a warning from one case is not found in the next.
        engine::LogCapture log;
        engine::Engine engine;
        engine::Scene& scene = engine.CreateLiveScene("levels");
        // The selection is static and outlives the engine. It is reset before each case and again
        // after it, so that nothing leaks into other tests.
        AppController::ResetToDefaults();
        AppController::SelectedEnvironment = c.map;
        AppController::SelectedLevelId = c.level;
        auto* panel = scene.CreateObject("MissionPanel")->AddComponent<MissionsObjectivesUiFull>();
        for (auto& text : panel->objectivesText) {
            text = scene.CreateObject("Line")->AddComponent<engine::Text>();
            // A marker text: if it is still there after the tick, the panel did not write to that
            // line.
            text->text = "authored";
        }
        engine.Tick();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(panel->objectivesText[i]->text, c.shown.empty() ? "authored" : c.shown[i]);
        }
        // The warning and the untouched panel go together: it must be logged for level 50 and must
        // be absent when the objectives are shown.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "not level 50"), c.shown.empty());
        AppController::ResetToDefaults();
    }
}

}  // namespace
}  // namespace skirmish
