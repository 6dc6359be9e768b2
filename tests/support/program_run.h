// Runs the escape1 program built beside the tests and benchmarks: $ESCAPE1_BINARY when set, else
// <build>/src/escape1 next to <build>/<folder>/<program>. No shell: the arguments reach the program
// as they are. Free of the test framework, so that benchmarks run the program the same way.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_bytes.h"

extern char** environ;

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program could not start or did not exit
    std::string out;
    std::string err;
};

inline std::filesystem::path escape1Binary() {
    if (const char* given = std::getenv("ESCAPE1_BINARY"); given && *given) return given;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "src" / "escape1";
}

namespace game_binary {

// The parent's environment with TMPDIR replaced and ESCAPE1_LOG dropped, so runs log alike.
inline std::vector<std::string> childEnvironment(const std::filesystem::path& tmpDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "ESCAPE1_LOG=", 12) == 0) continue;
        if (!tmpDir.empty() && std::strncmp(*e, "TMPDIR=", 7) == 0) continue;
        env.emplace_back(*e);
    }
    if (!tmpDir.empty()) env.push_back("TMPDIR=" + tmpDir.string());
    return env;
}

// Sets NAME in an environment list to `value`, or removes it when `value` is null.
inline void setVariable(std::vector<std::string>& env, const std::string& name, const char* value) {
    std::erase_if(env, [&name](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (value) env.push_back(name + "=" + value);
}

inline std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace game_binary

// Starts escape1 with `args` in the folder `workDir`, with TMPDIR set to `tmpDir` when it is not empty,
// its standard output and error going to the files given. The process id, or -1 with `error`.
inline pid_t startEscape1(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                          const std::filesystem::path& tmpDir, const std::filesystem::path& outFile,
                          const std::filesystem::path& errFile = "/dev/null", std::string* error = nullptr) {
    std::vector<std::string> argv = {escape1Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = game_binary::childEnvironment(tmpDir);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    std::vector<char*> argp = game_binary::pointers(argv), envp = game_binary::pointers(env);
    int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) return pid;
    if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return -1;
}

// Runs `argv` (argv[0] a path) in the folder `workDir` with exactly the environment `env`
// ("NAME=value" strings), its input empty, and collects its exit status and output.
inline ProgramRun runProgram(const std::vector<std::string>& argv, std::vector<std::string> env,
                             const std::filesystem::path& workDir) {
    ProgramRun run;
    const std::filesystem::path outFile = workDir / ".program.out", errFile = workDir / ".program.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    std::vector<std::string> args = argv;
    std::vector<char*> argp = game_binary::pointers(args), envp = game_binary::pointers(env);
    int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readFile(outFile.string());
    run.err = readFile(errFile.string());
    std::error_code ec;
    std::filesystem::remove(outFile, ec);
    std::filesystem::remove(errFile, ec);
    return run;
}

// Runs escape1 with `args` in the folder `workDir`, with TMPDIR set to `tmpDir` when it is not empty.
// `adjust` may change the environment further (drop DISPLAY, set XDG_DATA_HOME).
inline ProgramRun runEscape1(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                             const std::filesystem::path& tmpDir = {},
                             const std::function<void(std::vector<std::string>&)>& adjust = {}) {
    std::vector<std::string> argv = {escape1Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = game_binary::childEnvironment(tmpDir);
    if (adjust) adjust(env);
    return runProgram(argv, std::move(env), workDir);
}
