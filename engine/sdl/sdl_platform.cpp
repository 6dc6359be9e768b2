/*
 * Runs a game in one SDL window, from opening to teardown. `run()` chains `start()`, repeated
 * `step()` and `finish()`. `start()` opens the recorder, window, renderer, text and sound,
 * launches the app and then wires up input and ads; each `step()` drains the events before it
 * advances the director. `finish()` lets go of the scenes while the window and renderer still
 * exist, then `close()` releases the rest, and it is due even after a failed `start()`. The
 * director, the audio front end and the text backend are shared globals holding plain pointers
 * into this object, so they are detached before their targets are destroyed.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/ads/ads.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/missing_files.h"
#include "engine/director/director.h"
#include "engine/director/recorder.h"
#include "engine/sdl/ad_placeholders.h"
#include "engine/sdl/library_messages.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/window_size.h"

namespace eng {
namespace {

// At 60 frames a second this is a debt of 15 frames; a smaller one is made up by running frames
// without sleeping.
constexpr double kMaxLagSeconds = 0.25;  // behind by more (a stall, a drag of the window): stop catching up

// SDL's drivers that show nothing: chosen on their own, they mean there is no display to show a window on.
bool showsNothing(const char* driver) {
    // A null driver name, which SDL gives when no video is started, counts as false here.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string noDisplayReason() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as unset. With DISPLAY=:1 and no Wayland name this
    // test fails, and the message below names :1 as the display that did not answer.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "no display to show a window on (DISPLAY is not set)";
    return std::string("no display answers at DISPLAY=") + (x11 ? x11 : "") + " WAYLAND_DISPLAY=" + (wayland ? wayland : "");
}

bool driverAskedFor() {
    // SDL answers this hint from the SDL_VIDEODRIVER environment variable too, so a driver named
    // there counts as asked for.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

double seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

}  // namespace

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : options_(std::move(options)) {}

SdlPlatform::~SdlPlatform() { close(); }

std::string SdlPlatform::screenshotName() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The milliseconds within the second, so that two shots in one second get different names: a
    // count ending in 5042 gives 42, written as 042.
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "escape1-%Y%m%d-%H%M%S", &local);
    char name[80];
    std::snprintf(name, sizeof name, "%s-%03d.png", buffer, ms);
    return name;
}

// On failure whatever was already made stays in the members, and `close()` releases it. The record
// file comes first, so one that cannot be opened fails the run before a window appears.
bool SdlPlatform::open(std::string& error) {
    Director& director = Director::instance();
    if (!options_.recordFile.empty()) {
        recorder_ = Recorder::open(options_.recordFile, director.designSize(), director.frameInterval(), error);
        if (!recorder_) return false;
    }
    if (!openWindow(error)) return false;
    text_ = std::make_unique<SdlText>();
    audio_ = std::make_unique<SdlAudio>(SdlAudio::openDevice, SdlAudio::Start::later);
    setTextBackend(text_.get());
    Audio::instance().setBackend(audio_.get());
    int w = 0, h = 0;
    // Read back rather than taken from the options: a window started in fullscreen does not have
    // the size asked for.
    SDL_GetWindowSize(window_, &w, &h);
    director.setWindowSize(Size(static_cast<float>(w), static_cast<float>(h)));
    director.setRenderer(renderer_.get());
    resized(director.windowSize());
    return true;
}

bool SdlPlatform::openWindow(std::string& error) {
    routeLibraryMessagesToDebugLog();
    // Mouse clicks stay mouse clicks; the platform makes touches of them itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Sets this failure apart from the later ones: `start()` turns it into `kNoDisplay`, while
        // a window or renderer that cannot be made gives status 1.
        noDisplay_ = true;
        error = std::string("no window can open: ") + SDL_GetError();
        return false;
    }
    // Set before the checks that follow, so that `close()` also shuts the subsystems down when one
    // of them fails.
    videoStarted_ = true;
    if (showsNothing(SDL_GetCurrentVideoDriver()) && !driverAskedFor()) {
        noDisplay_ = true;
        error = noDisplayReason();
        return false;
    }
    if (options_.onVideoStarted) options_.onVideoStarted();
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error = std::string("no window can open: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = options_.fullscreen;
    fillsScreenItself_ = false;
    settleFrames_ = fullscreen_ ? kSettleFrames : 0;
    // The size comes from the options, so a run that starts in fullscreen already has a windowed
    // size to go back to.
    windowed_ = WindowPlace{0, 0, options_.width, options_.height};
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, accelerated);
    // The fallback is made without the vsync flag, so on it the sleep in `run()` sets the pace.
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        error = std::string("the window has no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    log::info("drawing with the %s renderer%s", info.name,
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync");
    // The renderer object owns `r` from here and destroys it; `true` makes it present each
    // finished frame to the window.
    renderer_ = std::make_unique<SdlRenderer>(r, true);
    return true;
}

void SdlPlatform::requestScreenshot() {
    std::error_code ec;
    // A folder that already exists is no error, and with `ec` passed a failure is reported there
    // instead of thrown.
    std::filesystem::create_directories(options_.screenshotDir, ec);
    if (ec) {
        log::error("screenshot not taken: the folder %s cannot be made (%s)", options_.screenshotDir.c_str(),
                   ec.message().c_str());
        return;
    }
    // Only leaves the path with the renderer: the file is written when a frame ends. The key is
    // handled before the director runs, so the shot shows the result of that step's frame if one
    // is drawn.
    renderer_->requestScreenshot((std::filesystem::path(options_.screenshotDir) / screenshotName()).string());
}

void SdlPlatform::logMissingFiles() {
    for (const std::string& line : missing_files::summary()) log::info("%s", line.c_str());
}

// Needs the design size the director has now, so it runs once on opening and again after launch,
// when the app may have changed it.
void SdlPlatform::resized(Size window) {
    Director& director = Director::instance();
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &w, &h) == 0)
        director.setFramePixels(Size(static_cast<float>(w), static_cast<float>(h)));
    // Pixels of text per design point: a design 800 points wide shown 1600 wide gives 2.
    if (text_) text_->setRenderScale(letterBox(director.designSize(), window).size.width / director.designSize().width);
}

bool SdlPlatform::isSkipKeyHeld() { return (SDL_GetModState() & KMOD_CTRL) != 0; }

void SdlPlatform::toggleFullscreen() { setFullscreen(!fullscreen_); }

void SdlPlatform::setFullscreen(bool full) {
    if (!window_ || full == fullscreen_) return;
    // Must come before `fullscreen_` changes: once that is true, `keepWindowedPlace()` returns
    // without reading anything.
    if (full) keepWindowedPlace();
    fullscreen_ = full;
    // Only reached on the way back to a window, since the flag is set only while `fullscreen_` is
    // true. SDL already counts this window as windowed, so border, size and place are put back by
    // hand.
    if (fillsScreenItself_) {
        fillsScreenItself_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    } else {
        SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    // Starts the countdown in `step()` again, so a second switch during the wait gets the full
    // time.
    settleFrames_ = kSettleFrames;
    if (options_.onFullscreenChanged) options_.onFullscreenChanged(full);
}

void SdlPlatform::keepWindowedPlace() {
    if (!window_ || fullscreen_) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlace SdlPlatform::windowPlace() const {
    // `windowed_` does not follow the user's moves and resizes, so an ordinary window is asked
    // directly; without a window, the last stored place is the answer.
    if (!window_ || fullscreen_) return windowed_;
    WindowPlace now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    return now;
}

void SdlPlatform::setWindowPlace(const WindowPlace& place) {
    if (!window_ || place.width <= 0 || place.height <= 0) return;
    // One pixel at the middle stands for the whole window. A place at x 1800 that is 400 wide has
    // its centre at x 2000, so a lone screen 1920 wide starting at 0 refuses it, though its left
    // edge would show.
    SDL_Rect centre{place.x + place.width / 2, place.y + place.height / 2, 1, 1};
    bool onAScreen = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !onAScreen; ++i) {
        SDL_Rect bounds{};
        onAScreen = SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&centre, &bounds);
    }
    if (!onAScreen) {
        log::info("the window's last place (%d,%d) is on no screen now: it opens where it is", place.x, place.y);
        return;
    }
    windowed_ = place;
    if (fullscreen_) return;
    SDL_SetWindowSize(window_, place.width, place.height);
    SDL_SetWindowPosition(window_, place.x, place.y);
}

// SDL takes a fullscreen switch as done at once; the window system may not do it at all. Once it had
// its time, the drawing follows the size the window really has.
void SdlPlatform::followRealSize() {
    std::optional<Size> real = realWindowSize(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Nothing is done when the real size cannot be learnt or agrees with SDL's. If SDL says
    // 1920x1080 and the window is really 854x480 with `fullscreen_` set, it is made to fill the
    // screen by hand.
    if (!real || (static_cast<int>(real->width) == w && static_cast<int>(real->height) == h)) return;
    log::info("the window is %dx%d, not %dx%d as asked: nothing carried out the switch", static_cast<int>(real->width),
              static_cast<int>(real->height), w, h);
    if (fullscreen_) {
        fillScreenItself();
    } else {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

void SdlPlatform::fillScreenItself() {
    SDL_Rect bounds{};
    int display = SDL_GetWindowDisplayIndex(window_);
    // An unknown display falls back to the first. If its bounds cannot be read, the window and
    // `fillsScreenItself_` stay as they were.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    // SDL has to leave its own fullscreen state first: while in it, border changes have no effect
    // and a new size is not applied to the window.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    fillsScreenItself_ = true;
}

int SdlPlatform::run(Application& app) {
    if (start(app) == 0) {
        Director& director = Director::instance();
        double next = seconds();
        while (step()) {
            // The deadline moves by whole intervals instead of restarting from the present, so the
            // part of a millisecond cut from each sleep does not add up. A 16.67 ms frame done in
            // 5 ms sleeps 11 ms.
            next += director.frameInterval();
            double now = seconds();
            if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
            else if (now - next > kMaxLagSeconds) next = now;
        }
    }
    return finish();
}

int SdlPlatform::start(Application& app) {
    resetEngine();
    // A `quit()` called before `start()` is therefore forgotten.
    quitting_ = false;
    noDisplay_ = false;
    opened_ = false;
    error_.clear();
    if (!open(error_)) {
        // Without a display the caller says what to do instead, in its own words.
        if (!noDisplay_) log::error("%s", error_.c_str());
        status_ = noDisplay_ ? kNoDisplay : 1;
        return status_;
    }
    // From here `finish()` resets the engine, also when the launch below fails.
    opened_ = true;
    placeholderAds().setFullScreenEnabled(options_.fullScreenAds);
    if (options_.onOpen) options_.onOpen();
    if (!app.applicationDidFinishLaunching()) {
        log::error("the game did not launch");
        status_ = 1;
        return status_;
    }
    // The app sets the design size and frame interval at launch: the text scale and the recording follow.
    Director& director = Director::instance();
    resized(director.windowSize());
    if (recorder_) recorder_->setScale(director.designSize(), director.frameInterval());
    beginLoop(app);
    status_ = 0;
    return status_;
}

int SdlPlatform::finish() {
    // The drawer holds a plain pointer to `ads_`, so it is removed before `ads_` is destroyed.
    if (ads_) Director::instance().setOverlayDrawer(nullptr);
    input_.reset();
    ads_.reset();
    if (opened_) {
        logMissingFiles();
        resetEngine();
    }
    // The window is still open here, so the callback can still read `windowPlace()`.
    if (options_.onQuit) options_.onQuit();
    close();
    return status_;
}

void SdlPlatform::beginLoop(Application& app) {
    SdlInput::Hooks hooks;
    hooks.quit = [this] { quitting_ = true; };
    hooks.toggleFullscreen = [this] { toggleFullscreen(); };
    hooks.screenshot = [this] { requestScreenshot(); };
    hooks.toggleHotspots = options_.onToggleHotspots;
    hooks.toggleMute = [this] {
        Volume v = Audio::instance().volume();
        v.muted = !v.muted;
        changeVolume(v);
    };
    // The keys step music and effects together, as the settings show them.
    hooks.stepVolume = [this](int step) {
        Volume v = Audio::instance().volume();
        v.music += step;
        v.effects += step;
        v.muted = false;
        changeVolume(v);
    };
    hooks.resized = [this](Size window) { resized(window); };
    hooks.escape = options_.onEscape;
    // The input keeps plain pointers to `app` and the recorder (null when nothing is recorded), so
    // both must last until `finish()` drops it.
    input_ = std::make_unique<SdlInput>(&app, recorder_.get(), std::move(hooks));
    ads_ = std::make_unique<AdPlaceholders>(placeholderAds());
    Director::instance().setOverlayDrawer([ads = ads_.get()](Renderer& r) { ads->draw(r); });
}

bool SdlPlatform::step() {
    Director& director = Director::instance();
    // `input_` is null until a launch succeeds and again after `finish()`, so a step outside that
    // span ends at once.
    if (!input_ || quitting_ || director.isEnded()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!ads_->takes(event)) input_->handle(event);
    if (quitting_) return false;
    // Counts calls of `step()`, drawn or not, and fires once, on the call that brings it to 0.
    if (settleFrames_ > 0 && --settleFrames_ == 0) followRealSize();
    audio_->update();
    // The loop may return without running a frame, as in the background; the count tells whether
    // one ran.
    uint64_t before = director.frameCount();
    director.mainLoop(director.frameInterval());
    const bool drew = director.frameCount() != before;
    // The sound starts opening once the first frame is shown; what the game asked of it is kept.
    if (drew) audio_->startOpening();
    if (drew && options_.onFrame) options_.onFrame();
    return !quitting_ && !director.isEnded();
}

void SdlPlatform::changeVolume(Volume volume) {
    Audio::instance().setVolume(volume);
    // Read back after setting, so the log and the callback get what the audio front end holds, not
    // what was asked for.
    const Volume& now = Audio::instance().volume();
    log::info("sound %s, music %d and effects %d of %d", now.muted ? "muted" : "on", now.music, now.effects,
              Volume::kLoudest);
    if (options_.onVolumeChanged) options_.onVolumeChanged(now);
}

// Runs from `finish()` and again from the destructor; pointers and flags are cleared as they are
// released, so the second call frees nothing twice. The renderer goes before the window it draws
// into, and SDL's video after both.
void SdlPlatform::close() {
    Director& director = Director::instance();
    director.setRenderer(nullptr);
    if (audio_) Audio::instance().setBackend(nullptr);
    if (text_) setTextBackend(nullptr);
    audio_.reset();
    text_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
    recorder_.reset();
}

}  // namespace eng
