#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <DetourPathCorridor.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_internal.h"

namespace skirmish::engine {

namespace {

// Closer than this the agent is at the end of its path.
constexpr float kArrived = 0.01f;
// A transform further than this from where the agent put it was moved by someone else.
constexpr float kMovedByHand = 1e-3f;
// Corners asked for at each move: the start and the next two. Walking needs only the next
// one until the end of the path is near, and Detour's straight path costs a look at every
// polygon up to the last corner asked for.
constexpr int kFirstCorners = 3;

glm::vec3 FromDt(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(nav_detail::kMaxPathPolygons);
}

NavMeshAgent::~NavMeshAgent() {
    if (crowd_) {
        crowd_->Remove(this);
    }
}

void NavMeshAgent::OnEnable() {
    crowd_ = &engine().Facility<NavCrowd>();
    crowd_->Add(this);
    mesh_.reset();
    warnedOffMesh_ = false;
    Bind();
}

void NavMeshAgent::OnDisable() {
    if (crowd_) {
        crowd_->Remove(this);
        crowd_ = nullptr;
    }
    onMesh_ = false;
    mesh_.reset();
    ResetPath();
    velocity_ = glm::vec3(0.0f);
}

// Follows the engine's current mesh; a new mesh (another map) means starting over on it.
bool NavMeshAgent::Bind() {
    std::shared_ptr<NavMesh> mesh = NavMesh::SharedOf(engine());
    if (mesh != mesh_) {
        mesh_ = std::move(mesh);
        onMesh_ = false;
        hasPath_ = false;
        ClearCorners();
        velocity_ = glm::vec3(0.0f);
        if (mesh_) {
            Place(transform().position());
        }
    }
    return onMesh_;
}

bool NavMeshAgent::Place(const glm::vec3& position) {
    const glm::vec3 reach(std::max(1.0f, radius * 2.0f), std::max(height, 1.0f),
                          std::max(1.0f, radius * 2.0f));
    const nav_detail::Located at =
        nav_detail::Locate(*mesh_, position, reach, nav_detail::FilterFor(kAllAreas));
    if (!at.ref) {
        onMesh_ = false;
        if (!warnedOffMesh_) {
            Log::Warning("NavMeshAgent on '" + gameObject().name() +
                         "': no navigation mesh within reach of (" + std::to_string(position.x) +
                         ", " + std::to_string(position.y) + ", " + std::to_string(position.z) +
                         "); it stays put until warped onto one");
            warnedOffMesh_ = true;
        }
        return false;
    }
    corridor_->reset(at.ref, &at.point.x);
    onMesh_ = true;
    warnedOffMesh_ = false;
    if (updatePosition) {
        transform().SetPosition(at.point);
    }
    written_ = transform().position();
    return true;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    Bind();
    if (!mesh_ || !Place(position)) {
        return false;
    }
    ResetPath();
    velocity_ = glm::vec3(0.0f);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    ClearCorners();
    if (onMesh_) {
        corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
    }
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isActiveAndEnabled() || !Bind()) {
        Log::Warning("NavMeshAgent on '" + gameObject().name() +
                     "': SetDestination needs an active agent that stands on a navigation mesh");
        return false;
    }
    const dtQueryFilter filter = nav_detail::FilterFor(kAllAreas);
    const nav_detail::Located start{corridor_->getFirstPoly(), FromDt(corridor_->getPos())};
    std::optional<nav_detail::PolygonPath> route;
    const std::vector<glm::vec3> goals =
        crowd_ ? crowd_->GoalCandidates(*this, target) : std::vector<glm::vec3>{target};
    for (std::size_t i = 0; i < goals.size() && !route; ++i) {
        // A spread-out goal must itself lie on the mesh; the asked-for one is put on it.
        const glm::vec3 reach = i + 1 == goals.size() ? nav_detail::EndpointExtents(*mesh_)
                                                      : glm::vec3(0.3f, 1.0f, 0.3f);
        const nav_detail::Located end = nav_detail::Locate(*mesh_, goals[i], reach, filter);
        if (end.ref) {
            route = nav_detail::FindPolygonPath(*mesh_, start, end, goals[i], filter);
        }
    }
    if (!route) {
        return false;
    }
    corridor_->setCorridor(&route->goal.x, route->polygons.data(),
                           static_cast<int>(route->polygons.size()));
    destination_ = route->goal;
    status_ = route->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    hasPath_ = true;
    RefreshCorners();
    return true;
}

void NavMeshAgent::ClearCorners() {
    remaining_ = 0.0f;
    corners_.clear();
    cornersCut_ = false;
}

// Detour's straight path is found corner by corner and stops when the buffer is full, so the
// first few corners asked for are exactly the first few of the whole list, and their lengths
// sum to exactly the first terms of the whole length. Every change of the corridor refreshes
// the corners, so the rest can be found later from the same corridor.
void NavMeshAgent::RefreshCorners() {
    ClearCorners();
    if (!hasPath_) {
        return;
    }
    FindCorners(kFirstCorners);
}

void NavMeshAgent::CompleteCorners() const {
    if (cornersCut_) {
        FindCorners(nav_detail::kMaxCorners);
    }
}

void NavMeshAgent::FindCorners(int most) const {
    remaining_ = 0.0f;
    corners_.clear();
    cornersCut_ = false;
    const dtQueryFilter& filter = nav_detail::AllAreasFilter();
    float verts[nav_detail::kMaxCorners * 3];
    unsigned char flags[nav_detail::kMaxCorners];
    dtPolyRef polys[nav_detail::kMaxCorners];
    const int count =
        corridor_->findCorners(verts, flags, polys, most, mesh_->detour().query, &filter);
    if (most < nav_detail::kMaxCorners &&
        (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END))) {
        if (count == 0) {
            FindCorners(nav_detail::kMaxCorners);  // every one found was at the agent's feet
            return;
        }
        cornersCut_ = true;
    }
    glm::vec3 previous = FromDt(corridor_->getPos());
    corners_.push_back(previous);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = FromDt(&verts[i * 3]);
        remaining_ += glm::length(corner - previous);
        corners_.push_back(corner);
        previous = corner;
    }
}

// Whether the length along the first corners already settles all that a step reads of the
// whole length (arrival, braking, the last stretch), the rest adding only more of it.
bool NavMeshAgent::FarFromEnd() const {
    if (corners_.size() <= 2 || remaining_ <= std::max(stoppingDistance, kArrived)) {
        return false;
    }
    return !autoBraking ||
           std::sqrt(2.0f * acceleration * std::max(0.0f, remaining_ - stoppingDistance)) >= speed;
}

void NavMeshAgent::Update() {
    if (!Bind()) {
        return;
    }
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) {
        return;  // paused
    }
    const glm::vec3 at = transform().position();
    if (glm::length(at - written_) > kMovedByHand) {
        const bool hadPath = hasPath_;
        const glm::vec3 target = destination_;
        if (!Place(at)) {
            return;
        }
        ResetPath();
        if (hadPath) {
            SetDestination(target);
        }
    }
    Steer(dt);
}

void NavMeshAgent::Steer(float dt) {
    // The corners are those of where the agent stands: every change of its corridor (a new
    // path, a step, a push) refreshes them at once, so they need no second look here.
    glm::vec3 desired(0.0f);
    const glm::vec3 position = FromDt(corridor_->getPos());
    if (cornersCut_ && !FarFromEnd()) {
        CompleteCorners();
    }
    const bool arrived = remaining_ <= std::max(stoppingDistance, kArrived);
    if (hasPath_ && !stopped_ && !arrived && corners_.size() > 1) {
        glm::vec3 heading = corners_[1] - position;
        heading.y = 0.0f;
        const float length = glm::length(heading);
        if (length > 1e-5f) {
            float wanted = speed;
            if (autoBraking) {
                // The speed from which braking at `acceleration` stops right at the end.
                wanted = std::min(wanted, std::sqrt(2.0f * acceleration *
                                                    std::max(0.0f, remaining_ - stoppingDistance)));
            }
            desired = heading / length * wanted;
            if (crowd_) {
                desired += crowd_->Separation(*this, position);
                const float fastest = glm::length(desired);
                if (fastest > speed) {
                    desired *= speed / fastest;
                }
            }
        }
    }
    // Change velocity by at most acceleration * dt; landing on the wanted value exactly, so a
    // stopping agent ends with a velocity of exactly zero.
    const glm::vec3 change = desired - velocity_;
    const float most = acceleration * dt;
    const float size = glm::length(change);
    velocity_ = size <= most ? desired : velocity_ + change * (most / size);
    if (hasPath_ && remaining_ <= kArrived) {
        velocity_ = glm::vec3(0.0f);  // at the very end: nothing left to brake for
    }

    glm::vec3 step = velocity_ * dt;
    const float stepLength = glm::length(step);
    if (hasPath_ && corners_.size() <= 2 && stepLength > remaining_) {
        step *= remaining_ / stepLength;  // never past the end of the path
    }
    // The corners follow every move of the corridor; a step and a push in one frame need
    // them only once, after both (the push looks at the other agents, not at these corners).
    bool moved = false;
    const dtQueryFilter& filter = nav_detail::AllAreasFilter();
    if (stepLength > 0.0f) {
        const glm::vec3 wanted = position + step;
        corridor_->movePosition(&wanted.x, mesh_->detour().query, &filter);
        moved = true;
    }
    if (crowd_) {
        const glm::vec3 here = FromDt(corridor_->getPos());
        const glm::vec3 shift = crowd_->PushOut(*this, here, dt);
        if (shift != glm::vec3(0.0f)) {
            const glm::vec3 wanted = here + shift;
            corridor_->movePosition(&wanted.x, mesh_->detour().query, &filter);
            moved = true;
        }
    }
    if (moved && hasPath_) {
        RefreshCorners();
    }
    if (updatePosition) {
        transform().SetPosition(FromDt(corridor_->getPos()));
    }
    written_ = transform().position();
    const glm::vec2 flat(velocity_.x, velocity_.z);
    if (updateRotation && glm::length(flat) > 0.05f) {
        const float current = YawOf(transform().forward());
        float turn = YawOf(velocity_) - current;
        turn = std::remainder(turn, 360.0f);
        const float most = angularSpeed * dt;
        turn = std::clamp(turn, -most, most);
        transform().SetRotation(EulerToQuat(glm::vec3(0.0f, current + turn, 0.0f)));
    }
}

}  // namespace skirmish::engine
