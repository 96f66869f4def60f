/*
 * Makes navigation meshes out of boxes in two halves that meet at a plain block of bytes.
 * BuildData checks the boxes, runs them through the Recast steps and returns Detour tile data;
 * FromData loads such bytes into a live mesh with its query object. Build simply chains the two,
 * while a caller holding bytes from earlier can start at FromData. The points in reachableFrom
 * play no part in the bytes: they are applied after loading, by clearing the flags of polygons
 * that cannot be walked to from them. Failures leave as NavMeshBuildError.
 */
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.h"
#include "platform/nav/nav_internal.h"

// Building a navigation mesh from boxes: Recast voxelises the boxes, keeps the tops an agent can
// stand on, carves the obstacles out and turns what is left into polygons for Detour.

namespace skirmish::engine {

namespace {

// Keeps the build within what a phone can do at load time: about 100 MB of voxels at most.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

// Recast reports errors through its context; keep the last one for the exception.
class BuildContext : public rcContext {
public:
    // The flag switches logging on; without it rcContext drops messages before they get to doLog.
    BuildContext() : rcContext(true) {}
    std::string lastError;

protected:
    // Keeps only errors, each replacing the one before, and copies the text because the pointer
    // belongs to Recast.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            lastError.assign(msg, static_cast<std::size_t>(len));
        }
    }
};

// Flat arrays as Recast takes them: three floats to a vertex and three indices to a triangle, so
// either count is the size divided by 3.
struct Mesh {
    std::vector<float> vertices;
    std::vector<int> triangles;
};

// Corners of the box footprint, then the same four raised to the top.
std::vector<glm::vec3> Corners(const NavBox& box) {
    // Turning about the vertical axis alone keeps the box upright, which lets CarveObstacles take
    // its base and top straight from the centre and size.
    const glm::quat turn = glm::angleAxis(glm::radians(box.yawDegrees), glm::vec3(0, 1, 0));
    const glm::vec3 h = box.size * 0.5f;
    // The order matters: corner i + 4 lies right above corner i. AddBox's face table and the
    // footprint in CarveObstacles both index by it.
    const glm::vec3 local[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
                                {-h.x, -h.y, h.z},  {-h.x, h.y, -h.z}, {h.x, h.y, -h.z},
                                {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
    std::vector<glm::vec3> corners;
    for (const glm::vec3& p : local) {
        corners.push_back(box.center + turn * p);
    }
    return corners;
}

void AddBox(Mesh& mesh, const NavBox& box) {
    // Indices in the face table are relative to this box, so they are shifted past the vertices
    // already there. For the second box base is 8, and the first top triangle {4, 7, 6} becomes
    // {12, 15, 14}.
    const int base = static_cast<int>(mesh.vertices.size() / 3);
    for (const glm::vec3& p : Corners(box)) {
        mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z});
    }
    // Counter-clockwise seen from outside, as Recast expects of walkable (upward) faces.
    static const int faces[12][3] = {{4, 7, 6}, {4, 6, 5},   // top
                                     {0, 1, 2}, {0, 2, 3},   // bottom
                                     {0, 4, 5}, {0, 5, 1},   // -Z
                                     {3, 2, 6}, {3, 6, 7},   // +Z
                                     {0, 3, 7}, {0, 7, 4},   // -X
                                     {1, 5, 6}, {1, 6, 2}};  // +X
    for (const auto& f : faces) {
        mesh.triangles.insert(mesh.triangles.end(), {base + f[0], base + f[1], base + f[2]});
    }
}

// NaN and infinity have to be caught before the bounds are taken, as one such corner would spoil
// the size of the whole grid. A flat box, with a size of 0 on one axis, is refused too.
bool ValidBox(const NavBox& box) {
    const auto finite = [](const glm::vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    return finite(box.center) && finite(box.size) && std::isfinite(box.yawDegrees) &&
           box.size.x > 0.0f && box.size.y > 0.0f && box.size.z > 0.0f;
}

std::string Describe(const glm::vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ")";
}

std::string Describe(const NavBox& box) {
    return (box.label.empty() ? "box" : box.label) + " at " + Describe(box.center) + " of size " +
           Describe(box.size);
}

// The box farthest from the middle of all of them: the likeliest culprit of a grid too large.
const NavBox& Outlier(const std::vector<const NavBox*>& boxes) {
    // Needs at least one box, for the division and for front(). Doubles keep the sums exact enough
    // for centres that lie very far out.
    glm::dvec3 middle(0.0);
    for (const NavBox* box : boxes) {
        middle += glm::dvec3(box->center) / static_cast<double>(boxes.size());
    }
    const NavBox* farthest = boxes.front();
    // Below any real distance, so the first box is always taken; on a tie the earlier box stays.
    double distance = -1.0;
    for (const NavBox* box : boxes) {
        // Half the box's diagonal is added so that a huge box near the middle can also be the one
        // named. For equal boxes centred at x = 0, 0 and 900 the middle is 300, the distances are
        // 300, 300 and 600 plus the same half diagonal, and the third is reported.
        const double d = glm::length(glm::dvec3(box->center) - middle) +
                         glm::length(glm::dvec3(box->size)) * 0.5;
        if (d > distance) {
            farthest = box;
            distance = d;
        }
    }
    return *farthest;
}

// Lets unique_ptr hand Recast's objects back to the matching rcFree function. The function is part
// of the type, so the deleter stores nothing.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Since this throws, callers need no cleanup after it: the smart pointers in BuildData release
// what was made so far.
[[noreturn]] void Fail(const std::string& step, const BuildContext& ctx) {
    throw NavMeshBuildError("navigation mesh: " + step + " failed" +
                            (ctx.lastError.empty() ? "" : ": " + ctx.lastError));
}

// Converts metres into whole voxels. Height and radius round up and climb rounds down, so rounding
// never gives the agent more freedom than the settings do. With cells of 0.25 m both ways, a
// height of 1.8 becomes 8 voxels (7.2), a radius of 0.4 becomes 2 (1.6) and a climb of 0.4 becomes
// 1 (1.6).
rcConfig ConfigFor(const NavMeshBuildSettings& s, const Mesh& mesh) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Outline edges are split at 12 m, counted in cells: 48 of them at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Both areas count cells, so they shrink with the cell size. At 0.25 m, isolated patches below
    // 64 cells (4 square metres) are dropped, and regions below 400 cells (25 square metres) are
    // merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most corners Detour accepts in a polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(mesh.vertices.data(), static_cast<int>(mesh.vertices.size() / 3), cfg.bmin,
                 cfg.bmax);
    // Room above the highest top for the agent to stand.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Null area over each obstacle's footprint, from just under its base to just over its top,
// before erosion so the margin of the agent's radius is cut around it too.
void CarveObstacles(BuildContext& ctx, const std::vector<NavBox>& obstacles, float ch,
                    rcCompactHeightfield& chf) {
    for (const NavBox& box : obstacles) {
        const std::vector<glm::vec3> c = Corners(box);
        const float footprint[12] = {c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z,
                                     c[2].x, c[2].y, c[2].z, c[3].x, c[3].y, c[3].z};
        const float base = box.center.y - box.size.y * 0.5f;
        const float top = box.center.y + box.size.y * 0.5f;
        // The slack of two voxels covers the rounding of heights to the grid, so both the floor
        // under the obstacle and its own top are caught. A box 1 m high standing at y = 0 with ch
        // = 0.2 clears from -0.4 to 1.4. Floor further below a raised obstacle is left as it is.
        rcMarkConvexPolyArea(&ctx, footprint, 4, base - 2.0f * ch, top + 2.0f * ch, RC_NULL_AREA,
                             chf);
    }
}

}  // namespace

// Builds without a cache: the bytes are used once and dropped.
std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source) {
    return FromData(source, BuildData(source));
}

// Voxelise, filter, carve, erode, partition, trace contours, make polygons, then lay them out as
// Detour's tile data. Each step's failure names itself.
std::vector<unsigned char> NavMesh::BuildData(const NavMeshSource& source) {
    const NavMeshBuildSettings& s = source.settings;
    // The first three are written as !(x > 0) so that NaN is refused as well. The cell sizes are
    // divisors in ConfigFor and must not be 0.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) ||
        s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f) {
        throw NavMeshBuildError(
            "navigation mesh: cell sizes and agent height must be above 0, "
            "agent radius and climb at least 0");
    }
    if (source.walkable.empty()) {
        throw NavMeshBuildError("navigation mesh: no walkable box to build on");
    }
    Mesh mesh;
    std::vector<const NavBox*> boxes;
    // Obstacles are voxelised along with the floors, so they take up headroom as solid bodies;
    // CarveObstacles later removes the ground at their footprint.
    for (const std::vector<NavBox>* list : {&source.walkable, &source.obstacles}) {
        for (const NavBox& box : *list) {
            if (!ValidBox(box)) {
                throw NavMeshBuildError("navigation mesh: " + Describe(box) +
                                        " needs finite values and a size above 0");
            }
            AddBox(mesh, box);
            // Points into the source's own vectors, which stay unchanged during the build.
            boxes.push_back(&box);
        }
    }
    // The grid's size in double first: far-flung boxes would overflow Recast's int cell counts
    // into numbers that pass any check made on them.
    float bmin[3];
    float bmax[3];
    rcCalcBounds(mesh.vertices.data(), static_cast<int>(mesh.vertices.size() / 3), bmin, bmax);
    const double columns = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / s.cellSize);
    const double rows = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / s.cellSize);
    // Negated so that a NaN or infinite product fails too. At a cell size of 0.25 m a square of
    // 1024 m gives 4096 x 4096 cells, which is just allowed. This has to come before ConfigFor,
    // where rcCalcGridSize does the same division into ints.
    if (!(columns * rows <= static_cast<double>(kMaxGridCells))) {
        throw NavMeshBuildError(
            "navigation mesh: the boxes span " + std::to_string(bmax[0] - bmin[0]) + " x " +
            std::to_string(bmax[2] - bmin[2]) + " m, " + std::to_string(columns * rows) +
            " cells of " + std::to_string(s.cellSize) + " m, more than " +
            std::to_string(kMaxGridCells) + "; the farthest out is " + Describe(Outlier(boxes)) +
            "; use a larger cell size or a smaller map");
    }
    rcConfig cfg = ConfigFor(s, mesh);

    BuildContext ctx;
    const int vertexCount = static_cast<int>(mesh.vertices.size() / 3);
    const int triangleCount = static_cast<int>(mesh.triangles.size() / 3);
    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
        Fail("making the voxel grid", ctx);
    }
    // Everything starts as not walkable, and the next call raises only the triangles that face up
    // within the slope limit. Boxes never tilt, so these are their tops; sides and bottoms stay
    // null yet still fill voxels.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, mesh.vertices.data(), vertexCount,
                            mesh.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, mesh.vertices.data(), vertexCount, mesh.triangles.data(),
                              areas.data(), triangleCount, *hf, cfg.walkableClimb)) {
        Fail("voxelising the boxes", ctx);
    }
    // Goes first because it makes low steps within the climb walkable again, and the two filters
    // after it must judge those spans as well: one removes the edges of drops, the other places
    // too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        Fail("compacting the voxels", ctx);
    }
    // The compact field replaces the voxel grid from here on; freeing it now lowers the peak
    // memory of the remaining steps.
    hf.reset();
    CarveObstacles(ctx, source.obstacles, cfg.ch, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        Fail("keeping the agent's radius off the edges", ctx);
    }
    // The regions are grown from the distance field, so that must exist first and must be made
    // after carving and erosion have settled the areas. The 0 is the border size: the map is a
    // single tile with no neighbours to overlap.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Fail("partitioning the walkable area", ctx);
    }
    Contours contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Fail("tracing the outlines", ctx);
    }
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        Fail("making polygons", ctx);
    }
    DetailMesh detail(rcAllocPolyMeshDetail());
    // Takes surface heights from the compact field, which therefore has to live until here.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        Fail("adding surface detail", ctx);
    }
    // Recast does not count an empty result as an error, so it is caught here, where the message
    // can say more than Detour's refusal would.
    if (poly->npolys == 0) {
        throw NavMeshBuildError(
            "navigation mesh: nothing is walkable (every floor is covered or too small for an "
            "agent of radius " +
            std::to_string(s.agentRadius) + " m)");
    }
    // Moves walkability from Recast's area number to a Detour flag, which is what
    // DisableUnreachable clears later. The area must be read before it is overwritten with 0.
    for (int i = 0; i < poly->npolys; ++i) {
        const bool walkable = poly->areas[i] == RC_WALKABLE_AREA;
        poly->areas[i] = 0;
        poly->flags[i] = walkable ? nav_detail::kWalkableFlag : 0;
    }

    // Zeroed, so whatever is not set below stays empty, such as off-mesh connections. The pointers
    // only borrow from poly and detail, which must outlive dtCreateNavMeshData.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the voxel counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Polygon vertices are stored as cell offsets from this corner; together with cs and ch it
    // turns them back into world positions.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        throw NavMeshBuildError("navigation mesh: Detour rejected the polygons (" +
                                std::to_string(poly->npolys) + " polygons, " +
                                std::to_string(poly->nverts) + " vertices)");
    }

    // Copied out because the block came from Detour's allocator and has to be returned through
    // dtFree.
    std::vector<unsigned char> bytes(data, data + dataSize);
    dtFree(data);
    return bytes;
}

std::shared_ptr<NavMesh> NavMesh::FromData(const NavMeshSource& source,
                                           const std::vector<unsigned char>& bytes) {
    std::shared_ptr<NavMesh> result(new NavMesh());
    result->settings_ = source.settings;
    Detour& d = *result->detour_;
    // Detour keeps (and frees) the tile data it is given: hand it a copy of its own allocation.
    const int dataSize = static_cast<int>(bytes.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (data == nullptr) {
        throw NavMeshBuildError("navigation mesh: no memory for the polygons");
    }
    std::copy(bytes.begin(), bytes.end(), data);
    d.mesh = dtAllocNavMesh();
    // Once init succeeds, DT_TILE_FREE_DATA makes the mesh the owner of the data. If it fails,
    // ownership has not passed and the block is freed here.
    if (!d.mesh || dtStatusFailed(d.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw NavMeshBuildError("navigation mesh: Detour could not load the polygons");
    }
    d.query = dtAllocNavMeshQuery();
    // 4096 is the query's node pool, which bounds how many nodes one path search can hold.
    if (!d.query || dtStatusFailed(d.query->init(d.mesh, 4096))) {
        throw NavMeshBuildError("navigation mesh: Detour could not make its query object");
    }
    // Comes last because it works on the loaded mesh. It also runs for bytes from a cache, so the
    // seeds are always those of the given source.
    result->enabledPolygons_ = result->DisableUnreachable(source.reachableFrom);
    return result;
}

// Flood fill over polygon links from the polygons under the given points; every polygon it does
// not reach loses its flags, so no filter accepts it. Answers how many stay enabled.
int NavMesh::DisableUnreachable(const std::vector<glm::vec3>& seeds) {
    const dtNavMesh& mesh = *detour_->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    // Without seeds nothing is disabled, and the answer is the tile's full polygon count.
    if (seeds.empty()) {
        return tile->header->polyCount;
    }
    // A polygon's reference is this base combined with its index, so subtracting the base gives
    // the index back. That holds because the mesh has just one tile.
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    std::vector<bool> reached(static_cast<std::size_t>(tile->header->polyCount), false);
    std::deque<int> open;
    const dtQueryFilter all = nav_detail::FilterFor(kAllAreas);
    for (const glm::vec3& seed : seeds) {
        const nav_detail::Located at =
            nav_detail::Locate(*this, seed, nav_detail::EndpointExtents(*this), all);
        // A seed off the mesh is only skipped. If this happens to all of them, nothing is reached,
        // every polygon is disabled and the answer is 0.
        if (!at.ref) {
            Log::Warning("navigation mesh: no walkable ground near " + Describe(seed) +
                         "; nothing is kept reachable from it");
            continue;
        }
        const int index = static_cast<int>(at.ref - base);
        if (!reached[static_cast<std::size_t>(index)]) {
            // Marked when queued rather than when taken out, so a polygon enters the queue once
            // and the fill ends even though links run both ways.
            reached[static_cast<std::size_t>(index)] = true;
            open.push_back(index);
        }
    }
    while (!open.empty()) {
        // Refers to the tile's array, not to the queue, so it stays valid after the pop.
        const dtPoly& poly = tile->polys[open.front()];
        open.pop_front();
        for (unsigned int link = poly.firstLink; link != DT_NULL_LINK;
             link = tile->links[link].next) {
            const dtPolyRef neighbour = tile->links[link].ref;
            const int index = static_cast<int>(neighbour - base);
            // A link may hold no neighbour (0); the index worked out above means nothing then and
            // is not used.
            if (neighbour && !reached[static_cast<std::size_t>(index)]) {
                reached[static_cast<std::size_t>(index)] = true;
                open.push_back(index);
            }
        }
    }
    int enabled = 0;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        // The fill passes through polygons without flags but does not count them. With 10
        // polygons, 7 reached and 1 of those without flags, the answer is 6.
        if (reached[static_cast<std::size_t>(i)] && tile->polys[i].flags != 0) {
            ++enabled;
        } else {
            detour_->mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), 0);
        }
    }
    return enabled;
}

}  // namespace skirmish::engine
