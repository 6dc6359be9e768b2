// The director: the scene stack, scene changes with fade transitions, the letter-boxed design area
// and the frame loop.
//
// Scene changes asked for during a frame take effect in the next frame, after its actions and timed
// calls have run. With a fade (0 s allowed) the incoming scene enters at once, both scenes run while
// the screen fades to black and back, and no touch reaches any scene until the fade is over; the
// outgoing scene leaves at the end. Without a fade (a negative length) the change is immediate.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class Node;
class Renderer;
class Scene;

// Where a design area of `design` sits, scaled to fit whole and centred, in an output of `output`
// pixels (origin top left). The director's touches and every drawing backend use the same box.
Rect letterBox(Size design, Size output);

class Director {
public:
    static constexpr float kNoFade = -1;

    static Director& instance();

    // Scene stack.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene, float fadeSeconds = kNoFade);
    void replaceScene(Scene* scene, float fadeSeconds = kNoFade);
    // Pops the running scene; popping the last one ends the game loop (isEnded()).
    void popScene(float fadeSeconds = kNoFade);
    // The scene that takes the screen: during a fade, the incoming one.
    Scene* runningScene() const { return running_.get(); }
    const std::vector<RefPtr<Scene>>& sceneStack() const { return stack_; }
    bool isTransitioning() const { return transition_.active || next_.pending; }
    // 0..1 through the current fade; 1 when none runs.
    float transitionProgress() const;
    bool isEnded() const { return ended_; }

    // Design area and window.
    Size designSize() const { return designSize_; }
    void setDesignSize(Size size) { designSize_ = size; }
    // In window pixels.
    Size windowSize() const { return windowSize_; }
    void setWindowSize(Size pixels) { windowSize_ = pixels; }
    // The device's frame in real pixels, which a high-density display makes larger than the window's
    // size in screen units; the window size unless a platform sets it.
    Size framePixels() const { return framePixels_.width > 0 ? framePixels_ : windowSize_; }
    void setFramePixels(Size pixels) { framePixels_ = pixels; }
    // Where the design area sits in the window (pixels, origin top left), scaled to fit whole.
    Rect viewport() const;
    float viewportScale() const;
    // Window pixels (origin top left) to design points; false when the point is on a bar.
    bool windowToDesign(Vec2 pixel, Vec2& design) const;
    // The size of the window in design points, which is the design area in this letter-box.
    Size winSize() const { return designSize_; }
    float contentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float frameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    // The app in the background: no frames run until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: actions, timed calls, scene change, drawing, the completions of the registered HTTP
    // client (httpClient().poll()), the frame hooks, autorelease pool.
    void mainLoop(float dt);
    // Draws what the screen shows now and advances nothing (no clock, action or scene change);
    // before the first frame, the scene that the first frame will run.
    void redraw() { drawFrame(); }
    double totalTime() const { return totalTime_; }
    uint64_t frameCount() const { return frames_; }

    void setRenderer(Renderer* renderer);
    Renderer& renderer() const { return *renderer_; }
    // Drawn over the running scene and its fade in every frame, before the frame ends (what the
    // platform itself shows, such as its ads); empty for none.
    void setOverlayDrawer(std::function<void(Renderer&)> drawer) { overlayDrawer_ = std::move(drawer); }
    // Work that must run on the main thread once a frame, after drawing; reset() drops the hooks.
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    // Draws `node` over every scene and fade for `seconds` of frame time, then lets it go; a later
    // notice replaces an earlier one. The node takes no touches. Null hides the notice at once.
    void showNotice(Node* node, float seconds);
    // The notice shown now, or null.
    Node* notice() const { return notice_ && totalTime_ < noticeUntil_ ? notice_.get() : nullptr; }

    // The device's back key, delivered to the running scene's front-most keypad layer.
    void dispatchBackKey();
    // Drops cached data that no node uses (textures); during a scene change, again once it is over.
    void purgeCachedData();

    // Ends every scene and forgets all state (tests, shutdown).
    void reset();

private:
    enum class Change { Run, Push, Replace, Pop };
    struct Next {
        bool pending = false;
        RefPtr<Scene> scene;
        float fade = kNoFade;
    };
    struct Transition {
        bool active = false;
        RefPtr<Scene> from;
        RefPtr<Scene> to;
        float duration = 0;
        double elapsed = 0;  // summed in double, so a long fade ends on its frame
    };
    void request(Scene* scene, float fade);
    void applyNext();
    void finishTransition();
    void leave(Scene* scene);
    void drawFrame();

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    Next next_;
    Transition transition_;
    Size designSize_{854, 480};
    Size windowSize_{854, 480};
    Size framePixels_{0, 0};
    float contentScale_ = 1;
    float frameInterval_ = 1.0f / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    Renderer* renderer_ = nullptr;
    std::vector<std::function<void()>> frameHooks_;
    bool purgeAfterChange_ = false;
    RefPtr<Node> notice_;
    double noticeUntil_ = 0;  // totalTime_ at which the notice goes
    std::function<void(Renderer&)> overlayDrawer_;
};

}  // namespace eng
