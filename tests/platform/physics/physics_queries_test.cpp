/*
 * Checks the static Physics queries (rays, sphere sweeps and sphere overlaps) and how colliders
 * follow their transforms. The queries take no scene argument, so they look at the world of the
 * fixture that is alive at the time. Objects can be queried right after they are added, without a
 * tick, whereas a move made after a first query is followed by a sync or a tick before the next
 * one. Expected places are worked out by hand from the positions and sizes given to the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"

namespace skirmish::engine {
namespace {

using testing::PhysicsFixture;

// Gives a miss a name too, so one string comparison covers hits and misses. No test object may
// itself be called "none".
std::string NameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->collider->gameObject().name() : "none";
}

// Three walls along +X at x = 5, 10 and 15 on layers 0, 13 and "ignore raycast".
class LayeredWalls : public PhysicsFixture, public ::testing::Test {
protected:
    // Each wall is 1 m thick and 4 m high and wide, so seen from the origin the near faces lie at
    // x = 4.5, 9.5 and 14.5, and the walls span -2 to 2 in y and z.
    LayeredWalls() {
        Box("props", {5, 0, 0}, {1, 4, 4}, layers::kProps);
        Box("characters", {10, 0, 0}, {1, 4, 4}, layers::kCharacters);
        Box("ignored", {15, 0, 0}, {1, 4, 4}, layers::kIgnoreRaycast);
    }
};

TEST_F(LayeredWalls, RaysAndSweepsHitOnlyTheLayersOfTheirMask) {
    struct Case {
        const char* label;
        std::uint32_t mask;
        const char* ray;
        const char* sweep;
    };
    const Case cases[] = {
        {"props only", LayerMask::GetMask({layers::kProps}), "props", "props"},
        {"characters only", LayerMask::GetMask({layers::kCharacters}), "characters", "characters"},
        {"player only", LayerMask::GetMask({layers::kPlayer}), "none", "none"},
        {"default skips ignore-raycast", LayerMask::kDefaultRaycastLayers, "props", "props"},
        {"ignore-raycast named", LayerMask::GetMask({layers::kIgnoreRaycast}), "ignored",
         "ignored"},
        {"nothing", LayerMask::kNothing, "none", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask)), c.ray);
        // Passing 1.5 m beside the walls' edge: only a sphere wider than that touches them.
        EXPECT_EQ(NameOf(Physics::SphereCast({0, 3.5f, 0}, 2.0f, {1, 0, 0}, 100, c.mask)), c.sweep);
        // The walls end at y = 2. With its centre at 3.5, a radius of 1 reaches down to 2.5 and
        // misses whatever the mask, while the radius of 2 above reaches 1.5 and hits.
        EXPECT_EQ(NameOf(Physics::SphereCast({0, 3.5f, 0}, 1.0f, {1, 0, 0}, 100, c.mask)), "none");
    }
}

TEST_F(LayeredWalls, HitReportsPointNormalDistanceAndObject) {
    // The direction has length 2, yet the distance is 4.5 and not 2.25: it is measured in world
    // units along the ray, so callers need not normalise the direction.
    const auto hit = Physics::Raycast({0, 1, 0}, {2, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit->transform, &hit->collider->transform());

    const auto sweep = Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100);
    ASSERT_TRUE(sweep);
    EXPECT_NEAR(sweep->distance, 4.0f, 1e-2f);  // the centre stops half a metre short
    // The point lies on the wall's face, not at the sphere's centre, which is why it differs from
    // the distance by the radius.
    EXPECT_NEAR(sweep->point.x, 4.5f, 1e-2f);
}

TEST_F(LayeredWalls, MaxDistanceAndDegenerateInputsHitNothing) {
    // The first face is 4.5 away, so 4.4 and 4.6 bracket it and show that the limit is applied to
    // the surface and not to the wall's centre at 5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0));
    // Capturing starts here, so the warnings found below come from the NaN origin and the negative
    // radius. The zero direction and zero distance above are simply misses, and nothing is claimed
    // about their logging.
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {1, 0, 0}, 100));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1.0f, {1, 0, 0}, 100));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Physics.Raycast"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Physics.SphereCast: radius"));
}

TEST_F(LayeredWalls, RayBlockedAnswersAsRaycastDoes) {
    // Serves the case that starts inside a collider: from x = 20 the 4 m ray ends at x = 16, short
    // of the "ignored" wall's face at 15.5, so the ball is the one collider it could report.
    Ball("grenade", {20, 0, 0}, 0.3f);
    struct Case {
        const char* label;
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
        std::uint32_t mask;
        bool blocked;
    };
    const Case cases[] = {
        {"a wall in the way", {0, 0, 0}, {1, 0, 0}, 100, LayerMask::kDefaultRaycastLayers, true},
        {"short of the first wall", {0, 0, 0}, {1, 0, 0}, 4.4f, LayerMask::kEverything, false},
        {"walls only on other layers",
         {0, 0, 0},
         {1, 0, 0},
         100,
         LayerMask::GetMask({layers::kPlayer}),
         false},
        {"several walls on the mask", {0, 0, 0}, {1, 0, 0}, 100, LayerMask::kEverything, true},
        {"starting inside the only one on the mask",
         {20, 0, 0},
         {-1, 0, 0},
         4.0f,
         LayerMask::kEverything,
         false},
        {"pointing away", {0, 0, 0}, {-1, 0, 0}, 100, LayerMask::kEverything, false},
        {"no direction", {0, 0, 0}, {0, 0, 0}, 100, LayerMask::kEverything, false},
    };
    // Both functions get the same input, so a change to mask, distance or start-inside handling in
    // one of them that the other does not share fails here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Physics::RayBlocked(c.origin, c.direction, c.distance, c.mask), c.blocked);
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.distance, c.mask).has_value(),
                  c.blocked);
    }
}

TEST_F(LayeredWalls, RaycastAllListsEveryColliderNearestFirst) {
    // Shot from the far end, so nearest first is the reverse of the order in which the walls were
    // created. The faces are met after 4.5, 9.5 and 14.5 m.
    const auto hits = Physics::RaycastAll({20, 0, 0}, {-1, 0, 0}, 100, LayerMask::kEverything);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "ignored");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "characters");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "props");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST_F(LayeredWalls, QueriesStartingInsideAColliderDoNotHitIt) {
    // A blast ray from inside the grenade's own ball must reach its victims.
    Ball("grenade", {0, 0, 0}, 0.3f);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100)), "props");
    // Starts at the centre of the props wall. The ray leaves through that wall's far face at x =
    // 5.5 without reporting it and goes on to the next wall at 9.5, even though the mask admits
    // everything.
    EXPECT_EQ(NameOf(Physics::Raycast({5, 0, 0}, {1, 0, 0}, 100, LayerMask::kEverything)),
              "characters");
    // The same rule for a sweep: a radius of 0.2 lies wholly within the wall's half thickness of
    // 0.5 at the start.
    EXPECT_EQ(NameOf(Physics::SphereCast({5, 0, 0}, 0.2f, {1, 0, 0}, 100)), "characters");
}

TEST_F(LayeredWalls, LayerChangesCountAtOnce) {
    // No tick or sync follows, so the mask test has to use the new layer straight away. The second
    // query makes sure the old layer no longer matches.
    scene.Find("props")->SetLayer(layers::kPlayer);
    EXPECT_EQ(
        NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::GetMask({layers::kPlayer}))),
        "props");
    EXPECT_EQ(
        NameOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::GetMask({layers::kProps}))),
        "none");
}

class Overlaps : public PhysicsFixture, public ::testing::Test {
protected:
    // Keeps the order in which the query returned the colliders, so expectations with two names
    // depend on that order as well.
    std::vector<std::string> Names(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found) {
            names.push_back(c->gameObject().name());
        }
        return names;
    }
};

TEST_F(Overlaps, TriggersAreReportedOnlyWhenAsked) {
    // The wall's near face is at x = 1.5, the zone's at -1.5 and the far box's at 9.5, so a sphere
    // of radius 2 at the origin reaches the first two.
    Box("wall", {2, 0, 0}, {1, 1, 1});
    Box("zone", {-2, 0, 0}, {1, 1, 1}, 0, true);
    Box("far", {10, 0, 0}, {1, 1, 1});
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::kEverything,
                                           QueryTriggerInteraction::Ignore)),
              V{"wall"});
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f, LayerMask::kEverything,
                                           QueryTriggerInteraction::Collide)),
              (V{"wall", "zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (V{"wall", "zone"}));
    // This sets the default for queries that name no trigger handling, rays as well as overlaps,
    // and it lasts until it is set again. Queries that pass Ignore or Collide state their own
    // choice.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), V{"wall"});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 10)), "none");
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 10)), "zone");
}

TEST_F(Overlaps, TestsTheShapeNotItsBoundingBox) {
    // A 2 m box turned 45 degrees: its corners reach 1.41 m along X and Z, its faces only 1 m
    // along the diagonals, where its bounding box still reaches out to the corners.
    GameObject* turned = Box("turned", {0, 0, 0}, {2, 2, 2});
    turned->transform().SetRotation(EulerToQuat({0, 45, 0}));
    GameObject* capsule = scene.CreateObject("capsule");
    capsule->transform().SetPosition({10, 0, 0});
    capsule->AddComponent<CapsuleCollider>(0.5f, 4.0f);
    using V = std::vector<std::string>;
    // The centre is 1.2 * 1.41 = 1.70 m from the origin along the diagonal and the face is at 1 m,
    // which leaves a gap of 0.70 m. A radius of 0.3 misses and 0.75 hits, although the centre
    // itself lies inside the bounding box.
    EXPECT_EQ(Names(Physics::OverlapSphere({1.2f, 0, 1.2f}, 0.3f)), V{});
    EXPECT_EQ(Names(Physics::OverlapSphere({1.2f, 0, 1.2f}, 0.75f)), V{"turned"});
    // Here the sphere meets a corner edge: 1.6 - 1.41 = 0.19 m, less than the radius of 0.25. An
    // unturned box would end at x = 1 and be missed.
    EXPECT_EQ(Names(Physics::OverlapSphere({1.6f, 0, 0}, 0.25f)), V{"turned"});
    // Along the capsule's axis it reaches 2 m, across it only half a metre.
    EXPECT_EQ(Names(Physics::OverlapSphere({10, 2.2f, 0}, 0.3f)), V{"capsule"});
    // The capsule's side is at x = 10.5, so the gap is 0.4 m here and 0.2 m in the next check, on
    // either side of the radius of 0.3.
    EXPECT_EQ(Names(Physics::OverlapSphere({10.9f, 0, 0}, 0.3f)), V{});
    EXPECT_EQ(Names(Physics::OverlapSphere({10.7f, 0, 0}, 0.3f)), V{"capsule"});
}

TEST_F(Overlaps, SeesAMovedObjectInTheNextFrameAndAfterASync) {
    GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    crate->transform().SetPosition({20, 0, 0});
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
    crate->transform().SetPosition({40, 0, 0});
    // The tick has to pick up the move by itself, with no explicit sync. The last check shows that
    // the pose from the earlier sync is gone and not merely joined by a new one.
    engine.Tick();
    EXPECT_EQ(Physics::OverlapSphere({40, 0, 0}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 0u);
}

// A sync skips colliders that have not moved; each way of moving or resizing one must still be
// seen. The crate sits 3 m along +X from its holder, which sits under a turned-away object.
TEST(PhysicsSync, SeesEveryWayAColliderCanMoveOrResize) {
    using Change = void (*)(GameObject & grandparent, GameObject & holder, GameObject & crate);
    struct Case {
        const char* label;
        Change change;
        // A world position that lies inside the crate's box after the change, but not necessarily
        // its centre.
        glm::vec3 nowAt;
    };
    const Case cases[] = {
        {"the parent moves",
         [](GameObject&, GameObject& holder, GameObject&) {
             // World x becomes -40 + 20 + 3 = -17. The crate's own local values stay the same, so
             // a check for movement that looked at those alone would miss this.
             holder.transform().SetLocalPosition({20, 0, 0});
         },
         {-17, 0, 0}},
        {"the grandparent turns",
         [](GameObject& grandparent, GameObject&, GameObject&) {
             // A positive yaw turns +X towards -Z.
             grandparent.transform().SetEulerAngles({0, 90, 0});
         },
         {-40, 0, -3}},
        {"re-parented to the scene with local values kept",
         [](GameObject&, GameObject&, GameObject& crate) {
             // Passing false keeps the local position, so (3, 0, 0) becomes the world position.
             // Keeping the world pose instead would leave the crate at -37.
             crate.transform().SetParent(nullptr, false);
         },
         {3, 0, 0}},
        {"the parent scales the box up",
         [](GameObject&, GameObject& holder, GameObject&) {
             // The scale applies to the offset and to the box: the centre goes to -40 + 3 * 4 =
             // -28 and the box spans -30 to -26. The probe at -26.5 is inside only if the size was
             // updated too, since an unscaled box would end at -27.5.
             holder.transform().SetLocalScale({4, 4, 4});
         },
         {-26.5f, 0, 0}},  // centre at -28, half size 2
        {"moved while inactive, then reactivated",
         [](GameObject&, GameObject&, GameObject& crate) {
             crate.SetActive(false);
             // Syncing while the crate is inactive, before it moves, means the new position is
             // seen only if reactivation brings the collider up to date.
             Physics::SyncTransforms();
             crate.transform().SetLocalPosition({0, 0, 30});
             crate.SetActive(true);
         },
         {-40, 0, 30}},
        {"its centre moves",
         [](GameObject&, GameObject&, GameObject& crate) {
             // No transform changes here, so noticing it takes a check of the collider's own shape
             // values as well as its pose.
             crate.GetComponent<BoxCollider>()->SetCenter({0, 5, 0});
         },
         {-37, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Built anew for each case, so that no change carries over into the next one.
        PhysicsFixture f;
        GameObject* grandparent = f.scene.CreateObject("grandparent");
        grandparent->transform().SetPosition({-40, 0, 0});
        GameObject* holder = f.scene.CreateObject("holder", &grandparent->transform());
        GameObject* crate = f.Box("crate", {0, 0, 0}, {1, 1, 1});
        // Passing false keeps the local values, and the local position set next then puts the
        // crate at -40 + 0 + 3 = -37.
        crate->transform().SetParent(&holder->transform(), false);
        crate->transform().SetLocalPosition({3, 0, 0});
        f.Steps(2);  // synced and stepped: the world has seen the crate at -37
        ASSERT_EQ(Physics::OverlapSphere({-37, 0, 0}, 0.1f).size(), 1u);
        c.change(*grandparent, *holder, *crate);
        Physics::SyncTransforms();
        EXPECT_EQ(Physics::OverlapSphere(c.nowAt, 0.1f).size(), 1u);
        EXPECT_EQ(Physics::OverlapSphere({-37, 0, 0}, 0.1f).size(), 0u) << "a stale pose is left";
    }
}

TEST(PhysicsBodies, ChildCollidersOfABodyReportThemselvesAndTheBody) {
    // A bot: a body on the root, a head collider on a child (what the damage parts sit on).
    PhysicsFixture f;
    GameObject* bot = f.scene.CreateObject("bot");
    auto* rb = bot->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    bot->AddComponent<CapsuleCollider>(0.4f, 1.8f, glm::vec3(0, 0.9f, 0));
    GameObject* head = f.scene.CreateObject("head", &bot->transform());
    head->transform().SetLocalPosition({0, 1.7f, 0});
    // The mask is matched against the layer of the collider's own object, not the body's. At this
    // height the ray would otherwise meet the root's capsule first, at about x = 4.74 against 4.8
    // for the head.
    head->SetLayer(layers::kCharacters);
    auto* headCollider = head->AddComponent<SphereCollider>(0.2f);
    // Moved after the head was attached, so the head's collider has to follow its parent to x = 5.
    bot->transform().SetPosition({5, 0, 0});
    f.engine.Tick();

    EXPECT_EQ(headCollider->attachedRigidbody(), rb);
    const auto hit =
        Physics::Raycast({0, 1.7f, 0}, {1, 0, 0}, 100, LayerMask::GetMask({layers::kCharacters}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, headCollider);
    EXPECT_EQ(hit->rigidbody, rb);
    EXPECT_NEAR(hit->point.x, 4.8f, 1e-2f);
    // Without the body the head is a static collider of its own and still there.
    Destroy(rb);
    f.engine.Tick();
    // The collider outlives the body, so its link has to be cleared or it would point at a
    // destroyed component.
    EXPECT_EQ(headCollider->attachedRigidbody(), nullptr);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 1.7f, 0}, {1, 0, 0}, 100,
                                      LayerMask::GetMask({layers::kCharacters}))),
              "head");
}

}  // namespace
}  // namespace skirmish::engine
