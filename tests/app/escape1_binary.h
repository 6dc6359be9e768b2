// Runs the escape1 program built beside the tests: $ESCAPE1_BINARY when set, else <build>/src/escape1
// next to <build>/tests/app_tests. No shell: the arguments reach the program as they are.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program could not start or did not exit
    std::string out;
    std::string err;
};

std::filesystem::path escape1Binary();

// Runs escape1 with `args` in the folder `workDir`, with TMPDIR set to `tmpDir` when it is not empty.
ProgramRun runEscape1(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                      const std::filesystem::path& tmpDir = {});

// A folder of its own for one test, removed at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
