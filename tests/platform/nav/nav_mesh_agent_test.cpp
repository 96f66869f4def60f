/*
 * These tests drive NavMeshAgent through an engine's frames and check where it stands, how fast it
 * moves and what it reports of its path. The fixture builds one mesh, and each test places agents
 * on or off it, sets destinations, runs frames at sixty to the second and then reads the agent
 * back. Later tests put several agents, or an agent and an obstacle, in each other's way and
 * measure the gaps between centres. Positions are compared mostly in the ground plane or with a
 * tolerance in height, because the mesh lies only near y = 0.
 */
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"

namespace skirmish::engine {
namespace {

// Open ground with one wall across the middle that an agent has to walk round.
class AgentField : public ::testing::Test {
protected:
    // The ground's top is at y = 0 and spans -20 to 20 on both axes. The wall is thin in x and
    // runs from z = -10 to z = 10, so both its ends leave a way past.
    AgentField() : scene(engine.CreateLiveScene("agents")) {
        NavMeshSource source;
        source.walkable.push_back(NavBox{{0, -0.5f, 0}, {40, 1, 40}});
        source.obstacles.push_back(NavBox{{0, 1.5f, 0}, {0.5f, 3, 20}});
        scene.CreateObject("map")->AddComponent<NavMeshSurface>(NavMesh::Build(source));
    }

    // The position is set before the component is added, because the agent looks for the mesh as
    // it is added: the tests read isOnNavMesh() with no frame run in between. The other order
    // would start the search from wherever a new object stands.
    NavMeshAgent* Agent(const glm::vec3& at) {
        GameObject* o = scene.CreateObject("agent");
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }

    // Declared before scene because members are initialised in this order, and scene refers to
    // something this engine creates.
    Engine engine;
    Scene& scene;
};

TEST_F(AgentField, WalksRoundTheWallToItsDestinationAndStandsStill) {
    NavMeshAgent* agent = Agent({-5, 0.3f, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);  // put on the ground at once
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    const float start = agent->remainingDistance();
    // The straight line is 10 m. Round a wall end it is about two legs of sqrt(5² + 10²) = 11.2 m,
    // so roughly 22 m.
    EXPECT_GT(start, 20.0f);  // round the end of the wall, not through it

    float previous = start;
    int frames = 0;
    // The velocity is also zero before the first frame, so a stop counts only once a frame has
    // run. The limit of 1200 frames, 20 seconds, ends the loop if the agent never comes to rest;
    // the checks after it then fail.
    while (frames < 1200 && !(agent->velocity() == glm::vec3(0.0f) && frames > 0)) {
        engine.Tick();
        ++frames;
        // The remaining distance may not grow from frame to frame, beyond rounding, even while the
        // agent turns the corner.
        EXPECT_LE(agent->remainingDistance(), previous + 1e-3f);
        previous = agent->remainingDistance();
        EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);
        EXPECT_LE(glm::length(agent->velocity()), agent->speed + 1e-3f);
    }
    EXPECT_LT(agent->remainingDistance(), 0.05f);
    const glm::vec3 at = agent->transform().position();
    EXPECT_NEAR(glm::length(glm::vec2(at.x - 5, at.z)), 0.0f, 0.05f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(agent->hasPath());
    // It took about as long as the walk at full speed.
    EXPECT_NEAR(frames / 60.0f, start / agent->speed, 1.5f);
}

// The way from z = -15 to z = 15 at x = -15 is straight and well clear of the wall, so only the
// stop can interrupt it.
TEST_F(AgentField, StopsWhenToldAndResumesItsPath) {
    NavMeshAgent* agent = Agent({-15, 0, -15});
    ASSERT_TRUE(agent->SetDestination({-15, 0, 15}));
    engine.RunFrames(60);
    EXPECT_GT(glm::length(agent->velocity()), agent->speed * 0.9f);
    agent->SetStopped(true);
    engine.RunFrames(60);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    // Taken after a second of being stopped, when the agent has already come to rest. Position and
    // remaining distance must then hold for 30 frames, which shows that the path is kept and not
    // dropped.
    const glm::vec3 held = agent->transform().position();
    const float remaining = agent->remainingDistance();
    engine.RunFrames(30);
    EXPECT_EQ(agent->transform().position(), held);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
    // No new destination is given: the agent has to finish the path it already had.
    agent->SetStopped(false);
    engine.RunFrames(600);
    EXPECT_LT(agent->remainingDistance(), 0.05f);
    EXPECT_NEAR(agent->transform().position().z, 15.0f, 0.1f);
    // It faced where it walked.
    EXPECT_GT(agent->transform().forward().z, 0.95f);
}

// On a 10 m walk the agent halts about 2 m early, near z = -7. The remaining distance still counts
// to the destination itself, so it reads 2 and not 0.
TEST_F(AgentField, StopsShortByTheStoppingDistance) {
    NavMeshAgent* agent = Agent({-15, 0, -15});
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({-15, 0, -5}));
    engine.RunFrames(300);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(agent->remainingDistance(), 2.0f, 0.1f);
}

TEST_F(AgentField, OffTheMeshItWaitsForAWarp) {
    // Capturing starts before the agent is made, since the warning is logged while the component
    // is being added.
    LogCapture log;
    // The ground ends at x = 20, so this is 40 m away from it.
    NavMeshAgent* agent = Agent({60, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no navigation mesh within reach"));
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    engine.RunFrames(5);
    // Compared exactly: an agent without a mesh must not be moved at all, not even onto a nearby
    // height.
    EXPECT_EQ(agent->transform().position(), glm::vec3(60, 0, 0));
    EXPECT_FALSE(agent->Warp({80, 0, 0}));
    // The target is 2 m above the ground; a warp that succeeds also puts the agent down on the
    // mesh.
    ASSERT_TRUE(agent->Warp({-10, 2, 3}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f);
    EXPECT_TRUE(agent->SetDestination({-10, 0, 8}));
    // Disabling takes the agent off the mesh in the middle of a path, and its remaining distance
    // then reads zero rather than the last value.
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(AgentField, MovedByHandItCarriesOnFromTheNewPlace) {
    NavMeshAgent* agent = Agent({-15, 0, -15});
    ASSERT_TRUE(agent->SetDestination({-15, 0, 15}));
    engine.RunFrames(10);
    agent->transform().SetPosition({-5, 0, 10});
    engine.Tick();
    EXPECT_TRUE(agent->hasPath());
    // From (-5, 10) to (-15, 15) is sqrt(10² + 5²) = 11.2 m. The path must have been laid again
    // from the new place, without another call to SetDestination; the tolerance covers the step
    // walked in this frame.
    EXPECT_NEAR(agent->remainingDistance(), glm::length(glm::vec2(10, 5)), 0.5f);
    engine.RunFrames(600);
    EXPECT_NEAR(agent->transform().position().z, 15.0f, 0.1f);
}

}  // namespace
}  // namespace skirmish::engine

namespace skirmish::engine {
namespace {

// Ten agents sent from a line to one point: they arrive round it, never inside each other, and
// each one's remaining distance and arrival read as for an agent alone.
TEST_F(AgentField, AGroupSentToOnePointSpreadsOutRoundItWithoutOverlapping) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        // The line runs from x = -15 to x = -7.8, on one side of the wall, so no agent has to go
        // round it.
        agents.push_back(Agent({-15.0f + 0.8f * static_cast<float>(i), 0, -12}));
        agents.back()->radius = 0.35f;
    }
    const glm::vec3 goal{-10, 0, 10};
    for (NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->SetDestination(goal));
    }
    // Larger than any distance possible on this ground, so the first pair measured replaces it.
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine.Tick();
        if (frame < 30) {
            continue;  // the line starts closer together than the agents' room
        }
        // Starting j after i visits each of the 45 pairs once and never compares an agent with
        // itself.
        for (std::size_t i = 0; i < agents.size(); ++i) {
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                const glm::vec3 d =
                    agents[i]->transform().position() - agents[j]->transform().position();
                closest = std::min(closest, glm::length(glm::vec2(d.x, d.z)));
            }
        }
    }
    EXPECT_GT(closest, 0.5f) << "two agents stood inside each other";
    // Positions are rounded to a grid of half metres, so x = -10.3 becomes -21. Two agents in the
    // same cell would make the set smaller than the group.
    std::set<std::pair<int, int>> spots;
    for (NavMeshAgent* agent : agents) {
        EXPECT_EQ(agent->velocity(), glm::vec3(0.0f)) << "every one arrived and stands";
        // Agents that stop beside the goal, up to 3.5 m from it, must still report that nothing
        // remains.
        EXPECT_LT(agent->remainingDistance(), 0.05f);
        EXPECT_LT(glm::distance(agent->transform().position(), goal), 3.5f);
        const glm::vec3 at = agent->transform().position();
        spots.insert(
            {static_cast<int>(std::round(at.x * 2)), static_cast<int>(std::round(at.z * 2))});
    }
    EXPECT_EQ(spots.size(), agents.size());
}

// Neither agent has a destination, and they start 0.2 m apart. The push has to show in their
// positions alone, since code that reads velocity would otherwise take them to be walking.
TEST_F(AgentField, AStandingAgentIsPushedAsideWithoutBeingGivenAVelocity) {
    NavMeshAgent* standing = Agent({0, 0, -10});
    NavMeshAgent* other = Agent({0.2f, 0, -10});
    engine.RunFrames(60);
    const glm::vec3 d = standing->transform().position() - other->transform().position();
    EXPECT_GT(glm::length(glm::vec2(d.x, d.z)), standing->radius + other->radius - 0.05f);
    EXPECT_EQ(standing->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(other->velocity(), glm::vec3(0.0f));
}

// The player is an obstacle, not an agent: a bot chasing the player's very position stops
// round the body instead of walking into it, one standing inside it is pushed all the way out
// (the obstacle does not give way), and a disabled obstacle is forgotten.
TEST_F(AgentField, AgentsStopRoundAnObstacleAndArePushedOutOfIt) {
    GameObject* player = scene.CreateObject("player");
    player->transform().SetPosition({-10, 0, -10});
    NavMeshObstacle* obstacle = player->AddComponent<NavMeshObstacle>();
    obstacle->radius = 0.6f;
    NavMeshAgent* chaser = Agent({-10, 0, 0});
    ASSERT_TRUE(chaser->SetDestination({-10, 0, -10}));
    // Only 0.1 m from the player's centre, well inside the 0.6 m obstacle.
    NavMeshAgent* inside = Agent({-10.1f, 0, -10});
    engine.RunFrames(600);
    for (const NavMeshAgent* agent : {chaser, inside}) {
        const glm::vec3 d = agent->transform().position() - player->transform().position();
        // Bodies that just touch have centres as far apart as the two radii together; 5 cm of
        // overlap is allowed.
        EXPECT_GT(glm::length(glm::vec2(d.x, d.z)), agent->radius + obstacle->radius - 0.05f);
    }
    EXPECT_EQ(player->transform().position(), glm::vec3(-10, 0, -10));

    obstacle->SetEnabled(false);
    inside->SetEnabled(false);  // out of the way: the point is free but for the obstacle
    // The same point as before. With the obstacle gone the chaser must get within 0.1 m of it,
    // where it was held off by both radii until now.
    ASSERT_TRUE(chaser->SetDestination({-10, 0, -10}));
    engine.RunFrames(600);
    const glm::vec3 d = chaser->transform().position() - player->transform().position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.1f);
}

}  // namespace
}  // namespace skirmish::engine
