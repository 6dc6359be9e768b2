/*
 * Holds the structure of the story steps as constant tables and answers lookups on them. Pages,
 * stories and outline pages have one row per number and are found by findRow. Step tables are
 * first narrowed by rowsOf to the run of rows of one page or story, then indexed by stepOf. This
 * relies on the rows of a number standing together with steps counted 1, 2, 3 without gaps.
 * Results are pointers and spans into the tables, so they stay valid for the whole run and nobody
 * frees them.
 */
#include "story/story_catalogue.h"

#include <algorithm>
#include <array>

namespace story {
namespace {

// Shorthands for the design tables' dashes: the portrait is kept, nobody speaks.
constexpr std::string_view kKeep = "";
// Unlike a portrait, a speaker is not carried over to the next step: a run of lines by one speaker
// repeats the name in each row, as steps 7 to 9 of story 2 do while their portrait is kept.
constexpr std::string_view kNobody = "";
// Serves the portrait and the large image columns alike: page 301 step 3 puts up both pictures and
// step 4 clears both. A kKeep after it, as in step 9 of that page, keeps the portrait hidden.
constexpr std::string_view kClear = kTransparentPortrait;
// Used by the page rows only. The story scene rows write the same name out, so a change of name
// has to be made in both places.
constexpr std::string_view kTaku = kPlayerName;

// --- story layer pages -------------------------------------------------------------------------

constexpr std::array kPages{
    CataloguePage{300, 1, "", std::nullopt},
    CataloguePage{301, 14, "Escape1GameScenemakeHelpLayer", 0},
    CataloguePage{302, 1, "", std::nullopt},
    CataloguePage{303, 1, "", std::nullopt},
    CataloguePage{304, 2, "", std::nullopt},
    CataloguePage{305, 1, "", std::nullopt},
    CataloguePage{306, 2, "", std::nullopt},
    CataloguePage{307, 2, "", std::nullopt},
    CataloguePage{308, 1, "", std::nullopt},
    CataloguePage{309, 3, "", std::nullopt},
    CataloguePage{310, 3, "", std::nullopt},
    CataloguePage{311, 1, "", std::nullopt},
    CataloguePage{312, 1, "", std::nullopt},
    CataloguePage{313, 1, "", std::nullopt},
    CataloguePage{314, 1, "", std::nullopt},
    CataloguePage{315, 3, "", std::nullopt},
    CataloguePage{316, 3, "", std::nullopt},
    CataloguePage{317, 1, "", std::nullopt},
    CataloguePage{318, 2, "", std::nullopt},
    CataloguePage{319, 1, "", std::nullopt},
    CataloguePage{320, 9, "", std::nullopt},
    CataloguePage{321, 1, "", std::nullopt},
    CataloguePage{322, 1, "", std::nullopt},
    CataloguePage{323, 4, "", std::nullopt},
    CataloguePage{324, 2, "", std::nullopt},
    CataloguePage{325, 7, "", std::nullopt},
    CataloguePage{326, 2, "", std::nullopt},
    CataloguePage{327, 7, "Escape1GameSceneMakeEscapeEvent323a", std::nullopt},
    CataloguePage{328, 10, "", std::nullopt},
    CataloguePage{329, 1, "", std::nullopt},
    CataloguePage{330, 1, "", std::nullopt},
    CataloguePage{331, 1, "", std::nullopt},
    CataloguePage{333, 1, "", std::nullopt},
    CataloguePage{335, 1, "", std::nullopt},
    CataloguePage{336, 1, "", std::nullopt},
    CataloguePage{337, 1, "", std::nullopt},
    CataloguePage{338, 1, "", std::nullopt},
};

// page, step, portrait, speaker, lines, cut, large image, music
constexpr std::array kPageSteps{
    PageStep{300, 1, kKeep, kNobody, 1},

    PageStep{301, 1, kKeep, kNobody, 1},
    PageStep{301, 2, kKeep, kNobody, 2},
    PageStep{301, 3, "yaroku01.png", kTaku, 1, LineCut::either, "yaroku01h.png", "bgm_riddle6.mp3"},
    PageStep{301, 4, kClear, kNobody, 1, LineCut::either, kClear},
    PageStep{301, 5, "yaroku01.png", kTaku, 1, LineCut::either, "yaroku01h.png"},
    PageStep{301, 6, kClear, kNobody, 3, LineCut::either, kClear},
    PageStep{301, 7, "yaroku05.png", kTaku, 3, LineCut::either, "yaroku05h.png"},
    PageStep{301, 8, kClear, kNobody, 1, LineCut::either, kClear},
    PageStep{301, 9, kKeep, kNobody, 2},
    PageStep{301, 10, "yaroku01.png", kTaku, 2, LineCut::either, "yaroku01h.png"},
    PageStep{301, 11, "yaroku01.png", kTaku, 2},
    PageStep{301, 12, kClear, kNobody, 1, LineCut::either, kClear},
    PageStep{301, 13, kKeep, kNobody, 2},
    PageStep{301, 14, kKeep, kNobody, 2},

    PageStep{302, 1, kKeep, kNobody, 2},

    PageStep{303, 1, kKeep, kNobody, 1},

    PageStep{304, 1, kKeep, kNobody, 1},
    PageStep{304, 2, "yaroku01.png", kTaku, 3},

    PageStep{305, 1, kKeep, kNobody, 2},

    PageStep{306, 1, kKeep, kNobody, 1},
    PageStep{306, 2, "yaroku01.png", kTaku, 2},

    PageStep{307, 1, kKeep, kNobody, 1},
    PageStep{307, 2, "yaroku01.png", kTaku, 1},

    PageStep{308, 1, kKeep, kNobody, 1},

    PageStep{309, 1, kKeep, kNobody, 2},
    PageStep{309, 2, kKeep, kNobody, 2},
    PageStep{309, 3, "yaroku01.png", kTaku, 2, LineCut::bytes},  // 57 bytes, cut after 48

    PageStep{310, 1, kKeep, kNobody, 1},
    PageStep{310, 2, "yaroku01.png", kTaku, 2},
    PageStep{310, 3, kClear, kNobody, 2},

    PageStep{311, 1, kKeep, kNobody, 1},

    PageStep{312, 1, kKeep, kNobody, 1},

    PageStep{313, 1, kKeep, kNobody, 1},

    PageStep{314, 1, kKeep, kNobody, 2},

    PageStep{315, 1, kKeep, kNobody, 2},
    PageStep{315, 2, "yaroku01.png", kTaku, 2},
    PageStep{315, 3, kKeep, kNobody, 2},

    PageStep{316, 1, kKeep, kNobody, 1},
    PageStep{316, 2, "yaroku01.png", kTaku, 1},
    PageStep{316, 3, kKeep, kNobody, 2},

    PageStep{317, 1, kKeep, kNobody, 2},

    PageStep{318, 1, kKeep, kNobody, 1},
    PageStep{318, 2, "yaroku01.png", kTaku, 2},

    PageStep{319, 1, kKeep, kNobody, 2},

    PageStep{320, 1, kKeep, kNobody, 2},
    PageStep{320, 2, kKeep, kNobody, 2},
    PageStep{320, 3, kKeep, kNobody, 1},
    PageStep{320, 4, "yaroku01.png", kTaku, 1},
    PageStep{320, 5, kClear, kNobody, 1},
    PageStep{320, 6, kKeep, kNobody, 1},
    PageStep{320, 7, "yaroku02.png", kTaku, 3},
    PageStep{320, 8, kClear, kNobody, 2},
    PageStep{320, 9, kKeep, kNobody, 1},

    PageStep{321, 1, kKeep, kNobody, 2},

    PageStep{322, 1, kKeep, kNobody, 1},

    PageStep{323, 1, kKeep, kNobody, 1},
    PageStep{323, 2, kKeep, kNobody, 2},
    PageStep{323, 3, "yaroku01.png", kTaku, 2},
    PageStep{323, 4, kClear, kNobody, 1},

    PageStep{324, 1, kKeep, kNobody, 1},
    PageStep{324, 2, kKeep, kNobody, 1},

    PageStep{325, 1, kKeep, kNobody, 2},
    PageStep{325, 2, kKeep, kNobody, 2},
    PageStep{325, 3, "yaroku05.png", kTaku, 2},
    PageStep{325, 4, kClear, kNobody, 2},
    PageStep{325, 5, "yaroku01.png", kTaku, 2},
    PageStep{325, 6, kClear, kNobody, 2},
    PageStep{325, 7, kKeep, kNobody, 2},

    PageStep{326, 1, kKeep, kNobody, 1},
    PageStep{326, 2, "yaroku01.png", kTaku, 2},

    PageStep{327, 1, kKeep, kNobody, 1},
    PageStep{327, 2, kKeep, kNobody, 2},
    PageStep{327, 3, "yaroku05.png", kTaku, 1},
    PageStep{327, 4, kClear, kNobody, 1},
    PageStep{327, 5, "yaroku02.png", kTaku, 3},
    PageStep{327, 6, kClear, kNobody, 1},
    PageStep{327, 7, kKeep, kNobody, 1},

    PageStep{328, 1, kKeep, kNobody, 2},
    PageStep{328, 2, "yaroku05.png", kTaku, 2},
    PageStep{328, 3, kClear, kNobody, 3},
    PageStep{328, 4, "yaroku08.png", kTaku, 2},
    PageStep{328, 5, kClear, kNobody, 2},
    PageStep{328, 6, "yaroku08.png", kTaku, 2},
    PageStep{328, 7, kKeep, kTaku, 3, LineCut::marks},  // the portrait of step 6 stays beside it
    PageStep{328, 8, kClear, kNobody, 2},
    PageStep{328, 9, "yaroku08.png", kTaku, 1},
    PageStep{328, 10, kKeep, kNobody, 2},

    PageStep{329, 1, kKeep, kNobody, 2},

    PageStep{330, 1, kKeep, kNobody, 1},

    PageStep{331, 1, kKeep, kNobody, 1},

    PageStep{333, 1, kKeep, kNobody, 1},

    PageStep{335, 1, kKeep, kNobody, 2},

    PageStep{336, 1, kKeep, kNobody, 1},

    PageStep{337, 1, kKeep, kNobody, 2},

    PageStep{338, 1, kKeep, kNobody, 1},
};

// --- story scene stories -----------------------------------------------------------------------

constexpr Background kKeepBackground{};
// NovelScene tests a row only for fadeIn. A row made here is drawn without a fade because it names
// a file while the scene's fade flag is down.
constexpr Background atOnce(std::string_view file) { return {BackgroundChange::atOnce, file, ""}; }
// No picture is put up beforehand; the file itself goes from invisible to full over
// NovelScene::kBackgroundFadeSeconds.
constexpr Background fadeIn(std::string_view file) { return {BackgroundChange::fadeIn, file, ""}; }
// The arguments run against the order on screen: the picture that stays comes first, the one shown
// before it second. Story 1 step 1 passes novelbackground7.png, then background0.png, and
// background0.png appears first.
constexpr Background fadeInOver(std::string_view file, std::string_view shownFirst) {
    return {BackgroundChange::fadeIn, file, shownFirst};
}

// The music runs on through the following rows, since a row without a sound keeps it. Story 1
// starts bgm_riddle7.mp3 in step 1 and no later row changes it; stopMusicAtEnd stops it when the
// story is over.
constexpr StepSound loopMusic(std::string_view file) { return {MusicChange::playLooping, file, ""}; }
// Leaves the music playing under the effect, as in story 1 step 23.
constexpr StepSound effect(std::string_view file) { return {MusicChange::keep, "", file}; }
// The music is stopped before the effect starts. In story 2, step 30 silences the loop of step 1
// for se_riddle106.mp3, and step 31 starts another loop.
constexpr StepSound stopMusicThen(std::string_view effectFile) { return {MusicChange::stop, "", effectFile}; }

// story, message steps, next scene, stop music at end, progress written at end. The step counts
// must equal the number of rows in kStorySteps, 23 and 47: findStoryStep goes by the rows and does
// not read the count, so adding a step means changing both tables. Story 2 does not stop the music
// at its end, as its step 47 has already done so.
constexpr std::array kStories{
    CatalogueStory{1, 23, NextScene::room, true, 301},
    CatalogueStory{2, 47, NextScene::ending, false, std::nullopt},
};

// story, step, background, speaker, portrait, lines, cut, sound
constexpr std::array kStorySteps{
    StoryStep{1, 1, fadeInOver("novelbackground7.png", "background0.png"), kNobody, kKeep, 1, LineCut::either,
              loopMusic("bgm_riddle7.mp3")},
    StoryStep{1, 2, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{1, 3, kKeepBackground, "亚黄", "tsuahobu02.png", 2},
    StoryStep{1, 4, kKeepBackground, kNobody, kClear, 2},
    StoryStep{1, 5, kKeepBackground, "若兰", "kahoru02.png", 1},
    StoryStep{1, 6, kKeepBackground, "亚黄", "tsuahobu02.png", 1},
    StoryStep{1, 7, kKeepBackground, "德宏", "adom02.png", 3},
    StoryStep{1, 8, kKeepBackground, "若兰", "kahoru03.png", 1},
    StoryStep{1, 9, kKeepBackground, "冉白", "laban01.png", 1},
    StoryStep{1, 10, kKeepBackground, kNobody, kClear, 2},
    StoryStep{1, 11, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{1, 12, atOnce("novelbackground7a.png"), "德宏", "adom01.png", 2},
    StoryStep{1, 13, kKeepBackground, "拓绿", "yaroku01.png", 1},
    StoryStep{1, 14, kKeepBackground, "德宏", "adom03.png", 2},
    StoryStep{1, 15, fadeIn("novelbackground8.png"), "德宏", "adom01.png", 2},
    StoryStep{1, 16, kKeepBackground, "拓绿", "yaroku01.png", 2},
    StoryStep{1, 17, kKeepBackground, kNobody, kClear, 2},
    StoryStep{1, 18, kKeepBackground, "德宏", "adom04.png", 2},
    StoryStep{1, 19, kKeepBackground, "亚黄", "tsuahobu02.png", 1},
    StoryStep{1, 20, kKeepBackground, "若兰", "kahoru01.png", 1},
    StoryStep{1, 21, kKeepBackground, "亚黄", "tsuahobu02.png", 2},
    StoryStep{1, 22, kKeepBackground, kNobody, kClear, 2},
    StoryStep{1, 23, atOnce("background0.png"), kNobody, kKeep, 2, LineCut::either, effect("se_riddle121.mp3")},

    StoryStep{2, 1, fadeIn("bg3-5-1d.png"), kNobody, kKeep, 1, LineCut::either, loopMusic("bgm_riddle7.mp3")},
    StoryStep{2, 2, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 3, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 4, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 5, kKeepBackground, "拓绿", "yaroku01.png", 2},
    StoryStep{2, 6, kKeepBackground, kNobody, kClear, 1},
    StoryStep{2, 7, kKeepBackground, "拓绿", "yaroku02.png", 3},
    StoryStep{2, 8, kKeepBackground, "拓绿", kKeep, 2},
    StoryStep{2, 9, kKeepBackground, "拓绿", kKeep, 2},
    StoryStep{2, 10, kKeepBackground, kNobody, kClear, 1},
    StoryStep{2, 11, kKeepBackground, "拓绿", "yaroku05.png", 2},
    StoryStep{2, 12, kKeepBackground, "拓绿", "yaroku02.png", 2},
    StoryStep{2, 13, kKeepBackground, kNobody, kClear, 1},
    StoryStep{2, 14, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 15, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 16, kKeepBackground, kNobody, kKeep, 1},
    StoryStep{2, 17, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 18, kKeepBackground, kNobody, kKeep, 3},
    StoryStep{2, 19, kKeepBackground, kNobody, kKeep, 1},
    StoryStep{2, 20, kKeepBackground, "拓绿", "yaroku02.png", 2},
    StoryStep{2, 21, kKeepBackground, kNobody, kClear, 2},
    StoryStep{2, 22, kKeepBackground, "拓绿", "yaroku02.png", 3},
    StoryStep{2, 23, kKeepBackground, "拓绿", kKeep, 2},
    StoryStep{2, 24, kKeepBackground, kNobody, kClear, 2},
    StoryStep{2, 25, kKeepBackground, kNobody, kKeep, 1},
    StoryStep{2, 26, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 27, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 28, fadeIn("bg3-1-6a.png"), kNobody, kKeep, 1},
    StoryStep{2, 29, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 30, kKeepBackground, kNobody, kKeep, 3, LineCut::marks, stopMusicThen("se_riddle106.mp3")},
    StoryStep{2, 31, fadeIn("novelbackground9a.png"), kNobody, kKeep, 1, LineCut::either, loopMusic("bgm_riddle2.mp3")},
    StoryStep{2, 32, kKeepBackground, "拓绿", "yaroku05.png", 1},
    StoryStep{2, 33, kKeepBackground, "拓绿", kKeep, 1},
    StoryStep{2, 34, kKeepBackground, kNobody, kClear, 2},
    StoryStep{2, 35, kKeepBackground, "拓绿", "yaroku02.png", 2},
    StoryStep{2, 36, kKeepBackground, kNobody, kClear, 2},
    StoryStep{2, 37, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 38, atOnce("novelbackground9.png"), "德宏", "adom02.png", 1},
    StoryStep{2, 39, kKeepBackground, "若兰", "kahoru04.png", 2},
    StoryStep{2, 40, kKeepBackground, kNobody, kClear, 1},
    StoryStep{2, 41, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 42, kKeepBackground, "冉白", "laban01.png", 1},
    StoryStep{2, 43, kKeepBackground, kNobody, kClear, 2},
    StoryStep{2, 44, kKeepBackground, "拓绿", "yaroku02.png", 2},
    StoryStep{2, 45, kKeepBackground, kNobody, kClear, 1},
    StoryStep{2, 46, kKeepBackground, kNobody, kKeep, 2},
    StoryStep{2, 47, atOnce("background0.png"), kNobody, kClear, 1, LineCut::empty, stopMusicThen("se_riddle137.mp3")},
};

// --- outline -----------------------------------------------------------------------------------

constexpr std::array kOutlinePages{
    OutlinePage{1, 4},
    OutlinePage{2, 2},
};

// The rows of one page or story: the tables hold them together, in step order.
template <typename Row, std::size_t N>
std::span<const Row> rowsOf(const std::array<Row, N>& rows, int Row::*id, int value) {
    // A linear search, so the groups themselves need not be sorted by number. For a number without
    // rows, such as page 332, first is the end of the table, the next search has nothing to look
    // at, and the span comes out empty.
    auto first = std::ranges::find(rows, value, id);
    // Ends at the first row of another number: for page 304 the run starts at its step 1 and stops
    // at the row of page 305, giving two rows. Rows of 304 placed further down would be lost.
    auto last = std::find_if(first, rows.end(), [&](const Row& row) { return row.*id != value; });
    return {first, last};
}

// Row `step` of rows numbered 1..k, or null outside them.
template <typename Row>
const Row* stepOf(std::span<const Row> rows, int step) {
    // The size is cast to int so that the comparison is signed. Steps of 0 or below must be
    // refused here, since step - 1 would turn into a huge index. An empty span refuses every step.
    if (step < 1 || step > static_cast<int>(rows.size())) return nullptr;
    // The position decides, and the row's own step field is not compared. A row inserted in the
    // middle shifts all later steps of its page or story, so their numbers have to be moved along
    // with it.
    return &rows[step - 1];
}

// For tables with one row per number; of two rows with the same number only the first would be
// found. The member pointer names the column to search, which lets pages, stories and outline
// pages share the code.
template <typename Row, std::size_t N>
const Row* findRow(const std::array<Row, N>& rows, int Row::*id, int value) {
    auto it = std::ranges::find(rows, value, id);
    // The end test has to come first, because the end iterator must not be dereferenced. `&*it`
    // turns the iterator into a plain pointer to the row in the table.
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

// Judges the row's value, not what is on screen. Page 328 step 7 keeps the portrait of step 6 and
// still gets false here; its row asks for a cut at marks.
bool portraitShownFor(std::string_view portrait) { return !portrait.empty() && portrait != kTransparentPortrait; }

std::span<const CataloguePage> cataloguePages() { return kPages; }

// The numbers have gaps: 332 and 334 lie within the range of pages but give null.
const CataloguePage* findPage(int page) { return findRow(kPages, &CataloguePage::page, page); }

std::span<const PageStep> pageSteps() { return kPageSteps; }

// Empty, not an error, for a page without rows.
std::span<const PageStep> pageSteps(int page) { return rowsOf(kPageSteps, &PageStep::page, page); }

// Page 309 has three rows, so step 3 gives its last row and step 4 gives null. An unknown page
// also gives null, by way of the empty span.
const PageStep* findPageStep(int page, int step) { return stepOf(pageSteps(page), step); }

std::span<const CatalogueStory> catalogueStories() { return kStories; }

// Only 1 and 2 are stories. The 301 stored at the end of story 1 gives null, which NovelScene
// takes as nothing to play.
const CatalogueStory* findStory(int story) { return findRow(kStories, &CatalogueStory::story, story); }

std::span<const StoryStep> storySteps() { return kStorySteps; }

std::span<const StoryStep> storySteps(int story) { return rowsOf(kStorySteps, &StoryStep::story, story); }

// Null means either a step past the end or an unknown story. NovelScene treats null as the end of
// the story, so it calls findStory first to rule out the second case.
const StoryStep* findStoryStep(int story, int step) { return stepOf(storySteps(story), step); }

std::span<const OutlinePage> outlinePages() { return kOutlinePages; }

// Null for a number other than 1 and 2, which lets a caller notice that it has gone past the last
// page.
const OutlinePage* findOutlinePage(int page) { return findRow(kOutlinePages, &OutlinePage::page, page); }

}  // namespace story
