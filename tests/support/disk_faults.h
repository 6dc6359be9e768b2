// Disks that refuse writes, for tests of what the game does when it cannot save.
//
// FullDisk: a folder on a disk that can be filled and emptied again. Where the test may mount (root
// with the right to), it is a small tmpfs of its own, filled by a file for real; elsewhere (a
// sandbox) SQLite's writes are refused by an injected failure that looks to the store like a full
// disk. ReadOnly: a file or folder that even root cannot write (the immutable flag, else a read-only
// bind mount, else permissions with root's right to override them dropped for the time being), or
// plain permissions for an ordinary user.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/vfs_shim.h"

namespace disk_faults {

// An SQLite file system over the default one whose writes, truncations and syncs fail with
// SQLITE_FULL while `full` is set. Registered as the default, so every connection opened after
// install() uses it. It also counts those operations, and kills its process (SIGKILL) right after the
// one that brings `killAfter` down to 0: a crash at an exact point of a write.
class InjectedFullDisk {
public:
    static constexpr const char* kName = "escape1-test-full";
    using Shim = VfsShim<InjectedFullDisk>;

    // Writes, truncations and syncs done since the count was last set to 0.
    static long& operations() {
        static long n = 0;
        return n;
    }
    // 0: no kill.
    static long& killAfter() {
        static long n = 0;
        return n;
    }

    static void install() { EXPECT_TRUE(Shim::install()) << "cannot register the file system " << kName; }
    static bool& full() {
        static bool f = false;
        return f;
    }

    static int write(Shim::File& f, const void* b, int n, sqlite3_int64 at) {
        return done(full() ? SQLITE_FULL : Shim::realWrite(f, b, n, at));
    }
    static int truncate(Shim::File& f, sqlite3_int64 size) { return done(full() ? SQLITE_FULL : Shim::realTruncate(f, size)); }
    static int sync(Shim::File& f, int flags) { return done(full() ? SQLITE_FULL : Shim::realSync(f, flags)); }

private:
    static int done(int rc) {
        ++operations();
        if (killAfter() > 0 && --killAfter() == 0) raise(SIGKILL);
        return rc;
    }
};

// A folder whose disk fills up on fill() and has room again after empty().
class FullDisk {
public:
    enum class Kind { Real, Injected };
    // A real disk holds `bytes` in all; one that cannot be mounted here is injected instead (real()).
    explicit FullDisk(Kind kind, size_t bytes = 512 * 1024) {
        const std::string options = "size=" + std::to_string(bytes);
        if (kind == Kind::Real) enterOwnMountNamespace();
        mounted_ = kind == Kind::Real &&
                   mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (kind == Kind::Real && !mounted_) mountError_ = std::strerror(errno);
        if (!mounted_) InjectedFullDisk::install();
    }
    ~FullDisk() {
        InjectedFullDisk::full() = false;
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool real() const { return mounted_; }
    // Why a real disk was asked for and could not be mounted; empty otherwise.
    const std::string& mountError() const { return mountError_; }
    const char* kind() const { return mounted_ ? "a full tmpfs" : "an injected full disk"; }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // Leaves no free byte: a file takes what is left.
    void fill() {
        if (!mounted_) {
            InjectedFullDisk::full() = true;
            return;
        }
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        static const char block[4096] = {};
        for (size_t size = sizeof block; size > 0; size /= 2) {
            while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }
    void empty() {
        InjectedFullDisk::full() = false;
        std::error_code ec;
        std::filesystem::remove(filler(), ec);
    }

private:
    std::string filler() const { return dir_.file("filler"); }

    // Mounts go into a namespace of this process's own, so that a test that dies leaves none behind.
    // Where that cannot be had (threads already run), mounts go where they are and are undone at the end.
    static void enterOwnMountNamespace() {
        static const bool once = [] {
            if (unshare(CLONE_NEWNS) == 0) mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
            return true;
        }();
        (void)once;
    }

    TempDir dir_;
    bool mounted_ = false;
    std::string mountError_;
};

// Whether a test of the real full disk may skip itself: only where it is not root, since CI runs as
// root and a test that silently never runs there tests nothing.
inline testing::AssertionResult mountedOrNotRoot(const FullDisk& disk) {
    if (disk.mountError().empty() || geteuid() != 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "root could not mount a small tmpfs: " << disk.mountError();
}

// Makes `path` (a file or a folder) unwritable for as long as the object lives, root included.
class ReadOnly {
public:
    explicit ReadOnly(const std::string& path) : path_(path) {
        if (geteuid() == 0 && setImmutable(true)) {
            how_ = How::Immutable;
            return;
        }
        if (geteuid() == 0 && bindReadOnly()) {
            how_ = How::BindMount;
            return;
        }
        struct stat st{};
        stat(path.c_str(), &st);
        mode_ = st.st_mode & 07777;
        chmod(path.c_str(), S_ISDIR(st.st_mode) ? 0555 : 0444);
        how_ = How::Permissions;
        if (geteuid() == 0 && !setOverride(false)) ADD_FAILURE() << "cannot make " << path << " read-only for root";
    }
    ~ReadOnly() {
        if (how_ == How::Permissions) {
            if (geteuid() == 0) setOverride(true);
            chmod(path_.c_str(), mode_);
        }
        if (how_ == How::Immutable) setImmutable(false);
        if (how_ == How::BindMount) umount2(path_.c_str(), MNT_DETACH);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    // Whether a program this process starts meets the refusal too: root's dropped right comes back
    // with the program's start, an immutable flag or a read-only mount does not.
    bool refusesPrograms() const { return how_ != How::Permissions || geteuid() != 0; }

private:
    enum class How { None, Permissions, Immutable, BindMount };

    bool setImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    // Root's right to pass over permissions, in this thread's effective set; kept in the permitted set
    // so that it can come back.
    static bool setOverride(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0) return false;
        const uint32_t rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective = on ? (data[0].effective | (data[0].permitted & rights)) : (data[0].effective & ~rights);
        return syscall(SYS_capset, &header, data) == 0;
    }
    bool bindReadOnly() const {
        if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        if (mount(nullptr, path_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
        umount2(path_.c_str(), MNT_DETACH);
        return false;
    }

    std::string path_;
    How how_ = How::None;
    mode_t mode_ = 0;
};

}  // namespace disk_faults
