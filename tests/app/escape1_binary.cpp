/*
 * Runs the game as a child process and returns its exit status with what it printed. Arguments and
 * environment are built as strings, then passed to posix_spawn as null-terminated pointer arrays.
 * Output goes to two files in the work folder, read after the child has ended, so a talkative
 * child cannot block on a full pipe. Their names are fixed, so runs at the same time need separate
 * work folders.
 */
#include "tests/app/escape1_binary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent's environment with TMPDIR replaced and ESCAPE1_LOG dropped, so runs log alike.
std::vector<std::string> childEnvironment(const fs::path& tmpDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // The 12 characters include the equals sign, so a longer name that merely begins with
        // ESCAPE1_LOG is kept.
        if (std::strncmp(*e, "ESCAPE1_LOG=", 12) == 0) continue;
        if (!tmpDir.empty() && std::strncmp(*e, "TMPDIR=", 7) == 0) continue;
        env.emplace_back(*e);
    }
    if (!tmpDir.empty()) env.push_back("TMPDIR=" + tmpDir.string());
    return env;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until the spawn
// is done.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

fs::path escape1Binary() {
    // A variable that is set but empty counts as not set.
    if (const char* given = std::getenv("ESCAPE1_BINARY"); given && *given) return given;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "src" / "escape1";
}

ProgramRun runEscape1(const std::vector<std::string>& args, const fs::path& workDir, const fs::path& tmpDir) {
    ProgramRun run;
    fs::path outFile = workDir / ".escape1.out", errFile = workDir / ".escape1.err";
    std::vector<std::string> argv = {escape1Binary().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = childEnvironment(tmpDir);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in order, so the folder changes before the output files are opened. Their
    // paths contain workDir, which therefore has to be absolute.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    std::vector<char*> argp = pointers(argv), envp = pointers(env);
    // posix_spawn returns the error number itself and does not promise to set errno, hence
    // strerror(spawned) below.
    int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    // A child ended by a signal has no exit status and leaves -1, but its output is still read.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    fs::remove(outFile);
    fs::remove(errFile);
    return run;
}

ScratchDir::ScratchDir() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer. If it fails, path_ stays
    // empty and the destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "escape1-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}
