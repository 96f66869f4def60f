/*
 * Holds each of maps 0, 1 and 2 to what the game needs from it: a sensible size, objects under the
 * expected names, a connected navigation mesh, room for enemies and solid boxes. The fixture loads
 * a map, builds it into a live scene and fetches the mesh that the build made for the engine. The
 * tests then compare the definition with the built result through scene lookups, mesh paths and
 * physics queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"

namespace skirmish::data {
namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// The test parameter is the map's number. A map that fails to load or build throws from the
// constructor, so no test body runs on a half-made scene.
class EveryMap : public ::testing::TestWithParam<int> {
protected:
    EveryMap() : scene(engine.CreateLiveScene("map")) {
        map = LoadMap(GetParam());
        root = BuildMap(scene, map);
        // The mesh is looked up only after BuildMap, which creates it; the pointer is borrowed and
        // not deleted here.
        mesh = NavMesh::Of(engine);
    }

    // Declared before scene because members are initialised in this order and the reference is
    // bound to a scene that this engine creates.
    engine::Engine engine;
    engine::Scene& scene;
    MapDefinition map;
    GameObject* root = nullptr;
    NavMesh* mesh = nullptr;
};

TEST_P(EveryMap, IsAPlayableSizeWithTheNamedObjectsGameCodeLooksFor) {
    ASSERT_NE(mesh, nullptr);
    // These objects are found by name at run time, so a renamed one would still compile and fail
    // only here.
    for (const char* name : {"t1Spawn", "t2Spawn", "fullSpawn", "centerPoint", "PlayerStart0"}) {
        EXPECT_NE(scene.Find(name), nullptr) << name;
    }
    GameObject* zone = scene.Find("CaptureZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->CompareTag("zone"));
    auto* trigger = zone->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // Every light in the definition must have a counterpart in the built map, so none is dropped
    // on the way.
    EXPECT_EQ(root->GetComponent<MapInstance>()->lights().size(), map.lights.size());

    // The playable area is what lies inside the outermost solid boxes.
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    std::set<std::string> tags;
    for (const MapBox& box : map.boxes) {
        tags.insert(box.tag);
        if (!box.walkable) {
            // Measures from box centres, not edges, and skips walkable boxes. Outer walls centred
            // at x = -45 and x = 45, for example, give 90 across.
            lo = glm::min(lo, glm::vec2(box.position.x, box.position.z));
            hi = glm::max(hi, glm::vec2(box.position.x, box.position.z));
        }
    }
    const glm::vec2 across = hi - lo;
    // The shorter side is held to the lower limit and the longer side to the upper one, so both
    // sides lie between 80 and 120.
    EXPECT_GE(std::min(across.x, across.y), 80.0f);
    EXPECT_LE(std::max(across.x, across.y), 120.0f);
    EXPECT_TRUE(tags.count("NotSpawnArea"));
    EXPECT_TRUE(tags.count("Stone"));
    EXPECT_GE(map.boxes.size(), 30u);  // cover, bases and props, not an empty field
}

TEST_P(EveryMap, SpawnPointsStartsAndZoneLieOnTheMeshAndTheTeamsCanMeet) {
    // The zone's position is its centre, so half the height is taken off to reach its floor: a
    // centre at y = 1 with a height of 2 gives y = 0.
    const glm::vec3 zoneFloor =
        map.captureZonePosition - glm::vec3(0, map.captureZoneSize.y / 2, 0);
    std::vector<std::pair<std::string, glm::vec3>> points = {{"t1Spawn", map.t1Spawn},
                                                             {"t2Spawn", map.t2Spawn},
                                                             {"fullSpawn", map.fullSpawn},
                                                             {"centerPoint", map.centerPoint},
                                                             {"capture zone", zoneFloor}};
    for (std::size_t i = 0; i < map.playerStarts.size(); ++i) {
        points.emplace_back("player start " + std::to_string(i), map.playerStarts[i].position);
    }
    for (const auto& [name, at] : points) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(mesh->SamplePosition(at, 1.0f, engine::kWalkableAreaMask));
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath(map.t1Spawn, at, engine::kWalkableAreaMask, path));
        // CalculatePath may return true for a path that stops short of its goal, so the status is
        // checked as well.
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    }
    NavMeshPath back;
    ASSERT_TRUE(mesh->CalculatePath(map.t2Spawn, map.t1Spawn, engine::kWalkableAreaMask, back));
    EXPECT_EQ(back.status, NavMeshPathStatus::PathComplete);
    // A straight, unobstructed path has just its two end points as corners; a third means that it
    // had to bend.
    EXPECT_GT(back.corners.size(), 2u);  // there is cover in the way
}

TEST_P(EveryMap, EveryWalkableTopInsideTheWallsCanBeReached) {
    // Platforms and their steps must not end up as islands cut off from the spawns.
    for (const MapBox& box : map.boxes) {
        // Ground is skipped because its middle may lie under other boxes.
        if (!box.walkable || box.name == "Ground") {
            continue;
        }
        SCOPED_TRACE(box.name);
        const glm::vec3 top = box.position + glm::vec3(0, box.size.y / 2, 0);
        NavMeshPath path;
        ASSERT_TRUE(mesh->CalculatePath(map.t1Spawn, top, engine::kWalkableAreaMask, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        // Steps come out as a ramp, so their middles are off by up to a step's height.
        EXPECT_NEAR(path.corners.back().y, top.y, 0.4f);
    }
}

TEST_P(EveryMap, EnemiesScatteredAroundTheOriginMostlyFindRoom) {
    // The campaign spawner's rule: a point within 25 m of the origin, the nearest mesh point
    // within 25 m of it, and no "NotSpawnArea" or "Stone" collider within 5 m.
    engine.Tick();
    int accepted = 0;
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        const glm::vec3 candidate = engine::Random::insideUnitSphere() * 25.0f;
        // Random points also fall above and below the floor; sampling moves them to the closest
        // mesh point, and a try without one counts as not accepted.
        const auto hit = mesh->SamplePosition(candidate, 25.0f, engine::kAllAreas);
        if (!hit) {
            continue;
        }
        // The distance is measured from the snapped point, since that is where an enemy would
        // stand, not from the random candidate.
        const auto nearby = engine::Physics::OverlapSphere(hit->position, 5.0f);
        const bool blocked = std::any_of(nearby.begin(), nearby.end(), [](engine::Collider* c) {
            return c->gameObject().CompareTag("NotSpawnArea") ||
                   c->gameObject().CompareTag("Stone");
        });
        accepted += blocked ? 0 : 1;
    }
    // At least 100 of the 200 tries must succeed. The bound is loose because the points are
    // random.
    EXPECT_GE(accepted, kTries / 2);
}

TEST_P(EveryMap, BoxesAreSolidForRaysAndTheZoneIsNot) {
    // The result is dereferenced directly, so every map listed below needs a box of this name.
    const MapBox& wall = *std::find_if(map.boxes.begin(), map.boxes.end(),
                                       [](const MapBox& b) { return b.name == "T1BaseRear"; });
    // Starts 5 above the wall's top, so a ray of length 10 straight down meets the top halfway.
    const glm::vec3 above = wall.position + glm::vec3(0, wall.size.y / 2 + 5, 0);
    const auto hit = engine::Physics::Raycast(above, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "T1BaseRear");
    // From just inside the zone's top (a map may roof its zone over): down through the zone.
    const glm::vec3 overZone =
        map.captureZonePosition + glm::vec3(0, map.captureZoneSize.y / 2 - 0.05f, 0);
    const auto down = engine::Physics::Raycast(overZone, {0, -1, 0}, 10);
    ASSERT_TRUE(down);
    // The ray starts inside the trigger and must pass through it; a zone that stopped rays would
    // also stop shots fired across it.
    EXPECT_EQ(down->collider->gameObject().name(), "Ground");
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace skirmish::data
