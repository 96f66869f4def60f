/*
 * These tests check that a navigation mesh taken from the cache cannot be told from one built
 * fresh. Each mesh is reduced to an Observed value and compared, whether it came from a build,
 * from memory or from a file. A new NavMeshCache on the same folder stands for a later process,
 * because it shares nothing with the first but the files. The remaining tests cover which changes
 * to a source alter its key, and how the cache recovers from damaged files and from a folder it
 * cannot use.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_cache.h"

namespace skirmish::engine {
namespace {

namespace fs = std::filesystem;

// Names a folder in the system's temporary directory and removes it with all its contents at the
// end of the test. It does not create the folder, so the cache under test has to. The process id
// separates test runs going on at once, and the serial number separates folders within one run.
class CacheFolder {
public:
    CacheFolder()
        : path_(fs::temp_directory_path() / ("skirmish-navcache-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(serial_++))) {}
    ~CacheFolder() {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the process. A folder that was never made is no problem either.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int serial_ = 0;
    fs::path path_;
};

// Ground with a pillar and a walled-off room, reachable from one corner only.
NavMeshSource Yard() {
    NavMeshSource source;
    source.walkable.push_back(NavBox{{0, -0.5f, 0}, {30, 1, 30}, 0.0f, "ground"});
    source.obstacles.push_back(NavBox{{-6, 1.5f, 0}, {2, 3, 2}, 20.0f, "pillar"});
    // The walls stand 3 m from this centre and are 6.5 m long, so each reaches 3.25 m, to the
    // outer face of its neighbours, and the corners are closed. Other tests rely on the order of
    // the boxes: the pillar is obstacles[0] and a room wall comes last.
    const glm::vec3 room(8, 1.5f, 8);
    source.obstacles.push_back(NavBox{room + glm::vec3(0, 0, -3), {6.5f, 3, 0.5f}});
    source.obstacles.push_back(NavBox{room + glm::vec3(0, 0, 3), {6.5f, 3, 0.5f}});
    source.obstacles.push_back(NavBox{room + glm::vec3(-3, 0, 0), {0.5f, 3, 6.5f}});
    source.obstacles.push_back(NavBox{room + glm::vec3(3, 0, 0), {0.5f, 3, 6.5f}});
    // The point is outside the room, so the ground within the walls cannot be reached from it.
    source.reachableFrom = {{-12, 0, -12}};
    return source;
}

// What a match can tell apart: Detour's tile bytes, each polygon's flags, and a path.
struct Observed {
    std::vector<unsigned char> tile;
    std::vector<unsigned short> flags;
    int enabled = 0;
    std::vector<glm::vec3> path;
    bool operator==(const Observed&) const = default;
};
// Reduces a mesh to plain values that no longer refer to it, so the mesh may be destroyed before
// the comparison. Callers do pass a temporary.
Observed Observe(const NavMesh& mesh) {
    Observed o;
    const dtNavMesh& detour = *mesh.detour().mesh;
    const dtMeshTile* tile = detour.getTile(0);
    // The bytes are copied with their length from the tile, so a difference in size counts as well
    // as one in content.
    o.tile.assign(tile->data, tile->data + tile->dataSize);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        o.flags.push_back(tile->polys[i].flags);
    }
    o.enabled = mesh.enabledPolygonCount();
    NavMeshPath path;
    // The path runs along open ground, and its corners are compared exactly, without a tolerance.
    mesh.CalculatePath({-12, 0, -12}, {12, 0, -12}, kAllAreas, path);
    o.path = path.corners;
    return o;
}

TEST(NavMeshCache, AKeptMeshIsTheFreshBuildInThisProcessAndTheNext) {
    CacheFolder folder;
    const Observed fresh = Observe(*NavMesh::Build(Yard()));
    NavMeshCache first(folder.path());
    EXPECT_EQ(Observe(*NavMesh::BuildCached(Yard(), first)), fresh) << "a miss";
    const fs::path file = first.FileOf(NavMeshCache::KeyOf(Yard()));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Observe(*NavMesh::BuildCached(Yard(), first)), fresh) << "kept in memory";

    // A later process finds the file; the file alone must do, so the builder cannot run.
    NavMeshCache later(folder.path());
    // Capturing starts after the earlier builds, so only what reading the file logs is counted. A
    // single line, such as a warning about the file, fails the test.
    LogCapture log;
    EXPECT_EQ(Observe(*NavMesh::BuildCached(Yard(), later)), fresh) << "read from the file";
    EXPECT_TRUE(log.lines().empty());
}

TEST(NavMeshCache, WhatChangesTheMeshChangesTheKeyAndNothingElseDoes) {
    const std::uint64_t base = NavMeshCache::KeyOf(Yard());
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*apply)(NavMeshSource&);
        bool newKey;
    };
    const Case cases[] = {
        {"a box moved a millimetre", [](NavMeshSource& s) { s.obstacles[0].center.x += 0.001f; },
         true},
        {"a box turned", [](NavMeshSource& s) { s.obstacles[0].yawDegrees = 21.0f; }, true},
        {"a box grown", [](NavMeshSource& s) { s.walkable[0].size.z = 31.0f; }, true},
        {"an obstacle made walkable",
         [](NavMeshSource& s) {
             // The box is copied before it is removed. Its geometry stays the same, so the key has
             // to depend on which of the two lists a box is in, not just on the boxes.
             s.walkable.push_back(s.obstacles.back());
             s.obstacles.pop_back();
         },
         true},
        {"a box added",
         [](NavMeshSource& s) {
             s.obstacles.push_back(NavBox{{5, 1, -5}, {1, 2, 1}});
         },
         true},
        {"a wider agent", [](NavMeshSource& s) { s.settings.agentRadius = 0.6f; }, true},
        {"finer cells", [](NavMeshSource& s) { s.settings.cellSize = 0.2f; }, true},
        {"a box renamed", [](NavMeshSource& s) { s.obstacles[0].label = "column"; }, false},
        // Reachability is applied to the kept data on every load, not baked into it.
        {"another reachable point",
         [](NavMeshSource& s) {
             s.reachableFrom = {{8, 0, 8}};
         },
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from an unchanged source, so no change carries over into the next.
        NavMeshSource changed = Yard();
        c.apply(changed);
        // Comparing the inequality with newKey checks both directions: a change that matters must
        // give another key, and one that does not must give the same.
        EXPECT_EQ(NavMeshCache::KeyOf(changed) != base, c.newKey) << c.change;
    }

    // A changed map misses and is built fresh, beside the old one's file.
    CacheFolder folder;
    NavMeshCache cache(folder.path());
    // The result is dropped; the call is here to fill the cache and write the first file.
    NavMesh::BuildCached(Yard(), cache);
    NavMeshSource moved = Yard();
    moved.obstacles[0].center = {-6, 1.5f, 6};
    EXPECT_EQ(Observe(*NavMesh::BuildCached(moved, cache)), Observe(*NavMesh::Build(moved)));
    EXPECT_TRUE(fs::exists(cache.FileOf(NavMeshCache::KeyOf(moved))));
    EXPECT_TRUE(fs::exists(cache.FileOf(base)));

    // Reachability differs per load although the kept data is shared.
    NavMeshSource inside = Yard();
    // The point is now inside the room, so the ground outside becomes the unreachable part. The
    // key equals that of Yard(), already cached above, so flags left over from that load would
    // show up as a difference here.
    inside.reachableFrom = {{8, 0, 8}};
    EXPECT_EQ(Observe(*NavMesh::BuildCached(inside, cache)), Observe(*NavMesh::Build(inside)));
}

TEST(NavMeshCache, ADamagedFileOrAFolderThatCannotBeWrittenFallsBackToBuilding) {
    const Observed fresh = Observe(*NavMesh::Build(Yard()));
    CacheFolder folder;
    // This cache is made only to ask for the file's name; the block below writes the file.
    const fs::path file = NavMeshCache(folder.path()).FileOf(NavMeshCache::KeyOf(Yard()));
    {
        NavMeshCache cache(folder.path());
        NavMesh::BuildCached(Yard(), cache);
    }
    // The size of the whole file. The damages count back from it, and the loop expects every
    // rewritten file to have it again.
    const auto size = fs::file_size(file);
    struct Damage {
        const char* what;
        const char* warning;
        void (*apply)(const fs::path&, std::uintmax_t);
    };
    const Damage damages[] = {
        {"a flipped byte", "checksum",
         [](const fs::path& f, std::uintmax_t n) {
             // Opened for both reading and writing so that the rest of the file is kept; opening
             // for writing alone would empty it. One byte is overwritten and the length stays the
             // same, so the length cannot give the damage away.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(n - 10));
             io.put('\x5a');
         }},
        {"cut short", "cut short",
         [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n - 100); }},
        {"not ours", "not a navigation mesh cache file",
         [](const fs::path& f, std::uintmax_t) { std::ofstream(f) << "hello"; }},
    };
    for (const Damage& d : damages) {
        d.apply(file, size);
        // A new cache for each damage holds nothing in memory and so has to read the file. The
        // earlier ones would answer with the mesh they had kept.
        NavMeshCache cache(folder.path());
        LogCapture log;
        EXPECT_EQ(Observe(*NavMesh::BuildCached(Yard(), cache)), fresh) << d.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string())) << d.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, d.warning)) << d.what;
        // A whole file also matters to the next pass, which applies its damage to what this one
        // left behind.
        EXPECT_EQ(fs::file_size(file), size) << d.what << ": written again whole";
    }

    // A folder that is a file: meshes are still built, kept in memory, and the reason said once.
    const fs::path blocked = folder.path() / "blocked";
    std::ofstream(blocked) << "a file, not a folder";
    NavMeshCache cache(blocked);
    LogCapture log;
    EXPECT_EQ(Observe(*NavMesh::BuildCached(Yard(), cache)), fresh);
    NavMeshSource other = Yard();
    // Without its last wall this source has another key, so the cache meets the unusable folder a
    // second time. The count below must still be one.
    other.obstacles.pop_back();
    NavMesh::BuildCached(other, cache);
    EXPECT_EQ(log.Count("memory only"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, blocked.string()));
}

}  // namespace
}  // namespace skirmish::engine
