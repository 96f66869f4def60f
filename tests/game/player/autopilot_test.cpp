/*
 * Runs whole matches on map 0 with the autopilot as the player's input, against two targets that
 * stand still. The fixture swaps the scripted input for a player built from its template with the
 * autopilot switched on, and then ticks the engine until both targets are dead or the time is up.
 * The tests judge the outcome from the targets' health, the player's record, the weapon's events
 * and the engine's event trace. The autopilot acts once the static gameStart flag is set, so a
 * test does its weapon setup before raising it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/event_trace.h"
#include "platform/input/touch_input.h"
#include "player/autopilot.h"
#include "player_fixture.h"

namespace skirmish::player_test {
namespace {

// Map 0 with the player made from its template on autopilot at team 1's spawn point, and two
// targets standing still across the map.
struct AutopilotMatch : PlayerMatch {
    AutopilotMatch() : PlayerMatch({.map = 0, .buildPlayer = false}) {
        // The fixture's scripted source is taken out so that it cannot mix its input with the
        // autopilot's.
        engine::TouchInput::RemoveSource(input);
        PlayerSetup setup;
        setup.autopilot = true;
        engine::GameObject* root =
            engine::Instantiate(PlayerTemplate(setup), Spot("t1Spawn"), glm::quat(1, 0, 0, 0));
        // With buildPlayer off, the parts and the hub's player pointer are filled in here by hand,
        // because the tests and the fixture's helpers reach the player through them.
        parts.root = root;
        parts.player = root->GetComponent<engine::FirstPersonPlayer>();
        parts.look = root->GetComponent<engine::KitMouseLook>();
        parts.record = root->GetComponent<K_PlayerStats>();
        hub->_fp = parts.player;
        Place(Spot("t1Spawn"), 90.0f);
        first = AddTarget("TargetA", Spot("t2Spawn") + glm::vec3(0, 0, 4));
        second = AddTarget("TargetB", Spot("t2Spawn") + glm::vec3(-6, 0, -6));
    }
    // Looks for a path below each root object first, then at the root's own name. A missing spot
    // fails the test but still returns the origin, so the run goes on.
    glm::vec3 Spot(const char* name) {
        for (engine::GameObject* o : scene.rootObjects()) {
            if (engine::Transform* t = o->transform().Find(name)) {
                return t->position();
            }
            if (o->name() == name) {
                return o->transform().position();
            }
        }
        ADD_FAILURE() << "map 0 has no " << name;
        return glm::vec3(0.0f);
    }
    // Runs until both targets are down or `seconds` have passed; the seconds it took.
    double RunUntilBothDown(double seconds) {
        // Counts in frames of 1/60 s, so 90 seconds is at most 5400 ticks. Running out of time
        // returns `seconds` itself, which is why a caller can test for success with a strict "less
        // than".
        const int frames = static_cast<int>(seconds * 60.0);
        for (int f = 0; f < frames; ++f) {
            engine.Tick();
            if (first.health->isdead && second.health->isdead) {
                return f / 60.0;
            }
        }
        return seconds;
    }
    Target first;
    Target second;
};

TEST(Autopilot, WalksAcrossMapZeroToTwoTargetsAndKillsThem) {
    AutopilotMatch m;
    m.hub->autoShoot = false;  // every shot is the autopilot's own pull of the trigger
    GameManager::gameStart() = true;
    const double took = m.RunUntilBothDown(90.0);
    EXPECT_TRUE(m.first.health->isdead);
    EXPECT_TRUE(m.second.health->isdead);
    EXPECT_LT(took, 90.0);
    EXPECT_EQ(m.parts.record->pS->kills, 2);
    // at() throws when no "shot" was ever recorded, which fails the test as well.
    EXPECT_GT(m.engine.Facility<engine::EventTrace>().counts().at("shot"), 0u);
    const Autopilot* pilot = m.parts.root->GetComponent<AutopilotSwitch>()->autopilot();
    ASSERT_NE(pilot, nullptr);
    // One more frame lets the autopilot look again after the last kill and drop its target.
    m.engine.Tick();
    EXPECT_EQ(pilot->target(), nullptr);  // nobody left standing
}

TEST(Autopilot, WithABladeItClosesInAndSwingsOnlyWithinReach) {
    AutopilotMatch m;
    m.hub->autoShoot = false;
    auto* set = m.parts.root->GetComponentInChildren<engine::PlayerWeaponSet>();
    engine::KitWeapon* knife = set->WeaponAt(0);
    ASSERT_TRUE(knife->definition.melee);
    knife->haveWeapon = true;
    set->startingWeapon = 0;
    // The largest distance, over all swings, to the nearest target still alive at that moment. If
    // a swing comes when nobody is alive, `nearest` stays at 1e9 and the range check below fails.
    float farthestSwing = 0.0f;
    auto sub = set->fired.Subscribe([&](const engine::KitShot&) {
        const glm::vec3 at = m.parts.root->transform().position();
        float nearest = 1e9f;
        for (const Target* t : {&m.first, &m.second}) {
            if (!t->health->isdead) {
                nearest = std::min(nearest, glm::distance(at, t->root->transform().position()));
            }
        }
        farthestSwing = std::max(farthestSwing, nearest);
    });
    GameManager::gameStart() = true;
    m.RunUntilBothDown(90.0);
    EXPECT_TRUE(m.first.health->isdead);
    EXPECT_TRUE(m.second.health->isdead);
    // Without a swing farthestSwing would stay 0 and the range check would pass without testing
    // anything.
    EXPECT_GT(knife->firecount, 0);
    EXPECT_LT(farthestSwing, knife->definition.range) << "a swing at an enemy out of reach";
}

TEST(Autopilot, GetsNoKillsWhileTheMatchHasNotStarted) {
    AutopilotMatch m;
    const glm::vec3 start = m.parts.root->transform().position();
    m.RunUntilBothDown(20.0);
    EXPECT_FALSE(m.first.health->isdead);
    EXPECT_FALSE(m.second.health->isdead);
    // Compared exactly: before the start the player may not drift at all, even over 20 seconds.
    EXPECT_EQ(m.parts.root->transform().position(), start);
    EXPECT_EQ(m.engine.Facility<engine::EventTrace>().counts().count("shot"), 0u);
}

// Plays the match twice in fresh engines and compares the trace's hash joined with the final x and
// z, so a difference in movement shows even where the recorded events agree. Killing the targets
// within the 30 seconds is not required.
TEST(Autopilot, TheSameSeedPlaysTheSameWay) {
    std::string hashes[2];
    for (std::string& hash : hashes) {
        AutopilotMatch m;
        GameManager::gameStart() = true;
        m.RunUntilBothDown(30.0);
        const glm::vec3 p = m.parts.root->transform().position();
        hash = m.engine.Facility<engine::EventTrace>().HashText() + " " + std::to_string(p.x) +
               " " + std::to_string(p.z);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace skirmish::player_test
