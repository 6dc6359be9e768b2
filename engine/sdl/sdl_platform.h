// Runs an Application in a desktop window: the design area letter-boxed into a resizable window,
// 60 frames a second, mouse and touch input, sound, and the desktop's keys:
//   Escape  options.onEscape, else the back key     F11  fullscreen on and off
//   H       options.onToggleHotspots   F12  a screenshot "escape1-<date>-<time>.png" in options.screenshotDir
//   M       sound muted and back  -, +  the volume a step down, up (both then reach options.onVolumeChanged)
//   Ctrl+Q  quit, as closing the window does    Ctrl held  isSkipKeyHeld() (the game skips read text)
//
// Every frame passes the director's fixed frame interval to the main loop, so a session plays the
// same as its recording replayed headless; the loop is paced by vsync where the renderer has it and
// by sleeping where it has not (or where the display runs faster than 60 Hz).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/geometry.h"

struct SDL_Window;

namespace eng {

class AdPlaceholders;
class Application;
class Recorder;
class SdlAudio;
class SdlInput;
class SdlRenderer;
class SdlText;

// A window's place on the screen, in screen pixels.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

struct SdlPlatformOptions {
    int width = 854;  // window size at start, in screen pixels
    int height = 480;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "escape1";
    std::string recordFile;                // when set, the session's touches are written there (Recorder)
    std::string screenshotDir = ".";       // made when the first screenshot is taken
    bool fullScreenAds = false;              // full-screen ads presented (they interrupt play until closed)
    std::function<void()> onToggleHotspots;  // the H key
    std::function<void(const Volume&)> onVolumeChanged;  // after M, - or + changed the audio front end's volume
    std::function<void(bool)> onFullscreenChanged;       // after F11 or setFullscreen() switched it
    std::function<std::string()> onEscape;   // the Escape key: the button the game pressed for it, "" for the back key
    // Once SDL's video has started on a display, before the window is made: work for threads of its
    // own starts here, not sooner, since glibc locks every stdio call once a second thread exists,
    // and X11 reads its locale's files a character at a time while the video starts.
    std::function<void()> onVideoStarted;
    std::function<void()> onOpen;            // once the window is open, before the app launches
    std::function<void()> onFrame;           // after every frame that ran (not while in the background)
    std::function<void()> onQuit;            // once, at the end of run(), after the engine let go of every scene
};

class SdlPlatform {
public:
    explicit SdlPlatform(SdlPlatformOptions options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window, launches `app` and runs frames until the window is closed, quit() is called
    // or the last scene is popped. Returns 0 then; kNoDisplay, logging nothing, when there is no
    // display to show the window on (SDL would fall back to a driver that shows nothing, unless
    // SDL_VIDEODRIVER asked for it); 1 when the window, the record file or the launch fails (the
    // reason is logged). error() says why it did not run. options.onQuit runs once in every case.
    int run(Application& app);
    static constexpr int kNoDisplay = 2;

    // run() in three parts, for a loop that someone else paces. start() opens the window and launches
    // `app`: 0 when frames may run, else what run() would return (finish() is still to be called).
    // step() runs one frame (events, sound, the director's frame) without waiting, and is false once
    // the game is to end. finish() closes the window and returns run()'s status.
    int start(Application& app);
    bool step();
    int finish();
    const std::string& error() const { return error_; }
    // Ends run() after the current frame.
    void quit() { quitting_ = true; }

    // While run() runs: the window's renderer (null otherwise).
    SdlRenderer* renderer() const { return renderer_.get(); }
    // While frames run: whether the window fills the screen, and switching it. The drawing follows
    // the size the window really has once the window system has done it; where nothing carries the
    // switch out within kSettleFrames (no window manager), the window is made to fill the screen itself.
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool full);
    static constexpr int kSettleFrames = 30;
    // The window's place when it does not fill the screen (while it does, the one it comes back to).
    WindowPlace windowPlace() const;
    // Moves and sizes the window (a place remembered from an earlier run); while it fills the screen,
    // the place it comes back to. A place with no screen under it is refused.
    void setWindowPlace(const WindowPlace& place);

    // Whether Ctrl, the key that skips read story text, is held now.
    static bool isSkipKeyHeld();

    // "escape1-YYYYMMDD-HHMMSS-mmm.png" for now.
    static std::string screenshotName();

private:
    bool open(std::string& error);
    bool openWindow(std::string& error);
    void beginLoop(Application& app);
    void close();
    void toggleFullscreen();
    void requestScreenshot();
    void logMissingFiles();
    void resized(Size window);
    void followRealSize();
    void fillScreenItself();
    void keepWindowedPlace();
    void changeVolume(Volume volume);

    SdlPlatformOptions options_;
    bool quitting_ = false;
    bool noDisplay_ = false;
    std::string error_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlAudio> audio_;
    // While frames run (between start() and finish()).
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<AdPlaceholders> ads_;
    int status_ = 0;
    bool opened_ = false;
    bool fullscreen_ = false;
    bool fillsScreenItself_ = false;  // fullscreen made by moving and sizing the window, not by the window system
    int settleFrames_ = 0;            // frames left before the window's real size is compared with SDL's
    WindowPlace windowed_;
};

}  // namespace eng
