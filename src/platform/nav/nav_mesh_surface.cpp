#include "platform/nav/nav_mesh_surface.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

namespace skirmish::engine {

NavMeshSurface::NavMeshSurface(std::shared_ptr<NavMesh> mesh) : mesh_(std::move(mesh)) {}

NavMeshSurface::~NavMeshSurface() = default;

// The engine already lists its surfaces in creation order (also those on inactive objects and
// in a scene still being built), so the newest one is found there instead of in a list of our
// own, which would have to be kept per engine as well.
std::shared_ptr<NavMesh> NavMeshSurface::ActiveMesh(const Engine& engine) {
    const std::vector<NavMeshSurface*> surfaces =
        engine.FindObjectsOfType<NavMeshSurface>(/*includeInactive=*/true);
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        if ((*it)->mesh_) {
            return (*it)->mesh_;
        }
    }
    return nullptr;
}

}  // namespace skirmish::engine
