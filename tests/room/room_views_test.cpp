// The generic view builder and remover on a real room: which nodes show, where and how they are
// made, and that they are made once per room scene.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/layer_scene.h"
#include "engine/render/renderer.h"
#include "room/room_fixture.h"

namespace {

// Checks on a running room scene how the nodes of one view give way to those of the next. Tests
// move between views with changeTo or openCloseUp, or call a builder or remover directly, then
// look nodes up by tag and compare visibility, z order, picture and size with the catalogue's
// rows. Nodes live in the room and are hidden, not destroyed, when their view is left, so a test
// has to allow for what earlier views have made. Store flags that a view reads are set before the
// room starts.
class RoomViewsTest : public RoomFixture {
protected:
    // The change every view change makes: the old view's remover, the new one's builder and picture.
    void changeTo(Escape1GameScene& room, const std::string& background) {
        // The remover has to run first: currentBackground() still names the old view here, and
        // changeBackGround1 replaces it. Run last, the remover would hide the nodes that were just
        // built.
        room.removeViewOf(room.currentBackground());
        room.buildViewOf(background);
        room.changeBackGround1(background);
    }
};

std::vector<std::string> viewsWithNodes() {
    std::vector<std::string> views;
    for (const room::View& view : room::allViews())
        if (!room::viewNodes(view).empty()) views.emplace_back(view.background);
    return views;
}

TEST_F(RoomViewsTest, AfterEveryViewChangeExactlyTheNewViewsNodesShow) {
    Escape1GameScene* room = startRoom();
    std::vector<std::string> order;
    for (const room::View& view : room::allViews()) order.emplace_back(view.background);
    // Forwards through the whole catalogue, then back, so that every view is also left after others.
    std::vector<std::string> walk = order;
    // For views A, B, C the walk is A B C C B A, so the last view is also changed to itself and
    // its nodes must come back after their own remover.
    walk.insert(walk.end(), order.rbegin(), order.rend());
    for (const std::string& background : walk) {
        SCOPED_TRACE(background);
        changeTo(*room, background);
        EXPECT_EQ(room->currentBackground(), background);
        EXPECT_EQ(pictureOf(room->getChildByTag(Escape1GameScene::kBackgroundTag)), background);
        expectOnlyNodesOf(*room, background);
    }
}

TEST_F(RoomViewsTest, NodesAreMadeOnceAndComeBackWithTheStateTheyWereLeftIn) {
    Escape1GameScene* room = startRoom();
    for (const std::string& background : viewsWithNodes()) changeTo(*room, background);
    // By now each view with nodes has been built once, so a node made a second time later on would
    // raise this count.
    const size_t made = room->childCount();

    changeTo(*room, "bg3-3-6a-1a.png");
    eng::Node* counter = room->getChildByTag(103);
    ASSERT_NE(counter, nullptr);
    // The extra reference keeps the node alive. If the room dropped it, a new node could otherwise
    // get the same address and pass the pointer comparison below.
    eng::RefPtr<eng::Node> keep(counter);
    // Neither value is what the row gives node 103, which starts with "riddle5button1count1.png"
    // at opacity 0. Finding both again after the walk shows that the builder did not reset the
    // node.
    static_cast<eng::Sprite*>(counter)->setTexture("riddle_number3.png");
    counter->setOpacity(255);

    for (const std::string& background : viewsWithNodes()) changeTo(*room, background);
    changeTo(*room, "bg3-3-6a-1a.png");
    EXPECT_EQ(room->childCount(), made);
    EXPECT_EQ(room->getChildByTag(103), counter);
    EXPECT_EQ(counter->opacity(), 255);
    EXPECT_EQ(pictureOf(counter), "riddle_number3.png");
    EXPECT_TRUE(counter->isVisible());
}

TEST_F(RoomViewsTest, EachNodeIsMadeAsItsRowDescribes) {
    Escape1GameScene* room = startRoom();
    const eng::Size window = eng::Director::instance().winSize();
    for (const room::View& view : room::allViews()) {
        // A view with sameAs set has its nodes described by the rows of the view it names, which
        // get their own turn in this loop.
        if (!view.sameAs.empty()) continue;
        changeTo(*room, std::string(view.background));
        for (const room::NodeRow& row : view.nodes) {
            SCOPED_TRACE(std::string(view.background) + " node " + std::to_string(row.tag));
            auto* node = dynamic_cast<eng::Sprite*>(room->getChildByTag(row.tag));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->position(), windowPoint(row.x, row.y));
            EXPECT_FLOAT_EQ(node->rotation(), row.rotation);
            // A hotspot has no picture: its size is a share of the window and its opacity is 0,
            // yet it counts as visible, so that it can be touched without being seen.
            if (row.kind == room::NodeKind::Hotspot) {
                EXPECT_EQ(node->texture(), nullptr);
                EXPECT_FLOAT_EQ(node->contentSize().width, row.width * window.width);
                EXPECT_FLOAT_EQ(node->contentSize().height, row.height * window.height);
                EXPECT_EQ(node->color(), room::tintColour(row.tint));
                EXPECT_EQ(node->opacity(), 0);
            } else {
                EXPECT_EQ(pictureOf(node), row.picture);
                EXPECT_FLOAT_EQ(node->scale(), row.scale);
            }
        }
    }
}

TEST_F(RoomViewsTest, ARotatedHotspotIsTouchedOverItsUprightBoundingBox) {
    Escape1GameScene* room = startRoom();
    changeTo(*room, "bg3-1-1a.png");
    eng::Node* spot = room->getChildByTag(25);  // 0.35 x 0.2 at (0.4, 0.5), turned by -20 degrees
    const eng::Size window = eng::Director::instance().winSize();
    const float w = 0.35f * window.width, h = 0.2f * window.height;
    const float radians = 20.0f * std::numbers::pi_v<float> / 180.0f;
    // The upright box around a turned rectangle is w·cos + h·sin wide and w·sin + h·cos high. In a
    // 1000 by 1000 window the 350 by 200 spot gives about 397 by 308. The direction of the turn
    // does not matter, so 20 stands for -20.
    const float boxW = w * std::cos(radians) + h * std::sin(radians);
    const float boxH = w * std::sin(radians) + h * std::cos(radians);
    eng::Rect box = spot->boundingBox();
    EXPECT_NEAR(box.size.width, boxW, 0.01f);
    EXPECT_NEAR(box.size.height, boxH, 0.01f);
    EXPECT_NEAR(box.midX(), 0.4f * window.width, 0.01f);
}

TEST_F(RoomViewsTest, TheFiguresPiecesOfALoadedGameShowAsPlacedOrWaiting) {
    struct Piece {
        const char* flag;
        int tag;
        // The stored flag has the same sense: true means the piece is still missing, so its node
        // has opacity 0.
        bool stillToPlace;
    };
    const Piece pieces[] = {
        {"event316Arm", 61, false}, {"event316Ear", 62, true}, {"event316Eye", 63, false},
        {"event316Foot", 64, true}, {"event316Neck", 65, true},
    };
    for (const Piece& piece : pieces) store().setBool(piece.flag, piece.stillToPlace);
    Escape1GameScene* room = startRoom();
    // The flags alone do not make a piece count as placed. Even the arm, stored as false, is
    // reported as placed only after its view has been built.
    for (const Piece& piece : pieces) EXPECT_FALSE(room->piecePlaced(piece.flag)) << piece.flag << " before the view";

    room->openCloseUp("bg3-1-7a-3b-1a.png");
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.flag);
        eng::Node* node = room->getChildByTag(piece.tag);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->opacity(), piece.stillToPlace ? 0 : 255);
        EXPECT_EQ(room->piecePlaced(piece.flag), !piece.stillToPlace);
    }
    // The switched-off figure shows the same nodes, and leaving it hides them.
    changeTo(*room, "bg3-1-7a-3b-1aoff.png");
    expectOnlyNodesOf(*room, "bg3-1-7a-3b-1a.png");
    changeTo(*room, "bg3-1-7a-3b.png");
    expectOnlyNodesOf(*room, "bg3-1-7a-3b.png");
}

TEST_F(RoomViewsTest, BuildersAndRemoversAreFoundByTheirOwnNames) {
    Escape1GameScene* room = startRoom();
    // The nodes of wall 1 go first, because the check after the builder compares the whole set of
    // visible tags and a leftover would break it.
    room->removeViewOf("bg3-1.png");
    EXPECT_TRUE(room->buildView("makeRiddleBg3_1_7a"));
    EXPECT_EQ(visibleNodeTags(*room), nodeTagsOf("bg3-1-7a.png"));
    EXPECT_TRUE(room->removeView("makeNonRiddleBg3_1_7a"));
    EXPECT_TRUE(visibleNodeTags(*room).empty());
    // Wall 4 after event 327 has the builder of wall 4.
    EXPECT_TRUE(room->buildView("makeRiddleBg3_4a"));
    EXPECT_EQ(visibleNodeTags(*room), nodeTagsOf("bg3-4b.png"));
    // The result tells whether the name was found, not whether a node was shown.
    EXPECT_TRUE(room->buildView("makeRiddleBg3_6a"));  // a view without nodes
    EXPECT_FALSE(room->buildView("makeRiddleBg9_9"));
    EXPECT_FALSE(room->removeView("makeNonRiddleBg9_9"));
    EXPECT_FALSE(room->removeView(""));
}

TEST_F(RoomViewsTest, AnUnknownBackgroundChangesNoNode) {
    Escape1GameScene* room = startRoom();
    const std::set<int> before = visibleNodeTags(*room);
    room->buildViewOf("bg9-9.png");
    room->removeViewOf("bg9-9.png");
    EXPECT_EQ(visibleNodeTags(*room), before);
}

// Records the flat quads drawn in a frame: hotspots are the only nodes of the room drawn that way.
class QuadRecorder : public eng::NullRenderer {
public:
    void drawColorQuad(const eng::Affine&, eng::Size size, const eng::Color4B corners[4]) override {
        // One corner is enough to tell the colour of a flat quad, whose four corners are alike.
        quads.push_back({size, corners[0]});
    }
    struct Quad {
        eng::Size size;
        eng::Color4B colour;
    };
    std::vector<Quad> quads;
};

TEST_F(RoomViewsTest, HotspotDebugDrawsTheCurrentViewsHotspotsFaintlyInTheirTints) {
    QuadRecorder renderer;
    eng::Director::instance().setRenderer(&renderer);
    Escape1GameScene* room = startRoom();
    room->openCloseUp("bg3-1-7a-3a.png");  // hotspots tinted red, blue, yellow and none

    // Clearing right before the frame leaves just that frame's quads to count.
    renderer.quads.clear();
    platform.runFrame();
    EXPECT_TRUE(renderer.quads.empty()) << "hotspots seen with the switch off";

    room->setHotspotDebug(true);
    renderer.quads.clear();
    platform.runFrame();
    const room::View* view = room::findView("bg3-1-7a-3a.png");
    // One quad is expected for each hotspot, in row order, since the loop pairs quad i with row i.
    // A different count ends the test before an index can run past the end.
    ASSERT_EQ(renderer.quads.size(), view->nodes.size());
    for (size_t i = 0; i < view->nodes.size(); ++i) {
        const room::NodeRow& row = view->nodes[i];
        eng::Color3B tint = room::tintColour(row.tint);
        const eng::Color4B& drawn = renderer.quads[i].colour;
        EXPECT_EQ(drawn, (eng::Color4B{tint.r, tint.g, tint.b, room::kHotspotDebugOpacity})) << "hotspot " << row.tag;
    }

    // Hotspots made while it is on start faint too; switching off hides them all again.
    room->openCloseUp("bg3-1-2a-1c.png");
    EXPECT_EQ(room->getChildByTag(205)->opacity(), room::kHotspotDebugOpacity);
    room->setHotspotDebug(false);
    renderer.quads.clear();
    platform.runFrame();
    EXPECT_TRUE(renderer.quads.empty());
    // The renderer is a local of this test, so the director must not keep its address.
    eng::Director::instance().setRenderer(nullptr);
}

}  // namespace
