#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/nav/nav_mesh.h"

class dtPathCorridor;

namespace skirmish::engine {

class NavCrowd;

// Walks its object over the engine's navigation mesh: every frame it steers along its path
// towards the destination, speeding up and braking within `acceleration`, turns to face where it
// goes at `angularSpeed`, and sets the transform on the mesh's surface. Moving the transform by
// hand puts the agent where it was moved (as Warp does).
//
// An agent is on the mesh once it was enabled (or warped) within reach of one; until then it
// does nothing and SetDestination fails. Its velocity is exactly zero when it stands still
// (stopped, arrived or without a path), so callers can test for it.
//
// Agents keep clear of each other through their engine's NavCrowd: a moving agent steers away
// from neighbours within its `radius` plus theirs, overlaps are pushed apart, and a destination
// another agent already holds is moved to a free point round it (destination() tells where).
class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // metres per second
    float acceleration = 8.0f;    // metres per second squared, speeding up and braking
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    // Room the agent takes among other agents. Walls are kept off by the mesh, which is carved
    // for its build's agent radius.
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;  // slow down to stop at the destination rather than overshoot
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path to the point of the mesh nearest to `target` and follows it. Fails (keeping
    // the old path) when the agent is not on a mesh or no path starts from where it stands.
    bool SetDestination(const glm::vec3& target);
    // Where the current path ends (the target as put on the mesh).
    const glm::vec3& destination() const { return destination_; }
    void ResetPath();

    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }

    // Along the path from where the agent stands to its end; 0 without a path.
    float remainingDistance() const {
        CompleteCorners();
        return remaining_;
    }
    NavMeshPathStatus pathStatus() const { return status_; }
    bool hasPath() const {
        // The first corners alone may already be far enough.
        return hasPath_ &&
               (remaining_ > stoppingDistance || remainingDistance() > stoppingDistance);
    }
    bool pathPending() const { return false; }  // paths are planned at once
    const std::vector<glm::vec3>& pathCorners() const {
        CompleteCorners();
        return corners_;
    }

    glm::vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return onMesh_ && isActiveAndEnabled(); }

    // Puts the agent at the point of the mesh nearest to `position` (within reach), dropping its
    // path. Fails when no mesh is near.
    bool Warp(const glm::vec3& position);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Bind();
    bool Place(const glm::vec3& position);
    void Steer(float dt);
    void RefreshCorners();
    // Finds the corners past the first few when something needs them (see RefreshCorners).
    void CompleteCorners() const;
    void ClearCorners();
    void FindCorners(int most) const;
    bool FarFromEnd() const;

    NavCrowd* crowd_ = nullptr;  // an engine facility: outlives every component
    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<dtPathCorridor> corridor_;
    bool onMesh_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool warnedOffMesh_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 written_{0.0f};  // where the agent last put its transform
    // From the agent's position to the end of its path, and the length along them; while
    // cornersCut_ only the first few corners and the length along those.
    mutable float remaining_ = 0.0f;
    mutable std::vector<glm::vec3> corners_;
    mutable bool cornersCut_ = false;
};

}  // namespace skirmish::engine
