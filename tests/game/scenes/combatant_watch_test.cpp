// The time accounts of a headless match's report: alive, idle, stuck and long idle seconds per
// combatant.
#include <gtest/gtest.h>

#include "../ai/ai_fixture.h"
#include "combat/combat_ledger.h"
#include "scenes/combatant_watch.h"

namespace skirmish::ai_test {
namespace {

using TimeAccounts = Battlefield;

// A bot with no enemy within its detect range stands idle: all of its time is idle, and once
// it has stood 10 s in one place the whole stretch is stuck; moved away, it starts a new one.
// Its idle spell goes on where it stands (the whole of it long once past 10 s), and ends when
// no enemy is left alive.
// Watching changes nothing: the bot's state is what it would be unwatched.
TEST_F(TimeAccounts, IdleAndStuckSecondsOfABotThatStandsStill) {
    StartMatch();
    NPCSoldier* bot = Bot("Lonely", 2, {0, 0, 0});
    MovePlayer({0, 0, -30});  // beyond its detect range
    CombatLedger& ledger = engine.Facility<CombatLedger>();
    CombatantWatch watch(ledger);
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            engine.Tick();
            watch.Frame(engine);
        }
    };
    run(12.0);
    CombatTally t = ledger.Of(*bot->rp);
    EXPECT_NEAR(t.aliveSeconds, 12.0, 0.1);
    EXPECT_NEAR(t.idleSeconds, 12.0, 0.1);
    EXPECT_NEAR(t.stuckSeconds, 12.0, 0.1);
    EXPECT_NEAR(t.longIdleSeconds, 12.0, 0.1);

    bot->transform().SetPosition({4, 0, 0});
    run(5.0);
    t = ledger.Of(*bot->rp);
    EXPECT_NEAR(t.stuckSeconds, 12.0, 0.1) << "a new place starts a new stretch";
    EXPECT_NEAR(t.aliveSeconds, 17.0, 0.1);
    EXPECT_NEAR(t.longIdleSeconds, 17.0, 0.1) << "moving does not end an idle spell";

    const CombatTally mine = ledger.Of(*player->gameObject().GetComponent<K_PlayerStats>());
    EXPECT_NEAR(mine.aliveSeconds, 17.0, 0.1);
    EXPECT_EQ(mine.idleSeconds, 0.0) << "the player has no idle state";

    const std::vector<CombatantWatch::Seen> seen = watch.Sample(engine);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].state, "player");
    EXPECT_EQ(seen[1].state, "idle");
    EXPECT_TRUE(seen[1].alive);

    // With its only enemy gone there is nobody to hunt: standing idle is right, and after the
    // enemy is back a new spell starts from nothing.
    player->gameObject().SetActive(false);
    run(11.0);
    player->gameObject().SetActive(true);
    run(5.0);
    EXPECT_NEAR(ledger.Of(*bot->rp).longIdleSeconds, 17.0, 0.1);
}

}  // namespace
}  // namespace skirmish::ai_test
