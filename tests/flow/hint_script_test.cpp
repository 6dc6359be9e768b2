// The hint through the real binary: in play with no hint page it names the next goal; with an
// own-ad server the sub menu's hint button opens the hint page instead, as designed.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/game_binary.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(HintScriptTest, TheHintNamesTheNextGoalStepByStepInPlay) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    const fs::path script = fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/hint_in_play.script";
    ProgramRun run = runEscape1({"--headless", "--script", script.string()}, dir.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST(HintScriptTest, WithAHintPageTheButtonOpensThePageAndNoHintLayer) {
    ASSERT_TRUE(escape1Built());
    TempDir dir;
    // The in-play script's way to the room, then the hint button.
    const std::string inPlay = readFile((fs::path(ESCAPE1_SOURCE_DIR) / "tests/flow/scripts/hint_in_play.script").string());
    const std::string toTheRoom = inPlay.substr(0, inPlay.find("expect hint null"));
    const std::string text = toTheRoom + R"(press submenu
until overlays ["MenuGame1Layer"] 2
press hint
expect overlays ["MenuGame1Layer"]
expect hint null
expect host.links.0 http://127.0.0.1:9/originalad/brindlec/help/
)";
    const fs::path script = dir.path() / "hint_page.script";
    writeFile(script.string(), text);
    // Port 9 answers nothing: the title's own-ad requests fail, as an unreachable server's do.
    ProgramRun run = runEscape1({"--headless", "--script", script.string(), "--ad-server", "http://127.0.0.1:9"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
