// The how-to-play pages: paging, the arrows on each page, and the "member" rule on closing.
#include "screens/help_layer.h"

#include "app/game_text.h"
#include "app/layer_scene.h"
#include "engine/scene/label.h"
#include "state/save_keys.h"
#include "support/screen_fixture.h"

namespace {

// Puts the page layer under a plain owner layer in a running scene, so that closing can be checked
// from both sides: the layer loses its parent, and the owner loses its child with tag 8.
class HelpLayerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        owner = eng::Layer::create();
        help = HelpLayer::create();
        owner->addChild(help, 14, 8);
        runWithLayer(owner);
        recorder.observeAll({"Escape1GameSceneReturning"});
    }

    bool arrowShown(int menuTag) const { return help->getChildByTag(menuTag)->isVisible(); }
    std::string text() const { return dynamic_cast<eng::Label*>(help->getChildByTag(HelpLayer::kTextTag))->text(); }
    std::string picture() const { return pictureOf(help->getChildByTag(HelpLayer::kPictureTag)); }

    eng::Layer* owner = nullptr;
    // Raw pointer without ownership: closing takes the layer out of the tree, so a test that reads
    // it afterwards must hold its own reference first.
    HelpLayer* help = nullptr;
};

TEST_F(HelpLayerTest, OpensOnPageOneWithOnlyTheRightArrow) {
    EXPECT_EQ(help->helpPage(), 1);
    EXPECT_EQ(picture(), "helpImage1.png");
    EXPECT_EQ(text(), "(1/4)\n点击特定的场所、可以进入下一画面、\n可以获得各种道具。");
    EXPECT_FALSE(arrowShown(HelpLayer::kLeftMenuTag));
    EXPECT_TRUE(arrowShown(HelpLayer::kRightMenuTag));
    EXPECT_EQ(pictureOf(help->getChildByTag(HelpLayer::kBackgroundTag)), "background0.png");
    EXPECT_EQ(pictureOf(help->getChildByTag(HelpLayer::kFrameTag)), "itemframe1.png");
    EXPECT_EQ(help->getChildByTag(HelpLayer::kTextTag)->position(), windowPoint(0.5f, 0.3f));
    EXPECT_EQ(help->getChildByTag(HelpLayer::kPictureTag)->position(), windowPoint(0.5f, 0.6f));
}

TEST_F(HelpLayerTest, PagingRightAndBackShowsEachPageWithItsArrows) {
    struct Step {
        const char* button;
        int page;
        bool left, right;
    };
    const Step steps[] = {
        {"next", 2, true, true}, {"next", 3, true, true}, {"next", 4, true, false},
        {"prev", 3, true, true}, {"prev", 2, true, true}, {"prev", 1, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to page " + std::to_string(s.page));
        press(*help, s.button);
        // Pages are numbered from 1 but stored from index 0: page 4 is pages()[3].
        const HelpLayer::Page& page = help->pages()[s.page - 1];
        EXPECT_EQ(help->helpPage(), s.page);
        EXPECT_EQ(picture(), page.picture);
        EXPECT_EQ(text(), game_text::get(page.text));
        // The first five bytes are plain ASCII, such as "(2/4)", so the cut can't split a Chinese
        // character.
        EXPECT_EQ(text().substr(0, 5), std::string("(").append(std::to_string(s.page)).append("/4)"));
        EXPECT_EQ(arrowShown(HelpLayer::kLeftMenuTag), s.left);
        EXPECT_EQ(arrowShown(HelpLayer::kRightMenuTag), s.right);
    }
    EXPECT_EQ(help->pages()[3].picture, "helpImage4.png");
}

// The press gives page 2 and the three direct calls give 3, 4 and 5; calling the handler goes past
// the arrow that page 4 hides. The number still moves to 5, while the picture and the hidden right
// arrow stay as page 4 left them.
TEST_F(HelpLayerTest, AnUnknownPageChangesNothing) {
    press(*help, "next");
    help->menuNextRightButtonON(nullptr);
    help->menuNextRightButtonON(nullptr);
    help->menuNextRightButtonON(nullptr);
    EXPECT_EQ(help->helpPage(), 5);
    EXPECT_EQ(picture(), "helpImage4.png");
    EXPECT_FALSE(arrowShown(HelpLayer::kRightMenuTag));
}

TEST_F(HelpLayerTest, TheFirstCloseMarksTheSaveAndGivesTheRoomBack) {
    store().setBool(state::kMember, false);
    // Without this reference the removal from the owner could free the layer, and the checks below
    // would read freed memory.
    eng::RefPtr<eng::Node> keep(help);
    press(*help, "close");
    EXPECT_TRUE(store().getBool(state::kMember, false));
    EXPECT_EQ(recorder.posted, std::vector<std::string>{"Escape1GameSceneReturning"});
    EXPECT_EQ(help->parent(), nullptr);
    EXPECT_FALSE(help->isTouchEnabled());
    EXPECT_EQ(help->helpPage(), 1);
}

// With the mark already true, closing still removes the layer but posts no notification. The last
// check asks the owner, since help may be gone by then.
TEST_F(HelpLayerTest, ALaterCloseLeavesTheMarkAndPostsNothing) {
    store().setBool(state::kMember, true);
    press(*help, "next");
    press(*help, "close");
    EXPECT_TRUE(store().getBool(state::kMember, false));
    EXPECT_TRUE(recorder.posted.empty());
    EXPECT_EQ(owner->getChildByTag(8), nullptr);
}

}  // namespace
