#pragma once

#include <memory>
#include <vector>

#include "data/map_definition.h"
#include "platform/core/component.h"

namespace skirmish::engine {
class GameObject;
class Scene;
}  // namespace skirmish::engine

namespace skirmish::data {

// On the map's root object: the definition it was built from (lights, name, bounds) for the
// renderer and the mini-map.
class MapInstance : public engine::Component {
public:
    explicit MapInstance(std::shared_ptr<const MapDefinition> definition)
        : definition_(std::move(definition)) {}

    const MapDefinition& definition() const { return *definition_; }
    const std::vector<MapLight>& lights() const { return definition_->lights; }

private:
    std::shared_ptr<const MapDefinition> definition_;
};

// On every box object of a map: its shape and colour as authored (the box's MeshRenderer draws
// it).
class StaticBox : public engine::Component {
public:
    StaticBox(const glm::vec3& size, const engine::Color& color, bool walkable)
        : size(size), color(color), walkable(walkable) {}

    glm::vec3 size;
    engine::Color color;
    bool walkable;
};

// Builds a map into the scene: a root object "Map" (MapInstance, NavMeshSurface) holding one
// object per box with its tag, layer, box collider and mesh renderer in the box's colour, and
// one object per light ("Light0", ...); the spawn points "t1Spawn", "t2Spawn",
// "fullSpawn" and "centerPoint"; the capture zone "CaptureZone" (tag "zone", a trigger box on
// the ignore-raycast layer so aim and blast rays pass through it); the campaign starts
// "PlayerStart0", "PlayerStart1", ... The navigation mesh is built from the boxes, everything
// unreachable from the spawn points and starts is disabled, and it is installed in the engine.
//
// A map that cannot be played fails loudly with data::DataError naming the file and the point
// at fault: no navigation mesh, a spawn point, start or the zone off the mesh, or team spawn
// points that cannot reach each other.
engine::GameObject* BuildMap(engine::Scene& scene, const MapDefinition& map);

}  // namespace skirmish::data
