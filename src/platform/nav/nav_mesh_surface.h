#pragma once

#include <memory>

#include "platform/core/component.h"

namespace skirmish::engine {

class Engine;
class NavMesh;

// Installs a navigation mesh in its engine for as long as it lives: a map's scene carries one,
// so the mesh goes when the map's scene is unloaded. With several alive, the newest counts.
class NavMeshSurface : public Component {
public:
    explicit NavMeshSurface(std::shared_ptr<NavMesh> mesh);
    ~NavMeshSurface() override;

    const std::shared_ptr<NavMesh>& mesh() const { return mesh_; }

    static std::shared_ptr<NavMesh> ActiveMesh(const Engine& engine);

private:
    std::shared_ptr<NavMesh> mesh_;
};

}  // namespace skirmish::engine
