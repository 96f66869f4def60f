/*
 * Turns a loaded map definition into scene objects, once it has shown that the map can be played.
 * The navigation mesh is built from the boxes first, and the spawn points, starts and zone are
 * tested against it before anything is created. Boxes and lights become children of the "Map"
 * root, while spawn, zone and start markers are created without a parent. The root receives the
 * finished mesh in its NavMeshSurface as the last step.
 */
#include "data/map_builder.h"

#include <cmath>
#include <string>

#include "data/json_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/scene_draw/light.h"
#include "platform/scene_draw/mesh_renderer.h"

namespace skirmish::data {

namespace {

// How far from the mesh a spawn point, start or the zone's floor may lie and still count as on
// it: the spawner snaps to the mesh, but only from close by.
constexpr float kOnMesh = 1.5f;

std::string Where(const glm::vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
}

// Sorts the boxes into walkable ground and obstacles, both with their yaw. Each carries its place
// in the file as a label, such as "boxes[3]", so that a build error can point at the authored
// entry.
std::shared_ptr<engine::NavMesh> BuildNavigation(const MapDefinition& map) {
    engine::NavMeshSource source;
    for (std::size_t i = 0; i < map.boxes.size(); ++i) {
        const MapBox& box = map.boxes[i];
        (box.walkable ? source.walkable : source.obstacles)
            .push_back(engine::NavBox{box.position, box.size, box.yaw,
                                      "boxes[" + std::to_string(i) + "]"});
    }
    // The points from which ground counts as reachable. The capture zone is not among them, so it
    // cannot by itself keep an otherwise cut-off patch in use.
    source.reachableFrom = {map.t1Spawn, map.t2Spawn, map.fullSpawn, map.centerPoint};
    for (const PlayerStart& start : map.playerStarts) {
        source.reachableFrom.push_back(start.position);
    }
    try {
        // Built once per map and builder, then kept: most of a short match's start is this.
        return engine::NavMesh::BuildCached(source, engine::NavMeshCache::Shared());
    } catch (const engine::NavMeshBuildError& e) {
        // Rethrown as DataError with the file's name, so callers handle a bad mesh like the other
        // faults of a map file.
        throw DataError(map.file + ": " + e.what());
    }
}

// Throws unless walkable mesh lies within kOnMesh of the point; field is the JSON path shown in
// the message.
void RequireOnMesh(const MapDefinition& map, const engine::NavMesh& mesh, const std::string& field,
                   const glm::vec3& point) {
    if (!mesh.SamplePosition(point, kOnMesh, engine::kWalkableAreaMask)) {
        // This wider search serves the message alone. A point whose nearest ground is 4 m off
        // still fails, and the author is told the 4 m; if nothing lies within 1000 m, that part is
        // left out.
        const auto nearest = mesh.SamplePosition(point, 1000.0f, engine::kWalkableAreaMask);
        throw DataError(
            map.file + ": " + field + ": " + Where(point) + " is not on the navigation mesh" +
            (nearest ? " (nearest walkable point " + std::to_string(nearest->distance) + " m away)"
                     : ""));
    }
}

void CheckPlayable(const MapDefinition& map, const engine::NavMesh& mesh) {
    RequireOnMesh(map, mesh, "spawnPoints.t1Spawn", map.t1Spawn);
    RequireOnMesh(map, mesh, "spawnPoints.t2Spawn", map.t2Spawn);
    RequireOnMesh(map, mesh, "spawnPoints.fullSpawn", map.fullSpawn);
    RequireOnMesh(map, mesh, "spawnPoints.centerPoint", map.centerPoint);
    // The position is the centre of the zone's box, so the floor is half its height lower: centre
    // y 2 with height 4 gives 0. Testing the centre itself would refuse this zone, as 2 m is
    // beyond kOnMesh.
    const glm::vec3 zoneFloor =
        map.captureZonePosition - glm::vec3(0.0f, map.captureZoneSize.y * 0.5f, 0.0f);
    RequireOnMesh(map, mesh, "captureZone.position", zoneFloor);
    for (std::size_t i = 0; i < map.playerStarts.size(); ++i) {
        RequireOnMesh(map, mesh, "playerStarts[" + std::to_string(i) + "].position",
                      map.playerStarts[i].position);
    }
    engine::NavMeshPath path;
    // Both tests are needed, since a path can be returned that stops short of its goal. The team
    // spawns are the one pair tested for a route; the other points need only lie on the mesh.
    if (!mesh.CalculatePath(map.t1Spawn, map.t2Spawn, engine::kWalkableAreaMask, path) ||
        path.status != engine::NavMeshPathStatus::PathComplete) {
        throw DataError(map.file + ": spawnPoints: no walkable way from t1Spawn " +
                        Where(map.t1Spawn) + " to t2Spawn " + Where(map.t2Spawn));
    }
}

// Creates an empty, parentless object that marks a place, turned by yaw degrees about +Y. It is
// returned so that the caller can add to it, as the capture zone does.
engine::GameObject* Marker(engine::Scene& scene, const std::string& name, const glm::vec3& at,
                           float yaw = 0.0f) {
    engine::GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetRotation(engine::EulerToQuat({0.0f, yaw, 0.0f}));
    return o;
}

void AddLight(engine::Scene& scene, engine::GameObject& root, const MapLight& light,
              std::size_t index) {
    engine::GameObject* o = scene.CreateObject("Light" + std::to_string(index), &root.transform());
    if (light.type == MapLightType::Directional) {
        // The light travels along its object's forward axis.
        const glm::vec3 up = std::abs(glm::normalize(light.direction).y) > 0.99f
                                 ? glm::vec3(0.0f, 0.0f, 1.0f)
                                 : glm::vec3(0.0f, 1.0f, 0.0f);
        // LookAt needs an up vector that is not parallel to the direction. Straight down, (0, -1,
        // 0), has |y| = 1, above 0.99, and takes +Z; a slanted (1, -1, 0) normalises to |y| of
        // about 0.71 and keeps +Y.
        o->transform().LookAt(light.direction, up);
        o->AddComponent<engine::Light>(engine::Light::Type::Directional, light.color,
                                       light.intensity);
    } else {
        // A point light shines all round, so no rotation is set. The flicker flag is not passed to
        // the component; it stays readable through MapInstance.
        o->transform().SetPosition(light.position);
        o->AddComponent<engine::Light>(engine::Light::Type::Point, light.color, light.intensity,
                                       light.range);
    }
}

}  // namespace

engine::GameObject* BuildMap(engine::Scene& scene, const MapDefinition& map) {
    // The mesh first: a map that cannot be played leaves nothing half-built behind.
    std::shared_ptr<engine::NavMesh> mesh = BuildNavigation(map);
    CheckPlayable(map, *mesh);

    engine::GameObject* root = scene.CreateObject("Map");
    // The component holds its own copy of the definition, so the caller's map may be destroyed
    // after the build.
    root->AddComponent<MapInstance>(std::make_shared<const MapDefinition>(map));
    for (const MapBox& box : map.boxes) {
        engine::GameObject* o = scene.CreateObject(box.name, &root->transform());
        o->SetTag(box.tag);
        o->SetLayer(box.layer);
        o->transform().SetPosition(box.position);
        o->transform().SetRotation(engine::EulerToQuat({0.0f, box.yaw, 0.0f}));
        o->AddComponent<engine::BoxCollider>(box.size);
        o->AddComponent<StaticBox>(box.size, box.color, box.walkable);
        o->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, box.size, box.color)
            ->material = box.material;
    }
    for (std::size_t i = 0; i < map.lights.size(); ++i) {
        AddLight(scene, *root, map.lights[i], i);
    }
    Marker(scene, "t1Spawn", map.t1Spawn);
    Marker(scene, "t2Spawn", map.t2Spawn);
    Marker(scene, "fullSpawn", map.fullSpawn);
    Marker(scene, "centerPoint", map.centerPoint);
    engine::GameObject* zone = Marker(scene, "CaptureZone", map.captureZonePosition);
    zone->SetTag("zone");
    zone->SetLayer(engine::layers::kIgnoreRaycast);
    // The offset is zero, so the trigger is centred on the marker, which is what the half-height
    // step in CheckPlayable assumes.
    zone->AddComponent<engine::BoxCollider>(map.captureZoneSize, glm::vec3(0.0f), true);
    // Numbered from 0 in file order, so "PlayerStart2" is the entry that errors call
    // playerStarts[2].
    for (std::size_t i = 0; i < map.playerStarts.size(); ++i) {
        Marker(scene, "PlayerStart" + std::to_string(i), map.playerStarts[i].position,
               map.playerStarts[i].yaw);
    }
    // The move leaves the local pointer empty, so any further use of the mesh must come before
    // this line.
    root->AddComponent<engine::NavMeshSurface>(std::move(mesh));
    return root;
}

}  // namespace skirmish::data
