// The kit's explosive props: they go off once when their hit points run out, and the blast
// hurts what it can see with fall-off, sets off neighbours, pushes bodies (not flying
// explosives) and tells the game which colliders it reached.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_breakable.h"
#include "platform/kit/kit_character_damage.h"
#include "platform/kit/kit_explosive.h"
#include "platform/kit/kit_hit_zone.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace skirmish::engine {
namespace {

struct BlastScene {
    BlastScene() {
        // The barrel sits at the origin, so the length of another object's position is its
        // distance from the blast.
        barrel = Barrel("Barrel", {0.0f, 0.0f, 0.0f});
        // Names are stored instead of collider pointers because they stay readable after a reached
        // object is destroyed.
        reachedSub = barrel->blastReached.Subscribe(
            [this](Collider& c) { reached.push_back(c.gameObject().name()); });
    }
    KitExplosive* Barrel(const std::string& name, const glm::vec3& position) {
        auto* object = scene.CreateObject(name);
        object->transform().SetPosition(position);
        object->AddComponent<SphereCollider>(0.4f);
        auto* explosive = object->AddComponent<KitExplosive>();
        // With radius 5 the damage falls off linearly to the edge: 100 * (1 - distance / 5), so 75
        // at 1.25 m, 50 at 2.5 m and 25 at 3.75 m. Hit points keep their default of 50.
        explosive->explosionDamage = 100.0f;
        explosive->radius = 5.0f;
        return explosive;
    }
    GameObject* Thing(const std::string& name, const glm::vec3& position) {
        auto* object = scene.CreateObject(name);
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>(glm::vec3(0.5f));
        return object;
    }

    Engine engine;
    Scene& scene = engine.CreateLiveScene("kit");
    KitExplosive* barrel = nullptr;
    std::vector<std::string> reached;
    Subscription reachedSub;
};

TEST(KitExplosive, DetonatesOnceWhenItsHitPointsRunOut) {
    BlastScene s;
    int effects = 0;
    s.barrel->explosion = {"Fire", [&effects](GameObject&) { ++effects; }};
    int detonations = 0;
    auto sub = s.barrel->detonated.Subscribe([&detonations] { ++detonations; });
    // The raw pointer cannot tell when the barrel is destroyed; the Ref turns false, which the
    // last check relies on.
    Ref<KitExplosive> ref(s.barrel);

    s.barrel->ApplyDamage(30.0f);
    // Negative damage must not heal. After the first 30 the barrel has 20 left; if this added 100,
    // the next 20 would not set it off.
    s.barrel->ApplyDamage(-100.0f);
    EXPECT_FALSE(s.barrel->hasDetonated());
    s.barrel->ApplyDamage(20.0f);  // exactly the rest of its 50
    s.barrel->ApplyDamage(500.0f);
    EXPECT_EQ(detonations, 1);
    EXPECT_EQ(effects, 1);
    // Destruction waits for the frame to run, so the barrel can still be read right after it
    // detonates, but not after this tick.
    s.engine.Tick();
    EXPECT_FALSE(ref);
}

TEST(KitExplosive, HurtsWhatItCanSeeWithFallOffAndSetsOffNeighbours) {
    BlastScene s;
    auto* playerObject = s.Thing("Player", {0.0f, 0.0f, 2.5f});
    auto* player = playerObject->AddComponent<FirstPersonPlayer>();
    Transform* attacker = nullptr;
    auto hurtSub =
        player->damaged.Subscribe([&attacker](float, Transform* by, bool) { attacker = by; });

    auto* npc = s.Thing("Npc", {-3.75f, 0.0f, 0.0f});
    auto* character = npc->AddComponent<KitCharacterDamage>();
    auto* limb = s.Thing("Limb", {0.0f, 0.0f, -1.25f});
    auto* zone = limb->AddComponent<KitHitZone>();
    auto* limbOwner = s.scene.CreateObject("LimbOwner")->AddComponent<KitCharacterDamage>();
    // Limb is not a child of LimbOwner, so the link is set by hand. LimbOwner has no collider,
    // which means its 75 points of damage can only arrive through the zone.
    zone->character = limbOwner;
    auto* crate = s.Thing("Crate", {2.5f, 0.0f, 0.0f})->AddComponent<KitBreakable>();
    crate->hitPoints = 100.0f;

    // At 1 m it takes 100 * (1 - 1 / 5) = 80, more than its 50 hit points, so it goes off as well.
    KitExplosive* neighbour = s.Barrel("Neighbour", {0.0f, 1.0f, 0.0f});
    neighbour->radius = 0.5f;  // its own blast reaches nobody else
    // At 4 m it is inside the radius and would lose 20 if nothing stood in between.
    auto* shielded = s.Thing("Shielded", {0.0f, 0.0f, 4.0f})->AddComponent<KitBreakable>();
    shielded->hitPoints = 100.0f;  // behind the player's body

    // The whole blast, chain reaction included, happens inside this call; the results are read
    // without running a frame.
    s.barrel->ApplyDamage(1000.0f);

    EXPECT_NEAR(player->hitPoints(), FirstPersonPlayer::kDefaultMaximumHitPoints - 50.0f, 1e-3f);
    EXPECT_EQ(attacker, &s.barrel->transform());
    EXPECT_NEAR(character->hitPoints, 75.0f, 1e-3f);
    EXPECT_NEAR(limbOwner->hitPoints, 25.0f, 1e-3f);
    EXPECT_NEAR(crate->hitPoints, 50.0f, 1e-3f);
    EXPECT_TRUE(neighbour->hasDetonated());
    EXPECT_FLOAT_EQ(shielded->hitPoints, 100.0f);
    // Each collider is reported once, in this order, and the shielded one is not reported at all.
    EXPECT_EQ(s.reached, (std::vector<std::string>{"Player", "Npc", "Limb", "Crate", "Neighbour"}));
}

TEST(KitExplosive, PushesBodiesButNotMissilesAndNothingBeyondItsRadius) {
    BlastScene s;
    auto body = [&s](const std::string& name, const glm::vec3& at, const std::string& tag) {
        auto* object = s.Thing(name, at);
        object->SetTag(tag);
        auto* rb = object->AddComponent<Rigidbody>(2.0f);
        rb->SetUseGravity(false);
        return rb;
    };
    Rigidbody* crate = body("Crate", {0.0f, 0.0f, 3.0f}, "Untagged");
    // Same distance and mass as the crate, on the opposite side, so the tag is what makes the
    // difference.
    Rigidbody* missile = body("Missile", {0.0f, 0.0f, -3.0f}, KitExplosive::kUnpushedTag);
    Rigidbody* far = body("Far", {8.0f, 0.0f, 0.0f}, "Untagged");
    s.barrel->ApplyDamage(1000.0f);
    EXPECT_GT(crate->velocity().z, 0.5f);
    EXPECT_EQ(missile->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(far->velocity(), glm::vec3(0.0f));
    // The tag exempts the missile from the push only; it still counts as reached. Far, at 8 m,
    // does not.
    EXPECT_EQ(s.reached, (std::vector<std::string>{"Crate", "Missile"}));
}

}  // namespace
}  // namespace skirmish::engine
