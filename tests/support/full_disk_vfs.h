/*
 * Interposes on SQLite's default file system by registering an altered copy of it in which open is
 * the only call replaced. Each opened file is a small shim with the real file placed behind it in
 * the same allocation, and the shim's method table forwards calls to that real file. The write,
 * truncate and shared-memory calls first look at one flag shared by all the files, so a test can
 * open a database normally, set the flag, and have the next write fail.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>

// For tests: a SQLite file system that behaves like a full disk when asked. While a FullDisk
// lives it is SQLite's default file system, passing everything to the real one; while full() is
// set, every write, every growth of a file and every new shared-memory region fails with
// SQLITE_FULL, as they do on a disk with no room left. Reads keep working.
namespace skirmish::testing {

// Must outlive every connection opened through it: open files point back to this object and use
// the method table stored in it.
class FullDisk {
public:
    // The real file system is looked up before this one is registered, as a null name returns the
    // current default. The copy keeps the other entry points, so deleting a file or checking for
    // one runs the real code.
    FullDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "skirmish-full-disk";
        // SQLite allocates this many bytes per file, so the size has to cover both parts: with a
        // 24-byte File and a real file of 120 bytes it is 144, and the real one starts at byte 24.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of vfs_, and vfs_ holds the address of this object, so a copy would
    // still lead back to the first one.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void SetFull(bool full) { full_ = full; }
    bool full() const { return full_; }

private:
    struct File {
        sqlite3_file base;
        FullDisk* disk;
        sqlite3_file* real;  // lives right after this struct
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Full(sqlite3_file* f) { return reinterpret_cast<File*>(f)->disk->full_; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        auto* shim = reinterpret_cast<File*>(file);
        shim->disk = self;
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        // SQLite closes a file whose pMethods is set even when its open failed, so this stays null
        // unless the real open has set its own.
        shim->base.pMethods = nullptr;
        // The real file system is passed its own sqlite3_vfs, because pAppData in the copy now
        // holds this object.
        const int rc = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
        if (shim->real->pMethods) {
            self->methods_ = *shim->real->pMethods;
            self->methods_.xClose = [](sqlite3_file* f) {
                return Real(f)->pMethods->xClose(Real(f));
            };
            self->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
                return Real(f)->pMethods->xRead(Real(f), b, n, at);
            };
            self->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
                return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, at);
            };
            self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return Full(f) ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
            };
            self->methods_.xSync = [](sqlite3_file* f, int flags) {
                return Real(f)->pMethods->xSync(Real(f), flags);
            };
            self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            };
            self->methods_.xLock = [](sqlite3_file* f, int level) {
                return Real(f)->pMethods->xLock(Real(f), level);
            };
            self->methods_.xUnlock = [](sqlite3_file* f, int level) {
                return Real(f)->pMethods->xUnlock(Real(f), level);
            };
            self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            self->methods_.xSectorSize = [](sqlite3_file* f) {
                return Real(f)->pMethods->xSectorSize(Real(f));
            };
            self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            if (self->methods_.iVersion >= 2) {
                self->methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                                            void volatile** out) {
                    // With extend 0 SQLite only asks for a region that already exists, which needs
                    // no room, so that call goes through.
                    if (Full(f) && extend) {
                        return SQLITE_FULL;
                    }
                    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
                };
                self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
                };
                self->methods_.xShmBarrier = [](sqlite3_file* f) {
                    Real(f)->pMethods->xShmBarrier(Real(f));
                };
                self->methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
                };
            }
            // Memory-mapped reads would bypass the shim's view of the file; none are offered.
            self->methods_.iVersion = self->methods_.iVersion >= 2 ? 2 : 1;
            shim->base.pMethods = &self->methods_;
        }
        return rc;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_{};
    std::atomic<bool> full_{false};
};

}  // namespace skirmish::testing
