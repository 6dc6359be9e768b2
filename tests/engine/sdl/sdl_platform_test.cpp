// The platform's loop on SDL's dummy video and audio drivers: a window without a display. Events are
// pushed into SDL's queue from the frame hook, as if a player made them.
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "sdl_events.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace eng;
using namespace sdl_events;

namespace {

// A scene with one button at the middle of the design area.
class ButtonApp : public Application {
public:
    bool launches = true;
    int presses = 0;
    std::vector<std::string> lifecycle;

    bool applicationDidFinishLaunching() override {
        // Returning before any scene exists makes this a refused launch, which run() and start()
        // report as status 1.
        if (!launches) return false;
        Scene* scene = Scene::create();
        // The picture file does not exist, so a placeholder is drawn, but the button still takes
        // clicks. The callback holds `this`, so the app has to outlive its scenes.
        MenuItemImage* button = MenuItemImage::create("middle_button.png", "", [this](Node*) { ++presses; });
        button->setPosition(427, 240);
        scene->addChild(Menu::create({button}));
        Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { lifecycle.push_back("background"); }
    void applicationWillEnterForeground() override { lifecycle.push_back("foreground"); }
};

// Taken by value so that a temporary event has an address to pass; SDL copies the event into its
// queue.
void push(SDL_Event e) { SDL_PushEvent(&e); }

class SdlPlatformTest : public testing::Test {
protected:
    // The hooks only count calls and note their order. A test changes options_ before it builds
    // the platform or calls run().
    void SetUp() override {
        options_.screenshotDir = dir_.path().string();
        options_.vsync = false;
        options_.onQuit = [this] { ++quits_; };
        options_.onVideoStarted = [this] {
            ++videoStarts_;
            // True only if the open hook has not run yet, which proves the order of the two hooks.
            videoStartedBeforeOpen_ = opens_ == 0;
        };
        options_.onOpen = [this] {
            ++opens_;
            // The app puts its scene on the stack when it launches, so a stack still empty here
            // means the launch comes later.
            launchedBeforeOpen_ = !Director::instance().sceneStack().empty();
        };
    }

    // Runs the platform with `script[frame]` pushed after that frame; SDL_QUIT ends it after the last.
    int run(std::map<uint64_t, std::vector<SDL_Event>> script) {
        // The map is ordered, so rbegin() is the latest scripted frame: keys 2 and 4 give last =
        // 5. An entry with no events, such as {4, {}}, pushes nothing and only keeps the run going
        // longer.
        uint64_t last = script.empty() ? 1 : script.rbegin()->first + 1;
        // This replaces any onFrame a test has set, so tests with their own frame hook build the
        // platform themselves. The script is captured by copy because the hook stays in options_
        // after run() returns.
        options_.onFrame = [script, last] {
            uint64_t frame = Director::instance().frameCount();
            if (auto it = script.find(frame); it != script.end())
                for (SDL_Event e : it->second) push(e);
            if (frame == last) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                push(quit);
            }
        };
        // The platform is destroyed on return, so what a test checks after run() is the state left
        // behind by a finished platform.
        SdlPlatform platform(options_);
        return platform.run(app_);
    }

    // Set as members so that both drivers are chosen before a test starts SDL. A test that needs
    // another driver puts its own ScopedEnv on top, which ends with the test.
    ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    TempDir dir_;
    SdlPlatformOptions options_;
    ButtonApp app_;
    int quits_ = 0;
    int opens_ = 0;
    int videoStarts_ = 0;
    bool videoStartedBeforeOpen_ = false;
    bool launchedBeforeOpen_ = false;
};

TEST_F(SdlPlatformTest, ClickPressesTheButtonAndClosingQuitsCleanly) {
    options_.width = 1200;  // bars of 173 pixels at the sides
    // At scale 1, window x 600 is design x 600 - 173 = 427, the button's middle. Window x 50 is
    // less than 173, so it lies on the left bar.
    EXPECT_EQ(run({{2, {mouseButton(SDL_MOUSEBUTTONDOWN, 600, 240), mouseButton(SDL_MOUSEBUTTONUP, 600, 240)}},
                   {4, {mouseButton(SDL_MOUSEBUTTONDOWN, 50, 240), mouseButton(SDL_MOUSEBUTTONUP, 50, 240)}}}),
              0);
    EXPECT_EQ(app_.presses, 1) << "the click on the bar pressed nothing";
    EXPECT_EQ(opens_, 1);
    EXPECT_EQ(videoStarts_, 1);
    EXPECT_TRUE(videoStartedBeforeOpen_);
    EXPECT_FALSE(launchedBeforeOpen_) << "the open hook runs before the launch";
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(Director::instance().sceneStack().empty()) << "the engine let go of the scenes";
}

TEST_F(SdlPlatformTest, F12WritesAScreenshotOfTheWindow) {
    // The empty entry moves the quit from frame 3 to frame 5, since a screenshot is written at the
    // end of a frame after it is asked for.
    EXPECT_EQ(run({{2, {key(SDLK_F12)}}, {4, {}}}), 0);
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        if (entry.path().extension() == ".png") shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(shots[0].filename().string().rfind("escape1-", 0), 0u) << shots[0];
}

TEST_F(SdlPlatformTest, HKeyTogglesTheHotspotsThroughTheOption) {
    int toggles = 0;
    options_.onToggleHotspots = [&toggles] { ++toggles; };
    EXPECT_EQ(run({{2, {key(SDLK_h)}}, {3, {key(SDLK_h)}}}), 0);
    EXPECT_EQ(toggles, 2);
}

TEST_F(SdlPlatformTest, VolumeKeysChangeTheVolumeAndReportIt) {
    std::vector<Volume> reported;
    options_.onVolumeChanged = [&reported](const Volume& v) { reported.push_back(v); };
    // Audio is shared by the whole process, so the test starts from a known volume: loudest and
    // not muted.
    Audio::instance().setVolume(Volume{Volume::kLoudest, false});
    // Step by step: minus to top - 1, minus to top - 2, m mutes there, plus unmutes at top - 1,
    // equals reaches top. The last equals changes nothing but is still reported, which makes six
    // reports.
    EXPECT_EQ(run({{2, {key(SDLK_MINUS)}}, {3, {key(SDLK_MINUS)}}, {4, {key(SDLK_m)}}, {5, {key(SDLK_PLUS)}},
                   {6, {key(SDLK_EQUALS)}}, {7, {key(SDLK_EQUALS)}}}),
              0);
    // The keys step music and effects together; the level of both stays.
    const int top = Volume::kLoudest;
    auto both = [top](int step, bool muted) { return Volume{top, muted, step, step}; };
    EXPECT_EQ(reported, (std::vector<Volume>{both(top - 1, false), both(top - 2, false), both(top - 2, true),
                                            both(top - 1, false), both(top, false), both(top, false)}))
        << "a step unmutes; the steps stop at the top";
    EXPECT_EQ(Audio::instance().volume(), both(top, false));
}

TEST_F(SdlPlatformTest, RecordFileGetsThePlayersTaps) {
    options_.recordFile = (dir_.path() / "session.txt").string();
    EXPECT_EQ(run({{2, {mouseButton(SDL_MOUSEBUTTONDOWN, 427, 240), mouseButton(SDL_MOUSEBUTTONUP, 427, 240)}}}), 0);
    const std::string all = readFile(options_.recordFile);
    // The click comes after frame 2, and two frames of 1/60 second are 0.0333. Taps are stored as
    // fractions of the design area: 427 / 854 and 240 / 480 are both 0.5.
    EXPECT_NE(all.find("wait 0.0333\ntap 0.5 0.5\n"), std::string::npos) << all;
}

TEST_F(SdlPlatformTest, UnwritableRecordFileFailsBeforeTheWindowOpens) {
    // The parent folder is missing, so the file cannot be created.
    options_.recordFile = "/nonexistent-dir/session.txt";
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(quits_, 1) << "the save is closed in every case";
}

TEST_F(SdlPlatformTest, RefusedLaunchIsAFailure) {
    app_.launches = false;
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(quits_, 1);
}

TEST_F(SdlPlatformTest, WithoutADisplayItSaysSoAndShowsNothing) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);  // SDL chooses, and finds only drivers that show nothing
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    TempDir runtime;  // Wayland's client looks here and finds no compositor
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
    LogCapture log;
    // Built here rather than through run(), because error() is read from the platform after it has
    // returned.
    SdlPlatform platform(options_);
    EXPECT_EQ(platform.run(app_), SdlPlatform::kNoDisplay);
    EXPECT_EQ(platform.error(), "no display to show a window on (DISPLAY is not set)");
    EXPECT_EQ(log.warnings, std::vector<std::string>{}) << "the caller tells the player what to do instead";
    EXPECT_EQ(opens_, 0);
    EXPECT_EQ(videoStarts_, 0) << "nothing is started for a game that cannot be shown";
    EXPECT_EQ(quits_, 1) << "the save is closed in every case";
    EXPECT_EQ(app_.presses, 0);
}

TEST_F(SdlPlatformTest, ADriverAskedForThatCannotStartIsAMissingDisplayToo) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv x11("DISPLAY", nullptr);
    LogCapture log;
    SdlPlatform platform(options_);
    EXPECT_EQ(platform.run(app_), SdlPlatform::kNoDisplay);
    // Only the start of the message is compared; the reason after it is left open.
    EXPECT_EQ(platform.error().rfind("no window can open: ", 0), 0u) << platform.error();
    EXPECT_EQ(log.warnings, std::vector<std::string>{});
    EXPECT_EQ(videoStarts_, 0);
    EXPECT_EQ(quits_, 1);
}

TEST_F(SdlPlatformTest, AskingForADriverThatShowsNothingIsNoMissingDisplay) {
    // SDL_VIDEODRIVER=dummy, as the fixture sets it: tests and benchmarks ask for it on purpose.
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(run({{2, {}}}), 0);
}

TEST_F(SdlPlatformTest, F12MakesTheScreenshotFolderAndNamesTheFile) {
    // None of these three nested folders exists yet, so the whole chain has to be made, not just
    // the last one.
    options_.screenshotDir = (dir_.path() / "data" / "escape1" / "screenshots").string();
    LogCapture log;
    EXPECT_EQ(run({{2, {key(SDLK_F12)}}, {4, {}}}), 0);
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(options_.screenshotDir)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    const std::string said = "screenshot written to " + shots[0].string();
    // Other warnings may be logged as well, such as the one for the button's missing picture, so
    // only this exact line is counted.
    EXPECT_EQ(std::count(log.warnings.begin(), log.warnings.end(), said), 1) << ::testing::PrintToString(log.warnings);
}

TEST_F(SdlPlatformTest, AScreenshotFolderThatCannotBeMadeIsSaidAndTheGameGoesOn) {
    writeFile(dir_.file("file"), "");
    options_.screenshotDir = dir_.file("file") + "/screenshots";  // under a file: no folder can be made
    LogCapture log;
    EXPECT_EQ(run({{2, {key(SDLK_F12)}}, {4, {}}}), 0);
    std::vector<std::string> said;
    for (const std::string& line : log.warnings)
        if (line.find("screenshot") != std::string::npos) said.push_back(line);
    // The text in brackets is the system's message for a path that runs through a regular file.
    EXPECT_EQ(said, std::vector<std::string>{"screenshot not taken: the folder " + options_.screenshotDir +
                                             " cannot be made (Not a directory)"});
}

TEST_F(SdlPlatformTest, MissingFilesAreSummedUpOnceAtTheEnd) {
    LogCapture log;
    EXPECT_EQ(run({{2, {}}}), 0);  // the button's picture is not there
    std::vector<std::string> summary;
    for (const std::string& line : log.warnings)
        if (line.rfind("missing ", 0) == 0) summary.push_back(line);
    EXPECT_EQ(summary, std::vector<std::string>{"missing pictures (1, drawn as placeholders): middle_button.png"});
}

TEST_F(SdlPlatformTest, PoppingTheLastSceneEndsTheRun) {
    // No SDL_QUIT is pushed here: the empty scene stack alone has to end the loop, or the test
    // would never return.
    options_.onFrame = [] {
        if (Director::instance().frameCount() == 2) Director::instance().popScene();
    };
    SdlPlatform platform(options_);
    EXPECT_EQ(platform.run(app_), 0);
    EXPECT_EQ(quits_, 1);
}

// A loop paced from outside (a browser's animation frames): each step is one frame, with the events
// pushed before it; the step after the quit says so and runs no frame.
TEST_F(SdlPlatformTest, StepsRunOneFrameEachUntilTheGameIsToEnd) {
    SdlPlatform platform(options_);
    ASSERT_EQ(platform.start(app_), 0);
    EXPECT_EQ(opens_, 1);
    ASSERT_TRUE(platform.step());
    ASSERT_TRUE(platform.step());
    EXPECT_EQ(Director::instance().frameCount(), 2u);
    // Press and release are both queued before one step, so a single frame has to handle the whole
    // click.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 427, 240));
    push(mouseButton(SDL_MOUSEBUTTONUP, 427, 240));
    ASSERT_TRUE(platform.step());
    EXPECT_EQ(app_.presses, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit is seen before a frame is run, so the count stays at 3. Another step after it also
    // returns false and changes nothing.
    EXPECT_FALSE(platform.step());
    EXPECT_EQ(Director::instance().frameCount(), 3u);
    EXPECT_FALSE(platform.step());
    // Ending the steps does not call the quit hook; finish() does, so a caller that paces the loop
    // itself must call it.
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(platform.finish(), 0);
    EXPECT_EQ(quits_, 1);
}

TEST_F(SdlPlatformTest, AFailedStartTakesNoStepAndFinishesWithItsStatus) {
    app_.launches = false;
    SdlPlatform platform(options_);
    EXPECT_EQ(platform.start(app_), 1);
    EXPECT_FALSE(platform.step());
    // finish() gives back the status of the failed start, and the quit hook still runs exactly
    // once.
    EXPECT_EQ(platform.finish(), 1);
    EXPECT_EQ(quits_, 1);
}

}  // namespace

namespace {

// Ctrl held skips read story text: the platform reads the keyboard's state as it stands.
TEST(SdlPlatformKeys, TheSkipKeyIsHeldWhileEitherCtrlIs) {
    for (auto [mod, held] : {std::pair{KMOD_NONE, false}, std::pair{KMOD_LCTRL, true}, std::pair{KMOD_RCTRL, true},
                             std::pair{KMOD_LSHIFT, false}}) {
        // This sets SDL's modifier state directly, so no window or key event is needed.
        SDL_SetModState(mod);
        EXPECT_EQ(eng::SdlPlatform::isSkipKeyHeld(), held) << mod;
    }
    // The modifier state belongs to the whole process, so it is reset to keep a held key out of
    // later tests.
    SDL_SetModState(KMOD_NONE);
}

}  // namespace
