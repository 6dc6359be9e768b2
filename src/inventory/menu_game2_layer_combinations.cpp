// The item menu's answers to a tap on the enlarged picture: the combination rules and item events,
// the lamp's film overlays, and the full-screen puzzle scenes they open.
#include "inventory/menu_game2_layer.h"

#include <algorithm>
#include <array>

#include "app/layer_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/notification_center.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "screens/escape1_riddle1l_scene.h"
#include "screens/escape1_riddle2l_scene.h"
#include "screens/escape1_riddle3l_scene.h"
#include "screens/escape1_riddle4l_scene.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"

namespace {

using inventory::CombinationAction;
using inventory::CombinationRule;
using inventory::Verb;

// What the combinations' conditions read: the save store, each key with its own default, and the
// films this menu has put into the lamp.
class MenuFacts : public room::RoomFacts {
public:
    // Keeps a reference to the layer's lamp state, not a copy, so the facts must not outlive the
    // layer. applyCombinationRules builds them as a temporary for one rule at a time.
    explicit MenuFacts(const inventory::LampFilmsLit& lamp) : lamp_(lamp) {}
    bool flag(std::string_view key) const override {
        // Keys never saved fall back to a default of their own rather than to one shared value, so
        // reading with a plain false could turn a condition round.
        return eng::saveStore().getBool(std::string(key), room::flagDefault(key));
    }
    std::string selectedItem() const override {
        return eng::saveStore().getString(state::kSelectItem, state::kNoItemSelected);
    }
    // The menu supplies fixed answers here and for the entry wall: a combination that tested
    // either would get false or an empty name, whatever the room's state.
    bool allPiecesPlaced() const override { return false; }
    std::string_view closeUpEntryWall() const override { return {}; }
    bool filmInLamp(std::string_view saveKey) const override {
        const inventory::LampFilm* film = inventory::findLampFilm(saveKey);
        // `lit` is a pointer to a member of LampFilmsLit, so each film's row picks its own bool.
        // An unknown key counts as a film not in the lamp.
        return film && lamp_.*film->lit;
    }
    bool lampLit() const override { return lamp_.all(); }

private:
    const inventory::LampFilmsLit& lamp_;
};

using SceneFactory = eng::Scene* (*)();
// Indexed by puzzle number minus one: puzzle 1 is entry 0 and puzzle 4 is entry 3. The order of
// the entries therefore fixes which number opens which scene.
constexpr std::array<SceneFactory, 4> kPuzzleScenes{
    &Escape1Riddle1LScene::scene, &Escape1Riddle2LScene::scene, &Escape1Riddle3LScene::scene,
    &Escape1Riddle4LScene::scene};

void post(const char* name) { eng::NotificationCenter::instance().post(name); }

}  // namespace

// Safe to call repeatedly, since an overlay found by its tag is shown again and moved back to its
// film's z instead of being created twice. Only the creating path reads the save; after that,
// setFilmIntoLamp keeps opacity and lamp_ up to date.
void MenuGame2Layer::makeRiddleBgItem3_16() {
    for (const inventory::LampFilm& film : inventory::lampFilms()) {
        if (eng::Node* overlay = getChildByTag(film.overlayTag)) {
            overlay->setVisible(true);
            reorderChild(overlay, film.z);
            continue;
        }
        eng::Sprite* overlay = eng::Sprite::create(std::string(film.image));
        overlay->setPosition(windowPoint(film.fx, film.fy));
        // A film still out of the lamp is there but not seen until it is set in.
        if (eng::saveStore().getBool(std::string(film.saveKey), true)) overlay->setOpacity(0);
        else lamp_.*film.lit = true;
        addChild(overlay, film.z, film.overlayTag);
    }
}

// Hides the overlays without removing them, so their opacity, which tells a set film from an
// absent one, survives until makeRiddleBgItem3_16 shows them again. A film whose overlay was never
// made is skipped.
void MenuGame2Layer::makeNonRiddleBgItem3_16() {
    for (const inventory::LampFilm& film : inventory::lampFilms()) {
        eng::Node* overlay = getChildByTag(film.overlayTag);
        if (!overlay) continue;
        overlay->setVisible(false);
        reorderChild(overlay, 0);
    }
}

// Reports the touch as taken on both paths, even when it hit nothing. Closing the menu is tried
// first and returns at once, so one tap cannot both leave the menu and run combination rules.
bool MenuGame2Layer::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 at = touch->location;
    eng::Node* bar = getChildByTag(kBarTag);
    const bool outsideBar = !bar || !bar->worldBoundingBox().containsPoint(at);
    const bool frameMade = getChildByTag(kItemFrameTag) != nullptr;
    // With an item selected and none enlarged, a tap on the room takes the item there.
    if (outsideBar && selectState_ == kItemSelected && !(frameMade && itemEnlarged_)) {
        menuCloseButtonOn(nullptr);
        eng::log::debug(frameMade ? "选定1" : "选定2");
        return true;
    }
    // The picture's box stays where it was when the picture is hidden, and still takes the tap.
    eng::Node* picture = getChildByTag(kEnlargedTag);
    if (picture && picture->worldBoundingBox().containsPoint(at)) applyCombinationRules();
    return true;
}

void MenuGame2Layer::onTouchEnded(eng::Touch*) {}

// Goes through the whole table without stopping at a match, so several rules can act on one tap
// and their order matters. Facts are built afresh for each rule, so a film set by an earlier rule
// is already seen by a later condition.
void MenuGame2Layer::applyCombinationRules() {
    for (const CombinationRule& rule : inventory::combinationRules()) {
        // An empty `selected` accepts whatever is in hand, or nothing; the enlarged item must
        // match in either case.
        if (!rule.selected.empty() && state::itemButtonTag(rule.selected) != selectedItemTag_) continue;
        if (state::itemButtonTag(rule.enlarged) != enlargedItemTag_) continue;
        perform(room::holds(rule.when, MenuFacts(lamp_)) ? rule.then : rule.otherwise);
    }
}

void MenuGame2Layer::perform(const CombinationAction& action) {
    switch (action.verb) {
    case Verb::Nothing:
        return;
    case Verb::OpenPuzzle:
        makeEscapeEventRiddleL(action.number);
        return;
    case Verb::ItemEvent:
        makeEscapeItemEvent(action.event);
        return;
    case Verb::SetFilm:
        // The film goes in before the event runs, because an event with needsLitLamp checks
        // lamp_.all(): the last absent film then already counts. An unknown film name skips this
        // step, but the event still plays.
        if (const inventory::LampFilm* film = inventory::findLampFilm(action.name)) setFilmIntoLamp(*film);
        makeEscapeItemEvent(action.event);
        return;
    case Verb::Reselect:
        // Takes effect at once, so rules further down the same pass in applyCombinationRules are
        // compared with the new tag.
        selectedItemTag_ = state::itemButtonTag(action.name);
        makeEscapeItemEvent(action.event);
        return;
    case Verb::WhiteFilm:
        // Saved before the puzzle is opened, so the number is already in the store when the scene
        // is created.
        eng::saveStore().setInt(inventory::kWhiteFilmKey, action.number);
        makeEscapeEventRiddleL(inventory::kWhiteFilmPuzzle);
        return;
    }
}

// Updates the picture, the menu's lamp state and the save together. The last two change even if no
// overlay exists yet.
void MenuGame2Layer::setFilmIntoLamp(const inventory::LampFilm& film) {
    if (eng::Node* overlay = getChildByTag(film.overlayTag)) overlay->setOpacity(255);
    lamp_.*film.lit = true;
    // The saved flag is inverted: true means the film is still out of the lamp, false that it is
    // in. makeRiddleBgItem3_16 reads it the same way when it creates the overlays.
    eng::saveStore().setBool(std::string(film.saveKey), false);
    post(kSelectedFrameOffNotification);
    hideChild(kDescriptionTag);
}

void MenuGame2Layer::makeEscapeItemEvent(std::string_view name) {
    const inventory::ItemEventRow* event = inventory::findItemEvent(name);
    if (!event) {
        eng::log::error("item menu: no item event \"%.*s\"", static_cast<int>(name.size()), name.data());
        return;
    }
    // Checked before anything changes, so a refused event plays only the incomplete-lamp sound and
    // leaves the selection, picture and description alone.
    if (event->needsLitLamp && !lamp_.all()) {
        eng::Audio::instance().playEffect(std::string(inventory::kLampIncompleteSound));
        return;
    }
    // An event that hands over to the room drops the item in hand first.
    const bool handsOver = !event->followUp.empty();
    if (handsOver) post(kSelectedFrameOffNotification);
    if (!event->sound.empty()) eng::Audio::instance().playEffect(std::string(event->sound));
    showEnlargedPicture(std::string(event->picture));
    hideChild(kDescriptionTag);
    // The new picture is shown now and the menu closes only when the timer fires, kFollowUpSeconds
    // later, so the player has time to see it.
    if (handsOver) queueHandOver(*event);
}

void MenuGame2Layer::queueHandOver(const inventory::ItemEventRow& event) {
    const std::string followUp(event.followUp);
    // Keeps one entry per follow-up, with the latest request last: queueing A while A, B are
    // pending leaves B, A.
    std::erase_if(pendingHandOvers_, [&](const PendingHandOver& pending) { return pending.followUp == followUp; });
    pendingHandOvers_.push_back({followUp, std::string(event.notification)});
    // The lambda holds its own copy of the name, because the local string is gone by the time the
    // timer fires.
    scheduleOnce(followUp, [this, followUp] { runFollowUp(followUp); }, kFollowUpSeconds);
}

void MenuGame2Layer::runFollowUp(const std::string& followUp) {
    auto ran = std::find_if(pendingHandOvers_.begin(), pendingHandOvers_.end(),
                            [&](const PendingHandOver& pending) { return pending.followUp == followUp; });
    // Moves the entry that ran to the front and keeps the others in order: A, B, C with C run
    // becomes C, A, B. It is not erased here, and it must be in front before the close below
    // begins.
    if (ran != pendingHandOvers_.end()) std::rotate(pendingHandOvers_.begin(), ran, ran + 1);
    menuCloseButtonOn(nullptr);
}

void MenuGame2Layer::makeEscapeEventRiddleL(int puzzle) {
    // Guards the array index below: with four scenes, 0 and 5 are both logged and no scene is
    // pushed.
    if (puzzle < 1 || puzzle > static_cast<int>(kPuzzleScenes.size())) {
        eng::log::error("item menu: no puzzle scene %d", puzzle);
        return;
    }
    eng::Director::instance().pushScene(kPuzzleScenes[puzzle - 1](), kPuzzleFadeSeconds);
}
