// What every map promises the players: spawn points out of each other's sight, and a walker that
// reaches every raised floor and cannot leave the map.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/map_builder.h"
#include "data/map_definition.h"
#include "platform/core/transform.h"
#include "platform/kit/kit_player_fixture.h"
#include "platform/kit/kit_walker.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"

namespace skirmish::data {
namespace {

using engine::testing::KitPlayerScene;

constexpr float kEye = 1.5f;

int MapCount() {
    int n = 0;
    while (std::filesystem::exists(MapFile(n))) {
        ++n;
    }
    return n;
}

class MapLayout : public ::testing::TestWithParam<int> {
protected:
    MapLayout() {
        map = LoadMap(GetParam());
        BuildMap(s.scene, map);
        s.engine.Tick();  // colliders in place for the rays
    }
    static glm::vec3 Facing(float yawDegrees) {
        const float yaw = glm::radians(yawDegrees);
        return {std::sin(yaw), 0.0f, std::cos(yaw)};
    }

    KitPlayerScene s;
    MapDefinition map;
};

// Around each team's spawn point (where the spawner scatters a team), no eye sees any eye of
// the other team's: a team never respawns into its enemies' sights.
TEST_P(MapLayout, NoSpawnPointSeesTheEnemyTeamsSpawnPoint) {
    const auto around = [](const glm::vec3& c) {
        std::vector<glm::vec3> points = {c};
        for (int i = 0; i < 8; ++i) {
            points.push_back(c + 3.0f * Facing(45.0f * static_cast<float>(i)));
        }
        return points;
    };
    for (const glm::vec3& a : around(map.t1Spawn)) {
        for (const glm::vec3& b : around(map.t2Spawn)) {
            const glm::vec3 from = a + glm::vec3(0, kEye, 0), to = b + glm::vec3(0, kEye, 0);
            EXPECT_TRUE(
                engine::Physics::Raycast(from, glm::normalize(to - from), glm::distance(from, to)))
                << "clear sight from (" << a.x << ", " << a.z << ") to (" << b.x << ", " << b.z
                << ")";
        }
    }
}

// Walked along the navigation mesh's path from the zone, the player's own walker reaches the
// top of every raised floor: the stairs the bots' mesh climbs are stairs a player climbs too.
TEST_P(MapLayout, TheWalkerClimbsToEveryRaisedFloor) {
    const engine::NavMesh& mesh = *engine::NavMesh::Of(s.engine);
    const glm::vec3 start = map.captureZonePosition - glm::vec3(0, map.captureZoneSize.y / 2, 0);
    for (const MapBox& box : map.boxes) {
        const float top = box.position.y + box.size.y / 2;
        if (!box.walkable || top < 1.0f) {
            continue;  // the ground and the steps themselves
        }
        SCOPED_TRACE(box.name);
        const glm::vec3 goal = box.position + glm::vec3(0, box.size.y / 2, 0);
        engine::NavMeshPath path;
        ASSERT_TRUE(mesh.CalculatePath(start, goal, engine::kWalkableAreaMask, path));
        s.walker->readInput = false;
        s.walker->transform().SetPosition(path.corners.front());
        std::size_t next = 1;
        for (int frame = 0; frame < 60 * 40 && next < path.corners.size(); ++frame) {
            const glm::vec3 feet = s.walker->transform().position();
            glm::vec3 to = path.corners[next] - feet;
            to.y = 0.0f;
            if (glm::length(to) < 0.4f) {
                ++next;
                continue;
            }
            const glm::vec3 local =
                glm::inverse(s.walker->transform().rotation()) * glm::normalize(to);
            s.walker->SetMoveInput({local.x, local.z});
            s.engine.RunFrames(1);
        }
        s.walker->SetMoveInput({0, 0});
        s.engine.RunFrames(30);
        const glm::vec3 feet = s.walker->transform().position();
        EXPECT_NEAR(feet.y, top, 0.15f);
        EXPECT_LT(glm::distance(glm::vec2(feet.x, feet.z), glm::vec2(goal.x, goal.z)), 1.0f);
    }
}

// Running and jumping at the map's edge in every direction ends inside it, on its ground.
TEST_P(MapLayout, TheWalkerCannotLeaveTheMap) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const MapBox& box : map.boxes) {
        if (box.walkable) {
            lo = glm::min(
                lo, glm::vec2(box.position.x - box.size.x / 2, box.position.z - box.size.z / 2));
            hi = glm::max(
                hi, glm::vec2(box.position.x + box.size.x / 2, box.position.z + box.size.z / 2));
        }
    }
    s.walker->readInput = false;
    s.walker->SetRunning(true);
    for (int d = 0; d < 8; ++d) {
        SCOPED_TRACE(d);
        s.walker->transform().SetPosition(map.fullSpawn + glm::vec3(0, 0.1f, 0));
        s.walker->transform().SetRotation(engine::EulerToQuat({0, 45.0f * d, 0}));
        s.walker->SetMoveInput({0, 1});
        for (int second = 0; second < 25; ++second) {
            s.walker->Jump();
            s.engine.RunFrames(60);
        }
        const glm::vec3 feet = s.walker->transform().position();
        EXPECT_GT(feet.x, lo.x);
        EXPECT_LT(feet.x, hi.x);
        EXPECT_GT(feet.z, lo.y);
        EXPECT_LT(feet.z, hi.y);
        EXPECT_GT(feet.y, -0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapLayout, ::testing::Range(0, MapCount()));

}  // namespace
}  // namespace skirmish::data
