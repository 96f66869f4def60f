// The bot's states as the machine runs them: reacting to a target as it comes and goes,
// fighting (fire orders, reloads, side-steps and back-offs, grenades) and holding still while
// the match is not running; and the explanation of every switch.
#include <gtest/gtest.h>

#include "ai/attack_state.h"
#include "ai/idle_state.h"
#include "ai/k_ranged_weapon.h"
#include "ai_fixture.h"
#include "platform/nav/nav_mesh_agent.h"

namespace skirmish {
namespace {

using ai_test::Battlefield;

class States : public Battlefield {
protected:
    States() {
        // Attack range 8 within a detection range of 15, and a magazine that lasts.
        weapons->ranged = {ai_test::Gun(100.0f, 200, 0.2f, 8.0f),
                           ai_test::Gun(100.0f, 200, 0.2f, 8.0f)};
    }
    // A bot of team 2 at the origin with eyes all round, facing the open side (-Z) where the
    // player comes from; the wall stands 8 m behind it.
    NPCSoldier* Hunter() {
        NPCSoldier* bot = Bot("Hunter", 2, {0, 0, 0}, 180.0f);
        bot->_Fov->viewAngle = 360.0f;
        return bot;
    }
    AttackState& Attack(NPCSoldier* bot) {
        return *dynamic_cast<AttackState*>(bot->_FSM->_attack.get());
    }
    // Runs until the bot's current state is `state` (at most `frames` frames).
    bool RunUntil(NPCSoldier* bot, FsmState state, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (Current(bot) == state) {
                return true;
            }
            engine.Tick();
        }
        return Current(bot) == state;
    }
};

TEST_F(States, AnIdleBotReactsOnlyToATargetStrictlyNearerThanItsDetectRange) {
    stats->_detectRange = 5.0f;
    StartMatch();
    NPCSoldier* bot = Hunter();
    MovePlayer({0, 0, -12});
    engine.RunFrames(40);  // the sensor finds the player
    ASSERT_EQ(bot->_currentTarget.get(), &player->gameObject());
    const float d = glm::distance(player->transform().position(), bot->transform().position());
    bot->DetectRange = d;
    engine.RunFrames(30);
    EXPECT_EQ(Current(bot), FsmState::idle) << "exactly at the detect range";
    bot->DetectRange = d + 0.01f;
    EXPECT_TRUE(RunUntil(bot, FsmState::chase, 2));
}

TEST_F(States, ABotChasesAnApproachingTargetFightsItInRangeAndFollowsItWhenItLeaves) {
    StartMatch();
    NPCSoldier* bot = Hunter();
    MovePlayer({0, 0, -18});
    engine.RunFrames(40);
    EXPECT_EQ(Current(bot), FsmState::idle) << "beyond detect range";
    MovePlayer({0, 0, -14});
    ASSERT_TRUE(RunUntil(bot, FsmState::chase, 60));
    // It closes in by itself to within attack range and opens fire.
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 600));
    EXPECT_LT(glm::distance(bot->transform().position(), player->transform().position()),
              bot->AttackRange);
    EXPECT_TRUE(bot->_animComponent->GetBool("aim"));
    engine.RunFrames(120);
    EXPECT_LT(player->hitPoints(), player->maximumHitPoints());

    // The target runs off: the bot follows it.
    MovePlayer({-18, 0, -18});
    ASSERT_TRUE(RunUntil(bot, FsmState::chase, 5));
    EXPECT_FALSE(bot->_animComponent->GetBool("aim"));
    // The target dies: the bot goes back to idle.
    player->ApplyDamage(10000.0f, nullptr, false);
    EXPECT_TRUE(RunUntil(bot, FsmState::idle, 5));
}

// A fighting bot commits to the fight: a target just past the edge of its range, or out of
// sight behind a wall for a moment, keeps it attacking; clearly beyond the range, or hidden for
// longer, it gives chase. Without the margin a target on the boundary flips it every few frames.
TEST_F(States, AFightingBotCommitsUntilTheTargetIsClearlyGone) {
    StartMatch();
    NPCSoldier* bot = Hunter();
    bot->AttackRange = 15.0f;       // the hiding place behind the wall is well within it
    bot->_Fov->viewRadius = 40.0f;  // sees past its range: only the range decides here
    MovePlayer({0, 0, -6});
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 120));
    const float range = bot->AttackRange;
    using Seen = std::vector<FsmState>;

    MovePlayer({0, 0, -(range + 0.2f)});
    EXPECT_EQ(Watch(bot, 60), Seen{FsmState::attack}) << "just past the edge of the range";
    MovePlayer({0, 0, -6});
    EXPECT_EQ(Watch(bot, 10), Seen{FsmState::attack});

    MovePlayer({0, 0, -(range * 1.1f + 1.0f)});
    EXPECT_TRUE(RunUntil(bot, FsmState::chase, 5)) << "clearly beyond the range";
    MovePlayer({0, 0, -6});
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 240));

    MovePlayer({0, 0, 11});  // behind the wall
    Watch(bot, 15);
    MovePlayer({0, 0, -6});
    EXPECT_EQ(Watch(bot, 30), Seen{FsmState::attack}) << "out of sight for a quarter second";
    MovePlayer({0, 0, 11});
    EXPECT_TRUE(RunUntil(bot, FsmState::chase, 60)) << "hidden for good";
}

// A target in range behind a wall: the bot waits for it a few seconds, then goes round the wall
// (its chase point in front of the wall shows it nothing, so it runs on to the target itself)
// and opens fire. Standing still it would wait for a target that, doing the same, never comes.
TEST_F(States, ABotGoesRoundAWallToATargetInRangeThatStaysHidden) {
    StartMatch();
    NPCSoldier* bot = Hunter();
    bot->AttackRange = 15.0f;
    MovePlayer({0, 0, 11});  // behind the wall, well within the range
    bot->_currentTarget = &player->gameObject();  // as a random draw would give it
    using Seen = std::vector<FsmState>;
    EXPECT_EQ(Watch(bot, 150), Seen{FsmState::idle}) << "waits for a hidden target a while";
    EXPECT_TRUE(RunUntil(bot, FsmState::chase, 60));
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 900)) << "round the wall and in sight";
    EXPECT_TRUE(bot->TargetInSight());
}

TEST_F(States, WhileTheMatchIsNotRunningEveryBotIsHeldIdleButTheDeadStayDead) {
    StartMatch();
    NPCSoldier* bot = Hunter();
    NPCSoldier* other = Bot("Other", 1, {5, 0, -4});
    MovePlayer({0, 0, -6});
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 120));
    GameManager::gameStart() = false;
    EXPECT_TRUE(RunUntil(bot, FsmState::idle, 2));
    other->_healthComponent->ApplyDamage(500.0f, false, bot->rp.get(), false);
    engine.RunFrames(30);
    EXPECT_EQ(Current(bot), FsmState::idle);
    EXPECT_EQ(Current(other), FsmState::die);
}

TEST_F(States, AFireOrderComesEveryFireDelayWhileTheTargetIsInSight) {
    weapons->ranged.resize(1);  // the second weapon of a list fires short bursts
    StartMatch();
    NPCSoldier* bot = Hunter();
    MovePlayer({0, 0, -6});
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 120));
    auto* gun = dynamic_cast<K_RangedWeapon*>(bot->_weaponSystem->currentWeapon.get());
    const int before = gun->bulletinMag;
    engine.RunFrames(60 * 6);
    // Bursts of 3-7 shots of 0.4 s each, a 0.4-1 s pause after each and the next order within
    // a fire delay: never more than 2.5 shots a second, never fewer than 1.5.
    const int fired = before - gun->bulletinMag;
    EXPECT_GE(fired, 9);
    EXPECT_LE(fired, 15);
}

TEST_F(States, LeavingAttackDuringAReloadRefillsTheMagazineAtOnce) {
    StartMatch();
    NPCSoldier* bot = Hunter();
    MovePlayer({0, 0, -6});
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 120));
    auto* gun = dynamic_cast<K_RangedWeapon*>(bot->_weaponSystem->currentWeapon.get());
    gun->StopFire();
    gun->bulletinMag = 0;
    gun->haveAmmo = false;
    engine.RunFrames(20);
    ASSERT_TRUE(Attack(bot).isreloading);
    EXPECT_EQ(bot->_animComponent->TriggerCount("reload"), 1);
    MovePlayer({-18, 0, -18});
    ASSERT_TRUE(RunUntil(bot, FsmState::chase, 5));
    EXPECT_TRUE(gun->haveAmmo);
    EXPECT_EQ(gun->bulletinMag, 200);
    EXPECT_FALSE(Attack(bot).isreloading);
}

TEST_F(States, SideStepsGoOnlyToReachablePointsOfTheMesh) {
    StartMatch();
    // At the eastern edge of the ground, facing the player to the north: a step to the right
    // would leave the mesh, so every step goes left or stays.
    NPCSoldier* bot = Bot("Edge", 2, {19.2f, 0, -12}, 0.0f);
    bot->_Fov->viewAngle = 360.0f;
    MovePlayer({19.2f, 0, -6});
    ASSERT_TRUE(RunUntil(bot, FsmState::attack, 120));
    bool stepped = false;
    for (int i = 0; i < 60 * 8; ++i) {
        engine.Tick();
        const glm::vec3 at = bot->transform().position();
        ASSERT_TRUE(bot->_navmeshAgent->isOnNavMesh());
        EXPECT_LT(at.x, 19.8f);
        stepped = stepped || Attack(bot).inTacticalmovement;
    }
    EXPECT_TRUE(stepped);
}

TEST_F(States, ABladeNeverSideStepsAndBacksOffOnlyWhenCloserThanItsReach) {
    StartMatch();
    NPCSoldier* cutter = Bot("Cutter", 2, {0, 0, -10}, 180.0f, true);
    cutter->_Fov->viewAngle = 360.0f;
    MovePlayer({0, 0, -13});
    ASSERT_TRUE(RunUntil(cutter, FsmState::attack, 300));
    bool backedOff = false;
    for (int i = 0; i < 60 * 4; ++i) {
        // Keep the target pressed up against the blade.
        const glm::vec3 at = cutter->transform().position();
        MovePlayer(at - cutter->transform().forward() * -1.0f);
        engine.Tick();
        EXPECT_FLOAT_EQ(cutter->_animComponent->GetFloat("X"), 0.0f) << "no side-step";
        backedOff = backedOff || cutter->_animComponent->GetFloat("Z") == -0.5f;
    }
    EXPECT_TRUE(backedOff);
    EXPECT_LT(player->hitPoints(), player->maximumHitPoints());
}

TEST_F(States, GrenadesOnlyWhereTheModeAllowsThemAndEachDecisionUsesOneUp) {
    StartMatch();
    NPCSoldier* bot = Hunter();
    AttackState& attack = Attack(bot);
    attack.SetReference(bot);
    struct Case {
        GameModeType mode;
        bool allowed;
    } cases[] = {{GameModeType::TDM, true},
                 {GameModeType::FreeForAll, true},
                 {GameModeType::ShotgunOnly, false},
                 {GameModeType::KnivesOnly, false}};
    for (const Case& c : cases) {
        AppController::SelectedMode = c.mode;
        bot->_grenadeAmmo = 2;
        bool decided = false;
        for (int i = 0; i < 300 && !decided; ++i) {
            attack.grenadeTime = 0.0f;
            decided = attack.ThrowGrenade();
        }
        EXPECT_EQ(decided, c.allowed) << static_cast<int>(c.mode);
        EXPECT_EQ(bot->_grenadeAmmo, c.allowed ? 1 : 2);
    }
    AppController::SelectedMode = GameModeType::TDM;
    bot->_grenadeAmmo = 0;
    for (int i = 0; i < 100; ++i) {
        attack.grenadeTime = 0.0f;
        EXPECT_FALSE(attack.ThrowGrenade()) << "none left";
    }
    bot->_grenadeAmmo = 1;
    attack.grenadeTime = 1.0f;
    EXPECT_FALSE(attack.ThrowGrenade()) << "not yet";
}

TEST_F(States, ABotWithGrenadesThrowsOneOnlyInAModeThatHasThem) {
    for (bool haveGrenade : {false, true}) {
        ModeData().haveGrenade = haveGrenade;
        StartMatch();
        player->SetHitPoints(player->maximumHitPoints());
        NPCSoldier* bot = Hunter();
        MovePlayer({0, 0, -10});
        ASSERT_TRUE(RunUntil(bot, FsmState::attack, 120));
        bool threw = false;
        for (int i = 0; i < 60 * 20 && !threw; ++i) {
            bot->_grenadeAmmo = 1;
            engine.Tick();
            threw = Current(bot) == FsmState::throwGrenade;
        }
        EXPECT_EQ(threw, haveGrenade);
        if (haveGrenade) {
            EXPECT_EQ(bot->_grenadeAmmo, 0);
            // The throw ends in idle some 2.6 s later, with a live grenade on its way.
            ASSERT_TRUE(RunUntil(bot, FsmState::idle, 60 * 3));
            EXPECT_EQ(bot->_animComponent->TriggerCount("throw"), 1);
        }
        bot->gameObject().SetActive(false);
    }
}

TEST_F(States, EverySwitchIsTracedAndUnderTheAiCategoryExplained) {
    engine::Log::EnableCategory("ai");
    StartMatch();
    NPCSoldier* bot = Hunter();
    MovePlayer({0, 0, -18});
    engine.RunFrames(40);  // seen, but too far to react to
    MovePlayer({0, 0, -14});
    ASSERT_TRUE(RunUntil(bot, FsmState::chase, 60));
    engine::Log::EnableCategory("ai", false);
    EXPECT_TRUE(log.Contains("Hunter: idle -> chase because target within detect range"))
        << "the reason names what decided it";
    EXPECT_TRUE(log.Contains("Hunter: stays idle because target beyond detect range"))
        << "and standing still has its reason too";
    const auto& counts = engine.Facility<engine::EventTrace>().counts();
    ASSERT_TRUE(counts.count("state"));
    EXPECT_EQ(counts.at("state"), static_cast<std::size_t>(bot->_FSM->switchCount()));
}

}  // namespace
}  // namespace skirmish

namespace skirmish {
namespace {

TEST(StateMachine, WithoutASoldierItWarnsOnceAndStandsStill) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLiveScene("bare");
    engine::GameObject* object = scene.CreateObject("Bare");
    object->AddComponent<IdleState>();
    object->AddComponent<AiStateMachine>();
    engine.RunFrames(5);
    EXPECT_EQ(log.Count("no NPCSoldier"), 1u);
}

}  // namespace
}  // namespace skirmish
