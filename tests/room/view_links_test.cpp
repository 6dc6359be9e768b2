#include "room/view_links.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "room/escape_events.h"
#include "room/view_catalogue.h"

namespace room {
namespace {

using Pictures = std::vector<std::string_view>;

TEST(ViewLinks, AViewLeadsWhereItsRulesArrowsAndEventsShow) {
    struct Case {
        std::string_view view;
        Pictures expected;
    };
    const Case cases[] = {
        // Wall 1's hotspots in order, then its arrows (wall 4 before and after event 327, wall 2).
        {"bg3-1.png", {"bg3-1-1a.png", "bg3-1-2a.png", "bg3-1-3a.png", "bg3-1-4a.png", "bg3-1-5a.png",
                       "bg3-1-6a.png", "bg3-1-6c.png", "bg3-1-6b.png", "bg3-1-7a.png", "bg3-1-7b.png",
                       "bg3-1-8a.png", "bg3-1-8h.png", "bg3-1-8e.png", "bg3-4a.png", "bg3-4b.png", "bg3-2.png"}},
        // A lock: the opened and the refused picture, then the way back.
        {"bg3-1-1a-1a.png", {"bg3-1-1a-1c.png", "bg3-1-1a-1b.png", "bg3-1-1a.png"}},
        // Event 318, started by the tap, shows "bg3-1-6c.png" a second later.
        {"bg3-1-6b.png", {"bg3-1-6c.png", "bg3-1.png"}},
        // The figure: event 316's frames and the view it ends on, then the back arrow's two ways.
        {"bg3-1-7a-3b-1aoff.png", {"bg3-1-7a-3b-1b.png", "bg3-1-7a-3b-1c.png", "bg3-1-7a-3b-1d.png",
                                   "bg3-1-7a-3b-1e.png", "bg3-1-7a-3b-1f.png", "bg3-1-7a-3b-1g.png",
                                   "bg3-1-7a-3b-1h.png", "bg3-1-7a-3b-1i.png", "bg3-1-7a-3b.png",
                                   "bg3-1-7a-3c.png"}},
        // Wall 2: the cabinet rule's six close-ups, then the side arrows.
        {"bg3-2.png", {"bg3-4-7a.png", "bg3-4-7b.png", "bg3-4-7g.png", "bg3-4-7h.png", "bg3-4-7i.png",
                       "bg3-4-7n.png", "bg3-1.png", "bg3-3.png"}},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesLedTo(c.view), c.expected) << c.view;
    EXPECT_TRUE(picturesLedTo("bg3-9.png").empty());
}

// From the opening's last picture every view of the room is reached by taps, arrows and the
// events they start, except the ones another layer leads to (event 323's frames, which follow story
// page 327), the opening's own pictures, and "bg3-3-6b.png", which no step of the room opens.
TEST(ViewLinks, EveryViewIsReachedFromWallTwo) {
    const std::set<std::string_view> notFollowed = {
        "bg3-4-7h1.png", "bg3-4-7h2.png", "bg3-4-7h3.png", "bg3-1-8g1.png", "bg3-1-8g2.png", "bg3-1-8g3.png",
        "bg3-6a.png", "bg3-6b.png", "bg3-6c.png", "bg3-3-6b.png"};
    std::set<std::string_view> frames;
    for (const Animation& animation : animations())
        for (const AnimationFrame& frame : animation.frames) frames.insert(frame.picture);
    std::set<std::string_view> reached = {"bg3-2.png"};
    std::deque<std::string_view> next = {"bg3-2.png"};
    while (!next.empty()) {
        const std::string_view view = next.front();
        next.pop_front();
        for (std::string_view picture : picturesLedTo(view)) {
            // A frame of an animation need not be a view: it never becomes the current background.
            EXPECT_TRUE(findView(picture) || frames.count(picture)) << view << " leads to " << picture;
            if (reached.insert(picture).second) next.push_back(picture);
        }
    }
    for (const View& view : allViews()) {
        const bool isReached = reached.count(view.background) > 0;
        EXPECT_NE(isReached, notFollowed.count(view.background) > 0) << view.background;
    }
}

}  // namespace
}  // namespace room
