/*
 * Plays short matches through the PlayerMatch fixture and checks what shots, throws, deaths and
 * the start signal leave in the targets, the player's record, the stored keys, the hub and the
 * event trace. A test builds its match, places the player and any target, raises the static
 * gameStart flag where the player has to act or be hurt, and lets time pass with Seconds at 60
 * frames a second. Shots and throws need those frames to play out, while ApplyDamage settles a
 * death before it returns, so its results can be read straight after the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/k_player_stats.h"
#include "platform/core/event_trace.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/ui/widgets.h"
#include "player/playert_character_in_game_animation_handler.h"
#include "player_fixture.h"
#include "progress/pref_keys.h"

namespace skirmish::player_test {
namespace {

TEST(PlayerShots, BulletsReachDamagePartsOnFleshAndMetalOnlyRagdollingInZombieMode) {
    struct Case {
        const char* tag;
        GameModeType mode;
        bool hurts;
        bool ragdolled;
    };
    for (const Case c : {Case{"Flesh", GameModeType::TDM, true, false},
                         Case{"Metal", GameModeType::Levels, true, false},
                         Case{"Flesh", GameModeType::ZombieMode, true, true},
                         Case{"Stone", GameModeType::TDM, false, false},
                         Case{"Untagged", GameModeType::ZombieMode, false, false}}) {
        // A new match per case starts the gun's counters, the player's kills and the engine's
        // event trace from zero, which lets the checks below expect exact counts.
        PlayerMatch m({.mode = c.mode});
        engine::KitWeapon* gun = m.SteadyWeapon();
        // Hit points equal to one shot's damage make a single full hit fatal, so isdead tells
        // whether the bullet counted. AddTarget gives the body a K_DamagePart whatever its tag,
        // which leaves the tag alone to decide between the cases.
        const Target t = m.AddTarget("Bot", {0, 0, 10}, 2, gun->definition.damage, c.tag);
        int ragdolls = 0;
        auto sub = t.health->OnRagdolled.Subscribe([&] { ++ragdolls; });
        m.Place({0, 0, 0});
        GameManager::gameStart() = true;
        // With the flag on, a Flesh body under the crosshair would set the gun firing by itself
        // and firecount could pass the one tapped shot.
        m.hub->autoShoot = false;
        m.Seconds(0.2);
        m.input->TapButton("Fire1");
        m.Seconds(0.5);
        const std::string what = std::string(c.tag) + " in mode " + std::to_string(int(c.mode));
        EXPECT_EQ(gun->firecount, 1) << what;
        EXPECT_EQ(t.health->isdead, c.hurts) << what;
        // The Stone and Untagged cases still fire once, but the hit counter stays at 0 because it
        // follows hurt bodies, not impacts.
        EXPECT_EQ(gun->hitcount, c.hurts ? 1 : 0) << what;
        EXPECT_EQ(ragdolls, c.ragdolled ? 1 : 0) << what;
        if (c.hurts) {  // the kill is the player's
            EXPECT_EQ(m.parts.record->pS->kills, 1) << what;
        }
        EXPECT_EQ(m.engine.Facility<engine::EventTrace>().counts().at("shot"), 1u);
    }
}

TEST(PlayerGrenades, TheStockComesFromTheStoreAndEveryThrowIsSpentThere) {
    // The stock has to be stored before the player exists: beforePlayer runs just ahead of
    // BuildPlayer, and the grenade weapon already holds 3 once the match is built.
    PlayerMatch m({.beforePlayer = [] { prefs::Grenades.Set(3); }});
    auto* counter = m.scene.CreateObject("GrenadeText")->AddComponent<engine::Text>();
    m.hub->_grenadesText = counter;
    // Grenades are expected in the last slot of the weapon set; the assert stops the test if that
    // order changes.
    engine::KitWeapon* grenades = m.parts.weapons->WeaponAt(m.parts.weapons->weaponCount() - 1);
    ASSERT_TRUE(grenades->definition.isGrenade);
    EXPECT_EQ(grenades->bulletsLeft, 3);
    m.Place({0, 0, 0});
    GameManager::gameStart() = true;
    m.Seconds(0.2);
    m.input->TapButton("Grenade");
    m.Seconds(0.5);
    // One throw takes 3 to 2 in the weapon, the stored key and the hub's text alike, and adds 1 to
    // the used-grenades statistic.
    EXPECT_EQ(grenades->bulletsLeft, 2);
    EXPECT_EQ(prefs::Grenades.Get(), 2);
    EXPECT_EQ(prefs::Stat(StatsPrefs::GrenadesUsed).Get(), 1);
    EXPECT_EQ(counter->text, "2");
}

TEST(PlayerDeath, AKillerWithARecordIsCreditedAndTheHubHearsOfIt) {
    PlayerMatch m({.mode = GameModeType::Levels});
    const Target killer = m.AddTarget("Sniper", {0, 0, 30});
    std::vector<std::string> kills;
    // The event passes the killer's record first and the victim's second. Both are used without a
    // null check, which holds here because the killer is a target with a record.
    auto sub = GameManager::OnKillEvent().Subscribe(
        [&](K_PlayerStats* a, K_PlayerStats* b) { kills.push_back(a->_name + ">" + b->_name); });
    GameManager::gameStart() = true;  // a player held before the start cannot be hurt
    m.Seconds(0.1);
    m.parts.player->ApplyDamage(500.0f, &killer.root->transform(), false);
    EXPECT_EQ(kills, std::vector<std::string>{"Sniper>Player"});
    EXPECT_EQ(m.parts.record->pS->deaths, 1);
    EXPECT_EQ(killer.stats->pS->kills, 1);
    EXPECT_EQ(killer.stats->pS->score, 100);
    EXPECT_EQ(m.engine.Facility<engine::EventTrace>().counts().at("death"), 1u);
}

// A death with no rival behind it (a prop's blast, a fall, the player's own air strike) is still
// a death: counted, and told to the hub with no killer so that a campaign match ends on it, but
// no one earns a kill for it.
TEST(PlayerDeath, ADeathWithNoRivalBehindItCountsButEarnsNoKill) {
    PlayerMatch m({.mode = GameModeType::Levels});
    engine::GameObject* barrel = m.scene.CreateObject("Barrel");
    std::vector<std::string> deaths;
    auto sub = GameManager::OnKillEvent().Subscribe([&](K_PlayerStats* a, K_PlayerStats* b) {
        // The first record is null when nobody earns the kill, so only the victim may be used
        // unchecked.
        deaths.push_back((a ? a->_name : std::string("nobody")) + ">" + b->_name);
    });
    GameManager::gameStart() = true;  // a player held before the start cannot be hurt
    m.Seconds(0.1);
    // The three ways to have no rival: an object without a K_PlayerStats, no transform at all, and
    // the player's own root.
    engine::Transform* causes[] = {&barrel->transform(), nullptr, &m.parts.root->transform()};
    for (engine::Transform* cause : causes) {
        // Refilling the hit points lets the next blow be a new death, giving three deaths from one
        // match.
        m.parts.player->SetHitPoints(100.0f);
        m.parts.player->ApplyDamage(500.0f, cause, false);
        m.Seconds(0.1);
    }
    EXPECT_EQ(deaths,
              (std::vector<std::string>{"nobody>Player", "nobody>Player", "nobody>Player"}));
    EXPECT_EQ(m.parts.record->pS->deaths, 3);
    EXPECT_EQ(m.parts.record->pS->kills, 0) << "dying to one's own blast is no kill";
    EXPECT_EQ(m.parts.record->pS->score, 0);
    EXPECT_EQ(m.engine.Facility<engine::EventTrace>().counts().at("death"), 3u);
}

TEST(PlayerDeath, AnMpDeathRestocksTheCarriedGunsButNotTheGrenades) {
    PlayerMatch m({.mode = GameModeType::TDM, .beforePlayer = [] { prefs::Grenades.Set(1); }});
    engine::PlayerWeaponSet& set = *m.parts.weapons;
    engine::KitWeapon* gun = m.SteadyWeapon();
    gun->haveWeapon = true;
    // Magazine and reserve are both emptied, so full values afterwards can only come from the
    // restock. The grenades are set to 0 as well, to show that they are left out of it.
    gun->bulletsLeft = 0;
    gun->ammo = 0;
    engine::KitWeapon* grenades = set.WeaponAt(set.weaponCount() - 1);
    ASSERT_TRUE(grenades->definition.isGrenade);
    grenades->SetGrenadeStock(0);
    const Target killer = m.AddTarget("Sniper", {0, 0, 30});
    GameManager::gameStart() = true;  // a player held before the start cannot be hurt
    m.Seconds(0.1);
    m.parts.player->ApplyDamage(1000.0f, &killer.root->transform(), false);
    // No frame runs between the blow and these checks, so the restock has to happen inside the
    // death itself.
    EXPECT_EQ(gun->bulletsLeft, gun->definition.magazine);
    EXPECT_EQ(gun->ammo, gun->definition.reserve);
    EXPECT_EQ(grenades->bulletsLeft, 0);
}

TEST(PlayerMatchControls, NothingMovesAimsOrFiresBeforeTheStartSignal) {
    PlayerMatch m;
    engine::KitWeapon* gun = m.SteadyWeapon();
    const Target t = m.AddTarget("Bot", {0, 0, 10});
    m.Place({0, 0, 0});
    // Both controls stay held through the whole test, so the second half needs no new input: the
    // same held axis and button take effect once the start flag is up.
    m.input->SetAxis("Vertical", 1.0f).PressButton("Fire2");
    m.Seconds(2.0);
    EXPECT_EQ(m.parts.root->transform().position(), glm::vec3(0.0f));
    EXPECT_FALSE(m.parts.player->isZoomed());
    EXPECT_EQ(gun->firecount, 0);
    EXPECT_FALSE(t.health->isdead);

    GameManager::gameStart() = true;  // the start signal; automatic fire is on by default
    m.Seconds(0.5);
    EXPECT_GT(gun->firecount, 0);  // without touching the fire control
    EXPECT_TRUE(m.parts.player->isZoomed());
    // Yaw 0 faces +z, so walking forward shows up as a growing z.
    EXPECT_GT(m.parts.root->transform().position().z, 1.0f);
}

TEST(PlayerMatchControls, AutomaticFireNeedsTheHubsFlagAndABodyUnderTheCrosshair) {
    PlayerMatch m;
    engine::KitWeapon* gun = m.SteadyWeapon();
    // This wall is an ordinary target with a health and a damage part; only its Stone tag keeps
    // automatic fire from choosing it.
    const Target wall = m.AddTarget("Wall", {0, 0, 10}, 2, 100.0f, "Stone", {4, 4, 0.5f});
    m.Place({0, 0, 0});
    GameManager::gameStart() = true;
    m.Seconds(1.0);
    EXPECT_EQ(gun->firecount, 0);  // aimed at a wall
    wall.body->SetTag("Flesh");
    // The flag goes off together with the retagging, so this second proves that a valid body alone
    // is not enough.
    m.hub->autoShoot = false;
    m.Seconds(1.0);
    EXPECT_EQ(gun->firecount, 0);  // flag off
    m.hub->autoShoot = true;
    m.Seconds(0.3);
    EXPECT_GT(gun->firecount, 0);
}

TEST(PlayerMatchControls, TheLookTakesTheStoredSensitivity) {
    PlayerMatch m({.beforePlayer = [] { prefs::Senstivity.Set(0.8f); }});
    m.Seconds(0.1);
    EXPECT_FLOAT_EQ(m.parts.look->sensitivity, 0.8f);
}

TEST(PlayertCharacterInGameAnimationHandler, DyingThenWinningLeavesTheFinalCameraOn) {
    PlayerMatch m({.mode = GameModeType::Levels});
    PlayertCharacterInGameAnimationHandler& h = *m.parts.presentation;
    GameManager::gameStart() = true;
    m.Seconds(0.1);
    m.parts.player->ApplyDamage(1000.0f, nullptr, false);
    // The death camera and pose are already in place when ApplyDamage returns.
    EXPECT_TRUE(h._deathAnimationCam->activeSelf());
    EXPECT_FALSE(h._playerCam->activeSelf());
    EXPECT_EQ(h.pose(), characterAnimType::Death);
    m.Seconds(2.0);
    m.hub->GameOver(true);  // raised a second later
    // The wait lets both the delayed victory and the rest of the death sequence run out, so the
    // checks see the settled state: a late step of the death must not bring the player or death
    // camera back.
    m.Seconds(6.0);         // well past the end of the death sequence
    EXPECT_TRUE(h._finalAnimationCam->activeSelf());
    EXPECT_FALSE(h._playerCam->activeSelf());
    EXPECT_FALSE(h._deathAnimationCam->activeSelf());
    EXPECT_EQ(h.pose(), characterAnimType::Victory);
    EXPECT_FLOAT_EQ(h._PDM->transform().localPosition().y, -1.2f);
}

}  // namespace
}  // namespace skirmish::player_test
