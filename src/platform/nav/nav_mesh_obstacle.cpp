/*
 * Enrols the obstacle in its engine's crowd on enable and withdraws it on disable, or on
 * destruction if it is still enrolled, because the crowd is given a raw pointer.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include "platform/core/engine.h"
#include "platform/nav/nav_crowd.h"

namespace skirmish::engine {

NavMeshObstacle::~NavMeshObstacle() {
    if (crowd_) {
        crowd_->RemoveObstacle(this);
    }
}

void NavMeshObstacle::OnEnable() {
    crowd_ = &engine().Facility<NavCrowd>();
    crowd_->AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    if (crowd_) {
        crowd_->RemoveObstacle(this);
        crowd_ = nullptr;
    }
}

}  // namespace skirmish::engine
