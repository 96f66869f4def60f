// Zombie levels: the kill target of a level, the spawner's stream, lives and the end.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "match/zombie_mode.h"
#include "solo_match_fixture.h"

namespace skirmish {
namespace {

// The expected values follow 5 + 3 × level, held between 0 and 100. Level 31 gives 98, level 32
// would give 101 and is held at 100, and level -2 would give -1 and becomes 0. INT_MAX and INT_MIN
// are there because tripling them does not fit in an int, so the bounds must hold for levels whose
// plain product would overflow.
TEST(ZombieModeTest, TheKillTargetGrowsByThreeALevelUpToAHundred) {
    const std::pair<int, int> targets[] = {{0, 5},   {1, 8},      {5, 20},    {10, 35},
                                           {31, 98}, {32, 100},   {500, 100}, {INT_MAX, 100},
                                           {-2, 0},  {INT_MIN, 0}};
    for (const auto& [level, target] : targets) {
        EXPECT_EQ(ZombieKillTarget(level), target) << "level " << level;
    }
    EXPECT_EQ(ZombieObjectiveText(ZombieKillTarget(0)), "Kill 5 Zombies Within Given Time");
    // Half the target, rounded down and held between 5 and 15: 11 gives 5, 20 gives 10, 35 would
    // give 17 and is held at 15, and a target of 0 still allows 5.
    const std::pair<int, int> alive[] = {{0, 5}, {5, 5}, {11, 5}, {20, 10}, {35, 15}, {100, 15}};
    for (const auto& [target, most] : alive) {
        EXPECT_EQ(ZombieMaxAlive(target), most) << "target " << target;
    }
}

struct Zombies : match_test::SoloMatch<ZombieMode, ZombieSpawner> {
    explicit Zombies(int level) : SoloMatch(GameModeType::ZombieMode) {
        // The level and its target are static, so they outlive a test; each fixture writes both
        // before Start() to keep a previous test's level out.
        AppController::SelectedLevelId = level;
        AppController::_ZombieTarget = ZombieKillTarget(level);
        kills = scene.CreateObject("Kills")->AddComponent<engine::Text>();
        lives = scene.CreateObject("Lives")->AddComponent<engine::Text>();
        rules->_playerKillsText = kills;
        rules->_remainingLivesText = lives;
        countdown = scene.CreateObject("Countdown");
        // Hidden from the outset, so finding it active later proves that a death switched it on.
        countdown->SetActive(false);
        spawner->respawnTimerObject = countdown;
    }
    engine::Text* kills = nullptr;
    engine::Text* lives = nullptr;
    engine::GameObject* countdown = nullptr;
};

TEST(ZombieModeTest, TheStreamBringsExactlyTheTargetAtMostHalfOfItAtOnce) {
    // Level 0 has a target of 5, whose half is lifted to the floor of 5; level 10 has 35, whose
    // half, 17, is cut to 15.
    for (const auto& [level, most] : {std::pair{0, 5}, std::pair{10, 15}}) {
        Zombies z(level);
        z.Start();
        EXPECT_EQ(z.spawner->totalEnemies, ZombieKillTarget(level));
        EXPECT_EQ(z.spawner->maxEnemies, most);
        EXPECT_EQ(z.kills->text, "0");
        EXPECT_EQ(z.lives->text, "2");
    }
}

TEST(ZombieModeTest, TwoLivesAllowTwoDeathsAndStillAWin) {
    Zombies z(0);
    z.Start();
    z.PlayerKills(2);
    z.PlayerDeathReported();
    EXPECT_EQ(z.lives->text, "1");
    EXPECT_EQ(z.kills->text, "2");
    z.engine.RunFrames(3);
    EXPECT_TRUE(z.countdown->activeSelf()) << "the player comes back after a countdown";
    z.PlayerDeathReported();
    EXPECT_EQ(z.lives->text, "0");
    EXPECT_EQ(z.ResultAfterWait(), std::nullopt) << "two deaths, lives used up, still playing";
    // With the 2 kills from before the deaths this makes 5, the target of level 0, so kills must
    // survive both deaths.
    z.PlayerKills(3);
    EXPECT_EQ(z.ResultAfterWait(), true) << "five kills win level 0";
}

TEST(ZombieModeTest, TheThirdDeathLoses) {
    Zombies z(1);
    z.Start();
    // Level 1 needs 8 kills, so 7 leaves the match undecided until the third death.
    z.PlayerKills(7);
    z.PlayerDeathReported();
    z.PlayerDeathReported();
    z.PlayerDeathReported();
    EXPECT_EQ(z.ResultAfterWait(), false);
}

TEST(ZombieModeTest, TimeUpLosesEvenOneKillShort) {
    Zombies z(5);
    z.Start();
    // Level 5 needs 20 kills.
    z.PlayerKills(19);
    z.timer->timeUp = true;
    z.rules->CheckGameCondition(nullptr);
    EXPECT_EQ(z.ResultAfterWait(), false);
    EXPECT_TRUE(z.log.Contains("TimeUp"));
}

TEST(ZombieModeTest, ZombiesKillingEachOtherCountForNothing) {
    Zombies z(0);
    z.Start();
    K_PlayerStats* zombie = z.Enemy();
    // Nine is above level 0's target of 5, so if a zombie's own kills counted for the player, the
    // match would end here instead of staying undecided.
    zombie->pS->kills = 9;
    z.hub->OnKill(zombie, z.Enemy());
    EXPECT_EQ(z.ResultAfterWait(), std::nullopt);
    EXPECT_EQ(z.lives->text, "2");
}

}  // namespace
}  // namespace skirmish
