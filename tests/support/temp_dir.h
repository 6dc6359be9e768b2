// A fresh folder of the test's own under the system's temporary folder, removed with everything in it
// at the end; whole-file reads and writes for what tests put there come with it (file_bytes.h).
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/file_bytes.h"

class TempDir {
public:
    TempDir() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "escape1-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        else ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": " << std::strerror(errno);
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made (the test has failed then).
    const std::filesystem::path& path() const { return path_; }
    // The full path of a name inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

