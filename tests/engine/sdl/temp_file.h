// A file name of this process in the system's temporary folder, so that runs side by side do not meet.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string tempFile(const std::string& name) {
    return testing::TempDir() + "escape1-" + std::to_string(getpid()) + "-" + name;
}
