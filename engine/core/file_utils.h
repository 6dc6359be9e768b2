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

// Reads a whole file by path; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace eng
