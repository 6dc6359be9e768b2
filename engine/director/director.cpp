/*
 * Drives the game frame by frame and decides which scene is on screen. Stack calls edit the stack
 * at once but leave the visible change as one pending request, which the loop turns into either a
 * direct switch or a fade. During a fade the incoming scene already counts as running, while the
 * transition record keeps the outgoing one alive until it is told to leave. Scene callbacks may
 * call back in, so pending state is moved into locals before they run.
 */
#include "engine/director/director.h"

#include <algorithm>

#include "engine/action/action_manager.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {
// Stands in when no renderer is set, so the frame code can use renderer_ without a null check.
NullRenderer gNullRenderer;
}

// The initializer works on `d` directly, because calling instance() from inside it would re-enter
// the static's own initialization. The object is never deleted, so it stays usable during static
// destruction.
Director& Director::instance() {
    static Director* director = [] {
        auto* d = new Director;
        d->setRenderer(nullptr);
        return d;
    }();
    return *director;
}

// Null selects the fallback. The texture cache gets the renderer for drawing only if it draws from
// pixels, but for asking in either case, so both must be set again whenever the renderer changes.
void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : &gNullRenderer;
    TextureCache::instance().setDrawing(renderer_->drawsFromPixels() ? renderer_ : nullptr);
    TextureCache::instance().setAsking(renderer_);
}

// Emptying the stack does not end the scene on screen: running_ still holds it until the request
// is applied. By then it is off the stack, so leave() also cleans it up.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    stack_.clear();
    stack_.emplace_back(scene);
    request(scene, kNoFade);
}

void Director::pushScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    stack_.emplace_back(scene);
    request(scene, fadeSeconds);
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    if (stack_.empty()) stack_.emplace_back(scene);
    else stack_.back() = RefPtr<Scene>(scene);
    request(scene, fadeSeconds);
}

// Popping the last scene makes no request, so running_ keeps that scene, un-exited, until reset().
// The frame in progress still finishes; the next mainLoop() returns at once.
void Director::popScene(float fadeSeconds) {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        ended_ = true;
        return;
    }
    request(stack_.back().get(), fadeSeconds);
}

// There is one slot, so the last request before the change wins. Pushing A and then B in one frame
// puts both on the stack but enters only B; A enters when B is popped.
void Director::request(Scene* scene, float fade) {
    next_.pending = true;
    next_.scene = RefPtr<Scene>(scene);
    next_.fade = fade;
}

// A fade of 0 s reports 0 while active, which avoids dividing by zero and lets the outgoing scene
// be drawn undimmed for its one frame.
float Director::transitionProgress() const {
    if (!transition_.active) return 1;
    if (transition_.duration <= 0) return 0;
    return std::min(1.0f, static_cast<float>(transition_.elapsed / transition_.duration));
}

// A scene that is no longer on the stack is left for good; one still on it (pushed over) only pauses.
void Director::leave(Scene* scene) {
    if (!scene) return;
    // Held because the stack may already have dropped the scene, and onExit() could release what
    // else refers to it before cleanup() is reached.
    RefPtr<Scene> keep(scene);
    if (scene->isRunning()) scene->onExit();
    bool onStack = std::any_of(stack_.begin(), stack_.end(), [scene](const RefPtr<Scene>& s) { return s == scene; });
    if (!onStack) scene->cleanup();
}

void Director::applyNext() {
    // A change that arrives in the middle of a fade cuts it short, so there are never more than
    // two scenes involved.
    if (transition_.active) finishTransition();
    // Taken out and cleared before any callback, so a change requested from onEnter() or onExit()
    // is kept for the next frame instead of being overwritten here.
    Next next = std::move(next_);
    next_ = Next();
    RefPtr<Scene> outgoing = running_;
    RefPtr<Scene> incoming = next.scene;
    // Pushing a scene and popping it again in one frame ends here: the request names the scene
    // already running, which gets no callbacks.
    if (outgoing == incoming) return;
    running_ = incoming;
    // With nothing to fade from, the first scene takes this path whatever fade was asked for. The
    // old scene leaves before the new one enters, the reverse of a fade.
    if (next.fade < 0 || !outgoing) {
        leave(outgoing.get());
        if (incoming && !incoming->isRunning()) incoming->onEnter();
        if (incoming) incoming->onEnterTransitionDidFinish();
        return;
    }
    transition_.active = true;
    transition_.from = outgoing;
    transition_.to = incoming;
    transition_.duration = next.fade;
    transition_.elapsed = 0;
    if (incoming && !incoming->isRunning()) incoming->onEnter();
}

// The record is cleared first, so callbacks no longer see this fade as active; the local copy
// keeps both scenes alive until they have been told.
void Director::finishTransition() {
    Transition t = std::move(transition_);
    transition_ = Transition();
    leave(t.from.get());
    if (t.to) t.to->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (!animating_ || ended_) return;
    ++frames_;
    totalTime_ += dt;
    // Must precede the actions, so that calls they schedule are marked fresh and skip this frame's
    // scheduler update.
    Scheduler::instance().beginFrame();
    ActionManager::instance().update(dt);
    Scheduler::instance().update(dt);
    // The clock advances before a new change is applied, so a fade is first drawn at progress 0.
    // The small tolerance ends a fade on this frame when rounding leaves the sum just short of its
    // duration.
    if (transition_.active) {
        transition_.elapsed += dt;
        if (transition_.elapsed + 1e-6 >= transition_.duration) finishTransition();
    }
    if (next_.pending) applyNext();
    drawFrame();
    httpClient().poll();
    for (auto& hook : frameHooks_) hook();
    // Drained after drawing and the hooks, so objects created this frame last through it. The
    // purge below comes later still, since pooled objects may hold textures until now.
    AutoreleasePool::current().drain();
    if (purgeAfterChange_ && !isTransitioning()) {
        purgeAfterChange_ = false;
        TextureCache::instance().removeUnusedTextures();
    }
    TextureCache::instance().trim();
}

void Director::drawFrame() {
    Renderer& r = *renderer_;
    r.beginFrame();
    DrawState root;
    // The pending scene is used only when redraw() comes before the first frame; in mainLoop() the
    // change has been applied by this point.
    Scene* shown = running_ ? running_.get() : next_.scene.get();
    float overlay = 0;
    if (transition_.active) {
        // First half: the old scene darkens; second half: the new one comes out of black.
        float p = transitionProgress();
        if (p < 0.5f && transition_.from) {
            shown = transition_.from.get();
            overlay = p * 2;
        } else {
            // In a 1 s fade, 0.25 s gives the old scene an overlay of 0.5, 0.5 s gives full black,
            // and 0.75 s gives the new scene 0.5 again.
            overlay = 1 - (p - 0.5f) * 2;
        }
    }
    if (shown) shown->visit(r, root);
    if (overlay > 0) {
        // Adding 0.5 rounds to the nearest step: an overlay of 0.5 becomes alpha 128.
        uint8_t a = static_cast<uint8_t>(std::clamp(overlay, 0.0f, 1.0f) * 255 + 0.5f);
        Color4B black[4] = {{0, 0, 0, a}, {0, 0, 0, a}, {0, 0, 0, a}, {0, 0, 0, a}};
        r.drawColorQuad(Affine::identity(), designSize_, black);
    }
    if (notice_ && totalTime_ >= noticeUntil_) notice_ = RefPtr<Node>();
    if (notice_) notice_->visit(r, root);
    if (overlayDrawer_) overlayDrawer_(r);
    r.endFrame();
}

float Director::viewportScale() const {
    if (designSize_.width <= 0 || designSize_.height <= 0) return 1;
    return std::min(windowSize_.width / designSize_.width, windowSize_.height / designSize_.height);
}

// The smaller ratio makes the whole design fit. A design of 854x480 in 1708x1080 scales by min(2,
// 2.25) = 2 to 1708x960, leaving bars of 60 above and below.
Rect letterBox(Size design, Size output) {
    if (design.width <= 0 || design.height <= 0) return Rect(0, 0, output.width, output.height);
    float s = std::min(output.width / design.width, output.height / design.height);
    float w = design.width * s, h = design.height * s;
    return Rect((output.width - w) / 2, (output.height - h) / 2, w, h);
}

Rect Director::viewport() const { return letterBox(designSize_, windowSize_); }

bool Director::windowToDesign(Vec2 pixel, Vec2& design) const {
    Rect vp = viewport();
    float s = viewportScale();
    if (s <= 0) return false;
    design.x = (pixel.x - vp.minX()) / s;
    // Flips y to a bottom-left origin; minY() serves as the bottom margin because both bars are
    // equal. With the 1708x1080 window, pixel (854, 540) gives (427, 240), the centre. A point on
    // a bar is still written to `design`.
    design.y = (windowSize_.height - pixel.y - vp.minY()) / s;
    return design.x >= 0 && design.x <= designSize_.width && design.y >= 0 && design.y <= designSize_.height;
}

void Director::dispatchBackKey() {
    if (!running_ || isTransitioning()) return;
    Node* front = running_->findDescendant([](Node* n) {
        auto* layer = dynamic_cast<Layer*>(n);
        return layer && layer->isKeypadEnabled() && layer->isVisibleInTree();
    });
    if (auto* layer = dynamic_cast<Layer*>(front)) {
        // The handler may change scenes or remove the layer, so it is held until the call returns.
        RefPtr<Node> keep(layer);
        layer->keyBackClicked();
    }
}

// Asked for with a scene change, as is usual, the purge comes again once the outgoing scene has left
// and let go of its textures.
void Director::purgeCachedData() {
    TextureCache::instance().removeUnusedTextures();
    purgeAfterChange_ = purgeAfterChange_ || isTransitioning();
}

void Director::showNotice(Node* node, float seconds) {
    notice_ = RefPtr<Node>(node);
    // Measured on totalTime_, which stands still while animation is stopped, so time in the
    // background does not use up the notice.
    noticeUntil_ = totalTime_ + seconds;
}

// Everything is moved into locals first, so callbacks find an empty director. Running scenes exit
// before any cleanup. A scene both running and on the stack gets cleanup() twice, so that call
// must bear repeating. The references go before the pool is drained.
void Director::reset() {
    Transition t = std::move(transition_);
    transition_ = Transition();
    next_ = Next();
    std::vector<RefPtr<Scene>> stack;
    stack.swap(stack_);
    RefPtr<Scene> running = std::move(running_);
    running_ = RefPtr<Scene>();
    if (running && running->isRunning()) running->onExit();
    if (t.from && t.from->isRunning()) t.from->onExit();
    if (running) running->cleanup();
    if (t.from) t.from->cleanup();
    for (auto& s : stack) s->cleanup();
    stack.clear();
    running = RefPtr<Scene>();
    t = Transition();
    AutoreleasePool::current().drain();
    frameHooks_.clear();
    purgeAfterChange_ = false;
    notice_ = RefPtr<Node>();
    overlayDrawer_ = nullptr;
    animating_ = true;
    ended_ = false;
    totalTime_ = 0;
    frames_ = 0;
    windowSize_ = designSize_ = Size(854, 480);
    framePixels_ = Size(0, 0);
    contentScale_ = 1;
    frameInterval_ = 1.0f / 60;
    setRenderer(nullptr);
}

}  // namespace eng
