// tools/setup.sh against a fake machine: a PATH holding only stand-ins for dpkg-query, id and apt-get
// (and no sudo), so that what the script asks and what it would install can be seen without root.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_binary.h"
#include "support/temp_dir.h"

namespace {

const std::string kScript = std::string(ESCAPE1_SOURCE_DIR) + "/tools/setup.sh";

// The defaults describe an ordinary user with every package installed, so a test names just what
// differs. Designated initializers must follow the order of these fields.
struct Machine {
    const char* uid = "1000";      // what `id -u` answers
    const char* missing = "";      // the packages dpkg-query does not know, space-separated
    bool hasDpkg = true;
    const char* skip = nullptr;    // ESCAPE1_SKIP_SETUP
};

class SetupTest : public testing::Test {
protected:
    // The execute bit matters because the script starts these tools by name through PATH.
    void writeTool(const std::string& name, const std::string& body) {
        std::string path = (bin() / name).string();
        writeFile(path, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
    }
    std::filesystem::path bin() const { return dir_.path() / "bin"; }
    std::string calls() const { return readFile(dir_.file("calls")); }

    ProgramRun setup(const Machine& machine, const std::string& set) {
        std::filesystem::create_directories(bin());
        const std::string log = dir_.file("calls");
        writeTool("id", std::string("echo ") + machine.uid + "\n");
        writeTool("apt-get", "echo \"apt-get $*\" >> " + log + "\n");
        // The loop leaves the last argument in name, and the query is logged before the verdict,
        // so installed packages show up too. The padding spaces make the match whole-word: with
        // "libcli11-dev xvfb" missing, " xvfb " matches but " libcli11 " does not.
        if (machine.hasDpkg) {
            // dpkg-query -W -f='${Status}' NAME: the package's status, or a failure for one it does not know.
            writeTool("dpkg-query",
                      "for a; do name=$a; done\n"
                      "echo \"dpkg-query $name\" >> " + log + "\n"
                      "case \" $FAKE_MISSING \" in *\" $name \"*) echo \"no packages found matching $name\" >&2; exit 1;; esac\n"
                      "printf 'install ok installed'\n");
        }
        std::vector<std::string> env = {"PATH=" + bin().string(), std::string("FAKE_MISSING=") + machine.missing};
        // A null skip adds no entry at all, which differs from passing an empty value.
        if (machine.skip) env.push_back(std::string("ESCAPE1_SKIP_SETUP=") + machine.skip);
        return runProgram({"/bin/bash", kScript, set}, env, dir_.path());
    }

    TempDir dir_;
};

TEST_F(SetupTest, WithoutRootOrSudoItPrintsTheOneLineToRunAndInstallsNothing) {
    ProgramRun run = setup({.missing = "libcli11-dev xvfb"}, "test");
    EXPECT_EQ(run.status, 1) << run.err;
    // The exact comparison keeps stdout to the command alone; the explanation goes to stderr.
    EXPECT_EQ(run.out, "  apt-get install -y --no-install-recommends libcli11-dev xvfb\n");
    EXPECT_NE(run.err.find("neither root nor sudo"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ESCAPE1_SKIP_SETUP=1"), std::string::npos) << run.err;
    EXPECT_EQ(calls().find("apt-get"), std::string::npos) << calls();
}

TEST_F(SetupTest, PlayingDoesNotAskForTheTestTools) {
    // Xvfb, xdotool, GoogleTest and Google Benchmark serve only the tests.
    ProgramRun run = setup({.missing = "xvfb xdotool libgtest-dev libgmock-dev libbenchmark-dev"}, "play");
    // Asking about any of the missing tools would lead this non-root user to status 1, as in the
    // test above.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    for (const char* name : {"xvfb", "xdotool", "libgtest-dev", "libbenchmark-dev"})
        EXPECT_EQ(calls().find(name), std::string::npos) << name << " was asked about:\n" << calls();
    for (const char* name : {"libsdl2-dev", "cmake", "libcli11-dev", "fonts-wqy-microhei"})
        EXPECT_NE(calls().find("dpkg-query " + std::string(name) + "\n"), std::string::npos) << name;
}

TEST_F(SetupTest, RootInstallsJustWhatIsMissing) {
    ProgramRun run = setup({.uid = "0", .missing = "libgtest-dev cmake"}, "test");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string all = calls();
    // The packages come out in the script's order, not that of .missing. Matching both lines as
    // one string also proves that the update comes directly before the install.
    EXPECT_NE(all.find("apt-get update -qq\napt-get install -y -qq --no-install-recommends cmake libgtest-dev\n"),
              std::string::npos)
        << all;
}

TEST_F(SetupTest, NothingMissingRunsNoAptGet) {
    ProgramRun run = setup({.uid = "0"}, "test");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(calls().find("apt-get"), std::string::npos) << calls();
}

TEST_F(SetupTest, TheSkipVariableSkipsEverything) {
    ProgramRun run = setup({.missing = "cmake", .skip = "1"}, "test");
    EXPECT_EQ(run.status, 0) << run.err;
    // With cmake missing and no root, status 0 could not come from a normal check.
    EXPECT_EQ(calls(), "") << "neither dpkg nor apt is asked";
}

TEST_F(SetupTest, WithoutDpkgItSaysSoInsteadOfCountingEveryPackageMissing) {
    ProgramRun run = setup({.uid = "0", .hasDpkg = false}, "play");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("dpkg-query is not here"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("installing"), std::string::npos) << run.err;
    EXPECT_EQ(calls(), "");
}

TEST_F(SetupTest, AnUnknownSetIsAUsageError) {
    ProgramRun run = setup({}, "everything");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("use play, web, test or --assets"), std::string::npos) << run.err;
}

TEST_F(SetupTest, TheWebSetAddsTheBrowserBuildAndItsBrowserToThePlaySetAndTheTestSetHasThem) {
    ProgramRun web = setup({.uid = "0", .missing = "emscripten chromium"}, "web");
    EXPECT_EQ(web.status, 0) << web.err;
    for (const char* name : {"libsdl2-dev", "emscripten", "chromium", "nodejs"})
        EXPECT_NE(calls().find("dpkg-query " + std::string(name) + "\n"), std::string::npos) << name;
    // This must precede the second run, which asks about libgtest-dev and appends to the same log.
    EXPECT_EQ(calls().find("libgtest-dev"), std::string::npos) << calls();
    EXPECT_NE(calls().find("apt-get install -y -qq --no-install-recommends emscripten chromium\n"), std::string::npos)
        << calls();
    ProgramRun test = setup({.uid = "0", .missing = "emscripten"}, "test");
    EXPECT_EQ(test.status, 0) << test.err;
    // The first run's line continues with " chromium", so the newline right after emscripten ties
    // this match to the second run.
    EXPECT_NE(calls().find("apt-get install -y -qq --no-install-recommends emscripten\n"), std::string::npos) << calls();
}

TEST_F(SetupTest, TheAssetSetAddsTheSoundRenderersToTheTestSet) {
    ProgramRun run = setup({.uid = "0", .missing = "fluidsynth sox"}, "--assets");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string all = calls();
    // The closing newline demands the full package name, and installed packages count as well as
    // the two missing ones.
    for (const char* name : {"libsdl2-dev", "libgtest-dev", "fluidsynth", "fluid-soundfont-gm", "sox", "lame", "vorbis-tools"})
        EXPECT_NE(all.find("dpkg-query " + std::string(name) + "\n"), std::string::npos) << name;
    EXPECT_NE(all.find("apt-get install -y -qq --no-install-recommends fluidsynth sox\n"), std::string::npos) << all;
}

}  // namespace
