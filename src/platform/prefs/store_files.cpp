#include "platform/prefs/store_files.h"

#include <ctime>
#include <system_error>
#include <vector>

namespace skirmish::engine::prefs_detail {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

// Renames `from` to `to`, refusing to replace an existing file.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error) {
    if (Exists(to)) {
        error = Quoted(to) + " already exists";
        return false;
    }
    std::error_code code;
    std::filesystem::rename(from, to, code);
    if (code) {
        error = code.message();
        return false;
    }
    return true;
}

// A base name `file`.<label>-<time>[-n] under which none of the given suffixes is taken.
std::string FreeBase(const std::filesystem::path& file, std::string_view label,
                     const std::vector<std::string>& suffixes) {
    const std::string stamped = file.string() + "." + std::string(label) + "-" + UtcStamp();
    std::string base = stamped;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const std::string& suffix : suffixes) {
            taken = taken || Exists(base + suffix);
        }
        if (!taken) {
            return base;
        }
        base = stamped + "-" + std::to_string(n);
    }
}

// Moves each present `file`+suffix to `base`+suffix; the first one that fails stops the move.
bool MoveEach(const std::filesystem::path& file, const std::string& base,
              const std::vector<std::string>& suffixes, std::string& error) {
    for (const std::string& suffix : suffixes) {
        const std::filesystem::path from = file.string() + suffix;
        const std::filesystem::path to = base + suffix;
        if (Exists(from) && !MoveWithoutReplacing(from, to, error)) {
            error = "could not rename " + Quoted(from) + " to " + Quoted(to) + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::filesystem::path MoveStoreAside(const std::filesystem::path& file, std::string_view label,
                                     std::string& error) {
    std::vector<std::string> suffixes = {""};
    suffixes.insert(suffixes.end(), std::begin(kSideFiles), std::end(kSideFiles));
    const std::string base = FreeBase(file, label, suffixes);
    return MoveEach(file, base, suffixes, error) ? std::filesystem::path(base)
                                                 : std::filesystem::path();
}

std::filesystem::path MoveLogAside(const std::filesystem::path& file, std::string_view label,
                                   std::string& error) {
    const std::vector<std::string> suffixes = {"-wal", "-shm"};
    const std::string base = FreeBase(file, label, suffixes);
    return MoveEach(file, base, suffixes, error) ? std::filesystem::path(base + "-wal")
                                                 : std::filesystem::path();
}

}  // namespace skirmish::engine::prefs_detail
