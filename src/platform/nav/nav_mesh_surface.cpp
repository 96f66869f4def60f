#include "platform/nav/nav_mesh_surface.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"

namespace skirmish::engine {

namespace {

// Every surface made, newest last; destroyed ones read empty and are dropped as they are met.
std::vector<Ref<NavMeshSurface>>& Surfaces() {
    static std::vector<Ref<NavMeshSurface>> surfaces;
    return surfaces;
}

}  // namespace

NavMeshSurface::NavMeshSurface(std::shared_ptr<NavMesh> mesh) : mesh_(std::move(mesh)) {
    auto& surfaces = Surfaces();
    std::erase_if(surfaces, [](const Ref<NavMeshSurface>& s) { return !s; });
    surfaces.emplace_back(this);
}

NavMeshSurface::~NavMeshSurface() = default;

std::shared_ptr<NavMesh> NavMeshSurface::ActiveMesh(const Engine& engine) {
    const auto& surfaces = Surfaces();
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
        const NavMeshSurface* s = it->get();
        if (s && !s->destroyed() && &s->gameObject().scene().engine() == &engine && s->mesh_) {
            return s->mesh_;
        }
    }
    return nullptr;
}

}  // namespace skirmish::engine
