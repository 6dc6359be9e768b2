// The sub menu: its panel and buttons, what each button does, and that it keeps the room's touches
// (the probe stands for the room below, taking touches at the default priority).
#include "inventory/menu_game1_layer.h"

#include "app/layer_scene.h"
#include "engine/scene/menu.h"
#include "host/ad_config.h"
#include "screens/help_layer.h"
#include "support/screen_fixture.h"
#include "support/touch_probe.h"

namespace {

// The tests hang the menu on a touch probe and check it from three sides: what the recorder heard,
// what the host was asked to open, and how many touches came through to the probe. Because the
// probe is the menu's parent, a closed menu shows as one without a parent. Buttons are pressed by
// their script names, and closing, leaving for the title, help and hint are told apart by whether
// the menu stays and what was posted.
class MenuGame1LayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The shipped pictures' sizes, so that the buttons stand apart as they do in the game.
        std::string error;
        ASSERT_TRUE(eng::TextureCache::instance().loadPlaceholderTable(
            std::string(ESCAPE1_SOURCE_DIR) + "/assets/placeholder_sizes.tsv", error))
            << error;
        room = TouchProbe::create();
        menu = MenuGame1Layer::create();
        room->addChild(menu, 14, 8);
        runWithLayer(room);
        // Listening starts after the menu is running, so the tests that expect no posts see only
        // what their own taps cause.
        recorder.observeAll({"Escape1GameSceneReturning", "Escape1GameScenesceneChange"});
    }

    // The addresses the host was asked to open since the last clear of its calls.
    std::vector<std::string> openedLinks() const {
        std::vector<std::string> opened;
        for (const auto& call : host.calls)
            if (call.method == "openUrl") opened.push_back(call.argument);
        return opened;
    }

    TouchProbe* room = nullptr;
    // Null once a test has closed the menu; the test that goes on after that makes a new one.
    MenuGame1Layer* menu = nullptr;
};

TEST_F(MenuGame1LayerTest, ThePanelAndItsButtonsSitAtTheirPlaces) {
    eng::Node* panel = menu->getChildByTag(MenuGame1Layer::kPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(pictureOf(panel), "mainframe1.png");
    EXPECT_EQ(panel->position(), windowPoint(0.9f, 0.52f));
    EXPECT_EQ(panel->zOrder(), MenuGame1Layer::kPanelZ);

    struct Case {
        const char* name;
        int itemTag;
        const char* picture;
        eng::Vec2 anchor;
        float x, y;
    };
    // The order must be that of scriptButtons(), since the two lists are compared by index. The
    // four upper buttons are anchored at the middle of their right edge, so they line up at 0.965
    // whatever their widths, in steps of 0.14: 0.75, 0.61, 0.47, 0.33. Close is anchored at its
    // centre, on the panel's own 0.9.
    const Case cases[] = {
        {"title", MenuGame1Layer::kTitleItemTag, "menusubbutton1.png", {1, 0.5f}, 0.965f, 0.75f},
        {"help", MenuGame1Layer::kHelpItemTag, "menusubbutton3.png", {1, 0.5f}, 0.965f, 0.61f},
        {"hint", MenuGame1Layer::kHintItemTag, "menusubbutton2.png", {1, 0.5f}, 0.965f, 0.47f},
        {"settings", MenuGame1Layer::kSettingsItemTag, "menusubbutton4.png", {1, 0.5f}, 0.965f, 0.33f},
        {"close", MenuGame1Layer::kCloseItemTag, "menusubbutton5.png", {0.5f, 0.5f}, 0.9f, 0.15f},
    };
    auto buttons = menu->scriptButtons();
    // Stops the test on a wrong count, because the lines below index both lists without checking.
    ASSERT_EQ(buttons.size(), std::size(cases));
    // The settings, one step below the hint as the hint is below help, clear of close.
    const eng::Rect settings = buttons[3].second->worldBoundingBox();
    EXPECT_LT(settings.maxY(), buttons[2].second->worldBoundingBox().minY()) << "below the hint button";
    EXPECT_GT(settings.minY(), buttons[4].second->worldBoundingBox().maxY()) << "above close";
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buttons[i].first, c.name);
        auto* item = dynamic_cast<eng::MenuItemImage*>(buttons[i].second);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->tag(), c.itemTag);
        EXPECT_EQ(pictureOf(item->normalImage()), c.picture);
        EXPECT_EQ(item->anchorPoint(), c.anchor);
        EXPECT_EQ(item->position(), windowPoint(c.x, c.y));
        EXPECT_EQ(item->parent()->zOrder(), MenuGame1Layer::kButtonMenuZ);
        // With the holding menu at the origin, an item's position compares with a window point
        // without an offset.
        EXPECT_EQ(item->parent()->position(), eng::Vec2(0, 0));
    }
}

TEST_F(MenuGame1LayerTest, TappingBesideThePanelReachesNothingBelow) {
    platform.tap(windowPoint(0.3f, 0.5f));
    EXPECT_EQ(room->touches, 0);
    EXPECT_EQ(menu->parent(), room);
    EXPECT_TRUE(recorder.posted.empty());
}

TEST_F(MenuGame1LayerTest, CloseAndBackToTitleEachEndTheMenuWithTheirNotification) {
    struct Case {
        const char* button;
        const char* posted;
    };
    const Case cases[] = {{"close", "Escape1GameSceneReturning"}, {"title", "Escape1GameScenesceneChange"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The first case uses the menu from the set-up; the second finds null and builds its own,
        // added the same way.
        if (!menu) {
            menu = MenuGame1Layer::create();
            room->addChild(menu, 14, 8);
            platform.runFrame();
        }
        // Closing takes the menu off its parent, which may hold the last reference; this one keeps
        // it alive for the checks after the press.
        eng::RefPtr<eng::Node> keep(menu);
        recorder.posted.clear();
        press(*menu, c.button);
        EXPECT_EQ(recorder.posted, std::vector<std::string>{c.posted});
        EXPECT_EQ(menu->parent(), nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(menu->isTouchEnabled());
        // The same place as in the test of tapping beside the panel, where the probe heard
        // nothing: now exactly one touch must arrive.
        platform.tap(windowPoint(0.3f, 0.5f));
        EXPECT_EQ(room->touches, 1);
        room->touches = 0;
        menu = nullptr;
    }
}

// Help opens as a child of the menu, so the menu stays in the room and no notification goes out.
TEST_F(MenuGame1LayerTest, HelpOpensThePagesInsideTheMenu) {
    press(*menu, "help");
    auto* help = dynamic_cast<HelpLayer*>(menu->getChildByTag(MenuGame1Layer::kHelpLayerTag));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->zOrder(), MenuGame1Layer::kHelpLayerZ);
    EXPECT_EQ(menu->parent(), room);
    EXPECT_TRUE(recorder.posted.empty());
}

// The hint page lives on the own-ad server, given here as --ad-server gives it for a run.
TEST_F(MenuGame1LayerTest, TheHintButtonOpensTheHintPageAndLeavesTheMenuOpen) {
    ASSERT_TRUE(ad_config::setServer("http://hints.example.test:8080"));
    host.calls.clear();
    press(*menu, "hint");
    // The server setting outlasts the press, so it is put back before the checks and no later test
    // inherits it.
    ad_config::resetServer();
    EXPECT_EQ(openedLinks(), std::vector<std::string>{"http://hints.example.test:8080/originalad/brindlec/help/"});
    EXPECT_EQ(menu->parent(), room);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(recorder.posted.empty());
    EXPECT_EQ(menu->getChildByTag(MenuGame1Layer::kHintLayerTag), nullptr) << "the page, not the hint layer";
}

// The other branch of the same button: no link is opened, and a layer appears as the menu's child
// instead.
TEST_F(MenuGame1LayerTest, WithoutAnOwnAdServerTheHintButtonOpensTheHintLayerOverTheMenu) {
    ASSERT_TRUE(ad_config::setServer(""));
    host.calls.clear();
    press(*menu, "hint");
    ad_config::resetServer();
    EXPECT_EQ(openedLinks(), std::vector<std::string>{});
    EXPECT_TRUE(menu->isVisible());
    eng::Node* hint = menu->getChildByTag(MenuGame1Layer::kHintLayerTag);
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint->className(), "HintLayer");
    EXPECT_EQ(hint->zOrder(), MenuGame1Layer::kHintLayerZ);
}

}  // namespace
