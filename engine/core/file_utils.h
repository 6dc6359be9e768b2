// Finding asset files by name over a list of search directories.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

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
    std::optional<std::string> readFile(const std::string& name) const;

private:
    std::vector<std::string> searchPaths_;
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
