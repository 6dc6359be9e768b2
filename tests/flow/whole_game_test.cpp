// The game as a player meets it, played by the escape1 binary from the scripts in tests/flow/scripts:
// a first launch through the outline, the prologue and the room's opening to a saved game, then a
// second run of the program that continues that save; and the whole game from a first launch to the
// ending and back to the title, in two runs on one save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_binary.h"
#include "support/script_halves.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

ProgramRun play(const std::string& script, const fs::path& save, const fs::path& workDir) {
    const fs::path file = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts" / script;
    return runEscape1({"--headless", "--script", file.string(), "--save", save.string()}, workDir);
}

TEST(WholeGameTest, AFirstLaunchBecomesASavedGameThatTheNextRunContinues) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    const fs::path save = dir.path() / "save.db";

    ProgramRun first = play("new_game_to_saved_game.script", save, dir.path());
    ASSERT_EQ(first.status, 0) << first.out << first.err;

    ProgramRun second = play("continue_saved_game.script", save, dir.path());
    EXPECT_EQ(second.status, 0) << second.out << second.err;
}

// The second run's failures name the lines of the whole script: its half keeps them in place.
TEST(WholeGameScriptHalves, SplitAtTheRestartLineKeepingTheLineNumbers) {
    const ScriptHalves halves = splitAtRestart("wait 1\ntap 0.5 0.5\n# ~~~ restart\npress continue\n");
    EXPECT_EQ(halves.first, "wait 1\ntap 0.5 0.5\n");
    EXPECT_EQ(halves.second, "\n\n\npress continue\n");
    EXPECT_TRUE(splitAtRestart("wait 1\n# ~ not a restart\n").second.empty());
}

// Each language plays the whole game; English also prints the state after every command, and no
// label or story line it shows may hold a Chinese character. Until the English story is shipped, it
// plays over a stand-in: the Chinese script's rows with Latin words in their place.
class WholeGameInLanguage : public ::testing::TestWithParam<std::string> {};

// A CJK ideograph or full-width punctuation.
bool holdsChinese(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if ((b0 & 0xF0) != 0xE0) continue;
        const unsigned point = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        if ((point >= 0x3400 && point <= 0x9FFF) || (point >= 0x3000 && point <= 0x303F) || point >= 0xFF00) return true;
    }
    return false;
}

// `script` with a `state` after every command.
std::string withStates(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        if (line.find_first_not_of(" \t") != std::string::npos && !line.starts_with("#")) out += "state\n";
    }
    return out;
}

// The shipped assets, with a stand-in English story when none is shipped yet.
fs::path assetsWithEnglishStory(const fs::path& dir) {
    const fs::path shipped = fs::path(ESCAPE1_SOURCE_DIR) / "assets";
    if (fs::exists(shipped / "story/en/script.jsonl")) return shipped;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "story/en");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "story") fs::create_symlink(entry.path(), assets / entry.path().filename());
    fs::copy_file(shipped / "story/script.jsonl", assets / "story/script.jsonl");
    std::istringstream chinese(readFile((shipped / "story/script.jsonl").string()));
    std::string english;
    for (std::string line; std::getline(chinese, line);) {
        nlohmann::json row = nlohmann::json::parse(line);
        const std::string text = row["text"];
        std::string words = text.empty() ? "" : "Words";
        for (size_t at = text.find("[r]"); at != std::string::npos; at = text.find("[r]", at + 3)) words += "[r]words";
        row["text"] = words;
        if (row.contains("name")) row["name"] = "Name";
        english += row.dump() + "\n";
    }
    writeFile((assets / "story/en/script.jsonl").string(), english);
    return assets;
}

TEST_P(WholeGameInLanguage, PlaysFromTheFirstLaunchToTheEndingAcrossARestart) {
    ASSERT_TRUE(escape1Built());
    const std::string& lang = GetParam();
    TempDir dir;
    const fs::path source = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/whole_game.script";
    const std::string script = readFile(source.string());
    const ScriptHalves halves = splitAtRestart(lang == "en" ? withStates(script) : script);
    ASSERT_FALSE(halves.second.empty()) << source << " has no line starting \"" << kRestartLine << "\"";
    const fs::path save = dir.path() / "save.db";
    std::vector<fs::path> runs;
    for (const char* half : {"first", "second"}) {
        fs::create_directory(dir.path() / half);
        runs.push_back(dir.path() / half / source.filename());
    }
    writeFile(runs[0].string(), halves.first);
    writeFile(runs[1].string(), halves.second);
    std::vector<std::string> args = {"--save", save.string(), "--lang", lang};
    if (lang == "en") args.insert(args.end(), {"--assets", assetsWithEnglishStory(dir.path()).string()});

    std::string shown;
    for (const fs::path& run : runs) {
        std::vector<std::string> all = {"--headless", "--script", run.string()};
        all.insert(all.end(), args.begin(), args.end());
        ProgramRun played = runEscape1(all, dir.path());
        ASSERT_EQ(played.status, 0) << run.filename() << " of " << lang << ":\n" << played.err;
        shown += played.out;
    }
    std::istringstream states(shown);
    int checked = 0;
    for (std::string line; std::getline(states, line);) {
        const nlohmann::json state = nlohmann::json::parse(line);
        ASSERT_EQ(state["lang"], lang);
        std::vector<std::string> texts = state["labels"];
        if (state["story"].is_object()) {
            for (const auto& storyLine : state["story"]["lines"]) texts.push_back(storyLine);
            texts.push_back(state["story"]["name"]);
        }
        for (const std::string& text : texts) EXPECT_FALSE(holdsChinese(text)) << state["scene"] << ": " << text;
        ++checked;
    }
    if (lang == "en") {
        EXPECT_GT(checked, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(, WholeGameInLanguage, ::testing::Values("zh", "en"),
                         [](const auto& info) { return info.param; });

}  // namespace
