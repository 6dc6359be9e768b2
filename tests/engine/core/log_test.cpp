/*
 * Checks which log lines get through and that they arrive complete. A sink installed for each test
 * collects the level and finished text of each line, so the tests compare what was written after
 * filtering and formatting. Level and sink are global to the log, so the fixture puts the level
 * back and removes the sink afterwards.
 */
#include "engine/core/log.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::LogLevel;

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        oldLevel = eng::log::level();
        eng::log::setSink([this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        eng::log::setSink({});
        eng::log::setLevel(oldLevel);
    }

    LogLevel oldLevel = LogLevel::Info;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

// The level is applied at the moment of each call: the dropped debug line does not turn up once
// the level is lowered. Off silences even errors.
TEST_F(LogTest, DebugLinesAreDroppedUnlessTheLevelIsLowered) {
    eng::log::setLevel(LogLevel::Info);
    eng::log::debug("url：%s", "http://x");
    eng::log::info("info %d", 1);
    eng::log::setLevel(LogLevel::Debug);
    eng::log::debug("正解 %d", 2);
    eng::log::setLevel(LogLevel::Off);
    eng::log::error("never");
    using Lines = std::vector<std::pair<LogLevel, std::string>>;
    EXPECT_EQ(lines, (Lines{{LogLevel::Info, "info 1"}, {LogLevel::Debug, "正解 2"}}));
}

// A line passes when its level is equal to or above the current one.
TEST_F(LogTest, LevelsBelowTheCurrentOneAreOff) {
    struct Case {
        LogLevel current;
        LogLevel line;
        bool shown;
    };
    const Case cases[] = {
        {LogLevel::Debug, LogLevel::Debug, true},     {LogLevel::Info, LogLevel::Debug, false},
        {LogLevel::Info, LogLevel::Warning, true},    {LogLevel::Warning, LogLevel::Info, false},
        {LogLevel::Error, LogLevel::Warning, false},  {LogLevel::Error, LogLevel::Error, true},
        {LogLevel::Off, LogLevel::Error, false},
    };
    for (const Case& c : cases) {
        eng::log::setLevel(c.current);
        EXPECT_EQ(eng::log::enabled(c.line), c.shown)
            << "level " << int(c.current) << ", line " << int(c.line);
    }
}

// The key decides, not the text: "second a" is a new message but shares its key with the first and
// is dropped.
TEST_F(LogTest, WarnOnceWarnsTheFirstTimeAKeyIsSeen) {
    eng::log::setLevel(LogLevel::Info);
    eng::log::warnOnce("logtest:a", "first a");
    eng::log::warnOnce("logtest:a", "second a");
    eng::log::warnOnce("logtest:b", "first b");
    using Lines = std::vector<std::pair<LogLevel, std::string>>;
    EXPECT_EQ(lines, (Lines{{LogLevel::Warning, "first a"}, {LogLevel::Warning, "first b"}}));
}

// A warning about a long path must keep its reason, which comes after the path.
TEST_F(LogTest, LongLinesAreWrittenWhole) {
    eng::log::setLevel(LogLevel::Info);
    // The path lengths lie around 2048 and then far above it, where a fixed-size buffer would cut
    // the line.
    for (size_t size : {2046u, 2047u, 2048u, 5000u, 200000u}) {
        const std::string path(size, 'x');
        eng::log::warning("save store \"%s\" cannot be used (%s)", path.c_str(), "File name too long");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().second, "save store \"" + path + "\" cannot be used (File name too long)") << size;
    }
    // One entry per warning means that a long line is not split into several.
    EXPECT_EQ(lines.size(), 5u);
}

}  // namespace
