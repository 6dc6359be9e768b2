/*
 * Checks the story tables purely as data, with no scene, layer or script involved. One group of
 * tests walks whole tables and holds their rows against the step counts in the page and story
 * entries, so that gaps, wrong order and orphaned rows show up. The other group looks up single
 * rows and fixes the values that the screens depend on, such as pictures, sounds, line cuts and
 * closings. The tests share no state and can run in any order.
 */
#include "story/story_catalogue.h"

#include <gtest/gtest.h>

#include <vector>

namespace story {
namespace {

// Rows of one page or story must be its steps 1..k, in order, and nothing else.
template <typename Row>
void expectSteps(std::span<const Row> rows, int messageSteps, const char* what, int id) {
    // Stops this helper when the counts differ, which keeps rows[i] below within the span. It
    // returns only from here, so the calling test goes on with its next page.
    ASSERT_EQ(static_cast<int>(rows.size()), messageSteps) << what << " " << id;
    for (int i = 0; i < messageSteps; ++i) EXPECT_EQ(rows[i].step, i + 1) << what << " " << id;
}

TEST(StoryCatalogue, HoldsThePagesTheRoomSelects) {
    std::vector<int> pages;
    for (const CataloguePage& page : cataloguePages()) pages.push_back(page.page);
    std::vector<int> expected;
    // 39 numbers less the two gaps make 37 pages. The lists are compared element by element, so
    // the table must also be in ascending order.
    for (int page = 300; page <= 338; ++page) {
        if (page != 332 && page != 334) expected.push_back(page);
    }
    EXPECT_EQ(pages, expected);
}

TEST(StoryCatalogue, EveryPageHasItsStepsInOrder) {
    std::size_t rows = 0;
    for (const CataloguePage& page : cataloguePages()) {
        expectSteps(pageSteps(page.page), page.messageSteps, "page", page.page);
        rows += pageSteps(page.page).size();
        // The number after the last step is the one that closes the page, so it must have no row:
        // a page of one step has none for step 2.
        EXPECT_EQ(findPageStep(page.page, page.messageSteps + 1), nullptr) << "closing step of page " << page.page;
    }
    // The loop sees only rows whose page is in the catalogue. If the full table is longer than
    // their sum, some row belongs to no page.
    EXPECT_EQ(rows, pageSteps().size()) << "a step row names a page that is not in the catalogue";
}

TEST(StoryCatalogue, EveryStoryHasItsStepsInOrder) {
    ASSERT_EQ(catalogueStories().size(), 2u);
    EXPECT_EQ(findStory(1)->messageSteps, 23);
    EXPECT_EQ(findStory(2)->messageSteps, 47);
    std::size_t rows = 0;
    for (const CatalogueStory& story : catalogueStories()) {
        expectSteps(storySteps(story.story), story.messageSteps, "story", story.story);
        rows += storySteps(story.story).size();
    }
    // The same sum as for the pages, here catching a row that names a story other than 1 and 2.
    EXPECT_EQ(rows, storySteps().size());
}

TEST(StoryCatalogue, OnTheStoryLayerOnlyThePlayerSpeaksAndOnlyBesideHisPortraits) {
    for (const PageStep& row : pageSteps()) {
        EXPECT_TRUE(row.speaker.empty() || row.speaker == kPlayerName) << "page " << row.page << " step " << row.step;
        // Checked in this direction only. A row may name the speaker without a portrait of its
        // own, as step 7 of page 328 does when it keeps the earlier picture.
        if (portraitShownFor(row.portrait)) {
            EXPECT_EQ(row.speaker, kPlayerName) << "page " << row.page << " step " << row.step;
        }
        EXPECT_TRUE(row.lines >= 1 && row.lines <= 3);
    }
}

TEST(StoryCatalogue, StepsWithExtrasCarryThem) {
    const PageStep* music = findPageStep(301, 3);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->music, "bgm_riddle6.mp3");
    EXPECT_EQ(music->largeImage, "yaroku01h.png");
    EXPECT_EQ(findPageStep(301, 7)->largeImage, "yaroku05h.png");
    // The transparent picture and the empty name differ: step 8 replaces the large image with a
    // clear one, while step 11 leaves whatever is there.
    EXPECT_EQ(findPageStep(301, 8)->largeImage, kTransparentPortrait);
    EXPECT_EQ(findPageStep(301, 11)->largeImage, "");

    const PageStep* keptPortrait = findPageStep(328, 7);
    EXPECT_EQ(keptPortrait->portrait, "");
    EXPECT_EQ(keptPortrait->speaker, "拓绿");
    EXPECT_EQ(keptPortrait->lines, 3);
    EXPECT_EQ(keptPortrait->cut, LineCut::marks);
    EXPECT_EQ(findPageStep(309, 3)->cut, LineCut::bytes);

    const StoryStep* opening = findStoryStep(1, 1);
    EXPECT_EQ(opening->background.change, BackgroundChange::fadeIn);
    EXPECT_EQ(opening->background.file, "novelbackground7.png");
    // A fading step may name a second picture that is put up first, for the new one to fade in
    // over.
    EXPECT_EQ(opening->background.shownFirst, "background0.png");
    EXPECT_EQ(opening->sound.music, MusicChange::playLooping);
    EXPECT_EQ(opening->sound.musicFile, "bgm_riddle7.mp3");
    EXPECT_EQ(findStoryStep(1, 12)->background.change, BackgroundChange::atOnce);
    EXPECT_EQ(findStoryStep(1, 15)->background.change, BackgroundChange::fadeIn);
    EXPECT_EQ(findStoryStep(1, 23)->sound.effect, "se_riddle121.mp3");

    const StoryStep* doorCloses = findStoryStep(2, 30);
    EXPECT_EQ(doorCloses->sound.music, MusicChange::stop);
    EXPECT_EQ(doorCloses->sound.effect, "se_riddle106.mp3");
    EXPECT_EQ(doorCloses->cut, LineCut::marks);
    const StoryStep* last = findStoryStep(2, 47);
    // The last step of story 2 has no text to cut, yet still carries a picture, a background and a
    // sound.
    EXPECT_EQ(last->cut, LineCut::empty);
    EXPECT_EQ(last->portrait, kTransparentPortrait);
    EXPECT_EQ(last->background.file, "background0.png");
    EXPECT_EQ(last->sound.effect, "se_riddle137.mp3");
}

TEST(StoryCatalogue, ClosingsTellTheRoomWhatComesNext) {
    for (const CataloguePage& page : cataloguePages()) {
        if (page.page == 301) {
            EXPECT_EQ(page.closingNotification, "Escape1GameScenemakeHelpLayer");
            // The value is optional, and an absent one does not equal 0. This proves that page 301
            // really writes 0, while the pages below write nothing.
            EXPECT_EQ(page.closingStoryProgress, 0);
        } else if (page.page == 327) {
            EXPECT_EQ(page.closingNotification, "Escape1GameSceneMakeEscapeEvent323a");
            EXPECT_FALSE(page.closingStoryProgress);
        } else {
            EXPECT_EQ(page.closingNotification, "") << page.page;
            EXPECT_FALSE(page.closingStoryProgress) << page.page;
        }
    }
    EXPECT_EQ(findStory(1)->next, NextScene::room);
    EXPECT_TRUE(findStory(1)->stopMusicAtEnd);
    EXPECT_EQ(findStory(1)->endingStoryProgress, 301);
    EXPECT_EQ(findStory(2)->next, NextScene::ending);
    // No value here means that story 2 leaves the saved progress as it is.
    EXPECT_FALSE(findStory(2)->endingStoryProgress);
}

// Tries the edges: a gap in the numbers, the number below the first page, step 0 where counting
// starts at 1, and step 24 after the 23 of story 1. Single lookups answer with null, a list of
// steps with an empty span.
TEST(StoryCatalogue, LooksUpNothingOutsideTheTables) {
    EXPECT_EQ(findPage(332), nullptr);
    EXPECT_EQ(findPage(299), nullptr);
    EXPECT_TRUE(pageSteps(334).empty());
    EXPECT_EQ(findPageStep(300, 0), nullptr);
    EXPECT_EQ(findStory(3), nullptr);
    EXPECT_EQ(findStoryStep(1, 24), nullptr);
    EXPECT_EQ(findOutlinePage(3), nullptr);
    EXPECT_EQ(findOutlinePage(1)->lines, 4);
    EXPECT_EQ(findOutlinePage(2)->lines, 2);
}

TEST(StoryCatalogue, OnlyARealPortraitGivesTheShortLines) {
    EXPECT_TRUE(portraitShownFor("yaroku01.png"));
    // The transparent picture is a real file name but counts as no portrait, so a plain test for
    // an empty name would choose the wrong line length.
    EXPECT_FALSE(portraitShownFor(kTransparentPortrait));
    EXPECT_FALSE(portraitShownFor(""));
}

}  // namespace
}  // namespace story
