/*
 * Keeps the bytes of built navigation meshes in memory and on disk, under a key hashed from
 * everything that shapes them. BuildCached computes the key and asks Find, which looks in memory
 * and then in the file; on a miss it builds the mesh and hands the bytes to Keep for both places.
 * Trouble with the disk costs only time: an unusable file or a failed write ends in a warning, and
 * the mesh is built instead. Find, Keep and ForgetMemory take the mutex, and Read and Write run
 * while it is held.
 */
#include "platform/nav/nav_mesh_cache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <DetourNavMesh.h>

#include "platform/core/log.h"
#include "platform/core/replace_file.h"
#include "platform/nav/nav_mesh.h"

#ifndef SKIRMISH_NAV_BUILDER
#error "the build defines SKIRMISH_NAV_BUILDER as a hash of the navigation mesh builder's source"
#endif

namespace skirmish::engine {

namespace {

// Also part of the key, so changing it gives every mesh a new file name besides making Read refuse
// files with the old text.
constexpr std::string_view kMagic = "skirmish navmesh 1\n";

// 64-bit FNV-1a: the result depends on the order of the bytes, and the multiplication is meant to
// wrap.
class Fnv {
public:
    void Add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }
    // Hashes the value's raw bytes, so it suits plain numbers but not types with padding or
    // pointers.
    template <typename T>
    void Add(const T& value) {
        Add(&value, sizeof(value));
    }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

void AddBoxes(Fnv& fnv, const std::vector<NavBox>& boxes) {
    // The count marks where one list ends. Floors A and B without obstacles hash as 2, A, B, 0,
    // while floor A with obstacle B hashes as 1, A, 1, B.
    fnv.Add(static_cast<std::uint64_t>(boxes.size()));
    for (const NavBox& box : boxes) {
        // Labels only name boxes in errors; they do not change the mesh.
        for (const float f : {box.center.x, box.center.y, box.center.z, box.size.x, box.size.y,
                              box.size.z, box.yawDegrees}) {
            fnv.Add(f);
        }
    }
}

std::uint64_t Checksum(const std::vector<unsigned char>& data) {
    Fnv fnv;
    fnv.Add(data.data(), data.size());
    return fnv.hash();
}

// Fills from the last digit and always gives 16, so 255 ends in "ff" after fourteen zeros.
std::string Hex(std::uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[value & 0xf];
        value >>= 4;
    }
    return text;
}

void Append(std::string& out, std::uint64_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Copies because the words follow a 19-byte magic line and are not aligned. The caller makes sure
// that 8 bytes are there.
std::uint64_t ReadWord(const std::string& in, std::size_t at) {
    std::uint64_t value = 0;
    std::memcpy(&value, in.data() + at, sizeof(value));
    return value;
}

}  // namespace

NavMeshCache::NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

NavMeshCache& NavMeshCache::Shared() {
    static NavMeshCache cache(DefaultFolder());
    return cache;
}

std::filesystem::path NavMeshCache::DefaultFolder() {
    // A variable that is set but empty counts as unset. With neither one the folder is empty,
    // which keeps the cache in memory only.
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME"); cacheHome && *cacheHome) {
        return std::filesystem::path(cacheHome) / "skirmish" / "navmesh";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "skirmish" / "navmesh";
    }
    return {};
}

// Must cover all that BuildData reads, or a stale mesh would be found after a change.
// reachableFrom is left out on purpose: FromData applies it after loading, so sources differing
// only in it share one entry.
std::uint64_t NavMeshCache::KeyOf(const NavMeshSource& source) {
    Fnv fnv;
    fnv.Add(kMagic.data(), kMagic.size());
    const std::string_view builder = SKIRMISH_NAV_BUILDER;
    fnv.Add(builder.data(), builder.size());
    fnv.Add(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
    const NavMeshBuildSettings& s = source.settings;
    for (const float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                          s.cellSize, s.cellHeight}) {
        fnv.Add(f);
    }
    AddBoxes(fnv, source.walkable);
    AddBoxes(fnv, source.obstacles);
    return fnv.hash();
}

std::filesystem::path NavMeshCache::FileOf(std::uint64_t key) const {
    return folder_.empty() ? std::filesystem::path() : folder_ / (Hex(key) + ".bin");
}

std::shared_ptr<const std::vector<unsigned char>> NavMeshCache::Find(std::uint64_t key) {
    std::lock_guard lock(mutex_);
    if (auto it = memory_.find(key); it != memory_.end()) {
        return it->second;
    }
    std::optional<std::vector<unsigned char>> read = Read(key);
    if (!read) {
        return nullptr;
    }
    // Shared and constant, so a caller's data outlives ForgetMemory or a replacement of the entry.
    auto kept = std::make_shared<const std::vector<unsigned char>>(std::move(*read));
    memory_.emplace(key, kept);
    return kept;
}

void NavMeshCache::Keep(std::uint64_t key, std::vector<unsigned char> data) {
    std::lock_guard lock(mutex_);
    auto kept = std::make_shared<const std::vector<unsigned char>>(std::move(data));
    // Assigns rather than emplaces, since an entry whose data did not load has to be replaced.
    memory_[key] = kept;
    Write(key, *kept);
}

void NavMeshCache::ForgetMemory() {
    std::lock_guard lock(mutex_);
    memory_.clear();
}

// A file is the magic line, its key, the data's length and checksum, then the data.
std::optional<std::vector<unsigned char>> NavMeshCache::Read(std::uint64_t key) const {
    const std::filesystem::path file = FileOf(key);
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 19 + 24 = 43 bytes: the key is at 19, the length at 27, the checksum at 35 and the data from
    // 43 on.
    const std::size_t header = kMagic.size() + 3 * sizeof(std::uint64_t);
    // The first fault found is reported. The size is tested before any word is read, so ReadWord
    // stays within the bytes.
    std::string fault;
    if (!in.good() && !in.eof()) {
        fault = "could not be read";
    } else if (bytes.size() < header ||
               std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
        fault = "is not a navigation mesh cache file";
    } else if (ReadWord(bytes, kMagic.size()) != key ||
               ReadWord(bytes, kMagic.size() + 8) != bytes.size() - header) {
        fault = "holds another mesh or was cut short";
    }
    std::vector<unsigned char> data;
    if (fault.empty()) {
        data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(header), bytes.end());
        if (Checksum(data) != ReadWord(bytes, kMagic.size() + 16)) {
            fault = "is damaged (its checksum does not match)";
        }
    }
    if (!fault.empty()) {
        Log::Warning("navigation mesh cache: " + file.string() + " " + fault +
                     "; building the mesh again");
        return std::nullopt;
    }
    return data;
}

void NavMeshCache::Write(std::uint64_t key, const std::vector<unsigned char>& data) {
    const std::filesystem::path file = FileOf(key);
    // After one failure this cache stops writing, which gives one warning instead of one per mesh.
    if (file.empty() || writeFailed_) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::string bytes(kMagic);
    Append(bytes, key);
    Append(bytes, data.size());
    Append(bytes, Checksum(data));
    bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    const std::string failure = error ? "cannot make " + folder_.string() + ": " + error.message()
                                      : ReplaceFile(file, bytes);
    if (!failure.empty()) {
        writeFailed_ = true;
        Log::Warning("navigation mesh cache: " + failure +
                     "; meshes are kept in memory only and built again by the next run");
    }
}

std::shared_ptr<NavMesh> NavMesh::BuildCached(const NavMeshSource& source, NavMeshCache& cache) {
    const std::uint64_t key = NavMeshCache::KeyOf(source);
    if (const auto kept = cache.Find(key)) {
        try {
            return FromData(source, *kept);
        } catch (const NavMeshBuildError& e) {
            Log::Warning("navigation mesh cache: the kept data of " + cache.FileOf(key).string() +
                         " did not load (" + e.what() + "); building the mesh again");
        }
    }
    // Reached on a miss and also when kept data did not load.
    std::vector<unsigned char> data = BuildData(source);
    std::shared_ptr<NavMesh> mesh = FromData(source, data);
    // Only after FromData succeeded, so bytes that Detour refuses are never stored.
    cache.Keep(key, std::move(data));
    return mesh;
}

}  // namespace skirmish::engine
