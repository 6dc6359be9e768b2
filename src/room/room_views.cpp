// The view's picture (tag 2) and the one builder and remover that every view's catalogue row drives.
#include "app/layer_scene.h"
#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "room/escape1_game_scene.h"

namespace {

constexpr float kBackgroundFadeSeconds = 1.0f;

// A name found in no catalogue row gives a warning and null, and both callers then leave the
// scene's nodes as they are. The length goes to the log with the pointer because a string_view
// need not end in a null character.
const room::View* viewOrWarn(std::string_view background) {
    const room::View* view = room::findView(background);
    if (!view) eng::log::warning("room: \"%.*s\" is not a view of the room", int(background.size()), background.data());
    return view;
}

// The builder's or remover's name, or the background for a view without them.
void logStep(const std::string& name, std::string_view background) {
    if (name.empty()) eng::log::debug("%.*s", int(background.size()), background.data());
    else eng::log::debug("%s", name.c_str());
}

}  // namespace

// A key with nothing saved reads as its own default from flagDefault(), which need not be false.
bool Escape1GameScene::storeFlag(std::string_view key) {
    return eng::saveStore().getBool(std::string(key), room::flagDefault(key));
}

// The lambda captures nothing, so the reader does not depend on how long this scene lives.
room::FlagReader Escape1GameScene::storeFlags() {
    return [](const std::string& key) { return storeFlag(key); };
}

eng::Sprite* Escape1GameScene::backgroundSprite() const {
    return dynamic_cast<eng::Sprite*>(getChildByTag(kBackgroundTag));
}

// It does not look for a picture already under kBackgroundTag, so it is meant for a room that has
// none yet; a second sprite would share the tag that backgroundSprite() searches by.
eng::Sprite* Escape1GameScene::centredBackground(const std::string& name) {
    eng::Sprite* background = eng::Sprite::create(name);
    background->setPosition(windowPoint(0.5f, 0.5f));
    addChild(background, kBackgroundZ, kBackgroundTag);
    return background;
}

void Escape1GameScene::makeBackGround() {
    centredBackground(currentBackground_);
    prepareNextViews();
}

void Escape1GameScene::changeBackGround1(const std::string& name) {
    if (eng::Sprite* background = backgroundSprite()) background->setTexture(eng::TextureCache::instance().addImage(name));
    currentBackground_ = name;
    prepareNextViews();
}

// The old picture does not fade: the new one replaces it at once, drops to opacity 0 and comes up
// over one second. Unlike changeBackGround1(), this makes the sprite when there is none.
void Escape1GameScene::makeFadeOutBackGround(const std::string& name) {
    eng::Sprite* background = backgroundSprite();
    if (background) background->setTexture(eng::TextureCache::instance().addImage(name));
    else background = centredBackground(name);
    background->setOpacity(0);
    background->runAction(eng::FadeIn::create(kBackgroundFadeSeconds));
    currentBackground_ = name;
    prepareNextViews();
}

void Escape1GameScene::buildViewOf(std::string_view background) {
    const room::View* view = viewOrWarn(background);
    if (!view) return;
    logStep(room::builderName(*view), background);
    showNodes(*view);
}

void Escape1GameScene::removeViewOf(std::string_view background) {
    const room::View* view = viewOrWarn(background);
    if (!view) return;
    logStep(room::removerName(*view), background);
    hideNodes(*view);
}

// False means that no view has this builder name, and nothing is logged for it, so the caller can
// try the name elsewhere.
bool Escape1GameScene::buildView(std::string_view builderName) {
    const room::View* view = room::findViewByBuilder(builderName);
    if (!view) return false;
    buildViewOf(view->background);
    return true;
}

bool Escape1GameScene::removeView(std::string_view removerName) {
    const room::View* view = room::findViewByRemover(removerName);
    if (!view) return false;
    removeViewOf(view->background);
    return true;
}

void Escape1GameScene::openCloseUp(const std::string& target) {
    // Removal comes first because changeBackGround1() overwrites currentBackground_, the only
    // record here of the view being left. Hiding before building also matters for a tag that both
    // views list: it ends visible, where the reverse order would leave it hidden.
    removeViewOf(currentBackground_);
    switchArrowsToCloseUp();
    buildViewOf(target);
    changeBackGround1(target);
}

// A node made once stays a child of the room; coming back only shows it, with the picture and
// opacity the touch rules last gave it.
void Escape1GameScene::showNodes(const room::View& view) {
    for (const room::NodeRow& row : room::viewNodes(view)) {
        // Nodes are found by tag across the whole room, so two views that list one tag share the
        // node, placed by the row that made it first.
        if (eng::Node* node = getChildByTag(row.tag)) {
            node->setVisible(true);
            reorderChild(node, room::kNodeZShown);
            continue;
        }
        addChild(makeViewNode(row), room::kNodeZShown, row.tag);
    }
}

void Escape1GameScene::hideNodes(const room::View& view) {
    for (const room::NodeRow& row : room::viewNodes(view)) {
        eng::Node* node = getChildByTag(row.tag);
        if (!node) continue;
        node->setVisible(false);
        reorderChild(node, room::kNodeZHidden);
    }
}

eng::Node* Escape1GameScene::makeViewNode(const room::NodeRow& row) {
    const int opacity = room::nodeOpacity(row, hotspotDebug_, storeFlags());
    eng::Sprite* node = nullptr;
    if (row.kind == room::NodeKind::Hotspot) {
        node = eng::Sprite::create();
        // Width and height go through the same conversion as x and y, so the catalogue gives sizes
        // and positions in the same units.
        eng::Vec2 size = windowPoint(row.width, row.height);
        node->setTextureRect(eng::Rect(0, 0, size.x, size.y));
        node->setColor(room::tintColour(row.tint));
    } else {
        node = eng::Sprite::create(std::string(row.picture));
        node->setScale(row.scale);
        // The computed opacity is handed over because the node itself receives it only further
        // down.
        notePlacedPiece(row, opacity);
    }
    node->setPosition(windowPoint(row.x, row.y));
    node->setRotation(row.rotation);
    // The value must lie within 0 to 255, as the cast would wrap 256 to 0.
    node->setOpacity(static_cast<uint8_t>(opacity));
    return node;
}

// A loaded game's figure shows at once the pieces placed before, and counts them as placed.
void Escape1GameScene::notePlacedPiece(const room::NodeRow& row, int opacity) {
    // An opacity of 0 means the piece is not on show yet, so it must not count. This runs only
    // when a node is made; later visits reuse the node in showNodes().
    if (row.pieceFlag.empty() || opacity == 0) return;
    if (const room::PieceRow* piece = room::findPiece(row.pieceFlag)) mechanisms_.*piece->placed = true;
}

void Escape1GameScene::setHotspotDebug(bool on) {
    hotspotDebug_ = on;
    for (const room::View& view : room::allViews()) {
        for (const room::NodeRow& row : view.nodes) {
            // Pictures are skipped so that they keep the opacity the game has given them.
            if (row.kind != room::NodeKind::Hotspot) continue;
            // Nodes not made yet take the setting from hotspotDebug_ later. The flag reader passed
            // here is empty, so nodeOpacity() must settle a hotspot without reading flags.
            if (eng::Node* node = getChildByTag(row.tag))
                node->setOpacity(static_cast<uint8_t>(room::nodeOpacity(row, on, {})));
        }
    }
}
