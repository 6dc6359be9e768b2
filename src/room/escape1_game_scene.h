// The room scene: one room seen one view at a time (a background picture with its hotspots and
// pictures over it), the menu and arrow buttons, the selected-item display, and the overlays it opens.
// Other layers call back into it only through the notifications it observes (kObservers in
// escape1_game_scene.cpp) and through the save store.
//
// Index of the files that hold its members:
//   escape1_game_scene.cpp   creation, observers, overlays, touch, scripted-play state
//   room_buttons.cpp         menu and arrow buttons, selected-item display
//   room_views.cpp           background operations, the generic view builder and remover
//   room_arrows.cpp          the left, right and back arrows
//   room_opening.cpp         the opening after the prologue (event 301)
//   room_steps.cpp           the touch rules' entry and the one interpreter of their steps, the way out
//   room_events.cpp          escape-event steps run by name, their timers, the background animations
//   room_mechanisms.cpp      the counters, the key code, the dial and the figure
// The rules, steps and mechanisms themselves are tables: touch_rules_*.cpp, escape_events.cpp,
// mechanisms.cpp.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"
#include "room/arrow_table.h"
#include "room/escape_events.h"
#include "room/mechanisms.h"
#include "room/room_step.h"
#include "room/view_catalogue.h"

namespace eng {
class Sprite;
}

class Escape1GameScene : public eng::Layer, public ScriptedScreen {
public:
    // Child registry: tags and z-orders of the room layer's children.
    static constexpr int kRoomLayerTag = 1, kRoomLayerZ = 1;  // the room layer inside its scene
    static constexpr int kBackgroundTag = 2, kBackgroundZ = 4;
    static constexpr int kSubMenuButtonTag = 3;
    static constexpr int kItemMenuButtonTag = 4;
    static constexpr int kLeftArrowTag = 5;
    static constexpr int kRightArrowTag = 6;
    static constexpr int kBottomArrowTag = 7;
    static constexpr int kButtonZ = 6;
    static constexpr int kMenuLayerTag = 8, kMenuLayerZ = 14;    // help pages or sub menu
    static constexpr int kItemMenuTag = 9, kItemMenuZ = 14;
    static constexpr int kNovelLayerTag = 14, kNovelLayerZ = 16;
    static constexpr int kSelectedFrameTag = 16, kSelectedFrameZ = 8;
    static constexpr int kSelectedItemTag = 17, kSelectedItemZ = 9;
    static constexpr int kItemStatusTag = 22, kItemStatusZ = 15;

    static constexpr const char* kWallOne = "bg3-1.png";
    static constexpr const char* kOpeningBackground = "bg3-6a.png";  // the first picture after the prologue
    static constexpr const char* kRoomMusic = "bgm_riddle6.mp3";
    static constexpr int kOpeningStoryProgress = 301;                // "storyProgress" right after the prologue

    static Escape1GameScene* create();
    // A new scene holding a new room layer at kRoomLayerZ, kRoomLayerTag.
    static eng::Scene* scene();
    const char* className() const override { return "Escape1GameScene"; }

    bool init() override;
    // Claims every touch that reaches the room (the menus and overlays come first) for touchRules.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    // Background operations (tag 2).
    void makeBackGround();
    // Puts picture `name` on the background and makes it the current view; the nodes are the
    // caller's (the old view's remover before, the new view's builder after).
    void changeBackGround1(const std::string& name);
    // Like changeBackGround1, with the picture fading in over a second.
    void makeFadeOutBackGround(const std::string& name);

    // Buttons.
    void makeMenuButton();
    void menuButtonAllOn();   // also resumes the icon advertisement
    void menuButtonAllOff();  // also hides it
    void menuButtonArrowOn();
    void menuButtonArrowOff();
    void menuButtonBottomArrowOn();
    void menuButtonBottomArrowOff();
    void menuButtonOn1(eng::Node* sender);  // sub menu
    void menuButtonOn2(eng::Node* sender);  // item menu
    void menuButtonOn3(eng::Node* sender);  // left arrow
    void menuButtonOn4(eng::Node* sender);  // right arrow
    void menuButtonOn5(eng::Node* sender);  // back arrow

    // The item in hand at the top right ("selectItem"); Off also drops the selection.
    void makeItemSelectedFrame();
    void makeItemSelectedFrameOff();

    // Overlays. Callers of makeMessage1 set "messageProgress" first.
    void makeMessage1();
    void makeHelpLayer();
    void makeItemFrame();
    // An overlay has closed: buttons and icon advertisement back.
    void returning();
    // Pushes the title over the room, which stays below it on the scene stack.
    void sceneChange();

    // Views. The builder shows the view's nodes at z 5 (making those not made yet in this scene); the
    // remover hides them at z 3. By background: an unknown one is logged and skipped.
    void buildViewOf(std::string_view background);
    void removeViewOf(std::string_view background);
    // By the builder's or remover's own name ("makeRiddleBg3_1_7a", "makeNonRiddleBg3_1_7a"); false
    // when no view has it.
    bool buildView(std::string_view builderName);
    bool removeView(std::string_view removerName);
    // Opens close-up `target` from the current view: its remover, the back arrow in place of the side
    // arrows, the target's builder and picture.
    void openCloseUp(const std::string& target);

    // The arrows' targets from view `name`, after carrying out the step's side effects (remover,
    // arrows, builder, closeUpEntryWall); "" where the arrow leads nowhere.
    std::string backGroundLeftChangeImgCalc(const std::string& name);
    std::string backGroundRightChangeImgCalc(const std::string& name);
    std::string backGroundBottomChangeImgCalc(const std::string& name);

    // The opening after the prologue, ending on wall 2 with story page 301.
    void makeEscapeEvent301();
    void makeEscapeEvent1ChangeBackGround();
    void makeEscapeEvent1aChangeBackGround();

    // Runs the escape-event step or starts the animation named `name` ("makeEscapeEvent303"); an
    // unknown name is logged and skipped.
    void makeEscapeEvent(std::string_view name);
    // Carries out one step of a touch rule or an escape event.
    void runStep(const room::Step& step);
    // The touch rules of the current view for a touch at `point` (room-layer coordinates); true when
    // a rule ran.
    bool touchRules(eng::Vec2 point);

    // The mechanisms' steps that the touch rules feed.
    void makeEscapeEvent306();   // after a key press: its comparison 0.3 s later
    void makeEscapeEvent306a();  // the comparison
    void makeEscapeEvent307Left(int control);
    void makeEscapeEvent307Right(int control);

    // A development switch: hotspots drawn at opacity 72 in their tints instead of unseen. Setting it
    // redraws the hotspots already made, the current view's among them.
    void setHotspotDebug(bool on);
    bool hotspotDebug() const { return hotspotDebug_; }

    const std::string& currentBackground() const { return currentBackground_; }
    bool isWallView() const { return isWallView_; }
    const std::string& closeUpEntryWall() const { return closeUpEntryWall_; }
    // The touch rules set it to "bg3-2.png" when they open the close-up shared with wall 4 from wall 2.
    void setCloseUpEntryWall(const std::string& wall) { closeUpEntryWall_ = wall; }
    int eventStep() const { return eventStep_; }
    // Whether the figure piece of save flag `pieceFlag` ("event316Arm" ...) is in place.
    bool piecePlaced(std::string_view pieceFlag) const;
    const room::Mechanisms& mechanisms() const { return mechanisms_; }
    // A bool of the save store, read with its own default (message flags true, the others false).
    static bool storeFlag(std::string_view key);

    // Scripted play.
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;
    void describe(nlohmann::json& state) const override;

private:
    void registerObservers();
    void preloadSounds();
    void startMusicOrOpening();

    // Steps of escape events: a step's row runs in one write to the store, then schedules the step
    // that follows; a step already pending is not scheduled again.
    void runSteps(std::span<const room::Step> steps);
    void runEventStep(const room::EventStep& row);
    void scheduleEventStep(std::string_view name, float delay);
    void startAnimation(const room::Animation& animation);
    void animationCall(const room::Animation& animation);
    void showFrame(const std::string& picture);
    void showView(const std::string& name);
    void prepareNextViews();
    void giveItem(const std::string& item);
    void showLock(std::string_view eventFlag);
    void pressCounterButton(std::string_view event, int button);
    void pressKeyCodeKey(int key);
    void turnDial(int control, bool left);
    void placeDialControls(int dialIndex);
    void placePiece(std::string_view saveFlag);
    void leaveRoom();

    void showNodes(const room::View& view);
    void hideNodes(const room::View& view);
    eng::Node* makeViewNode(const room::NodeRow& row);
    void notePlacedPiece(const room::NodeRow& row, int opacity);
    eng::Sprite* backgroundSprite() const;
    eng::Sprite* centredBackground(const std::string& name);
    void setChildVisible(int tag, bool visible);
    bool childVisible(int tag) const;
    eng::MenuItem* buttonItem(int tag) const;

    // The arrow state that entering a close-up and stepping back to a wall switch to.
    void switchArrowsToCloseUp();
    void switchArrowsToWall();
    std::string takeArrowStep(room::Arrow arrow, const std::string& name);
    void pressArrow(std::string (Escape1GameScene::*targetCalc)(const std::string&));
    // The save store's bool flags, each read with its own default.
    static room::FlagReader storeFlags();

    std::string currentBackground_ = kWallOne;
    bool isWallView_ = true;
    std::string closeUpEntryWall_;
    int eventStep_ = 0;
    room::Mechanisms mechanisms_;
    bool hotspotDebug_ = false;
};
