/*
 * Takes the one-copy-per-folder lock: Take opens or creates the lock file, tries flock on it once
 * without waiting, and gives back either an object that owns the descriptor or the reason there is
 * none. Closing the descriptor in the destructor is what releases the lock.
 */
#include "platform/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/prefs/store_files.h"

namespace skirmish::engine {

DataFolderLock::Taking DataFolderLock::Take(const std::filesystem::path& folder) {
    Taking taking;
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC: a program the game starts must not inherit, and so keep, the lock.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access, so a lock file that cannot be opened for writing can still
    // serve.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        const int cause = errno;
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);  // an existing lock file locks read-only
        // ENOENT from the second open would only say the file is missing; the first error tells
        // why it could not be created.
        errno = fd < 0 && errno == ENOENT ? cause : errno;
    }
    if (fd < 0) {
        taking.systemErrno = errno;
        taking.error = "cannot create the lock file " + prefs_detail::Quoted(file) + ": " +
                       std::strerror(errno);
        return taking;
    }
    int locked = 0;
    do {
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; only a signal's EINTR is
        // retried.
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Saved first, as close may change errno.
        const int cause = errno;
        close(fd);
        taking.systemErrno = cause;
        if (cause == EWOULDBLOCK) {
            taking.heldByAnotherCopy = true;
            taking.error = "another copy of the game is running on the data folder " +
                           prefs_detail::Quoted(folder) + " (it holds " +
                           prefs_detail::Quoted(file) +
                           "); close that copy first, or pass --data-dir DIR to use another folder";
        } else {
            taking.unsupported = cause == ENOLCK || cause == EOPNOTSUPP || cause == ENOSYS;
            taking.error = "cannot lock " + prefs_detail::Quoted(file) + ": " +
                           std::strerror(cause);
        }
        return taking;
    }
    taking.lock.reset(new DataFolderLock(fd));
    return taking;
}

DataFolderLock::~DataFolderLock() {
    close(fd_);
}

}  // namespace skirmish::engine
