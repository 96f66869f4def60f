// The post-match breakdown's tallies.
#include <gtest/gtest.h>

#include "combat/combat_ledger.h"
#include "combat/grenade.h"
#include "combat_fixture.h"
#include "platform/core/event_trace.h"

namespace skirmish {
namespace {

// Drives the combat ledger through the shared match fixture and reads tallies back per combatant.
// Hits arrive indirectly, through damage applied to bot parts, while shots, spawns, deaths and
// some throws are reported by direct calls; one throw comes from a grenade component's first
// frame. The last test reads the engine's event trace instead of a tally.
class CombatLedgerTest : public combat_test::CombatFixture {
protected:
    CombatLedger& ledger() { return engine.Facility<CombatLedger>(); }
};

TEST_F(CombatLedgerTest, AcceptedHitsCountForBothSidesAndRefusedOnesForNeither) {
    StartMatch();
    combat_test::Bot enemy = MakeBot("Enemy", 2, 100.0f);
    K_PlayerStats* mate = Combatant("Mate", 2);
    enemy.head->ApplyDamage(10.0f, false, player);  // tripled on the head
    enemy.body->ApplyDamage(5.0f, false, player);
    enemy.body->ApplyDamage(50.0f, false, mate);  // same team: refused
    ledger().Shot(player);
    ledger().Shot(player);
    ledger().Shot(player);
    // Shots have their own call, so three shots beside two hits is consistent. Damage is 10 x 3 on
    // the head plus 5 on the body, 35 in all.
    const CombatTally you = ledger().Of(*player);
    EXPECT_EQ(you.shots, 3);
    EXPECT_EQ(you.hits, 2);
    EXPECT_EQ(you.headshots, 1);
    EXPECT_DOUBLE_EQ(you.damageDealt, 35.0);
    EXPECT_DOUBLE_EQ(ledger().Of(*enemy.stats).damageTaken, 35.0);
    EXPECT_EQ(ledger().Of(*mate).hits, 0);
}

TEST_F(CombatLedgerTest, CopiesOfACombatantShareOneTally) {
    K_PlayerStats* roster = Combatant("Roster", 2);
    K_PlayerStats* body = Combatant("Body", 2);
    // From here both combatants share one record, so one throw reported under each adds up to 2.
    body->CopyStats(*roster);
    ledger().GrenadeThrown(roster);
    ledger().GrenadeThrown(body);
    EXPECT_EQ(ledger().Of(*roster).grenadesThrown, 2);
    ledger().GrenadeThrown(nullptr);  // a throw by nobody is ignored
}

TEST_F(CombatLedgerTest, AGrenadeCountsForItsThrowerOnItsFirstFrame) {
    StartMatch();
    K_PlayerStats* thrower = Combatant("Thrower", 2);
    scene.CreateObject("Grenade")->AddComponent<grenade>()->_rp = thrower;
    EXPECT_EQ(ledger().Of(*thrower).grenadesThrown, 0);
    engine.Tick();
    EXPECT_EQ(ledger().Of(*thrower).grenadesThrown, 1);
}

TEST_F(CombatLedgerTest, OnlyDeathsWithinFiveSecondsOfASpawnCountAsDeathsOnRespawn) {
    K_PlayerStats* bot = Combatant("Bot", 2);
    ledger().Died(bot);  // never placed: not a death on respawn
    ledger().Spawned(bot);
    // At 60 frames a second this is 4 s, so the next death counts; the later 6 s run falls outside
    // the window.
    engine.RunFrames(4 * 60);
    ledger().Died(bot);
    ledger().Spawned(bot);
    engine.RunFrames(6 * 60);
    ledger().Died(bot);
    EXPECT_EQ(ledger().Of(*bot).deathsSoonAfterRespawn, 1);
}

TEST_F(CombatLedgerTest, EveryKillIsInTheEventTrace) {
    StartMatch();
    combat_test::Bot enemy = MakeBot("Enemy", 2, 10.0f);
    enemy.body->ApplyDamage(20.0f, false, player);
    const auto& trace = engine.Facility<engine::EventTrace>();
    EXPECT_EQ(trace.counts().at("kill"), 1u);
}

}  // namespace
}  // namespace skirmish
