/*
 * Loads the engine's shared singletons with unfinished work, calls resetEngine() and checks that
 * each of them is empty and that a new scene can run. One scene is started, then a second one
 * carrying a touch layer, a sprite, a timer, an action and an observer is pushed over it with a
 * fade. The reset comes while that fade is still running, when both scenes are alive. A count of
 * destroyed scenes shows that they were really freed and not just dropped from the stack.
 */
#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/headless/headless_platform.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// The engine owns and destroys the scenes, so their destructors report through a global. The test
// sets it to zero before creating any.
int gDestroyed = 0;

class CountedScene : public eng::Scene {
public:
    ~CountedScene() override { ++gDestroyed; }
};

TEST(EngineReset, ForgetsEverySceneNodeTimerActionHandlerObserverTextureAndSound) {
    eng::HeadlessPlatform platform;
    eng::Director& director = eng::Director::instance();
    gDestroyed = 0;
    auto* below = eng::createWithInit<CountedScene>();
    director.runWithScene(below);
    platform.runFrame();
    auto* top = eng::createWithInit<CountedScene>();
    auto* layer = eng::Layer::create();
    layer->setTouchEnabled(true);
    top->addChild(layer);
    top->addChild(eng::Sprite::create("enginetest_reset.png"));
    // The delay here and the duration of the action below are 10, well beyond the few frames that
    // run, so both are still pending at the reset.
    layer->scheduleOnce("later", [] {}, 10);
    layer->runAction(eng::MoveBy::create(10, eng::Vec2(1, 1)));
    eng::NotificationCenter::instance().addObserver(layer, "EngineResetTest", [] {});
    eng::Audio::instance().playBackgroundMusic("enginetest_reset.mp3", true);
    director.pushScene(top, 1.0f);
    platform.runFrames(10);  // in the middle of the fade
    // Animation is stopped so that isAnimating() being true afterwards proves that the reset turns
    // it on again.
    director.stopAnimation();

    // below, top and layer are raw pointers to nodes that this call destroys, so none of them may
    // be used after it.
    eng::resetEngine();
    EXPECT_EQ(gDestroyed, 2) << "both scenes of the stack are gone";
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_TRUE(director.sceneStack().empty());
    EXPECT_FALSE(director.isTransitioning());
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(director.frameCount(), 0u);
    EXPECT_EQ(eng::Scheduler::instance().timerCount(), 0u);
    EXPECT_EQ(eng::TouchDispatcher::instance().handlerCount(), 0u);
    EXPECT_EQ(eng::NotificationCenter::instance().observerCount("EngineResetTest"), 0u);
    EXPECT_EQ(eng::TextureCache::instance().size(), 0u);
    EXPECT_TRUE(eng::Audio::instance().history().empty());
    EXPECT_EQ(eng::AutoreleasePool::current().size(), 0u);

    // And the engine runs again from scratch.
    director.runWithScene(eng::Scene::create());
    platform.runFrames(2);
    // Exactly 2 shows that counting restarted from zero with the new scene.
    EXPECT_EQ(director.frameCount(), 2u);
}

}  // namespace
