// The structure of every story step the game shows, one row per step: the story layer's pages
// (300 to 338) over the room, the two stories of the story scene, the outline's pages and the
// ending's labels. The texts themselves are content of the story script (story_script.h), which is
// checked against these rows when it loads.
//
// Index: line vocabulary · story layer pages · story scene stories · outline and ending
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace story {

// --- line vocabulary ---------------------------------------------------------------------------

// The transparent image: as a step's portrait it hides the last one, and the message keeps the
// long lines.
inline constexpr std::string_view kTransparentPortrait = "toumei.png";

// How a step's message has to reach its line count.
enum class LineCut {
    either,  // "[r]" marks or byte length, whichever the script uses
    bytes,   // no marks: the lines are cut by byte length
    marks,   // cut at "[r]" marks
    empty,   // the empty message (one blank line)
};

// True when `portrait` is a real picture: the step's message then gets 48-byte lines. "" keeps the
// portrait on screen but, like the transparent image, leaves the long lines.
bool portraitShownFor(std::string_view portrait);

// --- story layer pages -------------------------------------------------------------------------

struct CataloguePage {
    int page;                                 // the "messageProgress" value that selects it
    int messageSteps;                         // steps 1..k; step k + 1 closes the page
    std::string_view closingNotification;     // posted when the page closes; "" none
    std::optional<int> closingStoryProgress;  // written to "storyProgress" when it closes
};

struct PageStep {
    int page;
    int step;
    std::string_view portrait;  // "" keeps the portrait; kTransparentPortrait hides it
    std::string_view speaker;   // "" empties the name label
    int lines;                  // lines the message fills
    LineCut cut = LineCut::either;
    std::string_view largeImage = {};  // shown in the middle of the screen on every pass; "" leaves it
    std::string_view music = {};       // looping music started when the step is first shown; "" none
};

// The speaker of every story layer step that has one.
inline constexpr std::string_view kPlayerName = "拓绿";

std::span<const CataloguePage> cataloguePages();
const CataloguePage* findPage(int page);  // null for a number without a page

std::span<const PageStep> pageSteps();             // every page's steps, page by page
std::span<const PageStep> pageSteps(int page);     // the message steps of one page, in order
const PageStep* findPageStep(int page, int step);  // null outside the page's message steps

// --- story scene stories -----------------------------------------------------------------------

enum class BackgroundChange { keep, atOnce, fadeIn };

struct Background {
    BackgroundChange change = BackgroundChange::keep;
    std::string_view file;        // "" when kept
    std::string_view shownFirst;  // shown at once just before `file` fades in; "" none
};

enum class MusicChange { keep, playLooping, stop };

// Sounds start only when the step is first shown, never when a tap completes its message.
struct StepSound {
    MusicChange music = MusicChange::keep;
    std::string_view musicFile;  // for playLooping
    std::string_view effect;     // played once after the music change; "" none
};

enum class NextScene { room, ending };

struct CatalogueStory {
    int story;                               // the "storyProgress" value that selects it
    int messageSteps;                        // steps 1..k; step k + 1 ends the story
    NextScene next;                          // replaces the story scene (1 s fade)
    bool stopMusicAtEnd;                     // stop and release the music before leaving
    std::optional<int> endingStoryProgress;  // written to "storyProgress" before leaving
};

struct StoryStep {
    int story;
    int step;
    Background background;
    std::string_view speaker;   // "" empties the name label
    std::string_view portrait;  // "" keeps the portrait; kTransparentPortrait hides it
    int lines;
    LineCut cut = LineCut::either;
    StepSound sound = {};
};

std::span<const CatalogueStory> catalogueStories();
const CatalogueStory* findStory(int story);

std::span<const StoryStep> storySteps();
std::span<const StoryStep> storySteps(int story);
const StoryStep* findStoryStep(int story, int step);

// --- outline and ending ------------------------------------------------------------------------

struct OutlinePage {
    int page;   // `outlinePage`: 1, then 2
    int lines;  // synopsis lines from the script, top to bottom
};

std::span<const OutlinePage> outlinePages();
const OutlinePage* findOutlinePage(int page);

// The game_text keys of the ending's own labels; only the teaser title between heading and footer
// comes from the script.
inline constexpr std::string_view kEndingClosingWords = "ending.closing_words";
inline constexpr std::string_view kEndingTeaserHeading = "ending.teaser_heading";
inline constexpr std::string_view kEndingTeaserFooter = "ending.teaser_footer";

// Widest single-line labels that fit the 854-point design width: a full-width character is about
// as wide as the font size (outline size 16, teaser size 24, scaled by 854 ÷ 480).
inline constexpr std::size_t kOutlineLineMaxBytes = 90;  // 30 characters
inline constexpr std::size_t kTeaserMaxBytes = 60;       // 20 characters

}  // namespace story
