/*
 * Asset reads go through one replaceable reader. A relative name is first turned into a path by
 * trying the search directories in order, and that path then goes to the registered reader or,
 * with none registered, to one for files on disk, which ends in readWholeFile. Failures come back
 * as nullopt with an optional reason; only readFile logs them itself.
 */
#include "engine/core/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

namespace {

class DiskReader final : public AssetReader {
public:
    bool exists(const std::string& path) const override {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }
    std::optional<std::string> read(const std::string& path, std::string* error) const override {
        return readWholeFile(path, error);
    }
};

}  // namespace

FileUtils& FileUtils::instance() {
    // Allocated once and never deleted, so code that runs during static destruction can still use
    // it.
    static FileUtils* utils = new FileUtils;
    return *utils;
}

void FileUtils::setAssetReader(const AssetReader* reader) { reader_ = reader; }

const AssetReader& FileUtils::reader() const {
    static const DiskReader disk;
    // Chosen anew on each call, so a change of reader takes effect with the next lookup. The
    // registered reader is not owned and must stay alive while it is set.
    return reader_ ? *reader_ : disk;
}

void FileUtils::addSearchPath(const std::string& dir) { searchPaths_.push_back(dir); }
void FileUtils::setSearchPaths(std::vector<std::string> dirs) { searchPaths_ = std::move(dirs); }

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    namespace fs = std::filesystem;
    fs::path p(name);
    if (p.is_absolute()) return reader().exists(name) ? name : std::string();
    // Refuses ".." only as a whole path component: "a/../b" is refused, while "a..b" is an
    // ordinary name. An absolute name has already returned above.
    for (const auto& part : p)
        if (part == "..") return {};
    for (const auto& dir : searchPaths_) {
        std::string candidate = (fs::path(dir) / p).string();
        if (reader().exists(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
    std::string path = fullPathFor(name);
    // A name that is not found gives nullopt without a log line; only a file that was found and
    // then fails to read is logged.
    if (path.empty()) return std::nullopt;
    std::string error;
    std::optional<std::string> bytes = reader().read(path, &error);
    if (!bytes) log::warning("\"%s\" cannot be read: %s", path.c_str(), error.c_str());
    return bytes;
}

std::optional<std::string> FileUtils::readAsset(const std::string& path, std::string* error) const {
    return reader().read(path, error);
}

namespace {

std::optional<std::string> refuse(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return std::nullopt;
}

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* error, size_t limit) {
    // Non-blocking, so that opening a FIFO with no writer returns at once; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The error text is copied into a string before any other call can change errno, including the
    // close in FileCloser's destructor on the later returns.
    if (fd < 0) return refuse(error, std::strerror(errno));
    FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(error, std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return refuse(error, "it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return refuse(error, "it is not a regular file (a FIFO, a socket or a device)");
    if (static_cast<uintmax_t>(info.st_size) > limit)
        return refuse(error, "it is larger than " + std::to_string(limit) + " bytes");
    // The reported size is only a first guess at the length; the loop below reads until end of
    // file, whatever fstat said.
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t got = 0;
    // The file may change while it is read: never more than the limit.
    for (;;) {
        // A full buffer must grow before the next read, as a read of zero bytes returns 0 and
        // would pass for end of file. A file of 100 bytes fills the buffer, which grows to 4196;
        // the next read returns 0, and the result is cut back to 100. An empty file takes the same
        // path and gives an empty string, not nullopt.
        if (got == bytes.size()) {
            if (bytes.size() > limit) return refuse(error, "it is larger than " + std::to_string(limit) + " bytes");
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal interrupted the read before any data came; nothing is lost, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(error, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace eng
