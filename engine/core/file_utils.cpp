#include "engine/core/file_utils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

FileUtils& FileUtils::instance() {
    static FileUtils* utils = new FileUtils;
    return *utils;
}

void FileUtils::addSearchPath(const std::string& dir) { searchPaths_.push_back(dir); }
void FileUtils::setSearchPaths(std::vector<std::string> dirs) { searchPaths_ = std::move(dirs); }

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(name);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? name : std::string();
    for (const auto& part : p)
        if (part == "..") return {};
    for (const auto& dir : searchPaths_) {
        fs::path candidate = fs::path(dir) / p;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::optional<std::string> FileUtils::readFile(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace eng
