/*
 * Checks the hit points, death and body handling of FirstPersonPlayer. Calls such as ApplyDamage,
 * Heal and SetMaximumHitPoints change the health, and the player announces the outcome through its
 * healthChanged, damaged and died events; PlayerScene records health changes and deaths so that a
 * test can check both the values and how often they were raised. The last test builds its own
 * scene, because it needs a Rigidbody on the player before activation.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/first_person_player.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine {
namespace {

// The order of the members is part of how this works. The engine is built before the scene
// reference taken from it, and the subscriptions come last so that they are destroyed first,
// before the vectors their callbacks append to. Those callbacks capture this, so the object has to
// stay where it was built.
struct PlayerScene {
    PlayerScene() : scene(engine.CreateLiveScene("kit")) {
        player = scene.CreateObject("Player")->AddComponent<FirstPersonPlayer>();
        healthSub = player->healthChanged.Subscribe(
            [this](float hp, float max) { health.emplace_back(hp, max); });
        deathSub = player->died.Subscribe([this](Transform* by) { deaths.push_back(by); });
    }
    Engine engine;
    Scene& scene;
    FirstPersonPlayer* player = nullptr;
    std::vector<std::pair<float, float>> health;
    std::vector<Transform*> deaths;
    Subscription healthSub;
    Subscription deathSub;
};

using Health = std::vector<std::pair<float, float>>;

// The player starts at 200 of 200, so 150 damage leaves 50. Each of the three calls raises one
// change, and a new maximum arrives together with the filled hit points, never as a half-made pair
// such as 50 of 500.
TEST(FirstPersonPlayerTest, SettingTheMaximumFillsTheHitPoints) {
    PlayerScene s;
    EXPECT_FLOAT_EQ(s.player->hitPoints(), s.player->maximumHitPoints());
    s.player->ApplyDamage(150.0f, nullptr, false);
    s.player->SetMaximumHitPoints(500.0f);
    EXPECT_FLOAT_EQ(s.player->maximumHitPoints(), 500.0f);
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 500.0f);
    s.player->SetMaximumHitPoints(80.0f);  // lowering it also fills to the new maximum
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 80.0f);
    EXPECT_EQ(s.health, (Health{{50.0f, 200.0f}, {500.0f, 500.0f}, {80.0f, 80.0f}}));
}

TEST(FirstPersonPlayerTest, HitPointsStayWithinTheMaximum) {
    PlayerScene s;
    s.player->SetMaximumHitPoints(100.0f);
    // Asking for 250 is cut to the maximum of 100. Then 100 - 30 + 10 gives 80, and the oversized
    // heal stops at 100 again.
    s.player->SetHitPoints(250.0f);
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 100.0f);
    s.player->ApplyDamage(30.0f, nullptr, false);
    s.player->Heal(10.0f);
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 80.0f);
    s.player->Heal(1000.0f);
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 100.0f);
}

TEST(FirstPersonPlayerTest, DamageReportsTheAttackerAndTheMeleeFlag) {
    PlayerScene s;
    Transform& knifeman = s.scene.CreateObject("Bot")->transform();
    std::vector<std::tuple<float, Transform*, bool>> hits;
    auto sub = s.player->damaged.Subscribe(
        [&hits](float amount, Transform* by, bool melee) { hits.emplace_back(amount, by, melee); });
    s.player->ApplyDamage(25.0f, &knifeman, true);
    s.player->ApplyDamage(5.0f, nullptr, false);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], std::make_tuple(25.0f, &knifeman, true));
    // A bare nullptr would make the tuple hold a std::nullptr_t; the cast gives it the same type
    // as the recorded hits.
    EXPECT_EQ(hits[1], std::make_tuple(5.0f, static_cast<Transform*>(nullptr), false));
    // 200 - 25 - 5: the melee flag is passed on but does not change the amount taken.
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 170.0f);
}

TEST(FirstPersonPlayerTest, DeathIsRaisedOnceWithTheKillingAttacker) {
    PlayerScene s;
    Transform& first = s.scene.CreateObject("Bot1")->transform();
    Transform& second = s.scene.CreateObject("Bot2")->transform();
    // Leaves 50 of 200, so the second hit brings the player to exactly 0. The attacker reported
    // must be the one of that last hit, not the one who did the most damage.
    s.player->ApplyDamage(150.0f, &first, false);
    EXPECT_TRUE(s.deaths.empty());
    s.player->ApplyDamage(50.0f, &second, false);  // exactly zero is dead
    EXPECT_TRUE(s.player->isDead());
    ASSERT_EQ(s.deaths, std::vector<Transform*>{&second});

    // Hits on the dead, and healing them, change nothing: the death is counted once.
    const std::size_t changes = s.health.size();
    s.player->ApplyDamage(40.0f, &first, false);
    s.player->Heal(100.0f);
    EXPECT_EQ(s.deaths.size(), 1u);
    EXPECT_EQ(s.health.size(), changes);
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 0.0f);

    // A respawn brings the player back, and the next death is raised again.
    s.player->SetMaximumHitPoints(500.0f);
    EXPECT_FALSE(s.player->isDead());
    s.player->ApplyDamage(600.0f, nullptr, false);
    EXPECT_EQ(s.deaths, (std::vector<Transform*>{&second, nullptr}));
}

TEST(FirstPersonPlayerTest, NonsenseAmountsAreIgnored) {
    PlayerScene s;
    LogCapture log;
    s.player->ApplyDamage(-50.0f, nullptr, false);  // would heal past the maximum
    s.player->ApplyDamage(0.0f, nullptr, false);
    // A NaN that got through would turn the hit points into NaN, and every later less-than test on
    // them would be false, so the player could not be found dead.
    s.player->ApplyDamage(std::numeric_limits<float>::quiet_NaN(), nullptr, false);
    s.player->Heal(-20.0f);
    s.player->SetMaximumHitPoints(0.0f);
    s.player->SetMaximumHitPoints(-10.0f);
    EXPECT_FLOAT_EQ(s.player->hitPoints(), 200.0f);
    EXPECT_FLOAT_EQ(s.player->maximumHitPoints(), 200.0f);
    EXPECT_TRUE(s.health.empty());
    // The two refused maximums, 0 and -10, are logged one by one. The ignored damage and healing
    // are not part of this count.
    EXPECT_EQ(log.Count("refused maximum hit points"), 2u);
}

TEST(FirstPersonPlayerTest, FreezingStopsTheBodyAndTakesItOutOfTheSimulation) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("kit");
    GameObject* object = scene.CreateObject("Player");
    // The object stays inactive until both components are on it. The test never assigns rigidBody;
    // after activation the player must have found the body by itself.
    object->SetActive(false);
    auto* body = object->AddComponent<Rigidbody>();
    auto* player = object->AddComponent<FirstPersonPlayer>();
    object->SetActive(true);
    EXPECT_EQ(player->rigidBody.get(), body) << "the body on the player's own object";

    // Gives the body some speed and a few frames to move, so that the freeze has something to
    // stop.
    body->SetVelocity(glm::vec3(0.0f, 0.0f, 4.0f));
    engine.RunFrames(3);
    player->FreezeBody();
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(body->isKinematic());
    // Taken after the freeze, so the frames of movement before it do not count. The comparison is
    // exact, and even a tiny drift over 30 frames would fail it.
    const glm::vec3 at = object->transform().position();
    engine.RunFrames(30);
    EXPECT_EQ(object->transform().position(), at) << "no gravity, no drift";
}

}  // namespace
}  // namespace skirmish::engine
