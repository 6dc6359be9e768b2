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
//   room_notified_events.cpp the escape-event steps that other layers start by notification
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/scripted_screen.h"
#include "engine/scene/menu.h"
#include "room/arrow_table.h"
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

    // Escape-event steps that other layers start by notification.
    void makeEscapeEvent303b();
    void makeEscapeEvent306d();
    void makeEscapeEvent306f();
    void makeEscapeEvent312();
    void makeEscapeEvent312b();
    void makeEscapeEvent317a();
    void makeEscapeEvent319();
    void makeEscapeEvent320();
    void makeEscapeEvent321();
    void makeEscapeEvent323a();
    void makeEscapeEvent323f();
    void makeEscapeEvent325();
    void makeEscapeEvent326();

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

    // Scripted play.
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override;
    void describe(nlohmann::json& state) const override;

private:
    struct Piece {
        std::string_view flag;
        bool Escape1GameScene::*placed;
    };
    static const std::array<Piece, 5> kPieces;

    void registerObservers();
    void preloadSounds();
    void startMusicOrOpening();
    // Where a touch on the room goes, in room-layer coordinates: the rules of the current view.
    void touchRules(eng::Vec2 point);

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
    // The save store's bool flags, unwritten ones false.
    static room::FlagReader storeFlags();

    std::string currentBackground_ = kWallOne;
    bool isWallView_ = true;
    std::string closeUpEntryWall_;
    int eventStep_ = 0;
    // Step state of the room's mechanisms, used by the touch rules.
    int event306Pressed_ = 0, event306Stage_ = 0, event306Presses_ = 0;
    int event307Pressed_ = 0, event307Stage_ = 0;
    std::array<int, 3> event309Digits_{};
    std::array<int, 4> event313Digits_{};
    std::array<int, 4> event328Digits_{};
    std::array<int, 3> event330Digits_{};
    bool event316ArmPlaced_ = false;
    bool event316EarPlaced_ = false;
    bool event316EyePlaced_ = false;
    bool event316FootPlaced_ = false;
    bool event316NeckPlaced_ = false;
    bool hotspotDebug_ = false;
};
