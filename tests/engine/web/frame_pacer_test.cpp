// The browser's step pacing: the game keeps 60 frames a second of game time whatever the display's
// rate, and a stall is not caught up beyond a quarter second.
#include "engine/web/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

// The frames run by steps `every` seconds apart for `seconds` of real time.
int framesOver(double every, double seconds) {
    eng::FramePacer pacer(kFrame);
    int frames = 0;
    for (double now = 0; now < seconds - every / 2; now += every) frames += pacer.framesAt(now);
    return frames;
}

struct Rate {
    const char* display;
    double every;
};

TEST(FramePacerTest, ASecondOfStepsRunsASecondOfFramesAtAnyDisplayRate) {
    const Rate rates[] = {{"60 Hz", 1.0 / 60}, {"120 Hz", 1.0 / 120}, {"144 Hz", 1.0 / 144},
                          {"90 Hz", 1.0 / 90}, {"30 Hz", 1.0 / 30},   {"50 Hz", 1.0 / 50}};
    for (const Rate& r : rates) EXPECT_NEAR(framesOver(r.every, 10), 600, 2) << r.display;
}

TEST(FramePacerTest, AtTheGamesOwnRateEveryStepRunsOneFrameDespiteJitter) {
    eng::FramePacer pacer(kFrame);
    double now = 0;
    const std::vector<double> gaps = {0.0150, 0.0183, 0.0160, 0.0173, 0.0148, 0.0186};
    EXPECT_EQ(pacer.framesAt(now), 1);
    for (int round = 0; round < 50; ++round) {
        for (double gap : gaps) {
            now += gap;
            EXPECT_EQ(pacer.framesAt(now), 1) << "at " << now;
        }
    }
}

TEST(FramePacerTest, AStallIsCaughtUpByAQuarterSecondAtMostAndFewFramesAStep) {
    eng::FramePacer pacer(kFrame);
    pacer.framesAt(0);
    const int first = pacer.framesAt(3.0);  // three seconds without a step
    EXPECT_EQ(first, 4) << "a step catches up by four frames at most";
    int caughtUp = first;
    double now = 3.0;
    for (int i = 0; i < 60; ++i) caughtUp += pacer.framesAt(now += kFrame) - 1;
    EXPECT_NEAR(caughtUp, 0.25 / kFrame, 1);
}

TEST(FramePacerTest, AfterARestartTheTimeAwayIsOwedNothing) {
    eng::FramePacer pacer(kFrame);
    pacer.framesAt(0);
    pacer.framesAt(kFrame);
    pacer.restart();
    EXPECT_EQ(pacer.framesAt(100.0), 1);
    EXPECT_EQ(pacer.framesAt(100.0 + kFrame), 1);
}

TEST(FramePacerTest, AClockThatGoesBackRunsNothingUntilItMovesOn) {
    eng::FramePacer pacer(kFrame);
    pacer.framesAt(10.0);
    EXPECT_EQ(pacer.framesAt(9.0), 0);
    EXPECT_EQ(pacer.framesAt(9.0 + kFrame), 1);
}

}  // namespace
