#pragma once

// Detour objects behind a NavMesh. Only the navigation sources include this.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "platform/nav/nav_mesh.h"

namespace skirmish::engine {

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;

    ~Detour();
};

namespace nav_detail {

// Polygon flag of the walkable area; disabled polygons have no flags.
inline constexpr unsigned short kWalkableFlag = 1;
inline constexpr int kMaxPathPolygons = 2048;
inline constexpr int kMaxCorners = 256;

dtQueryFilter FilterFor(int areaMask);
// The filter of every area, made once: agents use it several times a frame.
const dtQueryFilter& AllAreasFilter();

// The nearest polygon to `position` within the half extents, and the point on it.
struct Located {
    dtPolyRef ref = 0;
    glm::vec3 point{0.0f};
};
Located Locate(const NavMesh& mesh, const glm::vec3& position, const glm::vec3& halfExtents,
               const dtQueryFilter& filter);
// The half extents within which path ends and agents are put on the mesh.
glm::vec3 EndpointExtents(const NavMesh& mesh);

// The polygons from `start` towards `end`; when `end` cannot be reached the path stops at the
// point nearest to `target` on the last polygon it reaches.
struct PolygonPath {
    std::vector<dtPolyRef> polygons;
    glm::vec3 goal{0.0f};
    bool partial = false;
};
std::optional<PolygonPath> FindPolygonPath(const NavMesh& mesh, const Located& start,
                                           const Located& end, const glm::vec3& target,
                                           const dtQueryFilter& filter);

}  // namespace nav_detail
}  // namespace skirmish::engine
