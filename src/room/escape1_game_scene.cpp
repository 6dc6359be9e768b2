/*
 * Sets up the room layer and opens the overlays that cover it. init() connects notifications to
 * methods, builds the buttons, and starts either the room music or the opening before it makes the
 * background and the first wall. Afterwards control arrives by touches, which go to the touch
 * rules, by button callbacks and by notifications. The help, menu and item overlays hide the icon
 * advertisement and switch the buttons off when they open; returning() undoes both.
 */
#include "room/escape1_game_scene.h"

#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/store/save_store.h"
#include "host/advertisements.h"
#include "inventory/item_menu_factory.h"
#include "inventory/item_status_layer.h"
#include "inventory/menu_game1_layer.h"
#include "screens/help_layer.h"
#include "state/save_keys.h"
#include "story/novel_layer_factory.h"

namespace {

struct RoomObserver {
    const char* notification;
    void (Escape1GameScene::*operation)();
};

// Registered in this order: "Escape1GameSceneReturning", the escape-event notifications
// (room::eventObservers), then these.
constexpr RoomObserver kLastObservers[] = {
    {"Escape1GameScenemakeItemSelectedFrame", &Escape1GameScene::makeItemSelectedFrame},
    {"Escape1GameScenemakeItemSelectedFrameOff", &Escape1GameScene::makeItemSelectedFrameOff},
    {"Escape1GameScenemakeHelpLayer", &Escape1GameScene::makeHelpLayer},
    {"Escape1GameScenesceneChange", &Escape1GameScene::sceneChange},
};

constexpr const char* kPreloadedSounds[] = {
    "se_riddle101.mp3",   "se_riddle102.mp3",   "se_riddle103.mp3",   "se_riddle104.mp3",   "se_riddle105.mp3",
    "se_riddle106.mp3",   "se_riddle107_1.mp3", "se_riddle107_2.mp3", "se_riddle107_3.mp3", "se_riddle107_4.mp3",
    "se_riddle107_5.mp3", "se_riddle107_6.mp3", "se_riddle107_7.mp3", "se_riddle107_8.mp3", "se_riddle107_1a.mp3",
    "se_riddle107_2a.mp3", "se_riddle107_4a.mp3", "se_riddle107_5a.mp3", "se_riddle107_6a.mp3", "se_riddle108.mp3",
    "se_riddle109.mp3",
};

}  // namespace

Escape1GameScene* Escape1GameScene::create() { return eng::createWithInit<Escape1GameScene>(); }

eng::Scene* Escape1GameScene::scene() { return sceneWithLayer<Escape1GameScene>(kRoomLayerZ, kRoomLayerTag); }

// The order matters for the opening: the buttons and icons are put up before
// startMusicOrOpening(), which may switch the buttons off again. Run the other way round, they
// would appear after that switch-off.
bool Escape1GameScene::init() {
    registerObservers();
    preloadSounds();
    setTouchEnabled(true);
    makeMenuButton();
    ads::showIcons(this);
    startMusicOrOpening();
    makeBackGround();
    buildViewOf(kWallOne);
    return true;
}

// A room scene pushed over by the title stays alive below it, and continuing pushes a second room:
// only the room that is showing answers, so no step runs twice on the one save.
void Escape1GameScene::registerObservers() {
    // The closure runs long after this call, so it holds its own copy of the name; the string_view
    // parameter need not last that long.
    auto observe = [this](std::string_view notification, std::function<void()> operation) {
        std::string name(notification);
        eng::NotificationCenter::instance().addObserver(this, name, [this, name, operation] {
            if (!isRunning()) {
                eng::log::debug("%s: this room is not showing, ignored", name.c_str());
                return;
            }
            operation();
        });
    };
    observe("Escape1GameSceneReturning", [this] { returning(); });
    for (const room::EventObserver& observer : room::eventObservers()) {
        // Copies the step's view rather than capturing the loop's row; its text is a literal in
        // the observer table. Example: "Escape1GameSceneMakeEscapeEvent303b" ends up in
        // makeEscapeEvent("makeEscapeEvent303b").
        std::string_view step = observer.step;
        observe(observer.notification, [this, step] { makeEscapeEvent(step); });
    }
    for (const RoomObserver& observer : kLastObservers) {
        auto operation = observer.operation;
        observe(observer.notification, [this, operation] { (this->*operation)(); });
    }
}

void Escape1GameScene::preloadSounds() {
    for (const char* sound : kPreloadedSounds) eng::Audio::instance().preloadEffect(sound);
}

void Escape1GameScene::startMusicOrOpening() {
    // Only the exact value 301 starts the opening; the fallback 0 and every other value start the
    // looping room music.
    if (eng::saveStore().getInt(state::kStoryProgress, 0) != kOpeningStoryProgress) {
        eng::Audio::instance().playBackgroundMusic(kRoomMusic, true);
        return;
    }
    currentBackground_ = kOpeningBackground;
    menuButtonAllOff();
    makeEscapeEvent301();
}

// The rules run when the finger goes down, not when it lifts. Their result is dropped and the
// touch is claimed even if no rule matched.
bool Escape1GameScene::onTouchBegan(eng::Touch* touch) {
    touchRules(convertToNodeSpace(touch->location));
    return true;
}

void Escape1GameScene::onTouchMoved(eng::Touch* touch) { convertToNodeSpace(touch->location); }

void Escape1GameScene::onTouchEnded(eng::Touch* touch) { convertToNodeSpace(touch->location); }

// The story layer is made once and then reused: later calls show it again and post a notification
// to it in place of building a new one.
void Escape1GameScene::makeMessage1() {
    setTouchEnabled(true);
    if (eng::Node* story = getChildByTag(kNovelLayerTag)) {
        eng::log::debug("2回目");
        story->setVisible(true);
        eng::NotificationCenter::instance().post("Escape1NovelLayerreturnMessage");
        return;
    }
    eng::log::debug("初回");
    addChild(story::createNovelLayer(), kNovelLayerZ, kNovelLayerTag);
}

void Escape1GameScene::makeHelpLayer() {
    setTouchEnabled(true);
    addChild(HelpLayer::create(), kMenuLayerZ, kMenuLayerTag);
    ads::hideIcons();
    menuButtonAllOff();
}

// The layer stays a child after its first use. Anything posted to it has to follow this call,
// because before the first call there is no layer to receive it.
void Escape1GameScene::makeItemFrame() {
    if (eng::Node* layer = getChildByTag(kItemStatusTag)) {
        eng::log::debug("2回目");
        layer->setVisible(true);
    } else {
        eng::log::debug("初回");
        addChild(ItemStatusLayer::create(), kItemStatusZ, kItemStatusTag);
    }
    ads::hideIcons();
    menuButtonAllOff();
}

void Escape1GameScene::menuButtonOn1(eng::Node*) {
    eng::Audio::instance().playEffect("se_button.mp3");
    addChild(MenuGame1Layer::create(), kMenuLayerZ, kMenuLayerTag);
    ads::hideIcons();
    menuButtonAllOff();
}

// A menu made earlier is shown and notified; a new one needs no notification. Either way the item
// in hand is deselected, so nothing remains selected while the menu opens.
void Escape1GameScene::menuButtonOn2(eng::Node*) {
    eng::Audio::instance().playEffect("se_button.mp3");
    if (eng::Node* menu = getChildByTag(kItemMenuTag)) {
        menu->setVisible(true);
        eng::log::debug("追加存档");
        eng::NotificationCenter::instance().post("MenuGame2LayerReturnLayer");
    } else {
        addChild(inventory::createItemMenu(), kItemMenuZ, kItemMenuTag);
        eng::log::debug("新的存档");
    }
    makeItemSelectedFrameOff();
    ads::hideIcons();
    menuButtonAllOff();
}

void Escape1GameScene::returning() {
    ads::resumeAndShowIcons();
    menuButtonAllOn();
}

void Escape1GameScene::sceneChange() { eng::Director::instance().pushScene(scene_flow::titleScene(), 1.0f); }

// `placed` is a pointer to a member of Mechanisms, so the row itself says which field to read. An
// unknown flag gives false, the same answer as a piece not yet in place.
bool Escape1GameScene::piecePlaced(std::string_view pieceFlag) const {
    const room::PieceRow* piece = room::findPiece(pieceFlag);
    return piece && mechanisms_.*piece->placed;
}
