/*
 * Capture scoring is checked in two stages: a triggerCheck turns time inside the zone into
 * capturePoints on its combatant's record, and DominationMode turns those points into team totals
 * and the end of the match. ZoneMatch builds the scene and starts the match for every test. Most
 * tests call ZoneEntered and ZoneLeft directly, one lets physics raise them, and the last adds the
 * mode and its display. GameManager::gameStart() is shared state that gates the scoring, so tests
 * lower and raise it to pause and resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/domination_mode.h"
#include "match/trigger_check.h"
#include "match_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish {
namespace {

// A running match with a capture zone; combatants carry their zone counters.
struct ZoneMatch {
    // The counters are attached before the tick so that they take part in it, and the match is
    // flagged as running only afterwards. Points follows each counter's rp, so it needs this setup
    // to have finished.
    ZoneMatch() {
        zone = m.scene.CreateObject("Zone");
        zone->SetTag("zone");
        other = m.scene.CreateObject("Pickup");
        other->SetTag("DropBox");
        for (K_PlayerStats* record : m.team1Records) {
            counters1.push_back(record->gameObject().AddComponent<triggerCheck>());
        }
        for (K_PlayerStats* record : m.team2Records) {
            counters2.push_back(record->gameObject().AddComponent<triggerCheck>());
        }
        m.engine.Tick();
        GameManager::gameStart() = true;
    }
    int Points(const triggerCheck* c) const { return c->rp->pS->capturePoints; }
    // Frames of 1/60 s, so `seconds` are counted in whole frames.
    void Run(double seconds) { m.engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The scene inside m holds the objects, and the pointers below are plain views that must not
    // be used after it.
    match_test::MatchScene m;
    engine::GameObject* zone = nullptr;
    engine::GameObject* other = nullptr;
    std::vector<triggerCheck*> counters1;
    std::vector<triggerCheck*> counters2;
};

TEST(DominationTest, LeavingTheZoneDropsTheSecondInProgress) {
    ZoneMatch z;
    triggerCheck* me = z.counters1[0];
    EXPECT_EQ(me->rp.get(), z.m.team1Records[0]) << "takes its own object's record";
    me->ZoneEntered(*z.zone);
    z.Run(0.9);
    me->ZoneLeft(*z.zone);
    z.Run(0.5);
    me->ZoneEntered(*z.zone);
    z.Run(0.9);
    EXPECT_EQ(z.Points(me), 0) << "0.9 s + 0.9 s is not a whole second inside";
    // The 12 extra frames bring this visit to 54 + 12 = 66, past the 60 that make a second. Had
    // the first visit's 54 been kept, the point would have come earlier.
    z.Run(0.2);
    EXPECT_EQ(z.Points(me), 1);
    z.Run(3.0);
    EXPECT_EQ(z.Points(me), 4) << "one point per whole second";
}

TEST(DominationTest, EveryoneInsideEarnsAtTheSameRateWhateverTheirTeam) {
    ZoneMatch z;
    // Both teams stand in the zone at once, so this also shows that opponents do not block each
    // other's points.
    for (triggerCheck* c : {z.counters1[0], z.counters1[1], z.counters2[0]}) {
        c->ZoneEntered(*z.zone);
    }
    z.Run(2.5);
    EXPECT_EQ(z.Points(z.counters1[0]), 2);
    EXPECT_EQ(z.Points(z.counters1[1]), 2);
    EXPECT_EQ(z.Points(z.counters2[0]), 2);
    EXPECT_EQ(z.Points(z.counters2[1]), 0) << "never entered";
}

TEST(DominationTest, OnlyTheZoneTagCountsAndOnlyWhileTheMatchRuns) {
    ZoneMatch z;
    triggerCheck* me = z.counters1[0];
    me->ZoneEntered(*z.other);
    z.Run(2.0);
    EXPECT_EQ(z.Points(me), 0);

    me->ZoneEntered(*z.zone);
    me->ZoneLeft(*z.other);  // leaving some other trigger does not leave the zone
    // The combatant stays in the zone while the match is stopped, and scoring later resumes
    // without a new ZoneEntered.
    GameManager::gameStart() = false;
    z.Run(2.0);
    EXPECT_EQ(z.Points(me), 0) << "no points before the start or after game over";
    GameManager::gameStart() = true;
    z.Run(1.1);
    // Had the 2 stopped seconds been banked, this would be 3.
    EXPECT_EQ(z.Points(me), 1);
}

TEST(DominationTest, DisablingTheCounterTakesTheCombatantOutOfTheZone) {
    ZoneMatch z;
    triggerCheck* me = z.counters1[0];
    me->ZoneEntered(*z.zone);
    z.Run(0.9);
    me->SetEnabled(false);  // e.g. the bot died and its object was hidden
    me->SetEnabled(true);
    EXPECT_FALSE(me->inZone);
    // Enabling the counter again does not put it back in the zone; it takes a new entry to earn.
    z.Run(2.0);
    EXPECT_EQ(z.Points(me), 0);
}

TEST(DominationTest, WalkingThroughTheZoneTriggerEarnsPointsOnlyInside) {
    ZoneMatch z;
    z.zone->transform().SetPosition(glm::vec3(0.0f));
    z.zone->AddComponent<engine::BoxCollider>(glm::vec3(10.0f), glm::vec3(0.0f), true);
    engine::GameObject& body = z.m.team1Records[0]->gameObject();
    body.transform().SetPosition(glm::vec3(30.0f, 0.0f, 0.0f));
    body.AddComponent<engine::SphereCollider>(0.5f);
    // Kinematic, so the body stays where SetPosition puts it instead of being moved by forces.
    body.AddComponent<engine::Rigidbody>()->SetKinematic(true);
    triggerCheck* me = z.counters1[0];

    z.Run(0.5);
    EXPECT_FALSE(me->inZone);
    body.transform().SetPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    // Six frames let the physics notice the overlap before inZone is read. They also count towards
    // the stay, which ends at no more than about 2.2 s and so still gives 2 points.
    z.Run(0.1);
    EXPECT_TRUE(me->inZone);
    z.Run(2.0);
    EXPECT_EQ(z.Points(me), 2);
    body.transform().SetPosition(glm::vec3(30.0f, 0.0f, 0.0f));
    z.Run(0.1);
    EXPECT_FALSE(me->inZone);
    z.Run(3.0);
    EXPECT_EQ(z.Points(me), 2);
}

TEST(DominationTest, TheModeCountsEveryPhysicsStepAndEndsAtTheTarget) {
    ZoneMatch z;
    // The match is held back while the mode and its display are wired up, and released only after
    // a tick.
    GameManager::gameStart() = false;
    GameModeData data;
    // The mode takes its points target from this field, so 3 means 3 capture points here.
    data.KillsTarget = 3;
    auto* rules = z.m.AddHubWithMode<DominationMode>(GameModeType::Domination, data);
    rules->_team1PointsText = z.m.scene.CreateObject("T1")->AddComponent<engine::Text>();
    rules->_team2PointsText = z.m.scene.CreateObject("T2")->AddComponent<engine::Text>();
    rules->_team1PointsFillBar = z.m.scene.CreateObject("B1")->AddComponent<engine::Image>();
    rules->_team2PointsFillBar = z.m.scene.CreateObject("B2")->AddComponent<engine::Image>();
    // Must come before the run that ends the match, or the result would go unheard.
    z.m.ListenForGameOver();
    z.m.engine.Tick();
    EXPECT_EQ(DominationMode::instance().get(), rules);
    GameManager::gameStart() = true;

    z.counters2[0]->ZoneEntered(*z.zone);
    z.counters2[1]->ZoneEntered(*z.zone);
    z.Run(1.1);
    // Two players with 1 point each. The total has to be worked out afresh each time, since adding
    // the records again on the steps after the first second would push it past 2.
    EXPECT_EQ(rules->_t2points, 2);
    EXPECT_EQ(rules->_team2PointsText->text, "2");
    EXPECT_FLOAT_EQ(rules->_team2PointsFillBar->fillAmount, 2.0f / 3.0f);
    EXPECT_EQ(rules->_team1PointsText->text, "0");
    EXPECT_TRUE(GameManager::gameStart());

    z.Run(1.2);  // 4 points: team 2 took the zone, no kill needed
    // After 2.3 s each player has 2 points, so the total jumps from 2 to 4 without being 3; the
    // end has to trigger at or above the target, not on equality.
    EXPECT_FALSE(GameManager::gameStart());
    EXPECT_EQ(z.m.ResultAfterWait(), false);
}

}  // namespace
}  // namespace skirmish
