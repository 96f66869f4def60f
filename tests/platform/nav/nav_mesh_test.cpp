/*
 * These tests build meshes from boxes and ask them for points and paths. Most share the Courtyard
 * source, changed where a case needs it, and compare the answers with distances worked out from
 * the box sizes and an agent radius of 0.5 m. The build tests expect NavMeshBuildError and check
 * that its text points to the cause. The last test goes through NavMeshSurface components to see
 * which mesh an engine reports as its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_surface.h"

namespace skirmish::engine {
namespace {

// A 40 m ground slab with a pillar, a solid crate tall enough to stand in were it hollow, and a
// walled room with no door.
NavMeshSource Courtyard() {
    NavMeshSource source;
    source.walkable.push_back(NavBox{{0, -0.5f, 0}, {40, 1, 40}});
    source.obstacles.push_back(NavBox{{-10, 1.5f, 0}, {2, 3, 2}});      // pillar
    source.obstacles.push_back(NavBox{{0, 1.5f, -10}, {4, 3, 4}, 30});  // crate, turned
    // The walls stand 4 m from this centre and are 8.5 m long, so they meet at the outer corners
    // and leave no gap to slip through.
    const glm::vec3 room(10, 1.5f, 10);
    source.obstacles.push_back(NavBox{room + glm::vec3(0, 0, -4), {8.5f, 3, 0.5f}});
    source.obstacles.push_back(NavBox{room + glm::vec3(0, 0, 4), {8.5f, 3, 0.5f}});
    source.obstacles.push_back(NavBox{room + glm::vec3(-4, 0, 0), {0.5f, 3, 8.5f}});
    source.obstacles.push_back(NavBox{room + glm::vec3(4, 0, 0), {0.5f, 3, 8.5f}});
    return source;
}

const glm::vec3 kInsideRoom(10, 0, 10);

// Checks the distance limit and the area mask together: a point is found only if some mesh lies
// within maxDistance and its area is in the mask.
TEST(NavMeshSample, FindsTheNearestWalkablePointWithinTheDistanceOnly) {
    const auto mesh = NavMesh::Build(Courtyard());
    struct Case {
        const char* label;
        glm::vec3 at;
        float maxDistance;
        int mask;
        bool found;
    };
    // From x = 25 the nearest mesh is at about 19.5, which is 5.5 m away: a reach of 2 m misses it
    // and one of 6 m finds it. The point 3 m above the ground fails in the same way with a reach
    // of 1 m.
    const Case cases[] = {
        {"above open ground", {0, 0.5f, 0}, 1.0f, kWalkableAreaMask, true},
        {"too high above it", {0, 3.0f, 0}, 1.0f, kWalkableAreaMask, false},
        {"all areas", {0, 0.5f, 0}, 1.0f, kAllAreas, true},
        {"a mask without the walkable area", {0, 0.5f, 0}, 1.0f, 2, false},
        {"no area at all", {0, 0.5f, 0}, 1.0f, 0, false},
        // Carved: the pillar's half width plus the agent's radius is 1.5 m of no mesh.
        {"in the pillar, 1 m", {-10, 0, 0}, 1.0f, kAllAreas, false},
        {"in the pillar, 2 m", {-10, 0, 0}, 2.0f, kAllAreas, true},
        // The floor inside a closed box would be walkable if only surfaces were voxelised.
        {"in the crate, 1 m", {0, 0, -10}, 1.0f, kAllAreas, false},
        {"beyond the ground's edge", {25, 0, 0}, 2.0f, kAllAreas, false},
        {"beyond it, wider", {25, 0, 0}, 6.0f, kAllAreas, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto hit = mesh->SamplePosition(c.at, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.found);
        if (hit) {
            EXPECT_LE(hit->distance, c.maxDistance);
            // The distance is the straight line in three dimensions from the asked point to the
            // one found, height included.
            EXPECT_NEAR(hit->distance, glm::length(hit->position - c.at), 1e-4f);
            EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);
            // The mask of a hit names the area that was found, not the one asked for: it is the
            // walkable area even when the query allowed all of them.
            EXPECT_EQ(hit->mask, kWalkableAreaMask);
        }
    }
    // The same query as the last case above, which asserted that it finds a point, so the result
    // can be used without a check.
    const auto edge = mesh->SamplePosition({25, 0, 0}, 6.0f, kAllAreas);
    EXPECT_NEAR(edge->position.x, 19.5f, 0.3f);  // the edge less the agent's radius
}

TEST(NavMeshPaths, CompleteAroundObstaclesPartialIntoASealedRoom) {
    const auto mesh = NavMesh::Build(Courtyard());
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-15, 0, 0}, {-5, 0, 0}, kWalkableAreaMask, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The start, at least one turn and the end; a straight line would have only two corners.
    ASSERT_GE(path.corners.size(), 3u);  // it has to turn round the pillar
    EXPECT_NEAR(path.corners.front().x, -15.0f, 0.1f);
    EXPECT_NEAR(path.corners.back().x, -5.0f, 0.1f);

    // The path object is used again, so each call has to replace the status and the corners of the
    // one before.
    ASSERT_TRUE(mesh->CalculatePath({0, 0, 0}, kInsideRoom, kWalkableAreaMask, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    const glm::vec3 end = path.corners.back();
    // The outer wall faces are 4.25 m from the room's centre, and the agent's radius adds 0.5 m,
    // so the nearest ground outside is about 4.75 m away.
    EXPECT_GT(glm::length(end - kInsideRoom), 4.0f);  // stops outside the walls

    // With an empty mask no ground counts, not even where the agent stands, so the result is
    // invalid rather than partial.
    EXPECT_FALSE(mesh->CalculatePath({0, 0, 0}, {0, 0, 0}, 0, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // The target is 10 m past the ground's edge on both axes. A failed call also has to empty the
    // corners, so that a caller cannot follow those of an earlier path.
    EXPECT_FALSE(mesh->CalculatePath({0, 0, 0}, {30, 0, 30}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

// Without seeds the room can be sampled, and a path towards it is partial. With a seed outside,
// its polygons are disabled: sampling finds nothing there, and the path fails outright.
TEST(NavMeshPaths, GroundUnreachableFromTheSeedsIsDisabled) {
    NavMeshSource source = Courtyard();
    source.reachableFrom = {{-15, 0, -15}};
    const auto mesh = NavMesh::Build(source);
    EXPECT_LT(mesh->enabledPolygonCount(), mesh->polygonCount());
    EXPECT_FALSE(mesh->SamplePosition(kInsideRoom, 1.0f, kAllAreas));
    NavMeshPath path;
    EXPECT_FALSE(mesh->CalculatePath({0, 0, 0}, kInsideRoom, kAllAreas, path));
    // Ground connected to the seed has to stay in use, so a path across it is still complete.
    EXPECT_TRUE(mesh->CalculatePath({0, 0, 0}, {15, 0, -15}, kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST(NavMeshBuild, UnusableSourcesFailWithTheReason) {
    NavMeshSource none;
    // The inner handler checks the text and throws the error again, because EXPECT_THROW needs it
    // to leave the block to see its type. A build that succeeds fails the check as well.
    EXPECT_THROW(
        {
            try {
                NavMesh::Build(none);
            } catch (const NavMeshBuildError& e) {
                EXPECT_STREQ(e.what(), "navigation mesh: no walkable box to build on");
                throw;
            }
        },
        NavMeshBuildError);
    NavMeshSource flat;
    flat.walkable.push_back(NavBox{{3, 0, 4}, {10, 0, 10}});
    try {
        NavMesh::Build(flat);
        FAIL() << "a box of no height was accepted";
    } catch (const NavMeshBuildError& e) {
        // This box has no label, so the message has only its position to identify it by.
        EXPECT_NE(std::string(e.what()).find("box at (3.0"), std::string::npos) << e.what();
    }
    NavMeshSource covered = Courtyard();
    // The box covers the whole 40 m ground from y = 0 to y = 2. The source is valid, but no
    // walkable ground is left, and that has to be an error rather than an empty mesh.
    covered.obstacles.push_back(NavBox{{0, 1, 0}, {50, 2, 50}});
    EXPECT_THROW(NavMesh::Build(covered), NavMeshBuildError);
}

TEST(NavMeshBuild, ErrorsNameTheBoxAtFault) {
    struct Case {
        NavBox box;
        const char* message;
    };
    // The cases are a negative height, a box far out along x, one far out on the negative side of
    // z, and one whose distance still fits an int but makes the grid too large.
    const Case cases[] = {
        {NavBox{{0, 0, 0}, {1, -1, 1}, 0, "boxes[2]"}, "boxes[2] at (0.0"},
        // Far enough out that Recast's int cell counts would overflow and pass the size guard.
        {NavBox{{3e9f, 0, 0}, {1, 1, 1}, 0, "boxes[2]"}, "the farthest out is boxes[2] at (3"},
        {NavBox{{0, 0, -2.5e9f}, {2, 1, 1}, 0, "boxes[2]"}, "the farthest out is boxes[2]"},
        {NavBox{{9000, 0, 9000}, {1, 1, 1}, 0, "boxes[2]"}, "more than 16777216"},
    };
    for (const Case& c : cases) {
        NavMeshSource source = Courtyard();
        // The ground gets a label of its own, so a message that blamed it instead of the added box
        // would not match.
        source.walkable[0].label = "boxes[0]";
        source.obstacles.push_back(c.box);
        try {
            NavMesh::Build(source);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.message << ": built";
        } catch (const NavMeshBuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(NavMeshSurfaces, TheNewestLiveSurfaceIsTheEnginesMesh) {
    Engine engine;
    Scene& scene = engine.CreateLiveScene("nav");
    EXPECT_EQ(NavMesh::Current(), nullptr);
    const auto first = NavMesh::Build(Courtyard());
    GameObject* a = scene.CreateObject("a");
    a->AddComponent<NavMeshSurface>(first);
    EXPECT_EQ(NavMesh::Of(engine), first.get());
    const auto second = NavMesh::Build(Courtyard());
    GameObject* b = scene.CreateObject("b");
    b->AddComponent<NavMeshSurface>(second);
    EXPECT_EQ(NavMesh::Current(), second.get());
    // The object is removed only during the next frame, so Tick() has to run before the first
    // surface is the newest again.
    Destroy(b);
    engine.Tick();
    EXPECT_EQ(NavMesh::Current(), first.get());
    {
        Engine other;  // another engine sees none of these
        EXPECT_EQ(NavMesh::Of(other), nullptr);
    }
}

}  // namespace
}  // namespace skirmish::engine
