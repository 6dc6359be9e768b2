// The views made ready ahead are those a tap leads to: on every view of the room with touch rules, in
// a new game, each hotspot tapped leads to a view that was among the next views before the tap (or
// to none), and the arrows' targets come first.
#include "room/next_views.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "inventory/item_status_layer.h"
#include "room/arrow_table.h"
#include "room/room_play_fixture.h"
#include "room/scene_facts.h"
#include "room/touch_rules.h"
#include "room/view_catalogue.h"

namespace {

class NextViewsTest : public RoomPlayFixture {
protected:
    // What the last tap started is over: events that follow after a delay, and the got-item pictures
    // and stories they put up, closed as the player would (a picture's close may hand over to more).
    void settle() {
        for (int round = 0; round < 5; ++round) {
            waitSeconds(30);
            auto* picture = dynamic_cast<ItemStatusLayer*>(room->getChildByTag(Escape1GameScene::kItemStatusTag));
            const bool pictureUp = picture && picture->isVisible();
            const bool storyUp = room->getChildByTag(Escape1GameScene::kNovelLayerTag) != nullptr;
            if (!pictureUp && !storyUp) return;
            if (pictureUp) picture->returnLayer();
            closeStory();
        }
    }
};

TEST_F(NextViewsTest, EveryViewATapLeadsToWasMadeReadyBeforeIt) {
    int changes = 0;
    for (std::string_view view : room::viewsWithRules()) {
        for (const room::TagRule& rule : room::rulesOf(view)) {
            settle();
            InitUserService::create()->UserFirstInit();
            store().setInt(state::kStoryProgress, 0);
            room::isWall(view) ? goTo(std::string(view)) : goToCloseUp(std::string(view));
            const std::vector<std::string> next = room::nextViews(view, SceneFacts(*room));
            EXPECT_TRUE(std::find(next.begin(), next.end(), std::string(view)) == next.end()) << view;
            if (!room->getChildByTag(rule.tag) || !room->getChildByTag(rule.tag)->isVisibleInTree()) continue;
            // An overlay left up would take the tap meant for the hotspot.
            ASSERT_EQ(overlays(), std::vector<std::string>{}) << "before " << view << " tag " << rule.tag;
            tapTag(rule.tag);
            const std::string reached = room->currentBackground();
            closeStory();
            const room::View* shown = room::findView(reached);
            // The dial's turned frames are drawn by its mechanism, not reached as views.
            if (reached == view || (shown && shown->builder == room::Builder::None)) continue;
            ++changes;
            EXPECT_TRUE(std::find(next.begin(), next.end(), reached) != next.end())
                << view << " tag " << rule.tag << " led to " << reached << ", not made ready; next: " << testing::PrintToString(next);
        }
    }
    EXPECT_GT(changes, 20) << "taps that changed the view";
}

TEST_F(NextViewsTest, TheArrowsTargetsComeFirst) {
    goTo("bg3-2.png");
    const std::vector<std::string> next = room::nextViews("bg3-2.png", SceneFacts(*room));
    ASSERT_GE(next.size(), 2u);
    EXPECT_EQ(next[0], "bg3-1.png");
    EXPECT_EQ(next[1], "bg3-3.png");
}

// The pictures made ready are the next views' backgrounds, then the pictures their builders show.
TEST_F(NextViewsTest, ThePicturesOfTheNextViewsFollowTheirBackgrounds) {
    goTo("bg3-2.png");
    const std::vector<std::string> views = room::nextViews("bg3-2.png", SceneFacts(*room));
    const std::vector<std::string> pictures = room::nextPictures("bg3-2.png", SceneFacts(*room));
    ASSERT_GE(pictures.size(), views.size());
    EXPECT_TRUE(std::equal(views.begin(), views.end(), pictures.begin()));
    for (const std::string& view : views) {
        room->removeViewOf(room->currentBackground());
        room->buildViewOf(view);
        room->changeBackGround1(view);
        for (const room::NodeRow& node : room::viewNodes(*room::findView(view))) {
            if (node.kind != room::NodeKind::Picture) continue;
            EXPECT_TRUE(std::find(pictures.begin(), pictures.end(), std::string(node.picture)) != pictures.end())
                << node.picture << " of " << view;
        }
    }
}

}  // namespace
