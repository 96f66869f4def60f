// Loaded with LD_PRELOAD into a program under test: counts the calls that change files under one
// folder (writes, truncations, syncs, renames, removals) and kills its own process with SIGKILL
// just before the Nth, as a power cut or an out-of-memory kill would stop it there; or fails
// every call from the Nth on with ENOSPC, as a disk that has just filled up.
//
//   SKIRMISH_IO_FOLDER=DIR   only calls on files in DIR (an absolute path) count
//   SKIRMISH_IO_KILL_AT=N    the call to die at (1 is the first); 0 or unset: never die
//   SKIRMISH_IO_FULL_AT=N    the first call to fail with ENOSPC; 0 or unset: none fails
//   SKIRMISH_IO_COUNT=FILE   at a normal exit, the number of calls counted is written to FILE
//
// SQLite and the C++ library reach these through the C library's exported names, which is what
// LD_PRELOAD can stand in for.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> counted{0};

const char* Folder() {
    static const char* folder = std::getenv("SKIRMISH_IO_FOLDER");
    return folder && *folder ? folder : nullptr;
}

long FromEnv(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : 0L;
}

long KillAt() {
    static const long at = FromEnv("SKIRMISH_IO_KILL_AT");
    return at;
}

long FullAt() {
    static const long at = FromEnv("SKIRMISH_IO_FULL_AT");
    return at;
}

bool InFolder(const char* path) {
    const char* folder = Folder();
    if (!folder || !path) {
        return false;
    }
    const std::size_t n = std::strlen(folder);
    return std::strncmp(path, folder, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

bool FdInFolder(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) {
        return false;
    }
    target[n] = '\0';
    return InFolder(target);
}

// Counts one call that changes the folder, and dies before it when it is the chosen one. True
// when the call must fail as on a full disk (errno is set then); a removal never does, as
// removing a file is how room is made.
bool Count(bool inFolder, bool needsRoom = true) {
    if (!inFolder) {
        return false;
    }
    const long n = ++counted;
    if (KillAt() > 0 && n == KillAt()) {
        kill(getpid(), SIGKILL);
    }
    if (needsRoom && FullAt() > 0 && n >= FullAt()) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

template <typename F>
F Real(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "io_kill_shim: the C library has no %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(found);
}

struct CountReport {
    ~CountReport() {
        const char* file = std::getenv("SKIRMISH_IO_COUNT");
        if (!file || !*file) {
            return;
        }
        if (std::FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%ld\n", counted.load());
            std::fclose(out);
        } else {
            std::fprintf(stderr, "io_kill_shim: cannot write the count to %s\n", file);
        }
    }
} countReport;

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t size) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd, buffer, size);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t at) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd, buffer, size, at);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t at) {
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd, buffer, size, at);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static auto real = Real<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd, parts, count);
}

int ftruncate(int fd, off_t size) {
    static auto real = Real<int (*)(int, off_t)>("ftruncate");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd, size);
}

int ftruncate64(int fd, off64_t size) {
    static auto real = Real<int (*)(int, off64_t)>("ftruncate64");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd, size);
}

int fsync(int fd) {
    static auto real = Real<int (*)(int)>("fsync");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd);
}

int fdatasync(int fd) {
    static auto real = Real<int (*)(int)>("fdatasync");
    if (Count(FdInFolder(fd))) {
        return -1;
    }
    return real(fd);
}

int rename(const char* from, const char* to) {
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    if (Count(InFolder(from) || InFolder(to))) {
        return -1;
    }
    return real(from, to);
}

int unlink(const char* path) {
    static auto real = Real<int (*)(const char*)>("unlink");
    if (Count(InFolder(path), false)) {
        return -1;
    }
    return real(path);
}

}  // extern "C"
