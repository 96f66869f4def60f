#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;

// Keeps the navigation agents of one engine from walking through each other (an engine
// facility, `engine.Facility<NavCrowd>()`). Agents join when enabled and leave when disabled;
// each one, in its own update, asks the crowd how to keep clear of the others:
//
// - a moving agent steers away from neighbours closer than both radii plus `spacing`;
// - agents that overlap anyway (a standing one cannot dodge) are pushed apart, at most
//   `pushSpeed` per second, without giving them a velocity (standing still stays testable);
// - a destination already taken (another agent's goal or where another agent stands) is moved
//   to a free point on a ring around it, so a group sent to one point spreads out round it.
//
// Obstacles (NavMeshObstacle: the player) are kept clear of in the same three ways, except that
// an obstacle never gives way: an agent overlapping one is pushed out by the whole overlap.
//
// Neighbours are visited in the order they joined, agents before obstacles, so runs are
// reproducible.
class NavCrowd {
public:
    explicit NavCrowd(Engine&) {}

    float spacing = 0.3f;           // metres kept free between two agents' radii
    float separationWeight = 1.5f;  // how hard a moving agent steers away, times its speed
    float pushSpeed = 1.5f;         // metres per second at which overlaps are undone

    void Add(NavMeshAgent* agent);
    void Remove(NavMeshAgent* agent);
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

    // Added to a moving agent's wanted velocity (horizontal).
    glm::vec3 Separation(const NavMeshAgent& agent, const glm::vec3& position) const;
    // Where an overlapping agent should move this frame to get clear (zero when clear).
    glm::vec3 PushOut(const NavMeshAgent& agent, const glm::vec3& position, float dt) const;
    // Where to send `agent` that was asked to go to `target`, best first: the target itself
    // when it is free, else free points on rings round it, nearest ring and the side facing
    // the agent first. The caller takes the first one it can reach on the mesh.
    std::vector<glm::vec3> GoalCandidates(const NavMeshAgent& agent, const glm::vec3& target) const;

private:
    // Calls visit(direction away from it, distance, reach) for every other agent on the mesh
    // within both radii plus `extra` of `position`, in joining order, then every obstacle
    // within the same reach (its share of the push: 0.5 for an agent, which moves too; 1 for
    // an obstacle, which does not).
    template <typename Near>
    void ForEachNeighbour(const NavMeshAgent& agent, const glm::vec3& position, float extra,
                          Near visit) const;
    bool Taken(const NavMeshAgent& agent, const glm::vec3& point) const;

    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

}  // namespace skirmish::engine
