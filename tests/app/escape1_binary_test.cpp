// The escape1 program playing the scripts of tests/app/scripts: exit statuses, messages, state lines
// and the save store across runs.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/image.h"
#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/game_binary.h"
#include "support/temp_dir.h"
#include "app/launch_test.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An absolute path, because the program runs in the test's own folder and not in the source tree.
std::string script(const std::string& name) { return std::string(ESCAPE1_SOURCE_DIR) + "/tests/app/scripts/" + name; }

std::vector<json> stateLines(const std::string& out) {
    std::vector<json> states;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a line that is not JSON gives a discarded value, which fails
        // the check below with the line's text in the message.
        json state = json::parse(line, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "not one JSON object on a line: " << line;
        states.push_back(state);
    }
    return states;
}

// Each run is a process of its own, so what passes from one run to the next goes through the files
// under dir_. Tests write a save, let the program play a script on it and read the save back once
// the program has ended.
class Escape1BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        ASSERT_TRUE(escape1Built());
        // The "save" folder is not made here; opening the store has to create it.
        save_ = (dir_.path() / "save" / "save.db").string();
    }

    // Without a save the --save option is left out altogether, and nothing the game stores may
    // reach the next run.
    ProgramRun play(const std::string& name, bool withSave = true) {
        std::vector<std::string> args = {"--headless", "--script", script(name)};
        if (withSave) args.insert(args.end(), {"--save", save_});
        return runEscape1(args, dir_.path(), tmp());
    }

    // A temporary folder that only this test's runs use, so that leftovers can be seen.
    fs::path tmp() {
        fs::path t = dir_.path() / "tmp";
        // Does nothing when the folder is already there, so the tests can call this again after a
        // run to look for leftovers.
        fs::create_directories(t);
        return t;
    }

    // A game that has passed its opening: a save the title continues.
    void writeSave() {
        // Sets only these keys; others already in the file stay, which
        // ASecondRunWithTheSameSaveContinues relies on.
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(save_);
        store->setBool("member", true);
        store->setInt("storyProgress", 0);
        // Has to agree with the number of ItemBoxNo slots written below: the count decides which
        // slots are in use.
        store->setInt("itemBoxCount", 2);
        store->setString("ItemBoxNo1", "item3_7");
        store->setString("ItemBoxNo2", "item3_18");
        store->setString("selectItem", "item3_7");
        // Closed before the program opens the same file in its own process.
        store->close();
    }

    // The save as a later run finds it; also proves the file was left whole and closed.
    std::map<std::string, json> readSave() {
        // SQLite removes its write-ahead log when the last connection closes properly. The check
        // stands before the open because opening the store here could make a new log.
        EXPECT_FALSE(fs::exists(save_ + "-wal")) << "the store was not closed: its log is still there";
        std::unique_ptr<eng::SaveStore> store = eng::openSaveStore(save_);
        std::map<std::string, json> values;
        // Turns each stored value into JSON of the same type, so that whole saves can be compared
        // and a true does not pass for a 1.
        for (const eng::StoreEntry& e : store->dump()) {
            if (const bool* b = std::get_if<bool>(&e.value)) values[e.key] = *b;
            else if (const int* i = std::get_if<int>(&e.value)) values[e.key] = *i;
            else values[e.key] = std::get<std::string>(e.value);
        }
        store->close();
        return values;
    }

    TempDir dir_;
    std::string save_;
};

// The script prints its state twice: on the logo, when the store is still empty, and again once
// the opening story is reached. The save is then read back to see that the new game was written to
// disk.
TEST_F(Escape1BinaryTest, AFirstLaunchPlaysToANewGame) {
    ProgramRun run = play("first_launch.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    // The shot's fonts come from the shipped font map, found though they are made before the assets are set.
    EXPECT_EQ(run.err.find("font_map"), std::string::npos) << run.err;
    std::vector<json> states = stateLines(run.out);
    // ASSERT, because the lines below index both states.
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["scene"], "Splash0Scene");
    EXPECT_EQ(states[0]["store"], json::object());
    for (const char* field : {"scene", "scenes", "overlays", "view", "wall", "touch", "buttons", "selected",
                              "inventory", "store", "bgm", "story"})
        EXPECT_TRUE(states[1].contains(field)) << field;
    ASSERT_EQ(states[1]["scenes"].size(), 3u);
    // Asks a helper instead of comparing with one fixed name.
    EXPECT_TRUE(isOutlineScene(states[1]["scenes"][2])) << states[1]["scenes"];
    EXPECT_EQ(states[1]["store"]["storyProgress"], 1);

    fs::path shot = dir_.path() / "title.png";
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file opens with a fixed eight-byte signature whose second to fourth bytes are the
    // letters PNG, hence the offset of one.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    std::map<std::string, json> save = readSave();
    // Still false at this point: a game in its opening does not count as one to continue.
    EXPECT_EQ(save["member"], false);
    EXPECT_EQ(save["storyProgress"], 1);
}

TEST_F(Escape1BinaryTest, ASecondRunWithTheSameSaveContinues) {
    // This run creates the save that the rest of the test builds on.
    ASSERT_EQ(play("first_launch.txt").status, 0);
    ProgramRun check = play("check_new_game.txt");
    EXPECT_EQ(check.status, 0) << check.err;

    // The opening's help pages were closed since: the save now counts as a game to continue.
    writeSave();

    ProgramRun run = play("continue_save.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<json> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u);
    ASSERT_EQ(states[0]["scenes"].size(), 3u);
    // SplashScene is the hand-over between the title and the room, second of the three scenes on
    // the stack.
    EXPECT_EQ(states[0]["scenes"][1], "SplashScene");
    EXPECT_TRUE(isRoomScene(states[0]["scenes"][2])) << states[0]["scenes"];
    std::map<std::string, json> save = readSave();
    EXPECT_EQ(save["member"], true);
    // This key is not among those writeSave sets, so it can only come from the first run.
    EXPECT_EQ(save["event304a"], true) << "the rest of the new game is still there";
}

TEST_F(Escape1BinaryTest, ContinuingResetsOnlyTheItemInHand) {
    writeSave();
    std::map<std::string, json> before = readSave();
    ProgramRun run = play("continue_save.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, json> after = readSave();
    // Changes the one value that may differ and compares the whole saves, so any other key that
    // was changed, added or lost fails the test.
    before["selectItem"] = "NULL";
    EXPECT_EQ(json(after), json(before));
}

TEST_F(Escape1BinaryTest, OkOnTheQuestionStartsOver) {
    writeSave();
    ProgramRun run = play("start_over.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, json> save = readSave();
    EXPECT_EQ(save["member"], false);
    // Starting over puts the count back to zero without wiping the slots, so the slot names mean
    // something only up to the count.
    EXPECT_EQ(save["itemBoxCount"], 0);
    EXPECT_EQ(save["ItemBoxNo2"], "item3_18") << "old slot names stay, hidden by the count";
}

TEST_F(Escape1BinaryTest, WithoutASaveEachRunStartsFreshAndLeavesNothing) {
    ProgramRun first = play("fresh_store.txt", false);
    ASSERT_EQ(first.status, 0) << first.err;
    // The same script again: anything the first run had left behind would show up in its checks.
    ProgramRun second = play("fresh_store.txt", false);
    EXPECT_EQ(second.status, 0) << second.err;
    // The folder is given to the program as its TMPDIR, so a file forgotten there would be found.
    EXPECT_TRUE(fs::is_empty(tmp())) << "the temporary store is removed after the run";
}

// One script that must stop the run. Status 1 means that a command failed while playing, status 2
// that the script could not be read in the first place.
struct Failing {
    const char* script;
    int status;
    // Starts with the line number, as in ":3: until scene ...", and is searched for right behind
    // the full path of the script.
    std::string message;  // what follows the script's path on stderr
    bool withSave;
};

void PrintTo(const Failing& f, std::ostream* os) { *os << f.script << (f.withSave ? " with a save" : ""); }

class FailingScriptTest : public Escape1BinaryTest, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingScriptTest, StopsWithItsStatusAndLineAndClosesTheStore) {
    const Failing& c = GetParam();
    if (c.withSave) writeSave();
    // Read after writeSave and before the run, so it is the exact state the program starts from.
    std::map<std::string, json> before = c.withSave ? readSave() : std::map<std::string, json>{};
    ProgramRun run = play(c.script, c.withSave);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(script(c.script) + c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing after the failing line runs, and a syntax error runs nothing";
    if (c.withSave) {
        std::map<std::string, json> after = readSave();
        // Whatever the failure, the store must still open and hold its data.
        EXPECT_EQ(after.count("member"), 1u);
        // Only a script that was refused leaves the save untouched for certain. One that fails
        // half way may already have changed it, so status 1 is not held to this.
        if (c.status == 2) {
            EXPECT_EQ(json(after), json(before)) << "a script that cannot be read plays nothing";
        }
    }
}

// The two press failures list the buttons that could be pressed: the title's own in one, and only
// ok and no in the other, where a popup covers the title. The fail_expect.txt script comes twice,
// with a save and without one.
INSTANTIATE_TEST_SUITE_P(
    , FailingScriptTest,
    ::testing::Values(
        Failing{"fail_expect.txt", 1, ":3: expect scene: expected \"EscapeTitleScene\", found \"Splash0Scene\"\n",
                true},
        Failing{"fail_until.txt", 1, ":3: until scene \"SplashScene\": still \"EscapeTitleScene\" after 2 s\n", true},
        Failing{"fail_press_missing.txt", 1,
                ":2: press ok: EscapeTitleScene has no button \"ok\" (it shows: start, continue, promotion, settings)\n", true},
        Failing{"fail_press_covered.txt", 1,
                ":4: press continue: TitlePopupLayer has no button \"continue\" (it shows: ok, no)\n", true},
        Failing{"syntax_error.txt", 2, ":4: tap needs two numbers: tap FX FY\n", true},
        Failing{"unknown_command.txt", 2, ":3: unknown command \"jump\"\n", true},
        Failing{"fail_expect.txt", 1, ":3: expect scene: ", false}),
    [](const auto& info) {
        // The suffix keeps the two uses of fail_expect.txt apart, as fail_expect and
        // fail_expect_nosave; GoogleTest does not accept the same name twice.
        std::string name = fs::path(info.param.script).stem().string() + (info.param.withSave ? "" : "_nosave");
        // GoogleTest allows only letters, digits and underscores in a test name, so any other
        // character of a file name is replaced.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Escape1BinaryTest, AScriptThatIsAFifoIsRefusedWithoutWaitingForAWriter) {
    const fs::path fifo = dir_.path() / "script.fifo";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. The program must look at the file's type first, or the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ProgramRun run = runEscape1({"--headless", "--script", fifo.string()}, dir_.path(), tmp());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script.fifo: cannot be read: it is not a regular file"), std::string::npos) << run.err;
}

// Only what completed is reported: the failed check is not, nor anything after it; a progress file that
// cannot be written stops the run before the game starts.
TEST_F(Escape1BinaryTest, ProgressListsTheLinesOfTheCommandsThatCompleted) {
    const fs::path play = dir_.path() / "play.script", progress = dir_.path() / "progress";
    writeFile(play.string(), "# a comment\nwait 0.1\n\nexpect scene Splash0Scene\nexpect scene NoScene\nwait 1\n");
    ProgramRun run = runEscape1({"--headless", "--script", play.string(), "--progress", progress.string()}, dir_.path(), tmp());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(readFile(progress.string()), "2\n4\n");
    // The folders "no/such" do not exist and are not created for the progress file.
    ProgramRun refused = runEscape1(
        {"--headless", "--script", play.string(), "--progress", (dir_.path() / "no" / "such" / "file").string()},
        dir_.path(), tmp());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--progress " + (dir_.path() / "no" / "such" / "file").string() + " cannot be written"),
              std::string::npos)
        << refused.err;
}

// Asset files that are folders or FIFOs are warned about and the game goes on without them.
TEST_F(Escape1BinaryTest, AssetFilesThatAreNotRegularFilesAreWarnedAboutAndTheGamePlays) {
    const fs::path assets = dir_.path() / "assets";
    // Makes folders where the game looks for files of these names.
    fs::create_directories(assets / "story" / "script.jsonl");
    fs::create_directories(assets / "font_map.json");
    // The third file is a FIFO with no writer, so reading it without a look at its type would
    // block the run.
    ASSERT_EQ(mkfifo((assets / "placeholder_sizes.tsv").c_str(), 0600), 0);
    const fs::path play = dir_.path() / "play.txt";
    // Goes as far as the opening story, so the warnings are shown not to stop the game on the way
    // there.
    writeFile(play.string(), "until scene EscapeTitleScene 2\nwait 0.2\npress start\nuntil scene Escape1OutlineScene 3\n");
    ProgramRun run = runEscape1({"--headless", "--script", play.string(), "--assets", assets.string()}, dir_.path(), tmp());
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* file : {"script.jsonl: cannot open: it is a folder", "font_map.json: cannot be read: it is a folder",
                             "placeholder_sizes.tsv: cannot be read: it is not a regular file"}) {
        EXPECT_NE(run.err.find(file), std::string::npos) << file << " in:\n" << run.err;
    }
}

// Whether the run's temporary folder is empty while the game runs, and no leftover is found once
// it has been killed: a killed run cleans nothing up.
TEST_F(Escape1BinaryTest, NoRunMakesATemporaryFolderEvenOneThatIsKilled) {
    const fs::path play = dir_.path() / "long.txt";
    std::string text = "state\n";
    // 200 waits of 600 seconds add up to 120000 seconds of game time, enough to keep the program
    // busy until it is killed.
    for (int i = 0; i < 200; ++i) text += "wait 600\n";
    writeFile(play.string(), text);
    for (bool withSave : {false, true}) {
        std::vector<std::string> args = {"--headless", "--script", play.string()};
        if (withSave) args.insert(args.end(), {"--save", save_});
        const fs::path out = dir_.path() / "long.out";
        // Returns while the program is still running, with its output going to a file that can be
        // polled.
        const pid_t pid = startEscape1(args, dir_.path(), tmp(), out);
        ASSERT_GT(pid, 0);
        // The state line comes after the store has been opened.
        while (readFile(out.string()).empty() && waitpid(pid, nullptr, WNOHANG) == 0) usleep(1000);
        // The wait before this ends either with output or with the program's own end; this check
        // tells the two apart.
        EXPECT_FALSE(readFile(out.string()).empty()) << "the run ended before its first line";
        // SIGKILL cannot be caught, so no cleanup code gets to run in the program.
        kill(pid, SIGKILL);
        // Waits until the process is really gone, so nothing can still write to the folder when it
        // is checked.
        waitpid(pid, nullptr, 0);
        EXPECT_TRUE(fs::is_empty(tmp())) << (withSave ? "with" : "without") << " --save";
    }
}

// One command line the program must turn down, with a piece of the message that has to appear on
// stderr.
struct Usage {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const Usage& u, std::ostream* os) { *os << u.name; }

class UsageTest : public Escape1BinaryTest, public ::testing::WithParamInterface<Usage> {};

TEST_P(UsageTest, RefusesABadCommandLineWithStatusTwo) {
    // Runs the whole program, where command_line_test.cpp tries the parser alone: some of these
    // refusals come only when the script or the save is opened.
    ProgramRun run = runEscape1(GetParam().args, dir_.path(), tmp());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// The rows about the save name a script that can be read, so the save is the only thing left to
// refuse. Linux limits both a single file name and a whole path, and both rows end in the same
// system message: 300 letters are too many for one name on the usual file systems, while the deep
// path has only short names.
INSTANTIATE_TEST_SUITE_P(
    , UsageTest,
    ::testing::Values(Usage{"NoScript", {"--headless"}, "--headless needs --script FILE"},
                      Usage{"ScriptWithoutHeadless", {"--script", "x.txt"}, "--script plays only with --headless"},
                      Usage{"UnknownOption", {"--headless", "--script", "x.txt", "--fast"},
                            "unknown option \"--fast\""},
                      Usage{"MissingValue", {"--headless", "--script"}, "--script needs a value"},
                      Usage{"BadApiLevel", {"--api-level", "new"}, "--api-level needs a number"},
                      Usage{"UnreadableScript", {"--headless", "--script", "no-such-script.txt"},
                            "no-such-script.txt: cannot be read"},
                      Usage{"UnusableSave",
                            {"--headless", "--script", script("check_new_game.txt"), "--save", "/proc/none/save.db"},
                            "escape1: --save /proc/none/save.db cannot be used"},
                      Usage{"ScriptIsAFolder", {"--headless", "--script", "/"}, "/: cannot be read: it is a folder"},
                      Usage{"ScriptIsADevice", {"--headless", "--script", "/dev/zero"},
                            "/dev/zero: cannot be read: it is not a regular file"},
                      Usage{"SaveNameTooLong",
                            {"--headless", "--script", script("check_new_game.txt"), "--save", std::string(300, 'n')},
                            "(File name too long)"},
                      Usage{"SavePathTooDeep",
                            {"--headless", "--script", script("check_new_game.txt"), "--save", [] {
                                 std::string deep;
                                 // The names run from "folder-0/" with 9 characters to
                                 // "folder-499/" with 11, so the path grows to 90 + 900 + 4400 =
                                 // 5390 characters, beyond Linux's limit of 4096.
                                 for (int i = 0; i < 500; ++i) deep += "folder-" + std::to_string(i) + "/";
                                 return deep + "save.db";
                             }()},
                            "(File name too long)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(Escape1BinaryTest, AShotBeforeTheFirstFrameShowsTheFirstScene) {
    ProgramRun run = play("shot_before_first_frame.txt", false);
    ASSERT_EQ(run.status, 0) << run.err;
    eng::Image shot;
    std::string error;
    // Decodes the picture in full, since a valid file could still show nothing.
    ASSERT_TRUE(eng::decodeImage(readFile((dir_.path() / "first.png").string()), shot, error)) << error;
    std::set<uint32_t> colours;
    // Packs red, green and blue into one number and leaves alpha out: 255, 128, 0 becomes
    // 0xFF8000. The bound i + 3 keeps the loop from reading past the end on an incomplete last
    // pixel.
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
    EXPECT_GT(colours.size(), 1u) << "one flat colour: nothing was drawn";
}

TEST_F(Escape1BinaryTest, WithoutADisplayItSaysHowToPlayWithoutAScreenInOneLine) {
    const fs::path data = dir_.path() / "data";
    // The callback edits the environment handed to the program; the test's own stays as it is.
    ProgramRun run = runEscape1({}, dir_.path(), tmp(), [&](std::vector<std::string>& env) {
        // A null value takes the variable out, which is why the message below can say that DISPLAY
        // is not set.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) game_binary::setVariable(env, name, nullptr);
        // Without a runtime folder Wayland's client has its own line to say; it goes to the debug log.
        game_binary::setVariable(env, "XDG_RUNTIME_DIR", nullptr);
        // Points the default save into the test's own folder, so the check at the end does not
        // look at the player's real data.
        game_binary::setVariable(env, "XDG_DATA_HOME", data.c_str());
    });
    EXPECT_EQ(run.status, 2) << run.err;
    // Compared whole, so a further line from a library would fail the test as well.
    EXPECT_EQ(run.err,
              "escape1: no display to show a window on (DISPLAY is not set); to play without a screen: "
              "escape1 --headless --script FILE (docs/scripted-play.md)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(data / "escape1")) << "no save is made for a game that cannot be shown";
}

TEST_F(Escape1BinaryTest, HelpListsTheOptionsKeysEnvironmentAndTheGuide) {
    ProgramRun run = runEscape1({"--help"}, dir_.path(), tmp());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Every option the game reads, every key of the window, the variables a player may need.
    for (const char* word : {"--headless", "--script FILE", "--save PATH", "--assets DIR", "--width", "--height",
                             "--fullscreen", "--hotspots", "--record FILE", "--api-level N|none", "--state-file FILE",
                             "Escape", "F11", "F12", "Ctrl+Q", "ESCAPE1_LOG", "SDL_RENDER_DRIVER",
                             "$XDG_DATA_HOME/escape1/screenshots/", "docs/scripted-play.md"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word << " is not in:\n" << run.out;
    // A lone H would match almost anywhere in the text, so the line break and the spaces around it
    // tie the search to the start of a key's line.
    EXPECT_NE(run.out.find("\n  H "), std::string::npos) << "the hotspot key\n" << run.out;
    // The help text names this guide by a path relative to the source folder, so moving the
    // document means changing the text too.
    EXPECT_TRUE(fs::exists(fs::path(ESCAPE1_SOURCE_DIR) / "docs" / "scripted-play.md")) << "the guide it points at";
}

}  // namespace
