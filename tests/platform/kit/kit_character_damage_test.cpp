// Kit characters and their hit zones: a zone scales the hit for its part and hands it on, the
// character dies once, and a killing shot throws the struck part while a blast does not.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish::engine {
namespace {

// Members are built in declaration order before the constructor body runs, so the scene is ready
// when the body uses it. The subscriptions come last and are therefore destroyed first, before the
// engine, the hit list and the counter their callbacks write to.
struct CharacterScene {
    CharacterScene() {
        auto* root = scene.CreateObject("Npc");
        character = root->AddComponent<KitCharacterDamage>();
        auto* headObject = scene.CreateObject("Head", &root->transform());
        headObject->AddComponent<SphereCollider>(0.2f);
        headBody = headObject->AddComponent<Rigidbody>(3.0f);
        // Without gravity, any velocity the tests read comes from the hit alone.
        headBody->SetUseGravity(false);
        head = headObject->AddComponent<KitHitZone>();  // finds the character above it
        head->damageMultiplier = 2.0f;
        // An impulse, not a lasting force: 6 on this 3 kg body makes 2 m/s.
        head->impactForce = 6.0f;
        damagedSub =
            character->damaged.Subscribe([this](const KitHit& hit) { hits.push_back(hit); });
        diedSub = character->died.Subscribe([this](const KitHit&) { ++deaths; });
    }
    Engine engine;
    Scene& scene = engine.CreateLiveScene("kit");
    KitCharacterDamage* character = nullptr;
    KitHitZone* head = nullptr;
    Rigidbody* headBody = nullptr;
    std::vector<KitHit> hits;
    int deaths = 0;
    Subscription damagedSub;
    Subscription diedSub;
};

TEST(KitHitZone, ScalesTheHitAndPassesEverythingOn) {
    CharacterScene s;
    Transform* shooter = &s.scene.CreateObject("Shooter")->transform();
    s.head->ApplyDamage(10.0f, {1, 0, 0}, {-5, 0, 0}, shooter, true, false);
    ASSERT_EQ(s.hits.size(), 1u);
    EXPECT_FLOAT_EQ(s.hits[0].amount, 20.0f);
    EXPECT_EQ(s.hits[0].attackDirection, glm::vec3(1, 0, 0));
    EXPECT_EQ(s.hits[0].attackerPosition, glm::vec3(-5, 0, 0));
    EXPECT_EQ(s.hits[0].attacker, shooter);
    EXPECT_TRUE(s.hits[0].isPlayer);
    EXPECT_FALSE(s.hits[0].isExplosion);
    // The zone keeps no hit points of its own here; it reports its character's, 100 less the
    // doubled 20.
    EXPECT_FLOAT_EQ(s.head->hitPoints(), 80.0f);
    EXPECT_EQ(s.headBody->velocity(), glm::vec3(0.0f));  // not a killing hit
}

TEST(KitHitZone, KillingShotThrowsThePartOnceAndABlastDoesNot) {
    CharacterScene s;
    // Doubled to 120, this one shot exceeds the 100 hit points. The direction is 3 long on
    // purpose: it must be normalised, or the part would leave at 6 m/s instead of 2.
    s.head->ApplyDamage(60.0f, {0, 0, 3}, {}, nullptr, true, false);
    EXPECT_TRUE(s.character->isDead());
    EXPECT_EQ(s.deaths, 1);
    EXPECT_NEAR(s.headBody->velocity().z, 2.0f, 1e-4f);  // 6 N s on 3 kg, along the shot
    // A dead character ignores further hits, so neither damaged nor died is raised again and both
    // counts stay at one.
    s.head->ApplyDamage(60.0f, {0, 0, 3}, {}, nullptr, true, false);
    EXPECT_EQ(s.deaths, 1);
    EXPECT_EQ(s.hits.size(), 1u);

    CharacterScene blast;
    // The same lethal 120 points, now flagged as an explosion, so the character dies but its part
    // gets no impulse from the zone.
    blast.head->ApplyDamage(60.0f, {0, 0, 3}, {}, nullptr, false, true);
    EXPECT_TRUE(blast.character->isDead());
    EXPECT_EQ(blast.headBody->velocity(), glm::vec3(0.0f));
}

TEST(KitCharacterDamage, EnablingRestoresItsHitPoints) {
    CharacterScene s;
    // Calling the character directly bypasses the zone and its doubling; 150 is lethal by itself.
    s.character->ApplyDamage(150.0f, {}, {}, nullptr, false, false, nullptr, 0.0f);
    ASSERT_TRUE(s.character->isDead());
    s.character->gameObject().SetActive(false);
    s.character->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(s.character->hitPoints, 100.0f);
    EXPECT_FALSE(s.character->isDead());
}

TEST(KitHitZone, WithoutACharacterItWarnsOnceAndReportsNoHitPoints) {
    // Capturing starts before the zone exists, so the warning is counted whether it is logged on
    // creation or on the first hit.
    LogCapture log;
    Engine engine;
    auto& scene = engine.CreateLiveScene("kit");
    auto* zone = scene.CreateObject("Stray")->AddComponent<KitHitZone>();
    zone->ApplyDamage(10.0f, {}, {}, nullptr, true, false);
    zone->ApplyDamage(10.0f, {}, {}, nullptr, true, false);
    EXPECT_EQ(log.Count("KitHitZone on 'Stray' belongs to no KitCharacterDamage"), 1u);
    EXPECT_FLOAT_EQ(zone->hitPoints(), 0.0f);
}

}  // namespace
}  // namespace skirmish::engine
