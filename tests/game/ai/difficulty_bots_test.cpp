// What the difficulty of a match does to its bots: those that fight the player shoot tighter or
// looser, notice it nearer or farther and fire their first shot sooner or later; the player's
// teammates keep their own numbers at every level.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/k_enemy_weapon.h"
#include "ai/k_enemy_weapon_system.h"
#include "ai/k_ranged_weapon.h"
#include "ai_fixture.h"
#include "match/difficulty.h"

namespace skirmish {
namespace {

class Field : public ai_test::Battlefield {
public:
    void TestBody() override {}
    using Battlefield::Bot;
    using Battlefield::engine;
    using Battlefield::MovePlayer;
    using Battlefield::StartMatch;
    using Battlefield::weapons;
};

float AccuracyOf(const NPCSoldier& bot) {
    return bot._weaponSystem->currentWeapon->accuracy;
}

TEST(DifficultyBots, ScaleTheBotsThatFightThePlayerAndLeaveItsTeammatesAlone) {
    for (const DifficultyLevel level :
         {DifficultyLevel::easy, DifficultyLevel::normal, DifficultyLevel::hard}) {
        Field f;
        f.weapons->ranged = {ai_test::Gun(80.0f), ai_test::Gun(80.0f)};
        MatchDifficulty::Current().level = level;
        f.StartMatch();
        const NPCSoldier* foe = f.Bot("Foe", 2, {4, 0, 0});
        const NPCSoldier* mate = f.Bot("Mate", 1, {-4, 0, 0});
        const DifficultyScale s = ScaleOf(level);
        const char* name = DifficultyName(level).data();
        EXPECT_FLOAT_EQ(foe->DetectRange, 15.0f * s.detectRange) << name;
        EXPECT_FLOAT_EQ(AccuracyOf(*foe), 80.0f * s.accuracy) << name;
        EXPECT_FLOAT_EQ(foe->reactionDelay, s.reactionSeconds) << name;
        EXPECT_FLOAT_EQ(mate->DetectRange, 15.0f) << name;
        EXPECT_FLOAT_EQ(AccuracyOf(*mate), 80.0f * K_EnemyWeaponSystem::kTeammateAccuracy) << name;
        EXPECT_FLOAT_EQ(mate->reactionDelay, 0.0f) << name;
    }
}

TEST(DifficultyBots, AHardBotsAccuracyStaysOnTheScale) {
    Field f;
    f.weapons->ranged = {ai_test::Gun(96.0f), ai_test::Gun(96.0f)};
    MatchDifficulty::Current().level = DifficultyLevel::hard;
    f.StartMatch();
    EXPECT_FLOAT_EQ(AccuracyOf(*f.Bot("Foe", 2, {4, 0, 0})), K_EnemyWeaponSystem::kMaxAccuracy);
}

// Frames from the bot's switch to attack to its first shot, with the player standing in its
// range and sight.
int FramesToFirstShot(DifficultyLevel level) {
    Field f;
    // One slow-firing gun, so the first order is the one the reaction delays.
    f.weapons->ranged = {ai_test::Gun(100.0f, 200, 0.5f, 8.0f)};
    MatchDifficulty::Current().level = level;
    f.StartMatch();
    NPCSoldier* bot = f.Bot("Hunter", 2, {0, 0, 0}, 180.0f);
    bot->_Fov->viewAngle = 360.0f;
    f.MovePlayer({0, 0, -6});
    auto* gun = dynamic_cast<K_RangedWeapon*>(bot->_weaponSystem->currentWeapon.get());
    int frame = 0;
    while (bot->_FSM->_current != FsmState::attack && frame < 240) {
        f.engine.Tick();
        ++frame;
    }
    const int full = gun->bulletinMag;
    int waited = 0;
    while (gun->bulletinMag == full && waited < 240) {
        f.engine.Tick();
        ++waited;
    }
    return waited;
}

TEST(DifficultyBots, TheReactionMovesTheFirstShotOfAnEngagement) {
    const int easy = FramesToFirstShot(DifficultyLevel::easy);
    const int normal = FramesToFirstShot(DifficultyLevel::normal);
    const int hard = FramesToFirstShot(DifficultyLevel::hard);
    // 60 frames a second: the easy bot waits its 0.45 s more, the hard one fires 0.12 s sooner.
    EXPECT_NEAR(easy - normal, 27, 2);
    EXPECT_NEAR(normal - hard, 7, 2);
}

}  // namespace
}  // namespace skirmish
