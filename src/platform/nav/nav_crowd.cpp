/*
 * Computes how an agent keeps clear of others, from flat x/z distances: a steering push, a shift
 * out of overlaps and a list of goals to try. The crowd does not own the pointers it holds, so
 * each must be removed before its object is destroyed. NavMeshAgent gets goals in SetDestination;
 * in each step it adds Separation to its wanted velocity, moves, then asks PushOut from the new
 * position. Neighbours are read at their current transforms, so earlier updates affect later ones.
 */
#include "platform/nav/nav_crowd.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"

namespace skirmish::engine {

namespace {

constexpr int kRings = 3;
// The rings get 6, 12 and 18 points; their radius grows at the same rate, so neighbours on a ring
// stay at least one step apart.
constexpr int kPointsPerRing = 6;  // times the ring's number
constexpr float kTwoPi = 6.28318530718f;

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// A direction for two agents at the very same point: fixed by their order, so they part the
// same way in every run.
glm::vec2 TieBreak(std::size_t self, std::size_t other) {
    return self < other ? glm::vec2(1.0f, 0.0f) : glm::vec2(-1.0f, 0.0f);
}

// Leaves out agents off the mesh and the agent itself, which would otherwise find its own place
// taken.
bool Counts(const NavMeshAgent* other, const NavMeshAgent& agent) {
    return other != &agent && other->isOnNavMesh();
}

}  // namespace

void NavCrowd::Add(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) {
        agents_.push_back(agent);
    }
}

void NavCrowd::Remove(NavMeshAgent* agent) {
    std::erase(agents_, agent);
}

void NavCrowd::AddObstacle(NavMeshObstacle* obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), obstacle) == obstacles_.end()) {
        obstacles_.push_back(obstacle);
    }
}

void NavCrowd::RemoveObstacle(NavMeshObstacle* obstacle) {
    std::erase(obstacles_, obstacle);
}

template <typename Near>
void NavCrowd::ForEachNeighbour(const NavMeshAgent& agent, const glm::vec3& position, float extra,
                                Near visit) const {
    // Needed for TieBreak alone: the two agents of a pair see the indices swapped, so one goes +x
    // and the other -x.
    const auto self = static_cast<std::size_t>(std::find(agents_.begin(), agents_.end(), &agent) -
                                               agents_.begin());
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        const NavMeshAgent* other = agents_[i];
        if (!Counts(other, agent)) {
            continue;
        }
        const float reach = agent.radius + other->radius + extra;
        const glm::vec2 away = Flat(position - other->transform().position());
        const float distance = glm::length(away);
        if (distance < reach) {
            // A distance near zero gives no usable direction. The share of 0.5 leaves the rest to
            // the other agent's update: of 0.02 m of overlap between two standing agents, the
            // first undoes 0.01, and the second sees 0.01 left and undoes 0.005.
            visit(distance > 1e-4f ? away / distance : TieBreak(self, i), distance, reach, 0.5f);
        }
    }
    for (const NavMeshObstacle* obstacle : obstacles_) {
        const float reach = agent.radius + obstacle->radius + extra;
        const glm::vec2 away = Flat(position - obstacle->transform().position());
        const float distance = glm::length(away);
        if (distance < reach) {
            // Standing on the obstacle's very centre: out the way the agent faces is as good
            // as any, and the same in every run.
            const glm::vec2 facing = Flat(agent.transform().forward());
            const glm::vec2 out = distance > 1e-4f              ? away / distance
                                  : glm::length(facing) > 1e-4f ? -glm::normalize(facing)
                                                                : glm::vec2(1.0f, 0.0f);
            visit(out, distance, reach, 1.0f);
        }
    }
}

glm::vec3 NavCrowd::Separation(const NavMeshAgent& agent, const glm::vec3& position) const {
    glm::vec2 push(0.0f);
    ForEachNeighbour(agent, position, spacing,
                     [&push](const glm::vec2& away, float distance, float keep, float) {
                         // Falls evenly from 1 at the same point to 0 at the edge: with radii of
                         // 0.5 and spacing 0.3, keep is 1.3, so a neighbour 0.65 away adds 0.5.
                         push += away * ((keep - distance) / keep);
                     });
    push *= agent.speed * separationWeight;
    return {push.x, 0.0f, push.y};
}

glm::vec3 NavCrowd::PushOut(const NavMeshAgent& agent, const glm::vec3& position, float dt) const {
    glm::vec2 shift(0.0f);
    ForEachNeighbour(agent, position, 0.0f,
                     [&shift](const glm::vec2& away, float distance, float touch, float share) {
                         shift += away * ((touch - distance) * share);
                     });
    const float length = glm::length(shift);
    const float most = pushSpeed * dt;
    // Caps the sum, so pushes from opposite sides cancel first. At 1.5 m/s and a dt of 0.02 the
    // cap is 0.03 m. Without overlap the shift is exactly zero, which Steer tests for.
    if (length > most) {
        shift *= most / length;
    }
    return {shift.x, 0.0f, shift.y};
}

bool NavCrowd::Taken(const NavMeshAgent& agent, const glm::vec3& point) const {
    for (const NavMeshAgent* other : agents_) {
        if (!Counts(other, agent)) {
            continue;
        }
        const float keep = agent.radius + other->radius + spacing;
        const glm::vec2 p = Flat(point);
        if (glm::length(p - Flat(other->transform().position())) < keep) {
            return true;
        }
        // A goal counts before its owner arrives; otherwise agents sent to one point in the same
        // frame could all pick it.
        if (other->hasPath() && glm::length(p - Flat(other->destination())) < keep) {
            return true;
        }
    }
    for (const NavMeshObstacle* obstacle : obstacles_) {
        const float keep = agent.radius + obstacle->radius + spacing;
        if (glm::length(Flat(point) - Flat(obstacle->transform().position())) < keep) {
            return true;
        }
    }
    return false;
}

std::vector<glm::vec3> NavCrowd::GoalCandidates(const NavMeshAgent& agent,
                                                const glm::vec3& target) const {
    std::vector<glm::vec3> candidates;
    if (!Taken(agent, target)) {
        candidates.push_back(target);
        return candidates;
    }
    // Start each ring on the side the agent comes from.
    const glm::vec2 from = Flat(agent.transform().position() - target);
    const float start = glm::length(from) > 1e-4f ? std::atan2(from.y, from.x) : 0.0f;
    // For a radius of 0.5 and spacing 0.3 the rings lie at 1.3, 2.6 and 3.9 m.
    const float step = 2.0f * agent.radius + spacing;
    for (int ring = 1; ring <= kRings; ++ring) {
        const int points = kPointsPerRing * ring;
        for (int k = 0; k < points; ++k) {
            // 0, +1, -1, +2, -2, ... steps round from the starting side.
            const int offset = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
            // On ring 1 the offsets 0, 1, -1, 2, -2, 3 are turns of 60 degrees, ending on the far
            // side with no point visited twice.
            const float angle = start + kTwoPi * static_cast<float>(offset) / points;
            const glm::vec3 point = target + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) *
                                                 (step * static_cast<float>(ring));
            if (!Taken(agent, point)) {
                candidates.push_back(point);
            }
        }
    }
    // Must stay last: SetDestination searches a wider box for the final entry than for the ring
    // points.
    candidates.push_back(target);  // crowded all round: go anyway
    return candidates;
}

}  // namespace skirmish::engine
