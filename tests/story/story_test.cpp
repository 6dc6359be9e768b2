/*
 * Plays story hosts for the tests by running headless frames and touching the screen, and gathers
 * the text on show beside the text that the line cutter yields for a message and portrait.
 */
#include "story/story_test.h"

#include "engine/director/director.h"
#include "story/line_cutter.h"
#include "story/story_catalogue.h"

namespace story_test {

void StoryTest::run(eng::Scene* scene) { eng::Director::instance().runWithScene(scene); }

void StoryTest::frames(int count) { platform_->runFrames(count); }

void StoryTest::tap() { platform_->tap(eng::Vec2(427, 240)); }

bool StoryTest::complete(story::TextBoxLayer& host) {
    if (host.messageAnimating()) tap();
    // 0.35 s is the 0.3 s wait for the arrow and three frames to spare.
    seconds(0.35);
    return host.canAdvance();
}

bool StoryTest::completeAndAdvance(story::TextBoxLayer& host) {
    if (!complete(host)) return false;
    tap();
    return true;
}

std::vector<std::string> StoryTest::shownLines(const story::TextBoxLayer& host) {
    std::vector<std::string> lines;
    for (int index = 0; index < story::kMaxLines; ++index) {
        const story::MessageLine* line = host.line(index);
        // A line that has not been made reads as blank, so the result has kMaxLines entries.
        lines.push_back(line ? line->shownText() : std::string());
    }
    return lines;
}

std::vector<std::string> StoryTest::expectedLines(std::string_view message, std::string_view portrait) {
    const story::MessageLines cut = story::cutMessage(message, story::portraitShownFor(portrait));
    std::vector<std::string> lines(story::kMaxLines);
    for (int index = 0; index < cut.count; ++index) lines[index] = cut.lines[index];
    return lines;
}

}  // namespace story_test
