/*
 * Holds the room's catalogue of views against itself and against values written out a second time,
 * so that a slip in the table shows up without running the game. The tests walk allViews(), follow
 * a view that borrows its nodes to the view that owns them, and go back from names to views with
 * the find functions. Names, look-ups and opacity are checked as results of functions, tags and
 * positions as plain table data. The tests share no state, and those that read a view through a
 * found pointer first assert that it is not null.
 */
#include "room/view_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace room {
namespace {

// The range holds 192 tags, both ends included. A later test counts 176 distinct tags in use, so
// there are free numbers left inside it.
constexpr int kFirstTag = 24;
constexpr int kLastTag = 215;

// The sizes are compared first because the subtraction is unsigned: for a text shorter than the
// tail it would wrap to a huge position, and substr would throw.
bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The map is captured by value, so the reader can be kept after the argument is gone. A missing
// key reads false, which makes readerOf({}) a store with nothing written.
FlagReader readerOf(std::map<std::string, bool> flags) {
    return [flags](const std::string& key) {
        auto it = flags.find(key);
        return it != flags.end() && it->second;
    };
}

TEST(ViewCatalogue, HoldsEveryViewOnce) {
    std::set<std::string_view> backgrounds;
    for (const View& view : allViews()) {
        // The second part of the result is false when the name is already in the set. Names must
        // be unique because findView() picks a view by its background alone.
        EXPECT_TRUE(backgrounds.insert(view.background).second) << "listed twice: " << view.background;
    }
}

// The backgrounds that are another view under another picture, as the design lists them: wall 4
// after event 327, the dial's seven turned frames and the switched-off figure.
TEST(ViewCatalogue, TheBackgroundsThatAreTheSameAsAnotherViewAreTheListedOnes) {
    const std::map<std::string_view, std::string_view> expected = {
        {"bg3-4b.png", "bg3-4a.png"},
        {"bg3-1-7a-3a45.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3a90.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3a135.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3a180.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3a225.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3a270.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3a315.png", "bg3-1-7a-3a.png"},
        {"bg3-1-7a-3b-1aoff.png", "bg3-1-7a-3b-1a.png"},
    };
    std::map<std::string_view, std::string_view> found;
    for (const View& view : allViews()) {
        if (!view.sameAs.empty()) found.emplace(view.background, view.sameAs);
        EXPECT_EQ(sameViewAs(view.background), view.sameAs.empty() ? view.background : view.sameAs);
    }
    // Comparing whole maps catches an entry too many as well as one that is missing or points
    // elsewhere.
    EXPECT_EQ(found, expected);
    EXPECT_EQ(sameViewAs("bg3-9.png"), "bg3-9.png");
}

TEST(ViewCatalogue, BackgroundsArePictureFilesOfTheRoom) {
    for (const View& view : allViews()) {
        EXPECT_TRUE(view.background.starts_with("bg3-")) << view.background;
        EXPECT_TRUE(endsWith(view.background, ".png")) << view.background;
    }
}

// Spot checks of the naming rule, written from its statement: drop "bg" and ".png", "-" becomes
// "_", prefix makeRiddleBg or makeNonRiddleBg; wall 4 after event 327 has wall 4's; the dial's
// turned frames and the switched-off figure have none.
TEST(ViewCatalogue, BuildersAndRemoversAreNamedAfterTheBackground) {
    struct Case {
        std::string_view background;
        std::string_view builder;
        std::string_view remover;
    };
    for (const Case& c : {Case{"bg3-1-7a-3b-1a.png", "makeRiddleBg3_1_7a_3b_1a", "makeNonRiddleBg3_1_7a_3b_1a"},
                          Case{"bg3-1.png", "makeRiddleBg3_1", "makeNonRiddleBg3_1"},
                          Case{"bg3-4a.png", "makeRiddleBg3_4a", "makeNonRiddleBg3_4a"},
                          Case{"bg3-4b.png", "makeRiddleBg3_4a", "makeNonRiddleBg3_4a"},
                          Case{"bg3-1-8g1.png", "makeRiddleBg3_1_8g1", "makeNonRiddleBg3_1_8g1"},  // no nodes
                          Case{"bg3-4-4a-2a-1c.png", "makeRiddleBg3_4_4a_2a_1c", "makeNonRiddleBg3_4_4a_2a_1c"},
                          Case{"bg3-1-7a-3a45.png", "", ""}, Case{"bg3-1-7a-3b-1aoff.png", "", ""}}) {
        const View* view = findView(c.background);
        ASSERT_NE(view, nullptr) << c.background;
        EXPECT_EQ(builderName(*view), c.builder) << c.background;
        EXPECT_EQ(removerName(*view), c.remover) << c.background;
    }
    for (const View& view : allViews()) {
        // A view has both names or neither. Neither is allowed just for a view that is the same as
        // another, and even there it is no must: bg3-4b.png has wall 4's names.
        const bool hasBuilder = !builderName(view).empty();
        EXPECT_EQ(hasBuilder, !removerName(view).empty()) << view.background;
        EXPECT_TRUE(hasBuilder || !view.sameAs.empty()) << view.background << " has neither builder nor nodes";
        if (!hasBuilder) continue;
        EXPECT_TRUE(builderName(view).starts_with("makeRiddleBg3_")) << builderName(view);
        EXPECT_EQ(builderName(view).find_first_of("-."), std::string::npos) << builderName(view);
        // Dropping the first four letters takes "make" away: "makeRiddleBg3_1" becomes
        // "RiddleBg3_1", and with "makeNon" in front "makeNonRiddleBg3_1".
        EXPECT_EQ("makeNon" + builderName(view).substr(4), removerName(view)) << view.background;
    }
}

TEST(ViewCatalogue, TagsAreUniqueWithinEachViewAndInRange) {
    for (const View& view : allViews()) {
        std::set<int> tags;
        for (const NodeRow& node : view.nodes) {
            EXPECT_TRUE(tags.insert(node.tag).second) << "tag " << node.tag << " twice in " << view.background;
            EXPECT_GE(node.tag, kFirstTag) << view.background;
            EXPECT_LE(node.tag, kLastTag) << view.background;
        }
    }
}

// A tag always stands for the same node, so views that share one must describe it alike.
TEST(ViewCatalogue, ASharedTagIsTheSameNodeInEveryView) {
    // For each tag this keeps the row where it first turned up, with that view's background for
    // the failure text. An existing entry is left alone by try_emplace(), so later rows are
    // compared with the first one and not with their neighbour.
    std::map<int, std::pair<NodeRow, std::string_view>> first;
    for (const View& view : allViews()) {
        for (const NodeRow& node : view.nodes) {
            auto [it, inserted] = first.try_emplace(node.tag, node, view.background);
            if (inserted) continue;
            EXPECT_EQ(node, it->second.first)
                << "tag " << node.tag << " differs between " << it->second.second << " and " << view.background;
        }
    }
    EXPECT_EQ(first.size(), 176u);
}

TEST(ViewCatalogue, NodesArePlausible) {
    for (const View& view : allViews()) {
        for (const NodeRow& node : view.nodes) {
            SCOPED_TRACE(std::string(view.background) + " tag " + std::to_string(node.tag));
            // Positions lie strictly between 0 and 1. Sizes below may reach 1 but not pass it:
            // hotspot 28 of bg3-1-1a-2a.png has width 1.
            EXPECT_GT(node.x, 0.0f);
            EXPECT_LT(node.x, 1.0f);
            EXPECT_GT(node.y, 0.0f);
            EXPECT_LT(node.y, 1.0f);
            EXPECT_EQ(node.scale, 1.0f);
            // A picture node names its file and has no size checked, so the loop goes on before
            // the hotspot checks. The other nodes are the reverse: no file, but width and height
            // above zero.
            if (node.kind == NodeKind::Picture) {
                EXPECT_TRUE(endsWith(node.picture, ".png")) << node.picture;
                EXPECT_EQ(node.tint, Tint::None);
                continue;
            }
            EXPECT_TRUE(node.picture.empty());
            EXPECT_GT(node.width, 0.0f);
            EXPECT_LE(node.width, 1.0f);
            EXPECT_GT(node.height, 0.0f);
            EXPECT_LE(node.height, 1.0f);
        }
    }
}

TEST(ViewCatalogue, KeptNodesBelongToAViewWithNodesOfItsOwn) {
    for (const View& view : allViews()) {
        if (view.sameAs.empty()) continue;
        EXPECT_TRUE(view.nodes.empty()) << view.background;
        const View* owner = findView(view.sameAs);
        ASSERT_NE(owner, nullptr) << view.background << " is the same as unknown " << view.sameAs;
        // The owner must not itself be the same as a third view. One step is therefore enough to
        // reach the nodes, and there can be no circle.
        EXPECT_TRUE(owner->sameAs.empty()) << view.background;
        EXPECT_FALSE(owner->nodes.empty()) << view.background;
        EXPECT_EQ(viewNodes(view).data(), owner->nodes.data()) << view.background;
    }
}

TEST(ViewCatalogue, DialFramesKeepTheDialsControls) {
    for (std::string_view frame : {"bg3-1-7a-3a45.png", "bg3-1-7a-3a90.png", "bg3-1-7a-3a135.png",
                                   "bg3-1-7a-3a180.png", "bg3-1-7a-3a225.png", "bg3-1-7a-3a270.png",
                                   "bg3-1-7a-3a315.png"}) {
        const View* view = findView(frame);
        ASSERT_NE(view, nullptr) << frame;
        // The frame names no builder of its own; it has the dial's four controls through
        // viewNodes(), in the order listed below.
        EXPECT_EQ(view->builder, Builder::None) << frame;
        std::vector<int> tags;
        for (const NodeRow& node : viewNodes(*view)) tags.push_back(node.tag);
        EXPECT_EQ(tags, (std::vector<int>{56, 57, 58, 59})) << frame;
    }
}

TEST(ViewCatalogue, FindsViewsByBackgroundAndByBuilder) {
    for (const View& view : allViews()) {
        EXPECT_EQ(findView(view.background), &view);
        if (view.builder == Builder::None) continue;
        const View* byBuilder = findViewByBuilder(builderName(view));
        ASSERT_NE(byBuilder, nullptr) << builderName(view);
        // Names are compared, not pointers: bg3-4a.png and bg3-4b.png have the same builder name,
        // so looking up the name of bg3-4b.png gives bg3-4a.png.
        EXPECT_EQ(builderName(*byBuilder), builderName(view));
        const View* byRemover = findViewByRemover(removerName(view));
        ASSERT_NE(byRemover, nullptr) << removerName(view);
        EXPECT_EQ(removerName(*byRemover), removerName(view));
    }
    ASSERT_NE(findViewByBuilder("makeRiddleBg3_4a"), nullptr);
    EXPECT_EQ(findViewByBuilder("makeRiddleBg3_4a")->background, "bg3-4a.png");
    EXPECT_EQ(findView("bg3-9.png"), nullptr);
    EXPECT_EQ(findView(""), nullptr);
    EXPECT_EQ(findViewByBuilder("makeRiddleBg3_9"), nullptr);
    // The dial's turned frames have an empty builder name, so a plain comparison would find one of
    // them. The empty name must give null, here and for removers.
    EXPECT_EQ(findViewByBuilder(""), nullptr);
    EXPECT_EQ(findViewByRemover(""), nullptr);
    EXPECT_EQ(findViewByRemover("makeRiddleBg3_1"), nullptr);
}

TEST(ViewCatalogue, TheFiguresPiecesFollowItsTouchArea) {
    const View* figure = findView("bg3-1-7a-3b-1a.png");
    ASSERT_NE(figure, nullptr);
    std::vector<std::pair<int, std::string_view>> pieces;
    for (const NodeRow& node : figure->nodes) pieces.emplace_back(node.tag, node.pieceFlag);
    std::vector<std::pair<int, std::string_view>> expected = {
        {183, ""}, {61, "event316Arm"}, {62, "event316Ear"}, {63, "event316Eye"}, {64, "event316Foot"}, {65, "event316Neck"}};
    // Order counts: the touch area comes first and has no piece flag, and the pieces follow. The
    // opacity test relies on this when it takes nodes 0 and 1.
    EXPECT_EQ(pieces, expected);
}

TEST(ViewCatalogue, CountersAndKeysStartUnseen) {
    struct Case {
        std::string_view view;
        int firstTag;
        int lastTag;
    };
    for (const Case& c : {Case{"bg3-3-2a-3a-1a.png", 77, 79}, Case{"bg3-3-6a-1a.png", 103, 106},
                          Case{"bg3-4-5a-1a.png", 150, 153}, Case{"bg3-5-1a-1a.png", 161, 163},
                          Case{"bg3-3-7c.png", 109, 120}}) {
        const View* view = findView(c.view);
        ASSERT_NE(view, nullptr) << c.view;
        std::vector<int> tags;
        for (const NodeRow& node : view->nodes) {
            if (node.kind != NodeKind::Picture) continue;
            tags.push_back(node.tag);
            // No flag is written here, yet these pictures are at 0. A piece of the figure is
            // opaque when its flag is unwritten, so these start hidden by a rule of their own and
            // not by a flag.
            EXPECT_EQ(nodeOpacity(node, false, readerOf({})), 0) << c.view << " tag " << node.tag;
        }
        std::vector<int> expected;
        // The expected tags run without a gap and include the last: 77 to 79 gives 77, 78 and 79,
        // which must also be the order of the nodes.
        for (int tag = c.firstTag; tag <= c.lastTag; ++tag) expected.push_back(tag);
        EXPECT_EQ(tags, expected) << c.view;
    }
}

TEST(ViewCatalogue, NodeOpacityFollowsDebugSwitchAndPieceFlags) {
    const View* figure = findView("bg3-1-7a-3b-1a.png");
    ASSERT_NE(figure, nullptr);
    const NodeRow& hotspot = figure->nodes[0];
    const NodeRow& arm = figure->nodes[1];
    ASSERT_EQ(arm.pieceFlag, "event316Arm");

    EXPECT_EQ(nodeOpacity(hotspot, false, readerOf({})), 0);
    EXPECT_EQ(nodeOpacity(hotspot, true, readerOf({})), kHotspotDebugOpacity);
    EXPECT_EQ(nodeOpacity(arm, false, readerOf({{"event316Arm", true}})), 0);       // still to place
    // The debug switch makes touch areas visible and leaves pieces alone, so a piece still to
    // place stays at 0 with it on.
    EXPECT_EQ(nodeOpacity(arm, true, readerOf({{"event316Arm", true}})), 0);
    EXPECT_EQ(nodeOpacity(arm, false, readerOf({{"event316Arm", false}})), kOpaque);  // placed
    EXPECT_EQ(nodeOpacity(arm, false, readerOf({{"event316Ear", true}})), kOpaque);   // another piece's flag
    EXPECT_EQ(nodeOpacity(arm, false, FlagReader{}), kOpaque);                       // unwritten reads false
}

}  // namespace
}  // namespace room

namespace room {
namespace {

// Hotspots of the walls and of a few close-ups, written out again from the design's catalogue:
// a hotspot moved or resized in the tables fails here.
TEST(ViewCatalogue, HotspotsOfTheWallsAndSpotCheckedCloseUpsSitWhereTheDesignPutsThem) {
    struct Spot {
        const char* view;
        int tag;
        // Size comes before position in these rows, then rotation. The first spot is 0.35 wide and
        // 0.3 high at (0.46, 0.64), and not turned.
        float w, h, x, y, rotation;
    };
    const Spot spots[] = {
        {"bg3-1.png", 24, 0.35f, 0.3f, 0.46f, 0.64f, 0}, {"bg3-1.png", 29, 0.35f, 0.23f, 0.46f, 0.33f, 0},
        {"bg3-1.png", 37, 0.35f, 0.3f, 0.85f, 0.64f, 0}, {"bg3-1.png", 43, 0.35f, 0.23f, 0.85f, 0.33f, 0},
        {"bg3-1.png", 49, 0.35f, 0.12f, 0.46f, 0.13f, 0}, {"bg3-1.png", 50, 0.35f, 0.12f, 0.85f, 0.13f, 0},
        {"bg3-1.png", 52, 0.2f, 0.35f, 0.18f, 0.54f, 0}, {"bg3-1.png", 67, 0.2f, 0.25f, 0.17f, 0.21f, 0},
        {"bg3-2.png", 158, 0.1f, 0.25f, 0.6f, 0.9f, 0},
        {"bg3-3.png", 68, 0.3f, 0.25f, 0.19f, 0.58f, 0}, {"bg3-3.png", 74, 0.3f, 0.25f, 0.19f, 0.31f, 0},
        {"bg3-3.png", 87, 0.35f, 0.25f, 0.53f, 0.58f, 0}, {"bg3-3.png", 93, 0.35f, 0.25f, 0.53f, 0.31f, 0},
        {"bg3-3.png", 99, 0.3f, 0.1f, 0.19f, 0.12f, 0}, {"bg3-3.png", 101, 0.35f, 0.1f, 0.53f, 0.12f, 0},
        {"bg3-3.png", 107, 0.18f, 0.4f, 0.79f, 0.62f, 0}, {"bg3-3.png", 121, 0.18f, 0.35f, 0.79f, 0.22f, 0},
        {"bg3-4a.png", 124, 0.22f, 0.27f, 0.38f, 0.58f, 0}, {"bg3-4a.png", 130, 0.22f, 0.27f, 0.38f, 0.3f, 0},
        {"bg3-4a.png", 136, 0.22f, 0.27f, 0.62f, 0.58f, 0}, {"bg3-4a.png", 142, 0.22f, 0.27f, 0.62f, 0.3f, 0},
        {"bg3-4a.png", 148, 0.22f, 0.1f, 0.38f, 0.1f, 0}, {"bg3-4a.png", 154, 0.22f, 0.1f, 0.62f, 0.1f, 0},
        {"bg3-4a.png", 156, 0.18f, 0.18f, 0.38f, 0.9f, 0},
        {"bg3-1-1a.png", 25, 0.35f, 0.2f, 0.4f, 0.5f, -20}, {"bg3-1-1a-2a.png", 28, 1, 0.9f, 0.54f, 0.6f, -30},
        {"bg3-1-7a-3a.png", 58, 0.12f, 0.18f, 0.7f, 0.9f, 0}, {"bg3-1-8a.png", 180, 0.6f, 0.75f, 0.55f, 0.5f, 0},
        {"bg3-4-5a.png", 149, 0.2f, 0.15f, 0.69f, 0.53f, 0}, {"bg3-4-5a.png", 181, 0.15f, 0.2f, 0.5f, 0.5f, 0},
        {"bg3-4-5a.png", 207, 0.2f, 0.15f, 0.8f, 0.3f, 0},
        {"bg3-5d.png", 159, 0.22f, 0.9f, 0.89f, 0.5f, 0}, {"bg3-5d.png", 164, 0.55f, 0.15f, 0.5f, 0.05f, 0},
        {"bg3-5d.png", 167, 0.22f, 0.1f, 0.55f, 0.2f, 0},
    };
    for (const Spot& spot : spots) {
        const View* view = findView(spot.view);
        ASSERT_NE(view, nullptr) << spot.view;
        auto nodes = viewNodes(*view);
        auto it = std::find_if(nodes.begin(), nodes.end(), [&](const NodeRow& row) { return row.tag == spot.tag; });
        ASSERT_NE(it, nodes.end()) << spot.view << " " << spot.tag;
        SCOPED_TRACE(std::string(spot.view) + " " + std::to_string(spot.tag));
        // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, so rounding passes
        // while a hotspot moved by 0.01 fails.
        EXPECT_FLOAT_EQ(it->width, spot.w);
        EXPECT_FLOAT_EQ(it->height, spot.h);
        EXPECT_FLOAT_EQ(it->x, spot.x);
        EXPECT_FLOAT_EQ(it->y, spot.y);
        EXPECT_FLOAT_EQ(it->rotation, spot.rotation);
    }
}

}  // namespace
}  // namespace room
