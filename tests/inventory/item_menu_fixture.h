// A running scene with a stand-in for the room (a plain layer) to open the item menu in, as the room
// does (tag 9, z 14), on a screen fixture. The notifications the menu posts to the room are recorded
// in order; placeholder pictures get the sizes the real art has where it matters (the bar is a strip
// along the bottom of the window).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/store/save_store.h"
#include "inventory/item_menu_factory.h"
#include "inventory/menu_game2_layer.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"
#include "support/screen_fixture.h"
#include "support/touch_probe.h"

namespace item_menu_test {

inline const std::vector<std::string> kRoomNotifications{
    "Escape1GameScenemakeItemSelectedFrame",  "Escape1GameScenemakeItemSelectedFrameOff",
    "Escape1GameSceneReturning",              "Escape1GameSceneMakeEscapeEvent312",
    "Escape1GameSceneMakeEscapeEvent319",     "Escape1GameSceneMakeEscapeEvent320",
    "Escape1GameSceneMakeEscapeEvent321",     "Escape1GameSceneMakeEscapeEvent325",
    "Escape1GameSceneMakeEscapeEvent326",
};

class ItemMenuTest : public ScreenFixture {
protected:
    static constexpr int kRoomMenuTag = 9, kRoomMenuZ = 14;

    void SetUp() override {
        ScreenFixture::SetUp();
        usePlaceholderSizes({
            {"mainframe2.png", {854, 163}},
            {"itemframe1.png", {300, 300}},
            {"menusubbutton*.png", {90, 50}},
            {"item*.png", {200, 200}},
            {"*.png", {100, 100}},
        });
        scene = eng::Scene::create();
        probe = TouchProbe::create();  // counts the touches that reach the room below the menu
        scene->addChild(probe, 0);
        room = eng::Layer::create();
        scene->addChild(room, 1, 1);
        recorder.observeAll(kRoomNotifications);
        run(scene);
    }

    // The inventory holds exactly `items`, in slot order.
    static void hold(const std::vector<std::string>& items) {
        eng::SaveStore& store = eng::saveStore();
        for (size_t i = 0; i < items.size(); ++i) store.setString(state::itemBoxSlotKey(static_cast<int>(i) + 1), items[i]);
        store.setInt(state::kItemBoxCount, static_cast<int>(items.size()));
    }

    // The first `n` catalogue items that the game ever holds.
    static std::vector<std::string> someItems(int n) {
        static const std::vector<std::string> held{
            "item3_1",  "item3_2",  "item3_3",   "item3_4",     "item3_5",  "item3_6a", "item3_7",
            "item3_8",  "item3_9",  "item3_10",  "item3_11",    "item3_12", "item3_13", "item3_15",
            "item3_16a", "item3_17", "item3_18", "item3_19",    "item3_20", "item3_22", "item3_23"};
        return {held.begin(), held.begin() + n};
    }

    MenuGame2Layer* open() {
        menu = dynamic_cast<MenuGame2Layer*>(inventory::createItemMenu());
        room->addChild(menu, kRoomMenuZ, kRoomMenuTag);
        platform.runFrame();
        recorder.posted.clear();
        eng::Audio::instance().clearHistory();
        return menu;
    }

    bool menuIsOpen() const { return room->getChildByTag(kRoomMenuTag) != nullptr; }

    static bool reachable(eng::Node* button) {
        return button && eng::TouchDispatcher::canReach(button, button->worldBoundingBox().center());
    }

    eng::MenuItem* buttonOf(const std::string& item) const { return menu->itemButton(state::itemButtonTag(item)); }

    using ScreenFixture::press;
    // Taps the centre of the item's button, which must be touchable.
    void press(const std::string& item) {
        eng::MenuItem* button = buttonOf(item);
        ASSERT_TRUE(reachable(button)) << item << " cannot be touched";
        platform.tap(button->worldBoundingBox().center());
    }
    void press(eng::Node* button) {
        ASSERT_TRUE(reachable(button));
        platform.tap(button->worldBoundingBox().center());
    }
    void tapAt(float fx, float fy) { platform.tap(eng::Vec2(fx * 854, fy * 480)); }
    // A tap where the enlarged picture stands (or stood).
    void tapEnlarged() {
        eng::Node* picture = menu->getChildByTag(MenuGame2Layer::kEnlargedTag);
        ASSERT_NE(picture, nullptr) << "no enlarged picture";
        platform.tap(picture->worldBoundingBox().center());
    }
    // Selects `enlarged` and enlarges it, then selects `selected`.
    void combine(const std::string& enlarged, const std::string& selected) {
        press(enlarged);
        press(enlarged);
        press(selected);
    }

    std::string enlargedPicture() const {
        auto* picture = dynamic_cast<eng::Sprite*>(menu->getChildByTag(MenuGame2Layer::kEnlargedTag));
        return picture && picture->texture() ? picture->texture()->name() : "";
    }
    bool shown(int tag) const {
        eng::Node* child = menu->getChildByTag(tag);
        return child && child->isVisible();
    }

    static std::vector<std::string> effects() {
        std::vector<std::string> files;
        for (const eng::AudioCall& call : eng::Audio::instance().history())
            if (call.op == "playEffect") files.push_back(call.file);
        return files;
    }
    // Class name of the layer of a scene pushed over the room (running or fading in), "" for none.
    std::string incomingScene() const {
        const auto& stack = eng::Director::instance().sceneStack();
        if (stack.empty() || stack.back().get() == scene || stack.back()->children().empty()) return "";
        return stack.back()->children().front()->className();
    }

    eng::Scene* scene = nullptr;  // held by the director
    eng::Layer* room = nullptr;   // held by the scene
    TouchProbe* probe = nullptr;
    MenuGame2Layer* menu = nullptr;  // held by the room until it closes
};

}  // namespace item_menu_test
