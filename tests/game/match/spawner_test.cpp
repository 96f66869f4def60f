#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../player/player_fixture.h"
#include "ai/npc_soldier.h"
#include "hud/ui_manager.h"
#include "match/enemy_stream_spawner.h"
#include "match/spawner.h"
#include "match/team_spawner.h"
#include "platform/core/event_trace.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/widgets.h"
#include "scenes/soldier_template.h"

namespace skirmish::player_test {
namespace {

// Stands for a bot's count of the live enemies, which bots keep themselves.
class CountsAlive : public engine::Component {
public:
    void OnEnable() override { ++Spawner::aliveEnemies(); }
    void OnDisable() override { --Spawner::aliveEnemies(); }
};

// A match with its spawn points and a spawner of type T.
template <typename T>
struct SpawnScene : PlayerMatch {
    explicit SpawnScene(Options options = {}) : PlayerMatch(options) {
        spawner = scene.CreateObject("Spawner")->AddComponent<T>();
        spawner->t1Spawn = Point("t1Spawn", {-20, 0, 0});
        spawner->t2Spawn = Point("t2Spawn", {20, 0, 0});
        spawner->fullSpawn = Point("fullSpawn", {0, 0, 0});
        spawner->centerPoint = Point("centerPoint", {0, 0, 0});
    }
    engine::GameObject* Point(const std::string& name, const glm::vec3& at) {
        engine::GameObject* p = scene.CreateObject(name);
        p->transform().SetPosition(at);
        return p;
    }
    // A bot-like body waiting off the map to be placed.
    engine::GameObject* Bot(const std::string& name) {
        Target t = AddTarget(name, {0, -50, 0});
        t.root->SetActive(false);
        return t.root;
    }
    T* spawner = nullptr;
};

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

TEST(Spawner, FreeForAllScattersThreeTimesWiderAndKeepsNineMetresApart) {
    struct Case {
        GameModeType mode;
        glm::vec3 centre;
        float reach;
        float apart;
    };
    for (const Case c : {Case{GameModeType::TDM, {20, 0, 0}, 10.0f, 3.0f},
                         Case{GameModeType::FreeForAll, {0, 0, 0}, 30.0f, 9.0f}}) {
        SpawnScene<Spawner> s({.mode = c.mode, .buildPlayer = false});
        s.spawner->radius = 10.0f;
        std::vector<engine::GameObject*> bots;
        float farthest = 0.0f;
        for (int i = 0; i < 8; ++i) {
            bots.push_back(s.Bot("Bot" + std::to_string(i)));
            s.spawner->Respawn(*bots.back(), 2, 0.01f);
            s.Seconds(0.5);  // placed before the next one comes
            ASSERT_TRUE(bots.back()->activeSelf()) << i;
            const glm::vec3 p = bots.back()->transform().position();
            farthest = std::max(farthest, Flat(p, c.centre));
            EXPECT_LE(Flat(p, c.centre), c.reach + 0.3f) << i;
        }
        EXPECT_GT(farthest, c.reach / 3.0f);  // spread over the wider area, not the narrow one
        for (std::size_t i = 0; i < bots.size(); ++i) {
            for (std::size_t j = i + 1; j < bots.size(); ++j) {
                EXPECT_GE(Flat(bots[i]->transform().position(), bots[j]->transform().position()),
                          c.apart);
            }
        }
        EXPECT_EQ(s.engine.Facility<engine::EventTrace>().counts().at("spawn"), 8u);
    }
}

// In free-for-all a fighter is not dropped in plain sight of a rival: with a rival in the open
// at the centre and a long wall across the scatter area, every comeback lands behind the wall.
TEST(Spawner, FreeForAllRedrawsAPointInPlainSightOfALiveRival) {
    SpawnScene<Spawner> s({.mode = GameModeType::FreeForAll, .buildPlayer = false});
    s.spawner->radius = 10.0f;  // scattered up to 30 m round the centre
    s.AddTarget("Rival", {0, 0, 0}, 3);
    engine::GameObject* wall = s.scene.CreateObject("Wall");
    wall->transform().SetPosition({0, 1.5f, 12});
    wall->AddComponent<engine::BoxCollider>(glm::vec3(80, 3, 1));
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* bot = s.Bot("Bot" + std::to_string(i));
        s.spawner->Respawn(*bot, 4 + i, 0.01f);
        s.Seconds(0.5);
        ASSERT_TRUE(bot->activeSelf()) << i;
        EXPECT_GT(bot->transform().position().z, 12.5f) << "bot " << i << " in the rival's sight";
        bot->SetActive(false);  // out of the way of the next one
    }
}

// The player comes back near team 1's point in free-for-all too, and not in a rival's sight.
TEST(Spawner, TheFreeForAllPlayerComesBackOutOfALiveRivalsSight) {
    SpawnScene<Team_Spawner> s({.mode = GameModeType::FreeForAll});
    s.AddTarget("Rival", {-20, 0, 0}, 5);
    engine::GameObject* wall = s.scene.CreateObject("Wall");
    wall->transform().SetPosition({-20, 1.5f, 8});
    wall->AddComponent<engine::BoxCollider>(glm::vec3(80, 3, 1));
    GameManager::gameStart() = true;
    for (int i = 0; i < 6; ++i) {
        s.spawner->_firstTime = true;
        s.spawner->RespawnPlayer(0.0f);
        s.Seconds(0.5);
        EXPECT_GT(s.parts.root->transform().position().z, 8.5f) << "comeback " << i;
    }
}

// Out of sight is not enough: a point behind a crate may be a few steps from a rival. Of the
// unseen points the fighter takes the one farthest from every rival.
TEST(Spawner, FreeForAllTakesTheUnseenPointFarthestFromTheRivals) {
    SpawnScene<Spawner> s({.mode = GameModeType::FreeForAll, .buildPlayer = false});
    s.spawner->radius = 10.0f;  // scattered up to 30 m round the centre
    s.AddTarget("InTheOpen", {0, 0, 0}, 3);
    const glm::vec3 hidden(0, 0, 20);
    s.AddTarget("BoxedIn", hidden, 4);
    const auto wall = [&](const glm::vec3& at, const glm::vec3& size) {
        engine::GameObject* w = s.scene.CreateObject("Wall");
        w->transform().SetPosition(at + glm::vec3(0, 1.5f, 0));
        w->AddComponent<engine::BoxCollider>(size);
    };
    wall({0, 0, 12}, {80, 3, 1});             // hides the north from the rival in the open
    for (const float side : {-1.5f, 1.5f}) {  // and a box round the other one
        wall(hidden + glm::vec3(side, 0, 0), {0.2f, 3, 3.2f});
        wall(hidden + glm::vec3(0, 0, side), {3.2f, 3, 0.2f});
    }
    float total = 0.0f;
    constexpr int kComebacks = 8;
    for (int i = 0; i < kComebacks; ++i) {
        engine::GameObject* bot = s.Bot("Bot" + std::to_string(i));
        s.spawner->Respawn(*bot, 6, 0.01f);
        s.Seconds(0.5);
        ASSERT_TRUE(bot->activeSelf()) << i;
        const glm::vec3 p = bot->transform().position();
        EXPECT_GT(p.z, 12.5f) << "bot " << i << " in the open rival's sight";
        total += Flat(p, hidden);
        bot->SetActive(false);
    }
    // Taking the first unseen point of the draws lands about 15 m from the boxed-in rival on
    // average here; the farthest of them about 21.
    EXPECT_GT(total / kComebacks, 18.0f);
}

// In the team modes a soldier is not dropped where an enemy bot would open fire at once: with a
// wall across the scatter area, an enemy bot in the open in front of it, facing it with a rifle,
// sends every comeback behind it; a teammate there, an enemy looking the other way, one whose
// weapon does not reach, or a rival that is no bot (the player) does not.
TEST(Spawner, TeamModesRedrawAPointAnEnemyBotCouldFireAtOnce) {
    struct Case {
        const char* who;
        int team;
        bool bot;
        float reach;  // its weapon's range
        float yaw;    // 0 faces +z, towards the scatter area
        bool allBehind;
    };
    for (const Case c : {Case{"an enemy bot with a rifle", 1, true, 30.0f, 0.0f, true},
                         Case{"a teammate", 2, true, 30.0f, 0.0f, false},
                         Case{"an enemy looking away", 1, true, 30.0f, 180.0f, false},
                         Case{"an enemy with a knife", 1, true, 2.6f, 0.0f, false},
                         Case{"a rival that is no bot", 1, false, 0.0f, 0.0f, false}}) {
        SpawnScene<Spawner> s({.mode = GameModeType::TDM, .buildPlayer = false});
        s.spawner->radius = 10.0f;  // around t2Spawn at (20, 0, 0)
        const glm::vec3 at(20, 0, -12);
        const glm::quat facing = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        engine::GameObject* watcher =
            c.bot ? engine::Instantiate(SoldierTemplate(SoldierSetup{}), at, facing)
                  : s.AddTarget("Watcher", at, c.team).root;
        watcher->GetComponent<K_PlayerStats>()->_teamID = c.team;
        watcher->transform().SetRotation(facing);
        engine::GameObject* wall = s.scene.CreateObject("Wall");
        wall->transform().SetPosition({20, 1.5f, -2});
        wall->AddComponent<engine::BoxCollider>(glm::vec3(80, 3, 1));
        s.Seconds(0.2);  // the bot has drawn its weapon
        if (c.bot) {
            watcher->GetComponent<NPCSoldier>()->_initialAttackRange = c.reach;
        }
        int inFront = 0;
        for (int i = 0; i < 12; ++i) {
            engine::GameObject* bot = s.Bot("Bot" + std::to_string(i));
            s.spawner->Respawn(*bot, 2, 0.01f);
            s.Seconds(0.5);
            ASSERT_TRUE(bot->activeSelf()) << c.who << ", bot " << i;
            inFront += bot->transform().position().z < -2.5f ? 1 : 0;
            bot->SetActive(false);  // out of the way of the next one
        }
        if (c.allBehind) {
            EXPECT_EQ(inFront, 0) << c.who;
        } else {
            EXPECT_GT(inFront, 0) << c.who << " must not push every point behind the wall";
        }
    }
}

TEST(Spawner, ARejectedPointIsTriedAgainEveryFrameUntilItIsFree) {
    for (const char* tag : {"NotSpawnArea", "Stone", "Player", "Flesh"}) {
        SpawnScene<Spawner> s({.buildPlayer = false});
        s.spawner->radius = 4.0f;
        engine::GameObject* blocker =
            s.AddTarget("Blocker", {20, 0, 0}, 3, 100.0f, tag, {30, 2, 30}).root;
        engine::GameObject* bot = s.Bot("Bot");
        s.spawner->Respawn(*bot, 2, 0.01f);
        s.Seconds(1.0);
        EXPECT_FALSE(bot->activeSelf()) << tag;
        blocker->SetActive(false);
        s.engine.RunFrames(2);
        EXPECT_TRUE(bot->activeSelf()) << tag;
    }
}

TEST(Spawner, NoMeshPointIsRetriedWithOneWarningInsteadOfLosingTheCombatant) {
    SpawnScene<Spawner> s({.floor = false, .buildPlayer = false});
    engine::GameObject* bot = s.Bot("Ghost");
    engine::LogCapture log;
    s.spawner->Respawn(*bot, 1, 0.01f);
    s.Seconds(1.0);
    EXPECT_FALSE(bot->activeSelf());
    EXPECT_EQ(log.Count("no navigation-mesh point"), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Ghost'"));
    s.Floor();
    s.engine.RunFrames(2);
    EXPECT_TRUE(bot->activeSelf());
    EXPECT_LE(Flat(bot->transform().position(), {-20, 0, 0}), 25.3f);
}

TEST(Spawner, ABotComesBackAfterItsWaitFacingTheCentre) {
    SpawnScene<Team_Spawner> s({.buildPlayer = false});
    engine::GameObject* bot = s.Bot("Bot");
    s.spawner->Respawn(*bot, 2, 5.0f);
    s.Seconds(4.9);
    EXPECT_FALSE(bot->activeSelf());
    s.Seconds(0.2);
    ASSERT_TRUE(bot->activeSelf());
    const glm::vec3 p = bot->transform().position();
    EXPECT_LE(Flat(p, {20, 0, 0}), 25.3f);
    const glm::vec3 toCentre = glm::normalize(glm::vec3(-p.x, 0, -p.z));
    EXPECT_GT(glm::dot(bot->transform().forward(), toCentre), 0.99f);
}

TEST(Spawner, ADeadBotIsBackFourAndFiveSecondsAfterItsDeath) {
    SpawnScene<Team_Spawner> s;
    GameManager::gameStart() = true;
    engine::GameObject* bot =
        engine::Instantiate(SoldierTemplate(SoldierSetup{}), {30, 0, 30}, glm::quat(1, 0, 0, 0));
    bot->GetComponent<K_PlayerStats>()->_teamID = 2;
    s.spawner->Respawn(*bot, 2, 0.01f);
    s.Seconds(1.0);
    ASSERT_TRUE(bot->activeSelf());
    bot->GetComponent<K_Health>()->ApplyDamage(1000.0f, false, s.parts.record, false);
    const double diedAt = s.engine.time().time;
    double backAt = -1.0;
    bool wentAway = false;
    for (int f = 0; f < 11 * 60 && backAt < 0.0; ++f) {
        s.engine.Tick();
        wentAway = wentAway || !bot->activeSelf();
        if (wentAway && bot->activeSelf()) {
            backAt = s.engine.time().time;
        }
    }
    EXPECT_NEAR(backAt - diedAt, 4.0 + 5.0, 0.1);
    EXPECT_LE(Flat(bot->transform().position(), {20, 0, 0}), 25.3f);
}

TEST(Spawner, NothingComesBackAfterGameOverEvenIfItsWaitHadBegun) {
    SpawnScene<Team_Spawner> s;
    engine::GameObject* bot = s.Bot("Bot");
    s.Seconds(0.1);
    GameManager::gameStart() = true;
    s.spawner->Respawn(*bot, 2, 5.0f);
    s.spawner->RespawnPlayer(5.0f);
    s.Seconds(2.0);
    s.hub->GameOver(false);  // OnGameOver one second later stops the spawner
    s.Seconds(8.0);
    EXPECT_TRUE(s.spawner->stoped);
    EXPECT_FALSE(bot->activeSelf());
    EXPECT_TRUE(s.parts.root->activeSelf());  // never taken away for its respawn
    EXPECT_FLOAT_EQ(s.parts.player->maximumHitPoints(), 200.0f);
    s.spawner->Respawn(*bot, 2, 0.01f);
    s.Seconds(1.0);
    EXPECT_FALSE(bot->activeSelf());
}

TEST(Spawner, ThePlayerDiesSeesTheCountdownAndComesBackWith500HitPoints) {
    SpawnScene<Team_Spawner> s;
    engine::GameObject* panel = s.scene.CreateObject("RespawnPanel");
    panel->SetActive(false);
    s.spawner->respawnTimerObject = panel;
    s.spawner->respawnTimerText = s.scene.CreateObject("Digits")->AddComponent<engine::Text>();
    auto* ui = s.scene.CreateObject("Ui")->AddComponent<UiManager>();
    engine::GameObject* stick = s.scene.CreateObject("Stick");
    ui->Controls.push_back(stick);
    ui->_fpsCamera = s.parts.look;
    s.spawner->RespawnPlayer(0.0f);  // the team manager at match start
    s.Seconds(0.5);
    EXPECT_LE(Flat(s.parts.root->transform().position(), {-20, 0, 0}), 25.3f);
    EXPECT_FLOAT_EQ(s.parts.player->hitPoints(), 500.0f);
    GameManager::gameStart() = true;
    EXPECT_TRUE(s.parts.player->shielded()) << "a fresh life starts protected";
    s.parts.player->EndShield();  // as the player's first shot would

    s.parts.player->ApplyDamage(1000.0f, nullptr, false);
    std::vector<std::string> shown;
    bool wentAway = false;
    bool controlsWentOff = false;
    for (int frame = 0; frame < 7 * 60; ++frame) {
        s.engine.Tick();
        const std::string& text = s.spawner->respawnTimerText->text;
        if (panel->activeSelf() && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
        }
        wentAway = wentAway || !s.parts.root->activeSelf();
        controlsWentOff = controlsWentOff || (!stick->activeSelf() && !s.parts.look->enabled());
    }
    EXPECT_TRUE(controlsWentOff);
    EXPECT_TRUE(stick->activeSelf());  // back on once the player is back
    EXPECT_TRUE(s.parts.look->enabled());
    EXPECT_EQ(shown, (std::vector<std::string>{"05", "04", "03", "02", "01", "00"}));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(wentAway);
    EXPECT_TRUE(s.parts.root->activeSelf());
    EXPECT_FLOAT_EQ(s.parts.player->hitPoints(), 500.0f);
    EXPECT_LE(Flat(s.parts.root->transform().position(), {-20, 0, 0}), 25.3f);
}

TEST(EnemySpawner, NeverMoreAliveThanMaxEnemiesNorMoreMadeThanTotalEnemies) {
    SpawnScene<EnemySpawner> s({.mode = GameModeType::Levels, .buildPlayer = false});
    s.spawner->radius = 20.0f;
    s.spawner->maxEnemies = 2;
    s.spawner->totalEnemies = 5;
    std::vector<engine::GameObject*> made;
    s.spawner->NPCs.push_back({"Zombie", [&made](engine::GameObject& g) {
                                   g.AddComponent<K_PlayerStats>()->_name = "x";
                                   g.AddComponent<CountsAlive>();
                                   made.push_back(&g);
                               }});
    s.Seconds(2.0);
    EXPECT_TRUE(made.empty());  // not before the match runs
    GameManager::gameStart() = true;
    int mostAlive = 0;
    for (int second = 0; second < 20; ++second) {
        for (int f = 0; f < 60; ++f) {
            s.engine.Tick();
            mostAlive = std::max(mostAlive, Spawner::aliveEnemies());
        }
        // Every other second the oldest enemy still standing falls.
        if (second % 2 == 1) {
            for (engine::GameObject* e : made) {
                if (e->activeSelf()) {
                    e->SetActive(false);
                    break;
                }
            }
        }
    }
    EXPECT_EQ(mostAlive, 2);
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(s.spawner->allEnemiesSpawned, 5);
    const K_PlayerStats* record = made.front()->GetComponent<K_PlayerStats>();
    EXPECT_EQ(record->_name, "");
    EXPECT_EQ(record->_teamID, 2);
}

// A player coming back is shielded for a few seconds or until it fires, and a player held
// before the start takes no hits at all.
TEST(Spawner, AFreshLifeIsShieldedUntilItsTimeRunsOutOrThePlayerFires) {
    SpawnScene<Team_Spawner> s;
    engine::KitWeapon* gun = s.SteadyWeapon();
    gun->definition.automatic = false;
    s.parts.player->ApplyDamage(50.0f, nullptr, false);
    EXPECT_FLOAT_EQ(s.parts.player->hitPoints(), s.parts.player->maximumHitPoints())
        << "hurt before the start";
    s.spawner->RespawnPlayer(0.0f);
    s.Seconds(0.5);
    GameManager::gameStart() = true;
    const float full = s.parts.player->hitPoints();
    s.parts.player->ApplyDamage(50.0f, nullptr, false);
    EXPECT_FLOAT_EQ(s.parts.player->hitPoints(), full);
    s.Seconds(Spawner::kSpawnShieldSeconds);
    s.parts.player->ApplyDamage(50.0f, nullptr, false);
    EXPECT_FLOAT_EQ(s.parts.player->hitPoints(), full - 50.0f) << "the shield has run out";

    s.parts.player->Shield(Spawner::kSpawnShieldSeconds);
    s.hub->autoShoot = false;
    s.input->TapButton("Fire1");
    s.Seconds(0.1);
    EXPECT_FALSE(s.parts.player->shielded()) << "opening fire gives the shield up";
}

TEST(Spawner, ThePlayerComesBackOnTheFreePointFarthestFromTheEnemy) {
    // Enemies stand all round the team's point but one side; over many comebacks, the player
    // lands well away from them far more often than a blind draw would.
    SpawnScene<Team_Spawner> s;
    for (const glm::vec3 at : {glm::vec3(-20, 0, 12), glm::vec3(-8, 0, 0), glm::vec3(-20, 0, -12),
                               glm::vec3(-32, 0, 12)}) {
        s.AddTarget("Enemy", at, 2);
    }
    s.AddTarget("Friend", {-32, 0, -12}, 1);
    EXPECT_NEAR(DistanceToNearestEnemy({-32, 0, -12}, *s.parts.root), 12.0f, 1e-3f)
        << "teammates do not count";
    GameManager::gameStart() = true;
    float total = 0.0f;
    constexpr int kComebacks = 12;
    for (int i = 0; i < kComebacks; ++i) {
        s.spawner->_firstTime = true;
        s.spawner->RespawnPlayer(0.0f);
        s.Seconds(0.5);
        total += DistanceToNearestEnemy(s.parts.root->transform().position(), *s.parts.root);
    }
    // A blind draw within 25 m of the point lands about 7.6 m from the nearest of these on
    // average; the best of six nearly 12.
    EXPECT_GT(total / kComebacks, 10.5f);
}

}  // namespace
}  // namespace skirmish::player_test
