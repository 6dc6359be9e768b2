// A fresh folder that is the engine's asset search path for the length of a test: files written
// into it are found by name, and the old search path comes back at the end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_utils.h"
#include "support/temp_dir.h"

class AssetFolder {
public:
    // `searchDirs` are sub-folders, searched in this order; "" is the folder itself.
    explicit AssetFolder(const std::vector<std::string>& searchDirs = {""})
        : saved_(eng::FileUtils::instance().searchPaths()) {
        std::vector<std::string> paths;
        for (const std::string& dir : searchDirs) {
            std::filesystem::create_directories(path(dir));
            paths.push_back(path(dir));
        }
        eng::FileUtils::instance().setSearchPaths(paths);
    }
    ~AssetFolder() { eng::FileUtils::instance().setSearchPaths(saved_); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // The full path of a name inside the folder.
    std::string path(const std::string& name) const { return dir_.file(name); }
    // Writes a file, making the folders on its way.
    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        writeFile(path(name), bytes);
    }

private:
    TempDir dir_;
    std::vector<std::string> saved_;
};
