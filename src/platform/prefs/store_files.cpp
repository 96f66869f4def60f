#include "platform/prefs/store_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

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

std::function<void(std::string_view)>& StepHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

// Tells the hook, if any, which step is next.
void Step(std::string_view what, const std::filesystem::path& path) {
    if (StepHook()) {
        StepHook()(std::string(what) + " " + path.string());
    }
}

// Renames `from` to `to`, refusing to replace an existing file.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error) {
    if (Exists(to)) {
        error = Quoted(to) + " already exists";
        return false;
    }
    Step("rename", from);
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

// Renames each present `file`+suffix to `base`+suffix, the first suffix last; the first one that
// fails stops the move. Only for file systems without hard links: a process killed between two
// renames leaves the files apart (none lost, but the store's file without its log).
bool RenameEach(const std::filesystem::path& file, const std::string& base,
                const std::vector<std::string>& suffixes, std::string& error) {
    for (auto suffix = suffixes.rbegin(); suffix != suffixes.rend(); ++suffix) {
        const std::filesystem::path from = file.string() + *suffix;
        const std::filesystem::path to = base + *suffix;
        if (Exists(from) && !MoveWithoutReplacing(from, to, error)) {
            error = "could not rename " + Quoted(from) + " to " + Quoted(to) + ": " + error;
            return false;
        }
    }
    return true;
}

// Sets each present `file`+suffix aside as `base`+suffix. Every file first gets its new name as
// a second link, and only once all have one are the old names removed, the first suffix's
// first. A process killed while linking leaves every file in place, so the next start decides
// again and sets them all aside; one killed while removing leaves the first suffix's file gone
// and the others' bytes already under their new names, which FinishInterruptedMove clears up.
// No step can part a store from its log or lose a byte of either.
bool MoveEach(const std::filesystem::path& file, const std::string& base,
              const std::vector<std::string>& suffixes, std::string& error) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> linked;
    for (const std::string& suffix : suffixes) {
        const std::filesystem::path from = file.string() + suffix;
        const std::filesystem::path to = base + suffix;
        if (!Exists(from)) {
            continue;
        }
        Step("link", from);
        if (link(from.c_str(), to.c_str()) != 0) {
            const int failed = errno;
            if (failed == EPERM || failed == ENOTSUP || failed == EOPNOTSUPP || failed == EMLINK) {
                // No hard links here: undo the links made so far and rename instead.
                for (const auto& done : linked) {
                    unlink(done.second.c_str());
                }
                Log::Info("the file system of " + Quoted(file) + " has no hard links (" +
                          std::strerror(failed) + "); renaming its files one by one instead");
                return RenameEach(file, base, suffixes, error);
            }
            for (const auto& done : linked) {
                unlink(done.second.c_str());
            }
            error = "could not link " + Quoted(from) + " as " + Quoted(to) + ": " +
                    std::strerror(failed);
            return false;
        }
        linked.emplace_back(from, to);
    }
    for (const auto& [from, to] : linked) {
        Step("unlink", from);
        if (unlink(from.c_str()) != 0) {
            error = "set " + Quoted(from) + " aside as " + Quoted(to) +
                    " but could not remove its old name: " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Another name of the file at `path` in the same folder (a second hard link), or an empty path.
std::filesystem::path OtherLinkOf(const std::filesystem::path& path) {
    struct stat self {};
    if (lstat(path.c_str(), &self) != 0) {
        return {};
    }
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), code)) {
        struct stat other {};
        if (entry.path() != path && lstat(entry.path().c_str(), &other) == 0 &&
            other.st_ino == self.st_ino && other.st_dev == self.st_dev) {
            return entry.path();
        }
    }
    return {};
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

void SetMoveStepHookForTesting(std::function<void(std::string_view step)> hook) {
    StepHook() = std::move(hook);
}

bool FinishInterruptedMove(const std::filesystem::path& file, std::string& error) {
    std::error_code code;
    const bool missing = !Exists(file);
    const bool empty = !missing && std::filesystem::is_regular_file(file, code) &&
                       std::filesystem::file_size(file, code) == 0;
    const bool hasLog = Exists(file.string() + "-wal");
    // A side file with a second name in the folder was linked aside by a move that was cut
    // short, and its bytes are safe under the new name. Its old name goes when the move had got
    // past its first removal: the store's file gone (a store's move removes it first), or the
    // log gone and its index left (a log's move removes the log first). Had the move not got
    // that far, the file is looked at again and set aside whole, so nothing is taken from it.
    bool strays = false;
    for (const char* suffix : kSideFiles) {
        const std::filesystem::path side = file.string() + suffix;
        if (!Exists(side)) {
            continue;
        }
        const std::filesystem::path other = OtherLinkOf(side);
        const bool pastFirstRemoval =
            missing || empty || (!hasLog && side.string().ends_with("-shm"));
        if (other.empty() || !pastFirstRemoval) {
            strays = true;
            continue;
        }
        if (unlink(side.c_str()) != 0) {
            error = "could not remove " + Quoted(side) + ", already set aside as " + Quoted(other) +
                    ": " + std::strerror(errno);
            return false;
        }
        Log::Info("preference store " + Quoted(file) + ": finished setting aside " + Quoted(other) +
                  ", which a stopped process had left under its old name " + Quoted(side) + " too");
    }
    if (!strays || !(missing || empty)) {
        return true;
    }
    // With no database in the file, SQLite would delete the log or journal beside it unread.
    std::vector<std::string> suffixes(std::begin(kSideFiles), std::end(kSideFiles));
    const std::string base = FreeBase(file, "stray", suffixes);
    if (!MoveEach(file, base, suffixes, error)) {
        return false;
    }
    Log::Warning("preference store " + Quoted(file) + (missing ? " is missing" : " is empty") +
                 " but a database's log or journal was beside it; set it aside unapplied as " +
                 Quoted(base) + " (with its suffix)");
    return true;
}

std::filesystem::path MoveLogAside(const std::filesystem::path& file, std::string_view label,
                                   std::string& error) {
    const std::vector<std::string> suffixes = {"-wal", "-shm"};
    const std::string base = FreeBase(file, label, suffixes);
    return MoveEach(file, base, suffixes, error) ? std::filesystem::path(base + "-wal")
                                                 : std::filesystem::path();
}

}  // namespace skirmish::engine::prefs_detail
