// The script runner in process, on a screen made for the test: what `press` refuses and what the
// runner reports. The game's own screens are played through the real binary (escape1_binary_test).
#include "app/scripted_play.h"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/layer_scene.h"
#include "app/scripted_screen.h"
#include "engine/app/application.h"
#include "engine/director/director.h"
#include "engine/headless/headless_platform.h"
#include "engine/scene/menu.h"
#include "engine/scene/scroll_view.h"
#include "engine/store/save_store.h"

namespace {

// A screen with one button of each kind that `press` must tell apart; "next" pushes another with
// a fade of one second.
class ButtonBoard : public eng::Layer, public ScriptedScreen {
public:
    static ButtonBoard* create() { return eng::createWithInit<ButtonBoard>(); }
    const char* className() const override { return "ButtonBoard"; }
    // Static, so the board that "next" pushes records into the same list as the first one. It
    // outlives a test for the same reason, and SetUp has to clear it.
    static inline std::vector<std::string> pressed;

    bool init() override {
        shown_ = add("shown", eng::Vec2(200, 200));
        hidden_ = add("hidden", eng::Vec2(300, 200));
        hidden_->setVisible(false);
        inHiddenMenu_ = add("inHiddenMenu", eng::Vec2(400, 200));
        // Hides only the menu around the button; the item's own visible flag stays set. A press
        // that looked at the item alone would take this button, so the check has to climb to the
        // parents.
        inHiddenMenu_->parent()->setVisible(false);
        // Left of the screen's edge but still visible: a press is refused here for the place of
        // its centre, not for being hidden.
        outside_ = add("outside", eng::Vec2(-80, 200));
        next_ = add("next", eng::Vec2(500, 200));

        // A strip 100 points wide at (600, 100): its second button lies beyond the visible part.
        eng::ScrollView* strip = eng::ScrollView::create(eng::Size(100, 100));
        strip->setPosition(600, 100);
        addChild(strip);
        for (auto [name, x] : {std::pair{"inStrip", 50.0f}, std::pair{"pastStrip", 250.0f}}) {
            eng::MenuItem* item = makeItem(name, eng::Vec2(x, 50));
            eng::Menu* menu = eng::Menu::create({item});
            // With the menu at the origin, an item's position is also its position in the strip's
            // container. On the screen "inStrip" is then centred at (600 + 50, 100 + 50) = (650,
            // 150) and "pastStrip" at (600 + 250, 100 + 50) = (850, 150).
            menu->setPosition(0, 0);
            strip->container()->addChild(menu);
            (std::string(name) == "inStrip" ? inStrip_ : pastStrip_) = item;
        }
        // 400 points of content hold both buttons, so "pastStrip" is a real part of the strip that
        // merely lies outside the 100 points on view.
        strip->setContentSize(eng::Size(400, 100));
        return true;
    }

    // The order matters: the tests expect refusal messages and pressableButtons() to name buttons
    // in this order. "unmade" stands for a button the screen declares but has not built, and a
    // press must treat its null node like an unknown name.
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override {
        return {{"shown", shown_},     {"hidden", hidden_},   {"inHiddenMenu", inHiddenMenu_}, {"outside", outside_},
                {"next", next_},       {"inStrip", inStrip_}, {"pastStrip", pastStrip_},       {"unmade", nullptr}};
    }

private:
    // The callback keeps its own copy of the name, since the string passed in is gone long before
    // a tap arrives.
    eng::MenuItem* makeItem(const std::string& name, eng::Vec2 at) {
        eng::MenuItem* item = eng::MenuItemImage::create("button.png", "", [this, name](eng::Node*) {
            pressed.push_back(name);
            if (name == "next") eng::Director::instance().pushScene(sceneWithLayer<ButtonBoard>(), 1.0f);
        });
        item->setPosition(at);
        return item;
    }
    // Each button gets a menu of its own, so hiding the one around "inHiddenMenu" leaves the
    // others as they are.
    eng::MenuItem* add(const std::string& name, eng::Vec2 at) {
        eng::MenuItem* item = makeItem(name, at);
        eng::Menu* menu = eng::Menu::create({item});
        menu->setPosition(0, 0);
        addChild(menu);
        return item;
    }

    eng::MenuItem *shown_ = nullptr, *hidden_ = nullptr, *inHiddenMenu_ = nullptr, *outside_ = nullptr,
                  *next_ = nullptr, *inStrip_ = nullptr, *pastStrip_ = nullptr;
};

class BoardApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director::instance().runWithScene(sceneWithLayer<ButtonBoard>());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ScriptedPlayRunTest : public ::testing::Test {
protected:
    // The store is replaced before the launch, so the board starts on one without values from an
    // earlier test. The frame run here is already counted when a test begins.
    void SetUp() override {
        ButtonBoard::pressed.clear();
        eng::setSaveStore(eng::openMemoryStore());
        platform_.launch(app_);
        platform_.runFrame();
    }
    // Drops whatever the test stored, so that nothing reaches a later test in the same process.
    void TearDown() override { eng::setSaveStore(eng::openMemoryStore()); }

    // Parses and runs one script on the platform as the previous call left it: screen, running
    // fade and store carry over, which lets a test split a play into steps. The two outputs are
    // emptied first, so a check sees the text of the last call only. "board.txt" is the file name
    // that every expected message begins with.
    scripted_play::ExitStatus play(const std::string& text) {
        out_.str("");
        err_.str("");
        std::string error;
        std::optional<scripted_play::Script> script = scripted_play::parse("board.txt", text, error);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves before the empty script is dereferenced.
        EXPECT_TRUE(script) << error;
        if (!script) return scripted_play::kUsageError;
        return scripted_play::run(*script, platform_, hooks_, out_, err_);
    }

    // Tests compare the difference between two readings, because the count does not start at zero
    // for them.
    static uint64_t frames() { return eng::Director::instance().frameCount(); }

    eng::HeadlessPlatform platform_;
    BoardApp app_;
    // Left without a shot hook unless a test sets one; play() hands over the hooks as they are at
    // that moment.
    scripted_play::Hooks hooks_;
    std::ostringstream out_, err_;
};

TEST_F(ScriptedPlayRunTest, PressTapsTheCentreOfAVisibleButton) {
    EXPECT_EQ(play("press shown\npress inStrip\n"), scripted_play::kPassed) << err_.str();
    EXPECT_EQ(ButtonBoard::pressed, (std::vector<std::string>{"shown", "inStrip"}));
    EXPECT_EQ(err_.str(), "");
}

struct RefusedPress {
    const char* button;
    const char* message;
    bool listsTheButtons;  // the message names the visible buttons that could be pressed instead
};

constexpr RefusedPress kRefusedPresses[] = {
    {"nothing", "board.txt:2: press nothing: ButtonBoard has no button \"nothing\"", true},
    {"unmade", "board.txt:2: press unmade: ButtonBoard has no button \"unmade\"", true},
    {"hidden", "board.txt:2: press hidden: the button \"hidden\" is hidden on ButtonBoard", true},
    {"inHiddenMenu", "board.txt:2: press inHiddenMenu: the button \"inHiddenMenu\" is hidden on ButtonBoard", true},
    {"outside", "board.txt:2: press outside: the button's centre (-80, 200) cannot be touched on ButtonBoard", false},
    {"pastStrip", "board.txt:2: press pastStrip: the button's centre (850, 150) cannot be touched on ButtonBoard",
     false},
};

TEST_F(ScriptedPlayRunTest, PressFailsOnAButtonThatCannotBeTouched) {
    for (const RefusedPress& row : kRefusedPresses) {
        SCOPED_TRACE(row.button);
        ButtonBoard::pressed.clear();
        EXPECT_EQ(play(std::string("wait 0.1\npress ") + row.button + "\npress shown\n"), scripted_play::kFailed);
        // rfind with position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(err_.str().rfind(row.message, 0), 0u) << err_.str();
        if (row.listsTheButtons) {
            // The list goes by visibility alone: "outside" and "pastStrip" are in it although a
            // press on them fails. pressableButtons() is stricter and leaves both out.
            EXPECT_NE(err_.str().find("(it shows: shown, outside, next, inStrip, pastStrip)"), std::string::npos)
                << err_.str();
        }
        EXPECT_EQ(ButtonBoard::pressed, std::vector<std::string>{}) << "nothing runs after the failure";
    }
}

TEST_F(ScriptedPlayRunTest, PressFailsWhileAFadeHoldsTheTouches) {
    EXPECT_EQ(play("press next\npress shown\n"), scripted_play::kFailed);
    EXPECT_EQ(err_.str(), "board.txt:2: press shown: the screen is still changing (a fade runs); wait for it to end\n");
    // One second outlasts the fade, and the press then lands on the pushed board. The refused
    // press left no entry, so the list goes straight from "next" to "shown".
    EXPECT_EQ(play("wait 1\npress shown\n"), scripted_play::kPassed) << err_.str();
    EXPECT_EQ(ButtonBoard::pressed, (std::vector<std::string>{"next", "shown"}));
}

// What a tool may choose from: exactly the buttons a press would take now.
TEST_F(ScriptedPlayRunTest, PressableButtonsAreTheOnesAPressTakes) {
    EXPECT_EQ(scripted_play::pressableButtons(), (std::vector<std::string>{"shown", "next", "inStrip"}));
    EXPECT_EQ(play("press next\n"), scripted_play::kPassed) << err_.str();
    EXPECT_EQ(scripted_play::pressableButtons(), std::vector<std::string>{}) << "a fade runs";
    EXPECT_EQ(play("wait 1\n"), scripted_play::kPassed);
    EXPECT_EQ(scripted_play::pressableButtons(), (std::vector<std::string>{"shown", "next", "inStrip"}));
}

TEST_F(ScriptedPlayRunTest, ReportsWhatWasExpectedAndWhatWasFound) {
    eng::saveStore().setInt("storyProgress", 1);
    struct Case {
        const char* script;
        const char* message;
    };
    // An expect fails at once, an until only when its time is up; without a number of seconds that
    // is 60 s of virtual time. Values are printed as JSON, which is what tells the number 1 from
    // the string "1", and the bare word Title comes back in quotes.
    const Case cases[] = {
        {"expect store.storyProgress 2", "board.txt:1: expect store.storyProgress: expected 2, found 1\n"},
        {"expect store.storyProgress \"1\"", "board.txt:1: expect store.storyProgress: expected \"1\", found 1\n"},
        {"expect store.member false", "board.txt:1: expect store.member: expected false, found null (absent)\n"},
        {"expect scenes [\"Title\"]", "board.txt:1: expect scenes: expected [\"Title\"], found [\"ButtonBoard\"]\n"},
        {"until store.storyProgress 2 0.5", "board.txt:1: until store.storyProgress 2: still 1 after 0.5 s\n"},
        {"until scene Title", "board.txt:1: until scene \"Title\": still \"ButtonBoard\" after 60 s\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(play(c.script), scripted_play::kFailed);
        EXPECT_EQ(err_.str(), c.message);
    }
}

TEST_F(ScriptedPlayRunTest, UntilRunsFramesOnlyUntilTheFieldMatches) {
    uint64_t start = frames();
    EXPECT_EQ(play("press next\nuntil scenes [\"ButtonBoard\",\"ButtonBoard\"] 1\n"), scripted_play::kPassed)
        << err_.str();
    // The until adds no frame of its own: after the press both boards are already on the stack,
    // even though the fade still runs.
    EXPECT_EQ(frames() - start, 2u) << "the press's two frames; the second applies the push";
    start = frames();
    EXPECT_EQ(play("until scene ButtonBoard\nexpect scene ButtonBoard\n"), scripted_play::kPassed);
    EXPECT_EQ(frames(), start) << "a field that already matches runs no frame";
    // With a limit of 0 s the until can pass only if it looks at the field before it checks the
    // time. A key that is not in the store reads as null.
    EXPECT_EQ(play("until store.absent null 0\n"), scripted_play::kPassed);
}

TEST_F(ScriptedPlayRunTest, WaitRunsWholeFramesOfVirtualTime) {
    uint64_t start = frames();
    EXPECT_EQ(play("wait 1\nwait 0.01\nwait 0.009\nwait 0\nwait 2.5\n"), scripted_play::kPassed);
    // At 60 frames a second 1 s is 60 frames and 2.5 s is 150. The short waits come to 0.6 and
    // 0.54 of a frame, and each still runs a whole one; only a wait of 0 runs none.
    EXPECT_EQ(frames() - start, 60u + 1 + 1 + 0 + 150);
}

TEST_F(ScriptedPlayRunTest, StatePrintsOneJsonObjectPerLine) {
    // The line break inside the value has to be printed escaped. Printed raw, it would cut the
    // object in two for getline, and parsing the first half would throw.
    eng::saveStore().setString("note", "two\nlines");
    EXPECT_EQ(play("state\nwait 0.5\nstate\n"), scripted_play::kPassed);
    std::istringstream lines(out_.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        nlohmann::json state = nlohmann::json::parse(line);
        EXPECT_TRUE(state.is_object());
        EXPECT_EQ(state["scene"], "ButtonBoard");
        EXPECT_EQ(state["store"]["note"], "two\nlines");
    }
    // Without this count an empty output would pass, as the loop would check nothing.
    EXPECT_EQ(count, 2);
}

TEST_F(ScriptedPlayRunTest, AStoreStringThatIsNoUtf8IsShownNotFatal) {
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, and nlohmann::json by default throws
    // when it has to print such a string. Here each of them must come out as one replacement
    // character, the bytes EF BF BD.
    eng::saveStore().setString("broken", std::string("ab\xff\xfe", 4));
    EXPECT_EQ(play("state\nexpect store.broken x\n"), scripted_play::kFailed);
    nlohmann::json state = nlohmann::json::parse(out_.str());
    EXPECT_EQ(state["store"]["broken"], "ab\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(err_.str().rfind("board.txt:2: expect store.broken: expected \"x\", found \"ab", 0), 0u) << err_.str();
}

TEST_F(ScriptedPlayRunTest, ValuesCompareAsJson) {
    eng::saveStore().setBool("member", true);
    eng::saveStore().setInt("storyProgress", 12);
    eng::saveStore().setString("selectItem", "bg3-2.png");
    eng::saveStore().setString("word", "true story");
    eng::saveStore().setString("number", "12");
    // 12.0 equals the stored 12 because numbers compare by value. The bare bg3-2.png is no JSON
    // and is taken as a string, a number after the dot indexes an array, and an index past the end
    // reads as null, like a missing key.
    const char* script =
        "expect store.member true\n"
        "expect store.storyProgress 12\n"
        "expect store.storyProgress 12.0\n"
        "expect store.selectItem \"bg3-2.png\"\n"
        "expect store.selectItem bg3-2.png\n"
        "expect store.word \"true story\"\n"
        "expect store.number \"12\"\n"
        "expect store.none null\n"
        "expect overlays []\n"
        "expect scenes [\"ButtonBoard\"]\n"
        "expect scenes.0 ButtonBoard\n"
        "expect scenes.1 null\n";
    EXPECT_EQ(play(script), scripted_play::kPassed) << err_.str();
    // Each line is a script of its own, since a run ends at its first failure and would hide the
    // rest. No type is converted to fit: true is not 1, the string "12" is not the number 12, and
    // an array is not its single element.
    for (const char* wrong : {"expect store.member \"true\"", "expect store.member 1", "expect store.number 12",
                              "expect store.storyProgress \"12\"", "expect store.none \"null\"",
                              "expect scenes ButtonBoard"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(play(wrong), scripted_play::kFailed);
    }
}

TEST_F(ScriptedPlayRunTest, SkipStoryPassesWhenNoStoryIsShowing) {
    uint64_t start = frames();
    EXPECT_EQ(play("skip-story\n"), scripted_play::kPassed) << err_.str();
    EXPECT_EQ(frames(), start);
}

TEST_F(ScriptedPlayRunTest, AShotWithoutARendererFailsWithItsReason) {
    EXPECT_EQ(play("shot out.png\n"), scripted_play::kFailed);
    EXPECT_EQ(err_.str().rfind("board.txt:1: shot out.png: ", 0), 0u) << err_.str();
    // The hook sets the error text even when it succeeds, so the pass for ok.png shows that the
    // returned bool alone decides. On failure the text is appended to the command as the reason.
    hooks_.shot = [](const std::string& file, std::string& error) {
        error = "cannot write " + file;
        return file == "ok.png";
    };
    EXPECT_EQ(play("shot ok.png\n"), scripted_play::kPassed);
    EXPECT_EQ(play("shot bad.png\n"), scripted_play::kFailed);
    EXPECT_EQ(err_.str(), "board.txt:1: shot bad.png: cannot write bad.png\n");
}

}  // namespace
