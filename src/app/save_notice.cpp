#include "app/save_notice.h"

#include "app/screen_notice.h"
#include "engine/director/director.h"
#include "engine/store/save_store.h"

namespace save_notice {

void watch() {
    eng::Director::instance().addFrameHook([told = false]() mutable {
        if (told || eng::saveStore().canSave()) return;
        told = true;
        screen_notice::show(kText, kSeconds);
    });
}

}  // namespace save_notice
