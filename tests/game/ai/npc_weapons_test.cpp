// Bot weapons: the shipped lists and their strict loader, arming at spawn (random or fixed
// weapon, teammates' accuracy), bursts (timing, magazine, what a shot hurts) and blades.
#include <fstream>

#include <gtest/gtest.h>

#include "ai/k_hit_box.h"
#include "ai/k_melee_weapon.h"
#include "ai/k_ranged_weapon.h"
#include "ai_fixture.h"
#include "data/asset_registry.h"
#include "data/json_reader.h"
#include "platform/kit/kit_weapon_effects.h"
#include "platform/prefs/temporary_store.h"

namespace skirmish {
namespace {

using ai_test::Battlefield;

TEST(NpcWeaponAsset, ShippedListsAgreeWithTheModesThatNameThem) {
    // Loads the shipped file itself, not a fixture, so an edit to the data that breaks a mode's
    // weapon index is caught here.
    const NpcWeaponLists lists = LoadNpcWeapons(data::AssetDir() / "npc_weapons.json");
    // An assertion rather than an expectation: the test reads ranged[3] and melee[0] below, and a
    // shorter list would be indexed out of bounds if the test went on.
    ASSERT_GE(lists.ranged.size(), 6u);
    ASSERT_GE(lists.melee.size(), 1u);
    EXPECT_EQ(lists.melee[0]->_WeaponName, "Knife");
    EXPECT_EQ(lists.ranged[3]->_WeaponName, "Shotgun");
    engine::Engine engine;
    const GameModeSet modes = *data::AssetRegistry::Current().Get<GameModeSet>();
    for (const GameModeData& mode : modes) {
        if (!mode.useSpecificWeapon) {
            continue;
        }
        const auto& list = mode.isMelee ? lists.melee : lists.ranged;
        // WeaponNumber is an index into the list that the mode's isMelee flag selects, so it must
        // stay strictly below that list's size: with six guns, 5 is the last valid number.
        EXPECT_LT(mode.WeaponNumber, static_cast<int>(list.size())) << mode._modeName;
    }
    for (const auto& w : lists.ranged) {
        EXPECT_FALSE(w->isMelee);
        EXPECT_GT(w->clipSize, 0) << w->_WeaponName;
        EXPECT_GT(w->damage, 0.0f) << w->_WeaponName;
    }
}

// Each case breaks one rule and names the text the error must contain, mostly the path of the
// offending field. The cases cover an empty list, a weapon in the wrong list, a clip size of zero,
// an accuracy of 101, an unknown key and a list left out.
TEST(NpcWeaponAsset, RefusesListsBotsCannotUse) {
    engine::TemporaryFolder folder;
    const char* gun = R"({"_WeaponName":"G","damage":5,"clipSize":10,"range":20})";
    const char* knife = R"({"_WeaponName":"K","damage":5,"range":2,"isMelee":true})";
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {std::string(R"({"ranged":[],"melee":[)") + knife + "]}", "ranged: must hold"},
        {std::string(R"({"ranged":[)") + knife + "],\"melee\":[" + knife + "]}",
         "ranged[0].isMelee"},
        {std::string(R"({"ranged":[)") + gun + "],\"melee\":[" + gun + "]}", "melee[0].isMelee"},
        {std::string(R"({"ranged":[{"clipSize":0}],"melee":[)") + knife + "]}",
         "ranged[0].clipSize"},
        {std::string(R"({"ranged":[{"clipSize":3,"accuracy":101}],"melee":[)") + knife + "]}",
         "ranged[0].accuracy"},
        {std::string(R"({"ranged":[{"clipSize":3,"rate":1}],"melee":[)") + knife + "]}", "rate"},
        {std::string(R"({"ranged":[)") + gun + "]}", "melee"},
    };
    for (const Case& c : cases) {
        const auto path = folder.path() / "weapons.json";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the loader opens it; each case overwrites the previous one.
        std::ofstream(path) << c.text;
        try {
            LoadNpcWeapons(path);
            // Reached only when the loader returns without throwing. An exception of another type
            // is not caught below and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const data::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
        }
    }
}

class NpcWeapons : public Battlefield {
protected:
    K_RangedWeapon* GunOf(NPCSoldier* bot) {
        // Null when the bot holds a blade. The tests use the result unchecked, so call this only
        // for bots armed from the ranged list.
        return dynamic_cast<K_RangedWeapon*>(bot->_weaponSystem->currentWeapon.get());
    }
    // A target bot standing still on team 2 in front of the shooter; its state machine is
    // switched off so it neither moves nor fires back.
    NPCSoldier* Dummy(const glm::vec3& at, int team = 1) {
        // Team 1 by default, which makes it an enemy of the team 2 shooters; the teammate test
        // passes 2 instead. The 180 degree yaw turns it towards -Z, where the shooters stand.
        NPCSoldier* dummy = Bot("Dummy", team, at, 180.0f);
        dummy->_FSM->SetEnabled(false);
        dummy->_navmeshAgent->SetEnabled(false);
        return dummy;
    }
    // Runs frames until the gun's burst has ended; answers the seconds it took.
    double RunBurst(K_RangedWeapon* gun) {
        const double start = engine.time().time;
        // The cap of 2000 frames, about 33 s at 60 frames a second, keeps a burst that never ends
        // from hanging the run. A gun that is not shooting returns 0 at once.
        for (int i = 0; i < 2000 && gun->isShooting; ++i) {
            engine.Tick();
        }
        return engine.time().time - start;
    }
};

TEST_F(NpcWeapons, TeammatesOfThePlayerShootWorseAndEveryLifeGetsAFreshWeapon) {
    // Both entries are alike, so the random pick cannot change the expected numbers.
    weapons->ranged = {ai_test::Gun(50.0f), ai_test::Gun(50.0f)};
    StartMatch();
    NPCSoldier* friendBot = Bot("Friend", 1, {-5, 0, 0});
    NPCSoldier* enemyBot = Bot("Enemy", 2, {5, 0, 0});
    // The teammate gets 50 x 0.8 = 40. Those ten lost points widen its spread radius by 0.5, from
    // 2.6 to 3.1.
    EXPECT_FLOAT_EQ(friendBot->_weaponSystem->currentWeapon->accuracy, 40.0f);
    EXPECT_FLOAT_EQ(enemyBot->_weaponSystem->currentWeapon->accuracy, 50.0f);
    EXPECT_FLOAT_EQ(GunOf(friendBot)->SpreadRadius(), 3.1f);
    EXPECT_FLOAT_EQ(GunOf(enemyBot)->SpreadRadius(), 2.6f);
    EXPECT_EQ(GunOf(enemyBot)->myBody.get(), enemyBot->rp.get());
    EXPECT_EQ(GunOf(enemyBot)->bulletinMag, 30);

    // Taken before the second spawn, so it refers to the first life's weapon. It must read empty
    // one tick after the new weapon has been issued.
    engine::Ref<K_EnemyWeapon> first = enemyBot->_weaponSystem->currentWeapon;
    enemyBot->OnSpawn();
    engine.Tick();
    EXPECT_FALSE(first);  // the old weapon is gone
    ASSERT_TRUE(enemyBot->_weaponSystem->currentWeapon);
    EXPECT_TRUE(enemyBot->_weaponSystem->currentWeapon->gameObject().transform().IsChildOf(
        enemyBot->_weaponSystem->_weaponHolder->transform()));
}

TEST_F(NpcWeapons, AModeWithAFixedWeaponArmsEveryBotWithItUnlessTesting) {
    // The accuracies serve as labels: an enemy bot holding index 3 reads 40, while a neighbouring
    // pick would read 30.
    weapons->ranged = {ai_test::Gun(10), ai_test::Gun(20), ai_test::Gun(30), ai_test::Gun(40)};
    AppController::SelectedMode = GameModeType::ShotgunOnly;
    ModeData().useSpecificWeapon = true;
    ModeData().WeaponNumber = 3;
    StartMatch();
    NPCSoldier* bot = Bot("Bot", 2, {5, 0, 0});
    EXPECT_FALSE(bot->_weaponSystem->randomizeWeapon);
    EXPECT_EQ(bot->_weaponSystem->weapontoHold, 3);
    EXPECT_FLOAT_EQ(bot->_weaponSystem->currentWeapon->accuracy, 40.0f);

    AppController::SelectedMode = GameModeType::KnivesOnly;
    ModeData().useSpecificWeapon = true;
    ModeData().isMelee = true;
    ModeData().WeaponNumber = 0;
    // The match is already running, so the hub is pointed at the knives entry by hand. The next
    // OnSpawn then arms the bot under that mode.
    hub->currentMode =
        modes[static_cast<std::size_t>(GameManager::ModeIndex(GameModeType::KnivesOnly))];
    bot->OnSpawn();
    EXPECT_TRUE(bot->_weaponSystem->isMelee);
    EXPECT_NE(dynamic_cast<K_MeleeWeapon*>(bot->_weaponSystem->currentWeapon.get()), nullptr);

    // The developer's test bench ignores the restriction.
    TestMode::_testingMode() = true;
    // The mode still demands knives here, so a tester holding a gun shows that the test flag
    // overrides both the fixed index and the melee setting.
    NPCSoldier* tester = Bot("Tester", 2, {8, 0, 0});
    EXPECT_TRUE(tester->_weaponSystem->randomizeWeapon);
    EXPECT_FALSE(tester->_weaponSystem->isMelee);
}

TEST_F(NpcWeapons, ABurstTakesItsTimeHurtsTheTargetAndAcceptsNoSecondOrder) {
    StartMatch();
    NPCSoldier* shooter = Bot("Shooter", 2, {0, 0, -5});
    shooter->_FSM->SetEnabled(false);
    NPCSoldier* dummy = Dummy({0, 0, 3});
    K_RangedWeapon* gun = GunOf(shooter);
    auto* effects = player->gameObject().AddComponent<engine::KitWeaponEffects>();
    gun->WeaponEffectsComponent = effects;
    const auto& trace = engine.Facility<engine::EventTrace>();
    // The trace may have no "shot" entry yet, and at() throws on a missing key, hence the count
    // first. The later check compares the difference with this baseline.
    const std::size_t shotsBefore = trace.counts().count("shot") ? trace.counts().at("shot") : 0;

    gun->FireWeapon(&dummy->gameObject(), shooter->_animComponent.get(), 4);
    ASSERT_TRUE(gun->isShooting);
    // Were this order accepted, more than four rounds would leave the magazine; 30 - 4 = 26 below
    // shows it was dropped.
    gun->FireWeapon(&dummy->gameObject(), shooter->_animComponent.get(), 4);  // ignored
    const double took = RunBurst(gun);
    // 4 x (0.2 + 0.2) plus a 0.4-1 s closing pause, within frame granularity.
    EXPECT_GE(took, 4 * 0.4 + 0.4 - 0.05);
    EXPECT_LE(took, 4 * 0.4 + 1.0 + 0.1);
    EXPECT_EQ(gun->bulletinMag, 26);
    EXPECT_EQ(trace.counts().at("shot") - shotsBefore, 4u);
    EXPECT_FLOAT_EQ(dummy->_healthComponent->_hitPoints, 60.0f);  // four body hits of 10
    ASSERT_FALSE(effects->recordedTracers().empty());
    EXPECT_EQ(effects->recordedTracers().back().start, gun->shootingPoint->transform().position());
    EXPECT_EQ(shooter->_animComponent->TriggerCount("fire"), 4);
}

TEST_F(NpcWeapons, AMagazineThatRunsDryEndsTheBurstAndOnlyARefillBringsItBack) {
    weapons->ranged = {ai_test::Gun(100.0f, 3), ai_test::Gun(100.0f, 3)};
    StartMatch();
    NPCSoldier* shooter = Bot("Shooter", 2, {0, 0, -5});
    shooter->_FSM->SetEnabled(false);
    NPCSoldier* dummy = Dummy({0, 0, 3});
    K_RangedWeapon* gun = GunOf(shooter);
    // Seven shots are ordered from a magazine of three, so the burst must stop early: 100 - 3 x 10
    // leaves the target 70 hit points.
    gun->FireWeapon(&dummy->gameObject(), nullptr, 7);
    RunBurst(gun);
    EXPECT_EQ(gun->bulletinMag, 0);
    EXPECT_FALSE(gun->haveAmmo);
    EXPECT_FLOAT_EQ(dummy->_healthComponent->_hitPoints, 70.0f);  // the three shots counted
    gun->refillAmmo();
    EXPECT_TRUE(gun->haveAmmo);
    EXPECT_EQ(gun->bulletinMag, 3);
}

TEST_F(NpcWeapons, ShotsHurtThePlayerButNeverATeammateBot) {
    StartMatch();
    NPCSoldier* shooter = Bot("Shooter", 2, {0, 0, -10});
    shooter->_FSM->SetEnabled(false);
    MovePlayer({0, 0, -4});
    K_RangedWeapon* gun = GunOf(shooter);
    gun->FireWeapon(&player->gameObject(), nullptr, 2);
    RunBurst(gun);
    EXPECT_FLOAT_EQ(player->hitPoints(), player->maximumHitPoints() - 20.0f);

    // Moves the player behind the shooter, and the mate takes the spot where the player was just
    // hit. Only the team differs, so unhurt hit points cannot be blamed on range or aim.
    MovePlayer({0, 0, -30});
    NPCSoldier* mate = Dummy({0, 0, -4}, 2);
    // This order counts only because RunBurst has seen the first burst end; a gun still shooting
    // ignores new orders.
    gun->FireWeapon(&mate->gameObject(), nullptr, 2);
    RunBurst(gun);
    EXPECT_FLOAT_EQ(mate->_healthComponent->_hitPoints, 100.0f);
}

TEST_F(NpcWeapons, TheSecondWeaponOfEachListFiresShortBursts) {
    StartMatch();
    NPCSoldier* shooter = Bot("Shooter", 2, {0, 0, -5});
    shooter->_FSM->SetEnabled(false);
    K_EnemyWeaponSystem& arsenal = *shooter->_weaponSystem;
    // With the random pick off, weapontoHold decides which list entry each OnInit hands out.
    arsenal.randomizeWeapon = false;
    for (int index : {0, 1}) {
        arsenal.weapontoHold = index;
        // Both start outside what a 30-round magazine can yield, so the first burst replaces them.
        int most = 0;
        int least = 100;
        // The burst length is drawn at random, so one burst proves little; twelve give a smallest
        // and a largest count to hold against the limits.
        for (int burst = 0; burst < 12; ++burst) {
            arsenal.OnInit(false);
            engine.Tick();
            // Fetched anew in each round, because OnInit replaces the weapon and a pointer from
            // the previous round would dangle. The fresh gun also starts with 30 rounds, which the
            // subtraction below relies on.
            K_RangedWeapon* gun = GunOf(shooter);
            arsenal.Fire(&player->gameObject(), nullptr);
            RunBurst(gun);
            const int fired = 30 - gun->bulletinMag;
            most = std::max(most, fired);
            least = std::min(least, fired);
        }
        if (index == 1) {
            EXPECT_GE(least, 1);
            EXPECT_LE(most, 2);
        } else {
            EXPECT_GE(least, 3);
            EXPECT_LE(most, 7);
            // Equal extremes would mean a fixed burst length, which the two limits above would let
            // through.
            EXPECT_GT(most, least);
        }
    }
}

// A teammate's blade too: the player's hit points know no teams.
TEST_F(NpcWeapons, ABladeCutsOncePerSwingAfterItsWindUpAndNotForADeadWielder) {
    StartMatch();
    NPCSoldier* cutter = Bot("Cutter", 1, {0, 0, -16}, 180.0f, true);
    cutter->_FSM->SetEnabled(false);
    auto* blade = dynamic_cast<K_MeleeWeapon*>(cutter->_weaponSystem->currentWeapon.get());
    ASSERT_NE(blade, nullptr);
    // The wielder stands at z -16 facing -Z, so the player is 1.2 in front of it, within the
    // blade's reach.
    MovePlayer({0, 0, -17.2f});
    const float full = player->hitPoints();
    blade->FireWeapon(&player->gameObject(), nullptr, 1);
    engine.RunFrames(20);  // 0.33 s: still winding up
    EXPECT_FLOAT_EQ(player->hitPoints(), full);
    // Runs until the swing is over, not just until the first cut, so a second cut in the same
    // swing would show as more than 30 lost hit points.
    for (int i = 0; i < 120 && blade->isAttacking; ++i) {
        engine.Tick();
    }
    EXPECT_FLOAT_EQ(player->hitPoints(), full - 30.0f);

    // Only the flag is set, without the rest of dying, so the blade itself has to notice that its
    // wielder is dead. The 120 frames that follow match the longest wait allowed for the live
    // swing.
    cutter->_healthComponent->isdead = true;
    blade->FireWeapon(&player->gameObject(), nullptr, 1);
    engine.RunFrames(120);
    EXPECT_FLOAT_EQ(player->hitPoints(), full - 30.0f);
}

}  // namespace
}  // namespace skirmish
