/*
 * Answers queries on a built mesh through Detour: the nearest point, a path as corners, the
 * outlines of enabled polygons. World points first go through Locate, which gives a polygon and a
 * point on it; FindPolygonPath links two of those, and CalculatePath turns the linked polygons
 * into corners. Agents call the nav_detail helpers directly and keep the polygons in their own
 * corridor. A new NavMesh starts with a null Detour mesh and query, so both must be set before it
 * is queried.
 */
#include "platform/nav/nav_mesh.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_mesh_surface.h"

namespace skirmish::engine {

namespace {

glm::vec3 FromDt(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Visits every polygon in a box and keeps the one whose surface comes nearest to a point.
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const glm::vec3& point)
        : query_(query), point_(point) {}

    // Detour may call this several times in one search, so best_ and found carry over between
    // batches. Distances stay squared, which keeps their order; on a tie the earlier polygon
    // stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], &point_.x, closest, nullptr))) {
                continue;
            }
            const glm::vec3 c = FromDt(closest);
            const glm::vec3 d = c - point_;
            const float distance = glm::dot(d, d);
            if (distance < best_) {
                best_ = distance;
                found.ref = refs[i];
                found.point = c;
            }
        }
    }

    nav_detail::Located found;

private:
    const dtNavMeshQuery& query_;
    glm::vec3 point_;
    float best_ = std::numeric_limits<float>::infinity();
};

}  // namespace

NavMesh::Detour::~Detour() {
    // The query refers to the mesh, so it goes first. Both calls accept null.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

NavMesh::NavMesh() : detour_(std::make_unique<Detour>()) {}
// Defined here because unique_ptr needs the complete Detour type to delete it.
NavMesh::~NavMesh() = default;

namespace nav_detail {

dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    // Detour's flags are 16 bits wide: kAllAreas (-1) becomes 0xffff and matches a polygon with
    // any flag set. A disabled polygon has no flags, so no mask matches it.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

const dtQueryFilter& AllAreasFilter() {
    static const dtQueryFilter all = FilterFor(kAllAreas);
    return all;
}

Located Locate(const NavMesh& mesh, const glm::vec3& position, const glm::vec3& halfExtents,
               const dtQueryFilter& filter) {
    NearestPolygon nearest(*mesh.detour().query, position);
    // Detour picks polygons whose bounds touch the box, so the point found can lie outside it; a
    // caller with a strict limit must check the distance. With no polygon found the ref stays 0.
    mesh.detour().query->queryPolygons(&position.x, &halfExtents.x, &filter, &nearest);
    return nearest.found;
}

glm::vec3 EndpointExtents(const NavMesh& mesh) {
    return glm::vec3(1.5f, mesh.settings().agentHeight, 1.5f);
}

std::optional<PolygonPath> FindPolygonPath(const NavMesh& mesh, const Located& start,
                                           const Located& end, const glm::vec3& target,
                                           const dtQueryFilter& filter) {
    dtNavMeshQuery& query = *mesh.detour().query;
    PolygonPath path;
    path.polygons.resize(kMaxPathPolygons);
    int count = 0;
    const dtStatus status = query.findPath(start.ref, end.ref, &start.point.x, &end.point.x,
                                           &filter, path.polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) {
        return std::nullopt;
    }
    path.polygons.resize(static_cast<std::size_t>(count));
    path.goal = end.point;
    // An unreachable goal still gives a path, to the reachable point nearest to it.
    path.partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || path.polygons.back() != end.ref;
    // The goal moves to the last polygon reached, at the point nearest to the position asked for
    // rather than to its snapped end, so the polygons and the goal still fit together.
    if (path.partial) {
        float closest[3];
        query.closestPointOnPoly(path.polygons.back(), &target.x, closest, nullptr);
        path.goal = FromDt(closest);
    }
    return path;
}

}  // namespace nav_detail

// The bare pointer keeps nothing alive; a caller that holds on to the mesh needs SharedOf, as
// NavMeshAgent::Bind does.
NavMesh* NavMesh::Of(const Engine& engine) {
    return SharedOf(engine).get();
}

std::shared_ptr<NavMesh> NavMesh::SharedOf(const Engine& engine) {
    return NavMeshSurface::ActiveMesh(engine);
}

NavMesh* NavMesh::Current() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? Of(*engine) : nullptr;
}

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *detour_->mesh;
    return mesh.getTile(0)->header->polyCount;
}

int NavMesh::enabledPolygonCount() const {
    return enabledPolygons_;
}

std::vector<std::vector<glm::vec3>> NavMesh::EnabledPolygons() const {
    const dtNavMesh& mesh = *detour_->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    std::vector<std::vector<glm::vec3>> polygons;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // Off-mesh connections join two points and have no outline.
        if (poly.flags == 0 || poly.getType() != DT_POLYTYPE_GROUND) {
            continue;
        }
        std::vector<glm::vec3>& outline = polygons.emplace_back();
        for (int v = 0; v < poly.vertCount; ++v) {
            // Vertices are packed as three floats each, so vertex 5 starts at float 15.
            const float* p = &tile->verts[poly.verts[v] * 3];
            outline.emplace_back(p[0], p[1], p[2]);
        }
    }
    return polygons;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& position, float maxDistance,
                                                  int areaMask) const {
    // The negated >= turns away NaN as well as negative distances.
    if (!Finite(position) || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    // Detour searches a box; only what lies within the sphere counts.
    const float reach = std::min(maxDistance, 1.0e5f);
    // Capping the reach keeps an infinite maxDistance from making an infinite box.
    const nav_detail::Located at =
        nav_detail::Locate(*this, position, glm::vec3(reach), nav_detail::FilterFor(areaMask));
    if (!at.ref) {
        return std::nullopt;
    }
    const float distance = glm::length(at.point - position);
    // With maxDistance 1, a point offset by (0.9, 0, 0.9) is in the box but 1.27 away. Locate
    // keeps the nearest point, so when that is too far the rest are too.
    if (distance > maxDistance) {
        return std::nullopt;
    }
    NavMeshHit hit;
    hit.position = at.point;
    hit.distance = distance;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Skips Detour's check of the ref, which has just come from a search of this same mesh.
    detour_->mesh->getTileAndPolyByRefUnsafe(at.ref, &tile, &poly);
    hit.mask = poly->flags;
    return hit;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                            NavMeshPath& path) const {
    // Cleared before the checks, so a failure below leaves PathInvalid and no corners of an
    // earlier call.
    path.Clear();
    if (!Finite(from) || !Finite(to)) {
        return false;
    }
    const dtQueryFilter filter = nav_detail::FilterFor(areaMask);
    const glm::vec3 extents = nav_detail::EndpointExtents(*this);
    const nav_detail::Located start = nav_detail::Locate(*this, from, extents, filter);
    const nav_detail::Located end = nav_detail::Locate(*this, to, extents, filter);
    if (!start.ref || !end.ref) {
        return false;
    }
    const std::optional<nav_detail::PolygonPath> route =
        nav_detail::FindPolygonPath(*this, start, end, to, filter);
    if (!route) {
        return false;
    }
    bool partial = route->partial;
    std::vector<float> corners(nav_detail::kMaxCorners * 3);
    int cornerCount = 0;
    const dtStatus straight =
        detour_->query->findStraightPath(&start.point.x, &route->goal.x, route->polygons.data(),
                                         static_cast<int>(route->polygons.size()), corners.data(),
                                         nullptr, nullptr, &cornerCount, nav_detail::kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) {
        return false;
    }
    // The path has more corners than the buffer's 256, so the list breaks off before the goal and
    // must not be reported as complete.
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) {
        partial = true;
    }
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(FromDt(&corners[static_cast<std::size_t>(i) * 3]));
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace skirmish::engine
