#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace skirmish::engine {

class Engine;
class NavMeshCache;

// Area masks select polygons by area, one bit per area, like layer masks do for colliders. The
// mesh has one area: walkable ground, area mask 1. Polygons cut off from every reachable point
// carry no area at all, so no mask finds them.
inline constexpr int kWalkableAreaMask = 1;
inline constexpr int kAllAreas = -1;

// An upright box: full edge lengths, centred on `center`, turned by `yawDegrees` about +Y.
struct NavBox {
    NavBox() = default;
    NavBox(const glm::vec3& center, const glm::vec3& size, float yawDegrees = 0.0f,
           std::string label = {})
        : center(center), size(size), yawDegrees(yawDegrees), label(std::move(label)) {}

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float yawDegrees = 0.0f;
    // What build errors call the box ("boxes[3]"); its centre when empty.
    std::string label;
};

// Agent dimensions and voxel resolution of a build. The defaults fit a 100 m map of human-sized
// soldiers; finer cells cost build time, not query time.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
};

// What a navigation mesh is built from. Walkable boxes carry floors on their tops (ground
// slabs, platforms). Obstacles are carved out of the mesh with a margin of the agent's radius,
// tops included, even where an obstacle is hollow in voxel terms. With reachableFrom given,
// every part of the mesh that cannot be walked to from one of those points is disabled.
struct NavMeshSource {
    std::vector<NavBox> walkable;
    std::vector<NavBox> obstacles;
    std::vector<glm::vec3> reachableFrom;
    NavMeshBuildSettings settings;
};

// A build that cannot give a usable mesh; the message says why.
class NavMeshBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};  // the nearest point on the mesh
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // from the sampled point
    int mask = 0;           // area mask of the polygon found
};

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the reachable point nearest to the target
    PathInvalid,   // no path: an end is off the mesh
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;  // start, turning points, end

    void Clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};

// A navigation mesh built with Recast and queried with Detour. Queries are not thread safe
// (nothing in the game runs off the main thread).
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Throws NavMeshBuildError naming the cause: no walkable geometry, a grid too large, or a
    // Recast or Detour step that failed.
    static std::shared_ptr<NavMesh> Build(const NavMeshSource& source);
    // The same mesh as Build, made from the tile data of an earlier build of the same source
    // when `cache` holds it (and kept there when it does not). A source whose boxes, settings or
    // reachable points differ, or a newer builder, never finds another's data.
    static std::shared_ptr<NavMesh> BuildCached(const NavMeshSource& source, NavMeshCache& cache);

    // The mesh installed in the engine (the most recent live NavMeshSurface), or null.
    static NavMesh* Of(const Engine& engine);
    static std::shared_ptr<NavMesh> SharedOf(const Engine& engine);
    // Of(the current engine); null without an engine or a mesh.
    static NavMesh* Current();

    // The point of the mesh nearest to `position`, if one lies within `maxDistance` of it on an
    // area of the mask.
    std::optional<NavMeshHit> SamplePosition(const glm::vec3& position, float maxDistance,
                                             int areaMask) const;
    // A path over areas of the mask. Both ends are first put on the mesh (within 1.5 m across
    // and the agent's height up or down); an end that cannot be is an invalid path. Answers
    // whether a path (complete or partial) was found.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                       NavMeshPath& path) const;

    int polygonCount() const;
    int enabledPolygonCount() const;
    // The outline of every enabled polygon (its corners in order, in world space): what a map
    // picture draws to show where bots can walk.
    std::vector<std::vector<glm::vec3>> EnabledPolygons() const;
    const NavMeshBuildSettings& settings() const { return settings_; }

    struct Detour;  // the Detour objects, for the agent
    Detour& detour() const { return *detour_; }

private:
    NavMesh();
    // The build's two halves: Recast's work, which is what a cache saves, and Detour's load.
    static std::vector<unsigned char> BuildData(const NavMeshSource& source);
    static std::shared_ptr<NavMesh> FromData(const NavMeshSource& source,
                                             const std::vector<unsigned char>& bytes);
    int DisableUnreachable(const std::vector<glm::vec3>& seeds);

    std::unique_ptr<Detour> detour_;
    NavMeshBuildSettings settings_;
    int enabledPolygons_ = 0;
};

}  // namespace skirmish::engine
