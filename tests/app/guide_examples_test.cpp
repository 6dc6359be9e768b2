// The scripted-play guide's examples (docs/examples), played by the real binary in the order the
// guide gives: the first leaves the save that the others play on.
#include <filesystem>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/game_binary.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDocs = fs::path(ESCAPE1_SOURCE_DIR) / "docs";

TEST(GuideExamplesTest, EveryExamplePlaysToItsEnd) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    const std::string save = dir.file("escape1.db");
    for (const char* name : {"first_launch.script", "bug_report.script", "start_over.script"}) {
        // A failed status is only noted, so the remaining examples still run and the name traced
        // here tells which one broke.
        SCOPED_TRACE(name);
        ProgramRun run = runEscape1({"--headless", "--script", (kDocs / "examples" / name).string(), "--save", save},
                                    dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "wall2.png")) << "the bug report's picture";
}

TEST(GuideExamplesTest, TheGuideNamesEveryExampleThereIs) {
    const std::string guide = readFile((kDocs / "scripted-play.md").string());
    std::set<std::string> named, there;
    // Captures the name between backquotes, such as first_launch.script. Only lower-case letters
    // and underscores match, so an example whose name has a digit or a hyphen would count as
    // unnamed.
    const std::regex mention("`([a-z_]+\\.script)`");
    for (std::sregex_iterator it(guide.begin(), guide.end(), mention), end; it != end; ++it) named.insert((*it)[1]);
    for (const auto& entry : fs::directory_iterator(kDocs / "examples")) there.insert(entry.path().filename().string());
    // Equality fails both ways: on a file that the guide leaves out and on a name without a file.
    EXPECT_EQ(named, there);
}

TEST(GuideExamplesTest, TheGuideListsExactlyTheFieldsThatStatePrints) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    writeFile(dir.file("state.script"), "state\n");
    ProgramRun run = runEscape1({"--headless", "--script", dir.file("state.script")}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> printed;
    // The script holds a single command, so the whole output must parse as one JSON document; only
    // its top-level keys are compared.
    const nlohmann::json state = nlohmann::json::parse(run.out);
    for (const auto& [key, value] : state.items()) printed.insert(key);

    const std::string guide = readFile((kDocs / "scripted-play.md").string());
    // The second search starts one character on, or it would find the State heading itself. If no
    // heading follows, substr() simply runs to the guide's end.
    const size_t from = guide.find("\n## State\n"), to = guide.find("\n## ", from + 1);
    ASSERT_NE(from, std::string::npos);
    const std::string section = guide.substr(from, to - from);
    std::set<std::string> listed;
    // Anchored to a line's start, so only a row's first cell counts.
    const std::regex row("\n\\| `([a-z]+)` \\|");
    for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it) listed.insert((*it)[1]);
    EXPECT_EQ(listed, printed) << "docs/scripted-play.md's state table and the game's state differ";
}

}  // namespace
