/*
 * Feeds touches, presses, back keys and app changes, each with its frame number, to a recorder and
 * compares the script it writes. A wait is the gap between an event and the frame at which a
 * replay would be done with the one before: a tap or a press counts as two frames however long the
 * finger stayed down, a back key as none. The expected lines leave out the notes that start with
 * #, so a test that cares for a note searches the raw text.
 */
#include "engine/director/recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_dir.h"

namespace {

using eng::Recorder;
using eng::Size;
using eng::Vec2;

constexpr float kFrame = 1.0f / 60;

// Keeps the commands and drops blank lines and # notes, so wording in the notes can change without
// breaking the comparisons.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

TEST(Recorder, TapsAreWrittenAsFractionsFromTheBottomLeftWithTheWaitsBetween) {
    std::ostringstream out;
    Recorder r(out, Size(854, 480), kFrame);
    r.touchBegan(0, Vec2(427, 120), 60);  // after one second
    r.touchEnded(0, Vec2(427, 120), 63);
    r.touchBegan(0, Vec2(0, 480), 62 + 30);  // half a second after the replayed tap's two frames
    r.touchEnded(0, Vec2(0, 480), 93);
    // The tap begun at frame 92 replays until 94, so a touch at 93 comes before its end: the gap
    // is taken as none and no negative wait is written.
    r.touchBegan(0, Vec2(854, 0), 93);  // at once: no wait
    r.touchEnded(0, Vec2(854, 0), 94);
    EXPECT_EQ(linesOf(out.str()),
              (std::vector<std::string>{"wait 1", "tap 0.5 0.25", "wait 0.5", "tap 0 1", "tap 1 0"}));
}

TEST(Recorder, LinesReachTheFileAsTheyAreWritten) {
    TempDir dir;
    std::string path = dir.file("recorder.txt");
    std::string error;
    auto r = Recorder::open(path, Size(854, 480), kFrame, error);
    ASSERT_TRUE(r) << error;
    // Frame 6 is 6/60 = 0.1 s, and the point is 85.4/854 by 48/480. The recorder is still open
    // when the file is read, so a line left in a buffer would be missed.
    r->touchBegan(0, Vec2(85.4f, 48), 6);
    r->touchEnded(0, Vec2(85.4f, 48), 7);
    EXPECT_EQ(linesOf(readFile(path)), (std::vector<std::string>{"wait 0.1", "tap 0.1 0.1"}));
}

TEST(Recorder, UnwritableFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(Recorder::open("/nonexistent-dir/session.txt", Size(854, 480), kFrame, error));
    EXPECT_NE(error.find("/nonexistent-dir/session.txt"), std::string::npos) << error;
}

// The point where the finger lifted, 600, leaves no trace in the tap, which is at 427/854 = 0.5.
TEST(Recorder, DragIsATapWhereItBeganWithANote) {
    std::ostringstream out;
    Recorder r(out, Size(854, 480), kFrame);
    r.touchBegan(0, Vec2(427, 240), 0);
    r.touchMoved(0, Vec2(500, 240));
    r.touchEnded(0, Vec2(600, 240), 20);
    EXPECT_EQ(linesOf(out.str()), (std::vector<std::string>{"tap 0.5 0.5"}));
    EXPECT_NE(out.str().find("# a drag"), std::string::npos) << out.str();
}

TEST(Recorder, BackKeyAndBackgroundAreRecordedInTime) {
    std::ostringstream out;
    Recorder r(out, Size(854, 480), kFrame);
    r.backKey(30);
    r.appBackground(30);
    // The frame number stands still while in the background, so no wait comes between the two app
    // lines; the next is (45 - 30)/60 = 0.25.
    r.appForeground(30);  // no frames run in the background
    r.touchBegan(0, Vec2(427, 240), 45);
    r.touchEnded(0, Vec2(427, 240), 46);
    EXPECT_EQ(linesOf(out.str()), (std::vector<std::string>{"wait 0.5", "key back", "app background",
                                                            "app foreground", "wait 0.25", "tap 0.5 0.5"}));
}

// The first press fills frames 60 and 61, so the key at 62 needs no wait, and the second press
// waits (92 - 62)/60 = 0.5.
TEST(Recorder, APressRunsATapsTwoFramesAndKeepsItsTime) {
    std::ostringstream out;
    Recorder r(out, Size(854, 480), kFrame);
    r.press("close", 60);
    r.backKey(62);  // at once after the press's frames
    r.press("close", 92);
    EXPECT_EQ(linesOf(out.str()), (std::vector<std::string>{"wait 1", "press close", "key back", "wait 0.5", "press close"}));
}

TEST(Recorder, OnlyTheFirstFingerAndOnlyFinishedTouchesAreTaps) {
    std::ostringstream out;
    Recorder r(out, Size(854, 480), kFrame);
    r.touchBegan(1, Vec2(427, 240), 0);
    r.touchBegan(2, Vec2(10, 10), 1);  // a second finger while the first is down
    r.touchEnded(2, Vec2(10, 10), 2);
    r.touchEnded(1, Vec2(427, 240), 3);
    r.touchBegan(1, Vec2(100, 100), 10);
    // The wait before the cancelled touch stays in the script without a tap after it. It is
    // counted from frame 2, where the first tap's replay ends, not from its lift at 3: 8/60,
    // written as 0.1333.
    r.touchCancelled(1);  // taken away: not a tap
    EXPECT_EQ(linesOf(out.str()), (std::vector<std::string>{"tap 0.5 0.5", "wait 0.1333"}));
}

}  // namespace
