// Health and damage of bots and destructible objects: which hits count, what a kill credits and
// what the player sees (damage numbers, score texts, the headshot banner).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace skirmish {
namespace {

using combat_test::Bot;

class HealthTest : public combat_test::CombatFixture {
protected:
    HealthTest() {
        killSub = GameManager::OnKillEvent().Subscribe(
            [this](K_PlayerStats* killer, K_PlayerStats* victim) {
                kills.emplace_back(killer, victim);
            });
        bannerSub = K_Health::OnPlayerHeadShotKill().Subscribe([this] { ++banners; });
    }

    // Records the order of one bot's health events.
    void Watch(Bot& bot) {
        bot.health->OnDamage.AddListener([this] { events.push_back("damage"); });
        bot.health->OnDeath.AddListener([this] { events.push_back("death"); });
        bot.health->OnRagdolled.AddListener([this] { events.push_back("ragdoll"); });
    }

    std::vector<std::pair<K_PlayerStats*, K_PlayerStats*>> kills;
    std::vector<std::string> events;
    int banners = 0;
    engine::Subscription killSub;
    engine::Subscription bannerSub;
};

TEST_F(HealthTest, KillCreditsKillerVictimAndEveryOtherAttackerOnce) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    K_PlayerStats* mate = Combatant("Mate", 1);
    K_PlayerStats* other = Combatant("Other", 3);

    // The player hurts the bot three times and then gets the kill; two others assist.
    bot.body->ApplyDamage(10.0f, false, player);
    bot.body->ApplyDamage(10.0f, false, mate);
    bot.body->ApplyDamage(10.0f, false, player);
    bot.body->ApplyDamage(10.0f, false, other);
    bot.body->ApplyDamage(10.0f, false, player);
    ASSERT_EQ(bot.health->_assistBy.size(), 3u);
    EXPECT_EQ(bot.health->_assistBy[0].get(), player);
    EXPECT_EQ(bot.health->_assistBy[1].get(), mate);
    EXPECT_EQ(bot.health->_assistBy[2].get(), other);
    bot.body->ApplyDamage(50.0f, false, player);

    EXPECT_TRUE(bot.health->isdead);
    EXPECT_EQ(bot.health->_lastHitBy.get(), player);
    EXPECT_EQ(bot.stats->pS->deaths, 1);
    EXPECT_EQ(player->pS->kills, 1);
    EXPECT_EQ(player->pS->score, 100);  // the kill only, no assist on top
    EXPECT_EQ(mate->pS->score, 20);
    EXPECT_EQ(mate->pS->kills, 0);
    EXPECT_EQ(other->pS->score, 20);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].first, player);
    EXPECT_EQ(kills[0].second, bot.stats);
}

// Once the match has ended its score is final: a bot killed by a shot still in the air dies,
// but neither its killer nor its death is counted, and the hub hears of no kill.
TEST_F(HealthTest, AKillAfterTheMatchEndedCountsForNoOne) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    GameManager::gameStart() = true;
    hub->GameOver(true);
    ASSERT_TRUE(hub->matchOver());
    bot.body->ApplyDamage(500.0f, false, player);
    EXPECT_TRUE(bot.health->isdead);
    EXPECT_EQ(player->pS->kills, 0);
    EXPECT_EQ(player->pS->score, 0);
    EXPECT_EQ(bot.stats->pS->deaths, 0);
    EXPECT_TRUE(kills.empty());
}

TEST_F(HealthTest, SecondKillingHitOfTheSameFrameIsIgnored) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    Watch(bot);
    K_PlayerStats* a = Combatant("A", 1);
    K_PlayerStats* b = Combatant("B", 3);

    bot.body->ApplyDamage(150.0f, true, a);
    bot.body->ApplyDamage(150.0f, true, b);

    EXPECT_EQ(bot.stats->pS->deaths, 1);
    EXPECT_EQ(a->pS->kills, 1);
    EXPECT_EQ(b->pS->kills, 0);
    EXPECT_EQ(b->pS->score, 0);
    EXPECT_EQ(bot.health->_lastHitBy.get(), a);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"damage", "death", "ragdoll"}));
}

TEST_F(HealthTest, HitPointsAtZeroKillAndAnyAboveDoNot) {
    StartMatch();
    struct Case {
        float damage;
        bool dies;
    };
    for (const Case c : {Case{100.0f, true}, Case{99.99f, false}, Case{100.5f, true}}) {
        SCOPED_TRACE(c.damage);
        Bot bot = MakeBot("Bot", 2);
        bot.body->ApplyDamage(c.damage, false, player);
        EXPECT_EQ(bot.health->isdead, c.dies);
        EXPECT_EQ(bot.stats->pS->deaths, c.dies ? 1 : 0);
    }
}

TEST_F(HealthTest, DroppedHitsChangeNothingAndRaiseNothing) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    Watch(bot);
    K_PlayerStats* teammate = Combatant("Teammate", 2);

    bot.body->ApplyDamage(500.0f, true, nullptr);   // no attacker
    bot.body->ApplyDamage(500.0f, true, teammate);  // own team
    EXPECT_FLOAT_EQ(bot.health->_hitPoints, 100.0f);
    EXPECT_FALSE(bot.health->_lastHitBy);
    EXPECT_TRUE(bot.health->_assistBy.empty());
    EXPECT_TRUE(events.empty());

    bot.body->ApplyDamage(100.0f, false, player);
    events.clear();
    bot.body->ApplyDamage(10.0f, true, player);  // already dead
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(player->pS->kills, 1);
}

TEST_F(HealthTest, ASpawnShieldDropsHitsUntilItRunsOutOrIsGivenUp) {
    StartMatch();
    Bot expires = MakeBot("Expires", 2);
    Bot givesUp = MakeBot("GivesUp", 2);
    expires.health->Shield(1.0f);
    givesUp.health->Shield(1.0f);
    expires.body->ApplyDamage(500.0f, false, player);
    givesUp.body->ApplyDamage(500.0f, false, player);
    EXPECT_FALSE(expires.health->isdead);
    EXPECT_FLOAT_EQ(expires.health->_hitPoints, 100.0f);
    EXPECT_FALSE(expires.health->_lastHitBy);

    givesUp.health->EndShield();  // it fired
    givesUp.body->ApplyDamage(500.0f, false, player);
    EXPECT_TRUE(givesUp.health->isdead);

    for (int i = 0; i < 12; ++i) {
        engine.Tick(0.1);
    }
    EXPECT_FALSE(expires.health->shielded());
    expires.body->ApplyDamage(500.0f, false, player);
    EXPECT_TRUE(expires.health->isdead);
    EXPECT_EQ(player->pS->kills, 2);
}

TEST_F(HealthTest, RagdollOnlyWhenTheKillingHitAsksForIt) {
    StartMatch();
    Bot asked = MakeBot("Asked", 2);
    Watch(asked);
    asked.body->ApplyDamage(40.0f, true, player);  // asks, but does not kill
    asked.body->ApplyDamage(60.0f, false, player);
    EXPECT_EQ(events, (std::vector<std::string>{"damage", "damage", "death"}));
}

TEST_F(HealthTest, DestructibleObjectTakesFiveTimesFromNonPlayersAndFriendlyHits) {
    StartMatch();
    Bot crate = MakeBot("Crate", 1, 1000.0f);
    crate.health->isObject = true;
    Watch(crate);
    K_PlayerStats* ally = Combatant("Ally", 1);
    K_PlayerStats* enemy = Combatant("Enemy", 2);

    crate.body->ApplyDamage(10.0f, false, player);  // player, same team as the crate's record
    EXPECT_FLOAT_EQ(crate.health->_hitPoints, 990.0f);
    crate.body->ApplyDamage(10.0f, false, ally);
    EXPECT_FLOAT_EQ(crate.health->_hitPoints, 940.0f);
    crate.body->ApplyDamage(10.0f, false, enemy);
    EXPECT_FLOAT_EQ(crate.health->_hitPoints, 890.0f);
    EXPECT_EQ(Shown(K_Health::kDamageTextTag), (std::vector<std::string>{"10"}));

    crate.body->ApplyDamage(1000.0f, true, enemy);
    EXPECT_TRUE(crate.health->isdead);
    EXPECT_EQ(events.back(), "ragdoll");
    EXPECT_EQ(enemy->pS->kills, 0);
    EXPECT_EQ(enemy->pS->score, 0);
    EXPECT_EQ(crate.stats->pS->deaths, 0);
    EXPECT_TRUE(kills.empty());
    EXPECT_TRUE(Shown(K_Health::kScoreTextTag).empty());
}

TEST_F(HealthTest, PlayerSeesDamageNumbersAndScoreTexts) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    bot.stats->transform().SetPosition({5.0f, 0.0f, 3.0f});
    K_PlayerStats* bystander = Combatant("Bystander", 1);

    bot.body->ApplyDamage(12.5f, false, player);
    bot.body->ApplyDamage(30.0f, false, bystander);  // nobody else's hits show numbers
    bot.body->ApplyDamage(57.5f, false, bystander);
    EXPECT_EQ(Shown(K_Health::kDamageTextTag), (std::vector<std::string>{"12.5"}));
    // The player assisted: 20 floats over the bot.
    EXPECT_EQ(Shown(K_Health::kScoreTextTag), (std::vector<std::string>{"20"}));

    const auto& damageLabel = pooler->poolDictionary[K_Health::kDamageTextTag].back();
    const glm::vec3 anchor = bot.health->dmgtextPos->transform().position();
    const glm::vec3 at = damageLabel->transform().position();
    EXPECT_LE(std::abs(at.x - anchor.x), 0.5f);
    EXPECT_FLOAT_EQ(at.y, anchor.y);
    EXPECT_FLOAT_EQ(at.z, anchor.z);

    Bot second = MakeBot("Second", 2);
    second.body->ApplyDamage(100.0f, false, player);
    EXPECT_EQ(Shown(K_Health::kScoreTextTag), (std::vector<std::string>{"20", "100"}));
    const auto& scoreLabel = pooler->poolDictionary[K_Health::kScoreTextTag].back();
    EXPECT_EQ(scoreLabel->transform().position(),
              second.health->scoreTextPos->transform().position());
}

TEST_F(HealthTest, HeadshotTriplesTheHitAndOnlyThePlayersKillingOneShowsTheBanner) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    K_PlayerStats* rival = Combatant("Rival", 3);

    bot.head->ApplyDamage(10.0f, false, player);
    EXPECT_FLOAT_EQ(bot.health->_hitPoints, 70.0f);
    EXPECT_EQ(Shown(K_Health::kDamageTextTag), (std::vector<std::string>{"30"}));
    EXPECT_EQ(banners, 0);  // not a kill

    Bot other = MakeBot("Other", 2);
    other.head->ApplyDamage(40.0f, false, rival);  // a bot's killing headshot
    EXPECT_TRUE(other.health->isdead);
    EXPECT_EQ(banners, 0);

    bot.head->ApplyDamage(30.0f, false, player);
    EXPECT_EQ(banners, 1);
    // The second hit lands while the first number still shows: they read as one total.
    EXPECT_EQ(Shown(K_Health::kDamageTextTag), (std::vector<std::string>{"120"}));
}

// A burst on one bot reads as one growing number; another bot's hits and a hit after the
// number faded start numbers of their own, even when the pool hands the same label round.
TEST_F(HealthTest, PlayersHitsOnOneBodyAddUpOnOneNumberWhileItShows) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    Bot other = MakeBot("Other", 2);
    bot.body->ApplyDamage(16.0f, false, player);
    bot.body->ApplyDamage(16.0f, false, player);
    other.body->ApplyDamage(5.0f, false, player);
    bot.body->ApplyDamage(16.0f, false, player);
    EXPECT_EQ(Shown(K_Health::kDamageTextTag), (std::vector<std::string>{"48", "5"}));

    engine.RunRealSeconds(1.1);  // both numbers fade (they show for a second)
    EXPECT_TRUE(Shown(K_Health::kDamageTextTag).empty());
    // Four labels in the pool: these spawns reuse the faded ones, the bot's old label among
    // them, and none of them may add to a total another body started.
    for (int i = 0; i < 2; ++i) {
        other.body->ApplyDamage(1.0f, false, player);
        engine.RunRealSeconds(1.1);
    }
    other.body->ApplyDamage(1.0f, false, player);  // on the label the bot's burst used
    bot.body->ApplyDamage(7.0f, false, player);
    std::vector<std::string> shown = Shown(K_Health::kDamageTextTag);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "7"}));
}

TEST_F(HealthTest, EnablingStartsAFreshLifeButRemembersTheLastAttacker) {
    StartMatch();
    Bot bot = MakeBot("Bot", 2);
    K_PlayerStats* rival = Combatant("Rival", 3);
    bot.body->ApplyDamage(20.0f, false, rival);
    bot.body->ApplyDamage(80.0f, false, player);
    ASSERT_TRUE(bot.health->isdead);

    bot.health->gameObject().SetActive(false);
    bot.health->gameObject().SetActive(true);
    EXPECT_FALSE(bot.health->isdead);
    EXPECT_FLOAT_EQ(bot.health->_hitPoints, 100.0f);
    EXPECT_TRUE(bot.health->_assistBy.empty());
    EXPECT_EQ(bot.health->_lastHitBy.get(), player);

    // The rival's earlier hit belongs to the previous life: no assist for the new kill.
    bot.body->ApplyDamage(100.0f, false, player);
    EXPECT_EQ(rival->pS->score, 20);
    EXPECT_EQ(player->pS->kills, 2);
}

TEST_F(HealthTest, DamagePartWithoutHealthWarnsOnce) {
    StartMatch();
    auto* part = scene.CreateObject("Loose")->AddComponent<K_DamagePart>();
    part->ApplyDamage(10.0f, false, player);
    part->ApplyDamage(10.0f, false, player);
    EXPECT_EQ(log.Count("K_DamagePart on 'Loose' has no _health"), 1u);
}

}  // namespace
}  // namespace skirmish
