/*
 * Turns a failed store operation into one sentence with cause and remedy. The recorded codes are
 * tried first, and where they say only that access was denied, the file system is asked why, so
 * the answer reflects its state when the message is made.
 */
#include "platform/prefs/store_failure.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/prefs/store_files.h"

namespace skirmish::engine::prefs_detail {
namespace {

constexpr const char* kElsewhere = ", or pass --data-dir DIR to keep saved state elsewhere";

bool Writable(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

// SQLite opens a file it may not write read-only and says only that: whether that is the file
// system's doing or the permissions' is for the folder to tell.
bool OnReadOnlyFileSystem(const std::filesystem::path& folder) {
    // If statvfs itself fails, the folder counts as not read-only and the later checks decide.
    struct statvfs info {};
    return statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

}  // namespace

bool IsDiskFull(const Failure& failure) {
    // The low byte of an extended code is its primary code: 778 (SQLITE_IOERR_WRITE) gives 10, not
    // SQLITE_FULL's 13, yet still counts as full when errno is ENOSPC or EDQUOT.
    return (failure.sqliteCode & 0xff) == SQLITE_FULL || failure.systemErrno == ENOSPC ||
           failure.systemErrno == EDQUOT;
}

std::string Describe(const Failure& failure, const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const int primary = failure.sqliteCode & 0xff;
    const std::string because = failure.detail.empty() ? "" : " (" + failure.detail + ")";
    if (IsDiskFull(failure)) {
        return "the disk holding " + Quoted(folder) + " is full" + because +
               "; free some space" + kElsewhere;
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return Quoted(file) + " is locked by another program" + because +
               "; close whatever has it open and start again" + kElsewhere;
    }
    // Says only that access was refused; the checks below go from the file system to the folder to
    // the file, so the widest cause is named.
    const bool denied = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                        primary == SQLITE_PERM || failure.systemErrno == EACCES ||
                        failure.systemErrno == EPERM;
    if (failure.systemErrno == EROFS || (denied && OnReadOnlyFileSystem(folder))) {
        return Quoted(folder) + " is on a read-only file system" + because + "; mount it writable" +
               kElsewhere;
    }
    if (denied && !Writable(folder)) {
        return "the folder " + Quoted(folder) + " is read-only: the game cannot create or change "
               "its files there" + because + "; make it writable (chmod u+w)" + kElsewhere;
    }
    // The exists test matters because access also fails for a missing file, which would otherwise
    // be called read-only.
    if (denied && std::filesystem::exists(file) && !Writable(file)) {
        return "the file " + Quoted(file) + " is read-only" + because +
               "; make it writable (chmod u+w)" + kElsewhere;
    }
    // Reached by failures no case above explains, including a denial where both folder and file
    // look writable.
    return "cannot use " + Quoted(file) + because + "; check that it is a file the game may " +
           "read and write" + kElsewhere;
}

}  // namespace skirmish::engine::prefs_detail
