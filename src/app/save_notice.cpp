#include "app/save_notice.h"

#include "app/game_label.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/store/save_store.h"

namespace save_notice {
namespace {

constexpr float kStripHeight = 40;
constexpr float kNominalTextSize = 12;

// A dark strip along the top of the design area with the text of `key` in its middle.
eng::Node* makeNotice(const char* key) {
    eng::Director& director = eng::Director::instance();
    const eng::Size design = director.designSize();
    eng::LayerColor* strip = eng::LayerColor::create(eng::Color4B{0, 0, 0, 200});
    strip->setContentSize(eng::Size(design.width, kStripHeight));
    strip->setPosition(eng::Vec2(0, design.height - kStripHeight));
    eng::Label* text = game_label::createText(key, kNominalTextSize);
    text->setPosition(eng::Vec2(design.width / 2, kStripHeight / 2));
    strip->addChild(text);
    return strip;
}

}  // namespace

void watch() {
    eng::Director::instance().addFrameHook([told = false, rewrites = 0]() mutable {
        const eng::SaveStore& store = eng::saveStore();
        if (store.rewrites() != rewrites) {
            rewrites = store.rewrites();
            eng::Director::instance().showNotice(makeNotice(kRewrittenText), kSeconds);
        }
        if (told || store.canSave()) return;
        told = true;
        eng::Director::instance().showNotice(makeNotice(store.inUse() ? kInUseText : kText), kSeconds);
    });
}

}  // namespace save_notice
