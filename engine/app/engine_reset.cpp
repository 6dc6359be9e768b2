#include "engine/action/action_manager.h"
#include "engine/ads/ads.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/missing_files.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/host/host.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/render/texture_cache.h"

namespace eng {

// Empties the engine's singletons one by one, starting with the director. The autorelease pool is
// drained right after it, so pooled objects go before the managers are cleared, and again at the
// end for whatever the clearing put there.
void resetEngine() {
    Director::instance().reset();
    AutoreleasePool::current().drain();
    TouchDispatcher::instance().clear();
    TouchDispatcher::instance().setEnabled(true);
    ActionManager::instance().clear();
    Scheduler::instance().clear();
    NotificationCenter::instance().clear();
    TextureCache::instance().clear();
    // The volume and the chosen backend outlast this.
    Audio::instance().reset();
    placeholderAds().reset();
    hostRequests() = HostRequests();
    missing_files::clear();
    AutoreleasePool::current().drain();
}

}  // namespace eng
