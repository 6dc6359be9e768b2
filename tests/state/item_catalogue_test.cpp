/*
 * Ties the catalogue to the reference list kDesignItemNames and checks the tag conversions of
 * GameService in both directions. An item's position i in that list fixes both its numbers, 100 +
 * i and 300 + i, so reordering the names changes the tags. Names and numbers outside the catalogue
 * must give 0 or an empty string, with a warning where the tests count one.
 */
#include "state/item_catalogue.h"

#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/game_service.h"
#include "support/log_capture.h"
#include "state/design_item_names.h"
#include "state/state_test.h"

namespace {

using ItemCatalogueTest = StateTest;

TEST_F(ItemCatalogueTest, HoldsTheFortyOneNamesInOrderEachOnce) {
    std::vector<std::string> names;
    for (const auto& item : state::itemCatalogue()) names.emplace_back(item.name);
    EXPECT_EQ(names, kDesignItemNames);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 41u) << "duplicate names";
}

TEST_F(ItemCatalogueTest, EveryItemMapsToItsTagsImageAndBack) {
    GameService* service = GameService::create();
    // With 41 names, i runs from 0 to 40: the first item has tags 100 and 300, the last 140 and
    // 340.
    for (int i = 0; i < static_cast<int>(kDesignItemNames.size()); ++i) {
        const std::string& name = kDesignItemNames[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(service->itemTagChangeService(name), 100 + i);
        EXPECT_EQ(service->itemTag2ChangeService(name), 300 + i);
        EXPECT_EQ(service->itemTagChangeImageFileService(300 + i), name + ".png");
        EXPECT_EQ(service->itemTagChangeKeyService(300 + i), name);
    }
}

TEST_F(ItemCatalogueTest, NamesOutsideTheCatalogueGetTagZero) {
    GameService* service = GameService::create();
    // "null" is what an unwritten slot reads; "NULL" is "selectItem" with nothing selected.
    for (const std::string name : {"null", "NULL", "", "item3_14", "ITEM3_1", "item3_1 ", "item3_16a_3", "item3"}) {
        SCOPED_TRACE("\"" + name + "\"");
        LogCapture log;
        // Two look-ups but one warning expected, so only one of them may report the name. The
        // capture is created anew for each name.
        EXPECT_EQ(service->itemTagChangeService(name), 0);
        EXPECT_EQ(service->itemTag2ChangeService(name), 0);
        EXPECT_EQ(log.warnings.size(), 1u) << "the item tag look-up reports the stray name";
    }
}

TEST_F(ItemCatalogueTest, NumbersOutsideTheButtonTagsGiveEmptyNamesWithAWarning) {
    GameService* service = GameService::create();
    // 299 and 341 lie just outside 300 to 340, while 100 and 140 are valid numbers of the other
    // tag range. INT_MIN catches a look-up that subtracts 300 before checking the range, which
    // would overflow.
    for (int tag : {299, 341, 0, 100, 140, -300, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(tag);
        LogCapture log;
        EXPECT_EQ(service->itemTagChangeImageFileService(tag), "");
        EXPECT_EQ(service->itemTagChangeKeyService(tag), "");
        EXPECT_EQ(log.warnings.size(), 2u);
    }
}

TEST_F(ItemCatalogueTest, AnEmptySlotIsNoItemAndSaysNothing) {
    LogCapture log;
    // Index 0 is a real position, so "no item" has to be -1 here, while a tag can use 0.
    EXPECT_EQ(state::itemIndex("null"), -1);
    EXPECT_EQ(state::itemButtonTag("null"), 0);
    EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
