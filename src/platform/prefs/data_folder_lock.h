#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace skirmish::engine {

// Keeps a second running copy of the game off a data folder: each copy would hold its own
// values in memory and overwrite the other's progress at every save.
//
// The lock is an advisory lock (flock) on the file "prefs.lock" in the folder, held for as long
// as this object lives. The operating system drops it when the process ends in any way, a crash
// or SIGKILL included, so there is never a stale lock to clear by hand. The lock file itself is
// left in place; its content means nothing.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "prefs.lock";

    struct Taking;
    // Takes the folder's lock without waiting.
    static Taking Take(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

struct DataFolderLock::Taking {
    std::unique_ptr<DataFolderLock> lock;  // null when not taken
    bool heldByAnotherCopy = false;        // another process holds it
    bool unsupported = false;              // the file system has no such locks (some network ones)
    int systemErrno = 0;                   // why the lock file could not be opened
    std::string error;                     // names the folder and says what to do; empty if taken
};

}  // namespace skirmish::engine
