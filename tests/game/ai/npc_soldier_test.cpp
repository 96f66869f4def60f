// The bot's hub: what it sees, whom it hunts, what the sphere trigger may change, death and
// respawn, and what the player sees of it.
#include <gtest/gtest.h>

#include "ai/ai_foot_steps.h"
#include "ai/dead_state.h"
#include "ai/k_enemy_health_bar.h"
#include "ai/npc_target_trigger.h"
#include "ai_fixture.h"
#include "combat/k_damage_part.h"
#include "hud/mini_map_marker.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish {
namespace {

using ai_test::Battlefield;

class Soldier : public Battlefield {
protected:
    // A free-for-all match with the player in slot 1 and three standing bots in slots 2-4.
    std::vector<NPCSoldier*> StartFreeForAll() {
        AppController::SelectedMode = GameModeType::FreeForAll;
        StartMatch();
        std::vector<NPCSoldier*> bots;
        for (int slot = 1; slot < 4; ++slot) {
            bots.push_back(Bot("Bot" + std::to_string(slot), slot + 1, {slot * 3.0f, 0, 0}));
            bots.back()->_FSM->SetEnabled(false);
        }
        return bots;
    }
};

TEST_F(Soldier, TheSensorSeesTheFirstEnemyInItsConeAndNothingBehindAWall) {
    StartMatch();
    NPCSoldier* watcher = Bot("Watcher", 2, {0, 0, 0});  // facing +Z; the wall stands at z 8
    watcher->_FSM->SetEnabled(false);
    FieldOfView& eyes = *watcher->_Fov;
    eyes.viewAngle = 90.0f;
    auto seen = [&]() -> engine::GameObject* {
        eyes.FindVisibleTargets();
        return eyes.visibleTargets.empty() ? nullptr : eyes.visibleTargets.front().get();
    };
    struct Case {
        glm::vec3 player;
        bool visible;
        const char* why;
    } cases[] = {
        {{3, 0, 5}, true, "in front, within the cone"},
        {{0, 0, 12}, false, "behind the wall"},
        {{6, 0, 2}, false, "outside a 90 degree cone"},
        {{0, 0, -6}, false, "behind the bot"},
        {{0, 0, 19}, false, "beyond the wall and the radius"},
    };
    for (const Case& c : cases) {
        MovePlayer(c.player);
        EXPECT_EQ(seen() == &player->gameObject(), c.visible) << c.why;
    }

    // A teammate is never listed; an enemy bot is, as its body's object.
    MovePlayer({0, 0, -18});
    NPCSoldier* mate = Bot("Mate", 2, {-2, 0, 5});
    mate->_FSM->SetEnabled(false);
    EXPECT_EQ(seen(), nullptr);
    NPCSoldier* foe = Bot("Foe", 1, {2, 0, 5});
    foe->_FSM->SetEnabled(false);
    EXPECT_EQ(seen(), &foe->gameObject());
    EXPECT_EQ(eyes.visibleTargets.size(), 1u);

    // A body on the ground is not listed, nor does it hide a living enemy behind it; nor is
    // the player while dead.
    foe->_healthComponent->isdead = true;
    EXPECT_EQ(seen(), nullptr);
    NPCSoldier* behind = Bot("Behind", 1, {2.5f, 0, 6.5f});
    behind->_FSM->SetEnabled(false);
    EXPECT_EQ(seen(), &behind->gameObject());
    behind->_healthComponent->isdead = true;
    MovePlayer({3, 0, 5});
    EXPECT_EQ(seen(), &player->gameObject());
    player->ApplyDamage(player->hitPoints() + 1.0f, nullptr, false);
    EXPECT_EQ(seen(), nullptr);
    foe->_healthComponent->isdead = false;
    player->SetHitPoints(player->maximumHitPoints());

    // The player's own team does not see the player as a target.
    foe->_Fov->viewAngle = 360.0f;
    MovePlayer({2, 0, 8});
    foe->_Fov->FindVisibleTargets();
    for (const auto& entry : foe->_Fov->visibleTargets) {
        EXPECT_NE(entry.get(), &player->gameObject());
    }
}

TEST_F(Soldier, ValidTargetsAreLivingEnemies) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 0});
    NPCSoldier* foe = Bot("Foe", 1, {4, 0, 0});
    NPCSoldier* mate = Bot("Mate", 2, {-4, 0, 0});
    engine::GameObject* crate = scene.CreateObject("Crate");
    EXPECT_FALSE(bot->isValidTarget(nullptr));
    EXPECT_FALSE(bot->isValidTarget(crate)) << "no health";
    EXPECT_TRUE(bot->isValidTarget(&player->gameObject()));
    EXPECT_TRUE(bot->isValidTarget(&foe->gameObject()));
    EXPECT_FALSE(bot->isValidTarget(&mate->gameObject()));
    EXPECT_FALSE(bot->isValidTarget(&bot->gameObject()));
    foe->_healthComponent->isdead = true;
    EXPECT_FALSE(bot->isValidTarget(&foe->gameObject()));
    player->ApplyDamage(1000.0f, nullptr, false);
    EXPECT_FALSE(bot->isValidTarget(&player->gameObject()));
}

TEST_F(Soldier, OnlyASearchWithoutAlertFallsBackToARandomOpponent) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, -17});  // facing +Z, seeing nobody
    bot->_FSM->SetEnabled(false);
    MovePlayer({0, 0, -19});  // behind it
    bot->_Fov->visibleTargets.clear();
    engine::GameObject* crate = scene.CreateObject("Crate");
    bot->_currentTarget = crate;
    bot->FindTarget(true);
    EXPECT_EQ(bot->_currentTarget.get(), crate) << "an alert search keeps what it has";
    bot->FindTarget(false);
    EXPECT_EQ(bot->_currentTarget.get(), &player->gameObject()) << "team 1's only entry";

    // In the campaign the target is always the player.
    AppController::SelectedMode = GameModeType::Levels;
    bot->_currentTarget = crate;
    bot->FindTarget(true);
    EXPECT_EQ(bot->_currentTarget.get(), &player->gameObject());
}

TEST_F(Soldier, InFreeForAllABotNeverDrawsItself) {
    const std::vector<NPCSoldier*> bots = StartFreeForAll();
    std::set<const engine::GameObject*> drawn;
    for (NPCSoldier* bot : bots) {
        for (int i = 0; i < 60; ++i) {
            bot->_currentTarget.Reset();
            bot->getRandomTargetNow();
            ASSERT_TRUE(bot->_currentTarget);
            EXPECT_NE(bot->_currentTarget.get(), &bot->gameObject());
            drawn.insert(bot->_currentTarget.get());
        }
    }
    EXPECT_EQ(drawn.size(), 4u);  // the player and all three bots get drawn by someone
}

// In free-for-all every other fighter is a rival alike: the player is drawn no more often than
// any bot.
TEST_F(Soldier, InFreeForAllThePlayerIsDrawnAsOftenAsAnyBot) {
    const std::vector<NPCSoldier*> bots = StartFreeForAll();
    int player_draws = 0;
    int bot_draws = 0;
    for (NPCSoldier* bot : bots) {
        for (int i = 0; i < 200; ++i) {
            bot->_currentTarget.Reset();
            bot->getRandomTargetNow();
            ASSERT_TRUE(bot->_currentTarget);
            (bot->_currentTarget.get() == &player->gameObject() ? player_draws : bot_draws) += 1;
        }
    }
    // Each bot has two bot rivals and the player: the player takes one draw in three.
    const double share = static_cast<double>(player_draws) / (player_draws + bot_draws);
    EXPECT_NEAR(share, 1.0 / 3.0, 0.06);
}

TEST_F(Soldier, TheSphereTriggerTurnsAMovingBotOnAnEnemyButNeverAnAttackingOne) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, -17});
    NPCSoldier* foe = Bot("Foe", 1, {4, 0, -17});
    foe->_FSM->SetEnabled(false);
    bot->_FSM->ChangeState(bot->_FSM->getState(FsmState::attack));
    bot->_FSM->_current = FsmState::attack;
    bot->_currentTarget = &player->gameObject();
    bot->AssignTargetOnTrigger(*foe->rp);
    EXPECT_EQ(bot->_currentTarget.get(), &player->gameObject());
    engine.RunFrames(2);
    EXPECT_FALSE(bot->_SphereTrigger->enabled()) << "off outside chase and alert";

    bot->_FSM->ChangeState(bot->_FSM->getState(FsmState::alert));
    bot->_FSM->_current = FsmState::alert;
    bot->AssignTargetOnTrigger(*foe->rp);
    EXPECT_EQ(bot->_currentTarget.get(), &foe->gameObject());
    EXPECT_EQ(Current(bot), FsmState::attack);
}

TEST_F(Soldier, TheSphereTriggerLeavesAnEnemyBeyondTheAttackRangeToTheChase) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, -17});
    NPCSoldier* foe = Bot("Foe", 1, {10, 0, -17});
    foe->_FSM->SetEnabled(false);
    // The attack range halved after losing sight, or a body grazing the sphere's edge: an
    // attack from there would hand the bot back to the chase at once.
    for (const float range : {6.0f, 10.0f}) {
        bot->AttackRange = range;
        bot->_FSM->ChangeState(bot->_FSM->getState(FsmState::chase));
        bot->_FSM->_current = FsmState::chase;
        bot->_currentTarget.Reset();
        bot->AssignTargetOnTrigger(*foe->rp);
        EXPECT_EQ(Current(bot), FsmState::chase) << "attack range " << range;
        EXPECT_EQ(bot->_currentTarget.get(), &foe->gameObject()) << "the chase closes in on it";
    }
    bot->AttackRange = 10.5f;
    bot->AssignTargetOnTrigger(*foe->rp);
    EXPECT_EQ(Current(bot), FsmState::attack);
}

// Behind a wall an enemy in range is no enemy to open fire on: the attack would find nothing
// to see and hand the bot back to the chase, whose sphere would order the attack again.
TEST_F(Soldier, TheSphereTriggerLeavesAnEnemyBehindAWallToTheChase) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 4});
    NPCSoldier* foe = Bot("Foe", 1, {0, 0, 12});  // the wall stands at z = 8 between them
    foe->_FSM->SetEnabled(false);
    bot->AttackRange = 14.0f;
    bot->_FSM->ChangeState(bot->_FSM->getState(FsmState::chase));
    bot->_FSM->_current = FsmState::chase;
    bot->AssignTargetOnTrigger(*foe->rp);
    EXPECT_EQ(Current(bot), FsmState::chase);
    EXPECT_EQ(bot->_currentTarget.get(), &foe->gameObject()) << "the chase goes round to it";

    foe->transform().SetPosition({10, 0, 12});  // past the wall's end: in plain sight
    bot->_currentTarget.Reset();
    bot->AssignTargetOnTrigger(*foe->rp);
    EXPECT_EQ(Current(bot), FsmState::attack);
}

// A chase re-enables the sphere with its quarry inside: the body part that touches it belongs
// to the quarry, and an order to attack it would come back at once when the bot cannot see it.
// Another enemy's body part still turns the bot on that enemy.
TEST_F(Soldier, TheSphereTriggerIgnoresTheBodyPartsOfTheBotsOwnQuarry) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, -17});
    NPCSoldier* quarry = Bot("Quarry", 1, {4, 0, -17});
    NPCSoldier* other = Bot("Other", 1, {-4, 0, -17});
    quarry->_FSM->SetEnabled(false);
    other->_FSM->SetEnabled(false);
    auto partOf = [](NPCSoldier* soldier) -> engine::Collider& {
        return *soldier->gameObject()
                    .GetComponentInChildren<K_DamagePart>()
                    ->gameObject()
                    .GetComponent<engine::Collider>();
    };
    NpcTargetTrigger* trigger =
        bot->_SphereTrigger->gameObject().GetComponent<NpcTargetTrigger>();
    ASSERT_NE(trigger, nullptr);
    bot->_FSM->ChangeState(bot->_FSM->getState(FsmState::chase));
    bot->_FSM->_current = FsmState::chase;
    bot->_currentTarget = &quarry->gameObject();
    trigger->OnTriggerEnter(partOf(quarry));
    EXPECT_EQ(Current(bot), FsmState::chase) << "the chase decides when to open fire";

    trigger->OnTriggerEnter(partOf(other));
    EXPECT_EQ(bot->_currentTarget.get(), &other->gameObject());
    EXPECT_EQ(Current(bot), FsmState::attack);
}

TEST_F(Soldier, AShotBotNotYetFightingTurnsOnItsShooterAndAFightingOneKeepsItsFight) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, -17}, 0.0f);  // facing +z
    NPCSoldier* quarry = Bot("Quarry", 1, {0, 0, 20});
    NPCSoldier* shooter = Bot("Shooter", 1, {-12, 0, -17});  // behind its left shoulder
    quarry->_FSM->SetEnabled(false);
    shooter->_FSM->SetEnabled(false);
    struct Case {
        FsmState state;
        bool turns;
    };
    for (const Case c : {Case{FsmState::alert, true}, Case{FsmState::chase, true},
                         Case{FsmState::attack, false}}) {
        bot->_healthComponent->_hitPoints = 100.0f;
        bot->transform().SetRotation(glm::quat(1, 0, 0, 0));
        bot->_FSM->ChangeState(bot->_FSM->getState(c.state));
        bot->_FSM->_current = c.state;
        bot->_currentTarget = &quarry->gameObject();
        bot->_healthComponent->ApplyDamage(10.0f, false, shooter->rp.get(), false);
        const std::string what = FsmStateName(c.state);
        EXPECT_EQ(bot->_currentTarget.get(),
                  c.turns ? &shooter->gameObject() : &quarry->gameObject())
            << what;
        const glm::vec3 facing = bot->transform().forward();
        EXPECT_NEAR(facing.x, c.turns ? -1.0f : 0.0f, 1e-3f) << what;
    }
    // A teammate's stray shot is no reason to turn, and is not even taken.
    NPCSoldier* mate = Bot("Mate", 2, {12, 0, -17});
    bot->_FSM->ChangeState(bot->_FSM->getState(FsmState::alert));
    bot->_FSM->_current = FsmState::alert;
    bot->_currentTarget = &quarry->gameObject();
    bot->_healthComponent->ApplyDamage(10.0f, false, mate->rp.get(), false);
    EXPECT_EQ(bot->_currentTarget.get(), &quarry->gameObject());
}

TEST_F(Soldier, DyingTwiceInOneLifeDoesNothingAndATeamBotAsksToReturnFourSecondsLater) {
    struct Recorder : CombatantSpawner {
        struct Call {
            std::string name;
            int team;
            float wait;
            float at;
        };
        void Respawn(engine::GameObject& combatant, int teamId, float wait) override {
            calls.push_back({combatant.name(), teamId, wait, engine::Time::time()});
        }
        void RespawnPlayer(float) override {}
        std::vector<Call> calls;
    };
    auto& spawner = *scene.CreateObject("Spawner")->AddComponent<Recorder>();
    K_TeamManager::spawner() = &spawner;
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 0});
    const int alive = NPCSoldier::aliveEnemies(engine);
    const float diedAt = engine::Time::time();
    bot->_healthComponent->ApplyDamage(500.0f, false, playerStats, false);
    EXPECT_TRUE(bot->isDead);
    EXPECT_EQ(Current(bot), FsmState::die);
    EXPECT_EQ(NPCSoldier::aliveEnemies(engine), alive - 1);
    EXPECT_FALSE(bot->_navmeshAgent->enabled());
    EXPECT_FALSE(bot->_Fov->gameObject().activeSelf());
    EXPECT_TRUE(bot->_animComponent->GetBool("dead"));
    const std::int64_t switches = bot->_FSM->switchCount();
    EXPECT_FALSE(bot->_FSM->_die->EnterState());
    EXPECT_EQ(bot->_FSM->switchCount(), switches);

    engine.RunFrames(4 * 60 + 5);
    ASSERT_EQ(spawner.calls.size(), 1u);
    EXPECT_EQ(spawner.calls[0].name, "Bot");
    EXPECT_EQ(spawner.calls[0].team, 2);
    EXPECT_FLOAT_EQ(spawner.calls[0].wait, 5.0f);
    EXPECT_NEAR(spawner.calls[0].at - diedAt, 4.0f, 0.05f);
    EXPECT_FALSE(bot->gameObject().activeSelf()) << "hidden until the spawner places it";

    // The spawner's placement brings it back for a new life.
    bot->gameObject().SetActive(true);
    engine.RunFrames(8);
    EXPECT_FALSE(bot->isDead);
    EXPECT_FALSE(bot->_healthComponent->isdead);
    EXPECT_FALSE(bot->_animComponent->GetBool("dead"));
    EXPECT_TRUE(bot->_navmeshAgent->enabled());
    EXPECT_NE(Current(bot), FsmState::die);
}

TEST_F(Soldier, InTheCampaignADeadBotIsRemovedAfterThreeSeconds) {
    AppController::SelectedMode = GameModeType::Levels;
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 0});
    engine::Ref<engine::GameObject> body(&bot->gameObject());
    bot->_healthComponent->ApplyDamage(500.0f, true, playerStats, false);
    EXPECT_FALSE(bot->_rbComponent->isKinematic()) << "a ragdolled hit lets the body fall";
    EXPECT_FALSE(bot->_animComponent->enabled());
    engine.RunFrames(170);
    EXPECT_TRUE(body);
    engine.RunFrames(20);
    EXPECT_FALSE(body);
}

TEST_F(Soldier, TheBarShowsOnlyOnceHurtAndTheNameOnlyInTeamModes) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 0});
    auto* bar = bot->gameObject().GetComponentInChildren<K_EnemyHealthBar>();
    ASSERT_NE(bar, nullptr);
    engine.RunFrames(2);
    EXPECT_FALSE(bar->healthBarObject->activeSelf());
    EXPECT_EQ(bar->_nameText->text, "Bot");
    bot->_healthComponent->ApplyDamage(25.0f, false, playerStats, false);
    EXPECT_TRUE(bar->healthBarObject->activeSelf());
    EXPECT_FLOAT_EQ(bar->_healthBar->fillAmount, 0.75f);
    EXPECT_TRUE(bar->_NameBar->activeSelf());

    auto* marker = bot->gameObject().GetComponentInChildren<MiniMapMarker>(true);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject().activeSelf());
    bot->_healthComponent->ApplyDamage(500.0f, false, playerStats, false);
    EXPECT_FALSE(bar->healthBarObject->activeSelf());
    EXPECT_FALSE(marker->gameObject().activeSelf()) << "dead bots leave the mini-map";

    AppController::SelectedMode = GameModeType::ZombieMode;
    NPCSoldier* zombie = Bot("Zombie", 2, {4, 0, 0}, 0.0f, true);
    auto* zombieBar = zombie->gameObject().GetComponentInChildren<K_EnemyHealthBar>();
    zombie->_healthComponent->ApplyDamage(10.0f, false, playerStats, false);
    EXPECT_TRUE(zombieBar->healthBarObject->activeSelf());
    EXPECT_FALSE(zombieBar->_NameBar->activeSelf());
}

TEST_F(Soldier, FootstepsFollowTheWalkAndStopWhileStanding) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 0});
    bot->_FSM->SetEnabled(false);
    auto* steps = bot->gameObject().GetComponent<AiFootSteps>();
    bot->_animComponent->SetFloat("Z", 0.0f);
    const int before = steps->stepsPlayed();
    engine.RunFrames(120);
    EXPECT_EQ(steps->stepsPlayed(), before);
    EXPECT_FLOAT_EQ(steps->stepInterval, -1.0f);
    bot->_animComponent->SetFloat("Z", 1.0f);  // full walking speed: a step every 0.4 s
    engine.RunFrames(60 * 7);
    EXPECT_NEAR(steps->stepsPlayed() - before, 17.5, 1.0);
    bot->_animComponent->SetFloat("Z", 0.3f);  // slow: every 1.1 s
    const int slow = steps->stepsPlayed();
    engine.RunFrames(60 * 11);
    EXPECT_NEAR(steps->stepsPlayed() - slow, 10, 1);
}

}  // namespace
}  // namespace skirmish

namespace skirmish {
namespace {

// The template's layers and tags are what queries, blasts and spawners rely on.
TEST_F(Soldier, TheTemplateBuildsABodyTheGameCanHitSeeAndSpawn) {
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {0, 0, 0});
    engine::GameObject& root = bot->gameObject();
    EXPECT_EQ(root.layer(), engine::layers::kCharacters);
    const auto parts = root.GetComponentsInChildren<K_DamagePart>();
    ASSERT_EQ(parts.size(), 2u);
    int heads = 0;
    for (const K_DamagePart* part : parts) {
        EXPECT_EQ(part->gameObject().layer(), engine::layers::kCharacters);
        EXPECT_EQ(part->gameObject().tag(), "Flesh");
        EXPECT_EQ(part->_health.get(), bot->_healthComponent.get());
        EXPECT_NE(part->gameObject().GetComponent<engine::Collider>(), nullptr);
        heads += part->isHead ? 1 : 0;
    }
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(bot->_SphereTrigger->gameObject().layer(), engine::layers::kIgnoreRaycast);
    EXPECT_TRUE(bot->_SphereTrigger->isTrigger());
    EXPECT_FLOAT_EQ(bot->_SphereTrigger->radius(), bot->_initialAttackRange);
    EXPECT_TRUE(bot->_rbComponent->isKinematic());
    EXPECT_NE(bot->_Fov.get(), nullptr);
    EXPECT_NE(&bot->_Fov->gameObject(), &root);
    for (const char* parameter : {"Z", "X"}) {
        EXPECT_TRUE(
            bot->_animComponent->HasParameter(parameter, engine::AnimatorParameterType::Float));
    }
    for (const char* parameter : {"fire", "reload", "throw", "die"}) {
        EXPECT_TRUE(
            bot->_animComponent->HasParameter(parameter, engine::AnimatorParameterType::Trigger));
    }
    EXPECT_TRUE(bot->_animComponent->HasParameter("aim", engine::AnimatorParameterType::Bool));
    EXPECT_TRUE(bot->_animComponent->HasParameter("dead", engine::AnimatorParameterType::Bool));
    EXPECT_GE(bot->_animComponent->layerCount(), 2);

    // A headshot counts three times.
    K_DamagePart* head = parts[0]->isHead ? parts[0] : parts[1];
    head->ApplyDamage(10.0f, false, playerStats);
    EXPECT_FLOAT_EQ(bot->_healthComponent->_hitPoints, 70.0f);

    // The zombie carries a blade only and dies by the trigger.
    NPCSoldier* zombie = Bot("Zombie", 2, {5, 0, 0}, 0.0f, true);
    EXPECT_TRUE(zombie->isGeneric);
    EXPECT_TRUE(zombie->_weaponSystem->isMelee);
    EXPECT_TRUE(zombie->_weaponSystem->currentWeapon->weaponStats->isMelee);
    zombie->_healthComponent->ApplyDamage(500.0f, true, playerStats, false);
    EXPECT_EQ(zombie->_animComponent->TriggerCount("die"), 1);
    EXPECT_FALSE(zombie->_animComponent->GetBool("dead"));
}

}  // namespace
}  // namespace skirmish
