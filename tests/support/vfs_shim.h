// An SQLite file system over the default one, for tests that change what the disk does: every call
// goes through to the real file system, except the calls that change a file (write, truncation, sync),
// which `Policy` answers, as a static int write(File&, const void*, int, sqlite3_int64), truncate(File&,
// sqlite3_int64) and sync(File&, int) that may pass them on with the real*() calls. Registered as the
// default under Policy::kName, so every connection opened after install() uses it. A Policy may also
// have a static void opened(File&), told of each file opened.
#pragma once

#include <sqlite3.h>

#include <string>

template <class Policy>
class VfsShim {
public:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        const char* path;  // SQLite keeps the name for as long as the file is open
    };

    // False when it cannot be registered.
    static bool install() {
        static bool done = [] {
            real() = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs shim = *real();
            shim.zName = Policy::kName;
            shim.szOsFile = static_cast<int>(sizeof(File)) + real()->szOsFile;
            shim.xOpen = open;
            return sqlite3_vfs_register(&shim, 1) == SQLITE_OK;
        }();
        return done;
    }

    static int realWrite(File& f, const void* b, int n, sqlite3_int64 at) { return f.real->pMethods->xWrite(f.real, b, n, at); }
    static int realTruncate(File& f, sqlite3_int64 size) { return f.real->pMethods->xTruncate(f.real, size); }
    static int realSync(File& f, int flags) { return f.real->pMethods->xSync(f.real, flags); }

private:
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static File& file(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* inner(sqlite3_file* f) { return file(f).real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* base, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(base);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->path = name ? name : "";
        f->base.pMethods = nullptr;
        const int rc = real()->xOpen(real(), name, f->real, flags, outFlags);
        if (rc == SQLITE_OK && f->real->pMethods) f->base.pMethods = methods();
        if constexpr (requires { Policy::opened(*f); }) {
            if (rc == SQLITE_OK) Policy::opened(*f);
        }
        return rc;
    }
    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) {
                const int rc = inner(f)->pMethods->xClose(inner(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return inner(f)->pMethods->xRead(inner(f), b, n, at); },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) { return Policy::write(file(f), b, n, at); },
            [](sqlite3_file* f, sqlite3_int64 size) { return Policy::truncate(file(f), size); },
            [](sqlite3_file* f, int flags) { return Policy::sync(file(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); },
            [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); },
            [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); },
            [](sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); },
            [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
            [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
            },
            [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); },
            [](sqlite3_file* f, int remove) { return inner(f)->pMethods->xShmUnmap(inner(f), remove); },
            [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                return inner(f)->pMethods->xFetch(inner(f), at, n, out);
            },
            [](sqlite3_file* f, sqlite3_int64 at, void* p) { return inner(f)->pMethods->xUnfetch(inner(f), at, p); },
        };
        return &m;
    }
};
