#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace skirmish::engine {

struct NavMeshSource;

// Keeps the tile data of navigation meshes already built, so a map's mesh is voxelised once:
// in memory for the rest of the process (the next match on the map), and as one file per mesh
// in a folder for later processes. Entries are found by a hash of everything the build reads
// (boxes, settings) and of the builder itself, so editing a map or the builder makes a new
// entry rather than reusing a stale one. A file that is damaged or unreadable is reported and
// built again; a folder that cannot be written to leaves the cache in memory only. Safe to use
// from several threads (matches run side by side share one).
class NavMeshCache {
public:
    // An empty folder keeps entries in memory only.
    explicit NavMeshCache(std::filesystem::path folder);

    // The process's cache, in DefaultFolder().
    static NavMeshCache& Shared();
    // $XDG_CACHE_HOME/skirmish/navmesh, or ~/.cache/skirmish/navmesh; empty when neither
    // XDG_CACHE_HOME nor HOME is set.
    static std::filesystem::path DefaultFolder();

    static std::uint64_t KeyOf(const NavMeshSource& source);

    std::shared_ptr<const std::vector<unsigned char>> Find(std::uint64_t key);
    void Keep(std::uint64_t key, std::vector<unsigned char> data);
    // Drops what memory holds; the files stay (a benchmark's cold start, a test's fresh process).
    void ForgetMemory();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path FileOf(std::uint64_t key) const;

private:
    std::optional<std::vector<unsigned char>> Read(std::uint64_t key) const;
    void Write(std::uint64_t key, const std::vector<unsigned char>& data);

    std::filesystem::path folder_;
    std::mutex mutex_;
    std::map<std::uint64_t, std::shared_ptr<const std::vector<unsigned char>>> memory_;
    bool writeFailed_ = false;  // said once; later writes are not tried
};

}  // namespace skirmish::engine
