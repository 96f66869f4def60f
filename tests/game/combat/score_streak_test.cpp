// Score streaks: the player's kills fill every button, a full button calls its reward once and
// starts again, and the sentry turret fights for the player's side.
#include <gtest/gtest.h>

#include "streak_fixture.h"

namespace skirmish {
namespace {

using combat_test::Bot;
using combat_test::RecordingGun;

class ScoreStreakTest : public combat_test::StreakFixture {};

TEST_F(ScoreStreakTest, OnlyThePlayersOwnKillsFillTheButtonsAndPointsAreKept) {
    StartMatch();
    Button(ScoreStreakType::chopper).maxScore = 300.0f;
    Bot a = BotAt("A", 2, {20.0f, 0.0f, 0.0f});
    Bot b = BotAt("B", 2, {22.0f, 0.0f, 0.0f});
    Bot c = BotAt("C", 2, {24.0f, 0.0f, 0.0f});
    Bot d = BotAt("D", 2, {26.0f, 0.0f, 0.0f});
    Bot mate = BotAt("Mate", 1, {-20.0f, 0.0f, 0.0f});
    // The turret's record is a copy of the player's, sharing its score, but not the player.
    K_PlayerStats* turretRecord = Combatant("Turret", 1);
    turretRecord->CopyStats(*player);

    Kill(a, player);
    for (ScoreStreakType type : {ScoreStreakType::turret, ScoreStreakType::airstrike,
                                 ScoreStreakType::chopper, ScoreStreakType::nuclear}) {
        EXPECT_FLOAT_EQ(Button(type).currentScore, 100.0f) << ScoreStreakTypeName(type);
    }
    EXPECT_NEAR(Button(ScoreStreakType::chopper).Fillbar->fillAmount, 1.0f / 3.0f, 1e-5f);

    Kill(b, mate.stats);
    Kill(c, turretRecord);
    EXPECT_FLOAT_EQ(Button(ScoreStreakType::turret).currentScore, 100.0f);
    EXPECT_EQ(player->pS->kills, 2);  // the turret's kill does count on the shared score

    fp->ApplyDamage(10000.0f, nullptr, false);  // the player's death loses nothing
    fp->SetHitPoints(200.0f);
    Kill(d, player);
    EXPECT_FLOAT_EQ(Button(ScoreStreakType::turret).currentScore, 200.0f);  // beyond its 100
    EXPECT_FLOAT_EQ(Button(ScoreStreakType::turret).Fillbar->fillAmount, 1.0f);
}

TEST_F(ScoreStreakTest, AFullButtonCallsItsRewardOnceAndStartsAgain) {
    StartMatch();
    ScoreStreakBtn& turret = Button(ScoreStreakType::turret);
    turret.currentScore = 99.0f;
    turret.UseScoreStreak();  // not full yet
    EXPECT_EQ(engine.FindObjectsOfType<TurretSystem>().size(), 0u);

    turret.currentScore = 250.0f;
    turret.UseScoreStreak();
    const auto turrets = engine.FindObjectsOfType<TurretSystem>();
    ASSERT_EQ(turrets.size(), 1u);
    // Two metres ahead of the player and half a metre below its origin, unrotated.
    EXPECT_LT(glm::distance(turrets[0]->transform().position(), glm::vec3(0.0f, -0.5f, 2.0f)),
              1e-4f);
    EXPECT_EQ(turrets[0]->_mystats.get(), player);
    EXPECT_EQ(Count(ObjectiveType::scoreStreakUsed), 1);
    EXPECT_FLOAT_EQ(turret.currentScore, 0.0f);  // the surplus goes too
    EXPECT_FLOAT_EQ(turret.Fillbar->fillAmount, 0.0f);
    turret.UseScoreStreak();  // empty again
    EXPECT_EQ(Count(ObjectiveType::scoreStreakUsed), 1);
}

TEST_F(ScoreStreakTest, NoRoomAndNuclearKeepThePointsAndRaiseNothing) {
    StartMatch();
    auto* wall = scene.CreateObject("Wall");
    wall->transform().SetPosition({0.0f, 0.0f, 2.5f});
    wall->AddComponent<engine::BoxCollider>(glm::vec3(4.0f, 3.0f, 0.5f));
    for (ScoreStreakType type : {ScoreStreakType::turret, ScoreStreakType::nuclear}) {
        ScoreStreakBtn& button = Button(type);
        button.currentScore = 100.0f;
        button.UseScoreStreak();
        EXPECT_FLOAT_EQ(button.currentScore, 100.0f) << ScoreStreakTypeName(type);
    }
    EXPECT_EQ(engine.FindObjectsOfType<TurretSystem>().size(), 0u);
    EXPECT_TRUE(objectives.empty());

    // Turned away from the wall there is room.
    fp->transform().SetRotation(engine::EulerToQuat({0.0f, 180.0f, 0.0f}));
    Button(ScoreStreakType::turret).UseScoreStreak();
    EXPECT_EQ(engine.FindObjectsOfType<TurretSystem>().size(), 1u);
}

class TurretTest : public combat_test::StreakFixture {
protected:
    // A turret of `side` at the origin, with its recording gun.
    TurretSystem* PlaceTurret(K_PlayerStats* side, const glm::vec3& at = glm::vec3(0.0f)) {
        engine::GameObject* object = engine::Instantiate(combat_test::TurretTemplate(), at,
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* turret = object->GetComponent<TurretSystem>();
        turret->_mystats = side;
        return turret;
    }
    static RecordingGun& Gun(TurretSystem* turret) {
        return static_cast<RecordingGun&>(*turret->_guns[0]);
    }
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(TurretTest, FightsForThePlayersTeamAndNeverTargetsThePlayer) {
    StartMatch();
    fp->transform().SetPosition({0.0f, 0.0f, -2.0f});
    [[maybe_unused]] Bot mate = BotAt("Mate", 1, {2.0f, 0.0f, 0.0f});
    Bot enemy = BotAt("Enemy", 2, {0.0f, 0.0f, 6.0f});
    TurretSystem* turret = PlaceTurret(player);
    engine.Tick();
    EXPECT_EQ(Gun(turret).refills, 1);
    auto* own = turret->gameObject().GetComponent<K_PlayerStats>();
    EXPECT_EQ(own->_teamID, 1);
    EXPECT_EQ(own->pS, player->pS);  // its kills land on the player's score

    RunSeconds(1.9);
    EXPECT_FALSE(turret->_target);  // the first look comes 2 s after it stood up
    RunSeconds(0.2);
    EXPECT_EQ(turret->_target.get(), &enemy.stats->gameObject());
    RunSeconds(0.5);
    ASSERT_EQ(Gun(turret).orders.size(), 1u);
    EXPECT_EQ(Gun(turret).orders[0].target, "Enemy");
    EXPECT_GE(Gun(turret).orders[0].shots, 3);
    EXPECT_LE(Gun(turret).orders[0].shots, 6);

    // Looking at the target's chest height, with the world's up.
    const glm::vec3 head = turret->_turret->transform().position();
    const glm::vec3 aim = glm::normalize(glm::vec3(0.0f, 1.0f, 6.0f) - head);
    EXPECT_LT(glm::distance(turret->_turret->transform().forward(), aim), 1e-3f);

    // Dead: the search may pick the body up again, but the tick after drops it unfired at; the
    // player in range is never a target.
    Kill(enemy, player);
    RunSeconds(1.5);
    EXPECT_NE(turret->_target.get(), &fp->gameObject());
    EXPECT_FALSE(turret->TargetIsValid());
    EXPECT_EQ(Gun(turret).orders.size(), 1u);
}

TEST_F(TurretTest, AnEnemyTurretTargetsThePlayerWhileTheyLive) {
    StartMatch();
    K_PlayerStats* enemySide = Combatant("Enemy side", 2);
    fp->transform().SetPosition({0.0f, 0.0f, 4.0f});
    TurretSystem* turret = PlaceTurret(enemySide);
    RunSeconds(2.1);
    EXPECT_EQ(turret->_target.get(), &fp->gameObject());
    fp->ApplyDamage(10000.0f, nullptr, false);
    EXPECT_FALSE(turret->TargetIsValid());
}

TEST_F(TurretTest, DropsATargetBeyondRangePlusOneAndSearchesAtTheTickAfter) {
    StartMatch();
    fp->transform().SetPosition({0.0f, 0.0f, -30.0f});
    Bot enemy = BotAt("Enemy", 2, {0.0f, 0.0f, 5.0f});
    TurretSystem* turret = PlaceTurret(player);
    RunSeconds(2.1);
    ASSERT_EQ(turret->_target.get(), &enemy.stats->gameObject());

    enemy.stats->transform().SetPosition({0.0f, 0.0f, 10.8f});  // out of range, within the +1
    RunSeconds(0.5);
    EXPECT_EQ(turret->_target.get(), &enemy.stats->gameObject());
    const std::size_t fired = Gun(turret).orders.size();
    EXPECT_GE(fired, 1u);

    enemy.stats->transform().SetPosition({0.0f, 0.0f, 11.2f});
    RunSeconds(0.5);
    EXPECT_FALSE(turret->_target);
    EXPECT_EQ(Gun(turret).orders.size(), fired);

    enemy.stats->transform().SetPosition({0.0f, 0.0f, 8.0f});
    RunSeconds(0.5);  // the search tick finds it again
    EXPECT_EQ(turret->_target.get(), &enemy.stats->gameObject());
}

TEST_F(TurretTest, SweepsLevelWhileIdleAndEndsInAnExplosionAfterItsLifetime) {
    StartMatch();
    TurretSystem* turret = PlaceTurret(player, {0.0f, 0.0f, 5.0f});
    engine::Transform& head = turret->_turret->transform();
    head.SetEulerAngles({30.0f, 0.0f, 0.0f});  // tilted: the first idle step levels it
    engine.RunFrames(30);                      // 25 physics steps of 1 degree each
    EXPECT_TRUE(turret->adjustment);
    EXPECT_NEAR(head.forward().y, 0.0f, 1e-4f);
    const float yaw = glm::degrees(std::atan2(head.forward().x, head.forward().z));
    EXPECT_NEAR(yaw, 25.0f, 1.01f);

    engine::Ref<TurretSystem> ref(turret);
    RunSeconds(19.0);
    EXPECT_TRUE(ref);
    RunSeconds(1.5);
    EXPECT_FALSE(ref);
    EXPECT_NE(scene.Find("TurretExplosion"), nullptr);
}

}  // namespace
}  // namespace skirmish
