#include "platform/core/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace skirmish::engine {

namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Writes all of `bytes`, through short writes and interruptions; errno tells why it could not.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;  // a write that moves nothing would loop for ever
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside `name` in `folder`, with the permissions a file made by open() gets (mkstemp's
// would be private to the owner, and the renamed file keeps them). Returns its descriptor, or -1.
int CreateTemporary(const std::filesystem::path& folder, const std::string& name,
                    std::filesystem::path& made) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder /
               ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // In the same folder: a rename is atomic only within one file system.
    std::filesystem::path temporary;
    const int fd = CreateTemporary(folder, file.filename().string(), temporary);
    if (fd < 0) {
        return Failure("cannot create a temporary file for", file, errno);
    }
    std::string error;
    if (!WriteAll(fd, bytes)) {
        error = Failure("cannot write", temporary, errno);
    } else if (::fsync(fd) != 0) {
        error = Failure("cannot sync", temporary, errno);
    }
    // A close can be the first to report a failed write on some file systems.
    if (::close(fd) != 0 && error.empty()) {
        error = Failure("cannot close", temporary, errno);
    }
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = Failure("cannot rename " + temporary.string() + " to", file, errno);
    }
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself lasts once the folder's entry is on disk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        error = Failure("cannot sync the folder of", file, errno);
    }
    if (dir >= 0) {
        ::close(dir);
    }
    return error;
}

}  // namespace skirmish::engine
