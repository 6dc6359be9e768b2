// The got-item picture: the item in a frame with a one-line message and a chime, over the room until
// the player taps the frame. The room makes it once (makeItemFrame) and shows it again for every later
// item; the got-item notification that follows (gotItemNotification) puts the picture up. Closing it hands over to the follow-up step that a picture asked for, or gives the
// room back its buttons.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/scripted_screen.h"
#include "engine/scene/scene.h"

class ItemStatusLayer : public eng::Layer, public ScriptedScreen {
public:
    static constexpr int kBackgroundTag = 1, kBackgroundZ = 0;
    static constexpr int kFrameTag = 2, kFrameZ = 2;
    static constexpr int kPictureTag = 3, kPictureZ = 3;
    static constexpr int kMessageTag = 4, kMessageZ = 4;
    static constexpr float kMessageNominalSize = 12;

    using FollowUpFlag = bool ItemStatusLayer::*;

    struct GotItem {
        std::string_view item;  // the item whose got-item notification puts the picture up
        std::string_view handler;
        std::string_view image;
        std::string_view message;  // the game_text key of the line
        FollowUpFlag followUp;  // the step the close hands over to; null for none
    };
    struct FollowUp {
        FollowUpFlag flag;
        std::string_view notification;  // posted by the close that consumes the flag
    };
    // Every got-item picture, in the order the layer observes them.
    static std::span<const GotItem> gotItems();
    // The notification that puts up the picture of `item`: "item3_16a" has "ItemStatusLayerMakeItem3_16a".
    static std::string gotItemNotification(std::string_view item);
    // The follow-up steps, in the order a close takes them.
    static std::span<const FollowUp> followUps();
    // The row of handler `handler` ("makeItem3_8"); null when none.
    static const GotItem* findGotItem(std::string_view handler);

    static ItemStatusLayer* create();
    const char* className() const override { return "ItemStatusLayer"; }

    bool init() override;
    bool onTouchBegan(eng::Touch* touch) override { return true; }
    void onTouchEnded(eng::Touch* touch) override;

    // Puts up the picture of `item`, which may replace one already up.
    void makeItem(const GotItem& item);
    // Closes the picture, posting exactly one notification.
    void returnLayer();

    bool isOverlay() const override { return true; }
    // "close" is the frame, whose tap closes the picture.
    std::vector<std::pair<std::string, eng::Node*>> scriptButtons() override {
        return {{"close", getChildByTag(kFrameTag)}};
    }
    // Escape closes the picture as a tap on its frame does.
    bool closeByKey() override {
        returnLayer();
        return true;
    }

private:
    void makeItemFrame();
    void makeBackGround();

    // Set by a picture, consumed by the next close that finds no earlier one set.
    bool followUp303b = false;
    bool followUp306d = false;
    bool followUp306f = false;
    bool followUp317a = false;
    bool followUp323f = false;
};
