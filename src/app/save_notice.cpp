/*
 * Hangs a hook on the director that compares the save store with what it last saw on each frame,
 * and raises a timed notice.
 */
#include "app/save_notice.h"

#include "app/game_text.h"
#include "app/screen_notice.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"

namespace save_notice {

void watch() {
    eng::Director::instance().addFrameHook([told = false, rewrites = 0]() mutable {
        const eng::SaveStore& store = eng::saveStore();
        if (store.rewrites() != rewrites) {
            rewrites = store.rewrites();
            screen_notice::show(game_text::get(kRewrittenText), kSeconds);
        }
        // `told` is never reset, so a store that recovers and fails again stays silent.
        if (told || store.canSave()) return;
        told = true;
        screen_notice::show(game_text::get(store.inUse() ? kInUseText : kText), kSeconds);
    });
}

}  // namespace save_notice
