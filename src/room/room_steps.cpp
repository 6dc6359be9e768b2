// The touch rules' entry and the one interpreter of the room's steps: every row of the touch rules,
// of the escape events and of the mechanisms' successes is carried out here, step by step.
#include "app/layer_scene.h"
#include "app/scene_flow.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/store/save_store.h"
#include "host/advertisements.h"
#include "inventory/item_status_layer.h"
#include "room/escape1_game_scene.h"
#include "room/next_views.h"
#include "room/scene_facts.h"
#include "room/touch_rules.h"
#include "state/game_service.h"
#include "state/save_keys.h"

namespace {

constexpr int kStoryProgressClosingStory = 2;
constexpr float kClosingStoryFadeSeconds = 1.0f;
constexpr const char* kLockOpensSound = "se_riddle304.mp3";
constexpr const char* kLockRefusesSound = "se_riddle301.mp3";

std::string text(std::string_view view) { return std::string(view); }

}  // namespace

// The pictures of the views a tap may lead to are made ready while the player looks at this one.
void Escape1GameScene::prepareNextViews() {
    eng::Renderer& renderer = eng::Director::instance().renderer();
    // The tables are walked only for a renderer that prepares ahead; otherwise the list would be
    // built for nothing.
    if (renderer.preparesAhead()) renderer.prepareSoon(room::nextPictures(currentBackground_, SceneFacts(*this)));
}

// Returns true when a rule took the tap, even if the guards of its steps then skip them all; false
// leaves the tap to the caller.
bool Escape1GameScene::touchRules(eng::Vec2 point) {
    auto contains = [this, point](int tag) {
        // A hotspot whose node is not in the scene cannot be hit, so a rule works only while its
        // view has that node built.
        eng::Node* hotspot = getChildByTag(tag);
        return hotspot && hotspot->boundingBox().containsPoint(point);
    };
    const room::RuleRow* row = room::ruleHit(currentBackground_, contains, SceneFacts(*this));
    if (!row) return false;
    // Logged before the steps run, since they may change currentBackground_ and the line should
    // name the view that was tapped.
    eng::log::debug("touch: %s tag %d", currentBackground_.c_str(), row->tag);
    runSteps(row->steps);
    return true;
}

// The picture changes first here, so currentBackground_ already names the new view while its
// builder runs. Whoever needs the old view removed must do that before calling.
void Escape1GameScene::showView(const std::string& name) {
    changeBackGround1(name);
    buildViewOf(name);
}

// The got-item layer is made before the notification is posted, because the notification is what
// puts the item's picture up on it.
void Escape1GameScene::giveItem(const std::string& item) {
    GameService::create()->addItemService(item);
    makeItemFrame();
    eng::NotificationCenter::instance().post(ItemStatusLayer::gotItemNotification(item));
}

// The key opens the lock and stays in hand; anything else is refused with the lock seen close.
void Escape1GameScene::showLock(std::string_view eventFlag) {
    const room::LockRow* lock = room::findLock(eventFlag);
    if (!lock) {
        eng::log::warning("room: no lock has the flag \"%.*s\"", int(eventFlag.size()), eventFlag.data());
        return;
    }
    // Refusing writes nothing: the flag stays as it is and the player can come back with the key.
    if (SceneFacts(*this).selectedItem() != room::kLockKey) {
        eng::Audio::instance().playEffect(kLockRefusesSound);
        openCloseUp(text(lock->refused));
        return;
    }
    eng::Audio::instance().playEffect(kLockOpensSound);
    openCloseUp(text(lock->opened));
    // The flag is cleared after the opened view is built, so a builder that reads it still finds
    // the old value.
    eng::saveStore().setBool(text(eventFlag), false);
}

void Escape1GameScene::leaveRoom() {
    ads::hideIcons();
    eng::Audio::instance().stopBackgroundMusic(true);
    // Written before the story scene is created below, so that scene starts with the closing
    // story's progress already in place.
    eng::saveStore().setInt(state::kStoryProgress, kStoryProgressClosingStory);
    eng::Director::instance().pushScene(scene_flow::storyScene(), kClosingStoryFadeSeconds);
}

// One list of steps is one write to the store: a game left at any moment has all of them or none.
void Escape1GameScene::runSteps(std::span<const room::Step> steps) {
    // The batch lasts until the whole list is done, including lists started by an Event step
    // within it. A step scheduled for later falls outside and gets a batch of its own.
    eng::SaveStore::Batch batch(eng::saveStore());
    for (const room::Step& step : steps) runStep(step);
}

void Escape1GameScene::runStep(const room::Step& step) {
    using room::Op;
    // Facts are taken anew for each step, so a guard can depend on what earlier steps of the same
    // list did, such as a piece just placed or an item just put out of hand.
    const SceneFacts facts(*this);
    if (!room::holds(step.guard, facts)) return;
    const std::string name(step.name);
    eng::Audio& audio = eng::Audio::instance();
    switch (step.op) {
        case Op::Nothing: return;
        case Op::Sound: audio.playEffect(name); return;
        case Op::Open: openCloseUp(name); return;
        // The removal must come first: showView changes currentBackground_, and the old view's
        // name would be lost.
        case Op::SwapTo: removeViewOf(currentBackground_); showView(name); return;
        case Op::Remove: removeViewOf(currentBackground_); return;
        case Op::RemoveOf: removeViewOf(name); return;
        case Op::Show: showView(name); return;
        // The choice is separate from the guard: the guard decides whether the step runs at all,
        // the choice only which of the two views it shows.
        case Op::ShowEither: showView(room::holds(step.choice, facts) ? name : text(step.other)); return;
        case Op::Picture: changeBackGround1(name); return;
        case Op::Build: buildViewOf(name); return;
        case Op::ArrowsToCloseUp: switchArrowsToCloseUp(); return;
        case Op::Lose: GameService::create()->lostItemService(name); return;
        case Op::Add: GameService::create()->addItemService(name); return;
        case Op::Give: giveItem(name); return;
        case Op::Change: GameService::create()->changeItemService(name); return;
        case Op::Message:
            // The page number is stored before makeMessage1 is called, so the page is settled by
            // the time the message starts.
            eng::saveStore().setInt(state::kMessageProgress, step.number);
            makeMessage1();
            return;
        case Op::Clear: eng::saveStore().setBool(name, false); return;
        case Op::Set: eng::saveStore().setBool(name, true); return;
        case Op::SelectionOff: makeItemSelectedFrameOff(); return;
        case Op::ButtonsOff: menuButtonAllOff(); return;
        case Op::TouchOff: setTouchEnabled(false); return;
        case Op::TouchOn: setTouchEnabled(true); return;
        case Op::LockOut:
            makeItemSelectedFrameOff();
            menuButtonAllOff();
            setTouchEnabled(false);
            return;
        case Op::GiveBack:
            setTouchEnabled(true);
            returning();
            return;
        case Op::Returning: returning(); return;
        case Op::ItemFrame: makeItemFrame(); return;
        case Op::ItemPicture: eng::NotificationCenter::instance().post(ItemStatusLayer::gotItemNotification(name)); return;
        // Runs at once, inside the current list: the event's own steps finish before the next step
        // of this list, and only its follow-up waits for a timer.
        case Op::Event: makeEscapeEvent(step.name); return;
        case Op::StopMusic: audio.stopBackgroundMusic(true); return;
        case Op::MusicOnce: audio.playBackgroundMusic(name, false); return;
        case Op::MusicLoop: audio.playBackgroundMusic(name, true); return;
        case Op::Log: eng::log::debug("%s", name.c_str()); return;
        case Op::EventStepZero: eventStep_ = 0; return;
        case Op::EventStepStart:
            // A count already running is left alone, as startAnimation also does.
            if (eventStep_ == 0) eventStep_ = 1;
            return;
        case Op::EntryWall: closeUpEntryWall_ = name; return;
        case Op::OpenCabinet: openCloseUp(text(room::cabinetView(facts))); return;
        case Op::Lock: showLock(step.name); return;
        case Op::GotItem:
            // The old view goes while its name is still current, then the item is given, and the
            // view behind the item's picture is shown last.
            removeViewOf(currentBackground_);
            giveItem(name);
            showView(text(step.other));
            return;
        case Op::Counter: pressCounterButton(step.name, step.number); return;
        case Op::Key: pressKeyCodeKey(step.number); return;
        case Op::DialLeft: makeEscapeEvent307Left(step.number); return;
        case Op::DialRight: makeEscapeEvent307Right(step.number); return;
        case Op::DialEntry:
            // Index 0 is the unturned dial. With the stage back at 0, the next turn begins the
            // sequence at its first control, so progress from an earlier visit does not count.
            placeDialControls(0);
            mechanisms_.event307Stage = 0;
            return;
        case Op::Piece: placePiece(step.name); return;
        case Op::WayOut: leaveRoom(); return;
    }
}
