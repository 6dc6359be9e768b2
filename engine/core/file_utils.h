// Finding asset files by name over a list of search directories, and reading them through the
// platform's asset reader (files on disk unless the platform registers another, such as a bundle's).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where the engine's asset reads go. Paths are search directories joined with names, or absolute.
class AssetReader {
public:
    virtual ~AssetReader() = default;
    virtual bool exists(const std::string& path) const = 0;
    // The whole file, or nullopt with the reason in `error` (when given). Also called on the picture
    // pool's workers (a picture read again ahead of its view), at once with the main thread.
    virtual std::optional<std::string> read(const std::string& path, std::string* error) const = 0;
};

class FileUtils {
public:
    static FileUtils& instance();

    // Directories are searched in the order they were added; an absolute name is used as it is.
    void addSearchPath(const std::string& dir);
    void setSearchPaths(std::vector<std::string> dirs);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an existing file, or empty when no search directory has it. Names that try
    // to leave the search directories ("../x") are refused.
    std::string fullPathFor(const std::string& name) const;
    // The file found for `name`, read through the asset reader; a failed read of a file that exists is logged.
    std::optional<std::string> readFile(const std::string& name) const;
    // A file by its path (not searched), through the asset reader; nullopt with the reason in `error`.
    std::optional<std::string> readAsset(const std::string& path, std::string* error = nullptr) const;

    // Registers the platform's reader (not owned); null goes back to files on disk.
    void setAssetReader(const AssetReader* reader);

private:
    const AssetReader& reader() const;

    std::vector<std::string> searchPaths_;
    const AssetReader* reader_ = nullptr;
};

// The most a whole-file read takes: far more than any asset or script of the game, far less than
// a device such as /dev/zero would give.
inline constexpr size_t kMaxFileBytes = size_t(64) << 20;

// Reads a whole regular file by path, of at most `limit` bytes. Nullopt, with the reason in `error`
// when one is given, for a file that is missing, not a regular file (a folder, a FIFO, a device,
// none of which is waited on), larger than the limit, or that cannot be read.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         size_t limit = kMaxFileBytes);

}  // namespace eng
