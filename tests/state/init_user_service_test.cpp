/*
 * Checks what the service writes to the save store against a hand-written list of a new game's
 * values. UserFirstInit is run twice: over a recording store, which shows order and batching, and
 * over a memory store filled with opposite values, which shows that the listed keys really change.
 * UserInit is held to touching one key only. The list from expectedNewGame feeds both the set-up
 * and the expectations, and its order counts wherever whole lists are compared.
 */
#include "state/init_user_service.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "support/store_value.h"
#include "state/design_item_names.h"
#include "state/recording_store.h"
#include "state/state_test.h"

namespace {

// The order is part of the expectation: event324aIsOpen comes last, after event330a, and sorting
// this list would fail the ordered comparisons.
const std::vector<std::string> kEventFlags = {
    "event304a",   "event306a",   "event307a",    "event309a",    "event310a", "event310b", "event310c",
    "event313a",   "event315a",   "event315b",    "event315c",    "event315d", "event315e", "event315f",
    "event315g",   "event315h",   "event315i",    "event315j",    "event315k", "event315l", "event316Arm",
    "event316Ear", "event316Eye", "event316Foot", "event316Neck", "event316a", "event317a", "event318a",
    "event323a",   "event327a",   "event328a",    "event328b",    "event330a", "event324aIsOpen",
};

const std::vector<std::string> kMessageFlags = {
    "message304Flag", "message306Flag", "message307Flag", "message309Flag",
    "message315Flag", "message316Flag", "message318Flag", "message323Flag",
};

// Every write of a new game, in the order it must happen.
std::vector<eng::StoreEntry> expectedNewGame() {
    std::vector<eng::StoreEntry> out = {{"member", false}, {"storyProgress", 1}, {"messageProgress", 1}};
    for (const auto& name : kDesignItemNames) out.push_back({name, false});
    out.push_back({"itemBoxCount", 0});
    // The explicit std::string matters, because under older variant rules a bare literal, being a
    // pointer, converts to bool.
    out.push_back({"selectItem", std::string("NULL")});
    for (const auto& flag : kEventFlags) out.push_back({flag, true});
    for (const char* colour : {"item3_16aBlue", "item3_16aGreen", "item3_16aRed", "item3_16aYellow"}) {
        out.push_back({colour, true});
    }
    out.push_back({"item3_5No", 0});
    out.push_back({"item3_21blocked", true});
    for (const auto& flag : kMessageFlags) out.push_back({flag, true});
    return out;
}

// The value a finished or half-played game might hold instead: the opposite of the new game's.
eng::StoreValue oldValue(const eng::StoreValue& newValue) {
    if (const bool* b = std::get_if<bool>(&newValue)) return !*b;
    // 338 differs from the 0 and 1 of the new game, as "item3_7" below differs from "NULL", so a
    // key that was not reset cannot pass by chance.
    if (std::holds_alternative<int>(newValue)) return 338;
    return std::string("item3_7");
}

eng::StoreValue read(const eng::SaveStore& store, const std::string& key, const eng::StoreValue& like) {
    // Each fallback differs from the expected value, so a missing key fails the comparison. For an
    // expected true the fallback is false.
    if (std::holds_alternative<bool>(like)) return store.getBool(key, !std::get<bool>(like));
    if (std::holds_alternative<int>(like)) return store.getInt(key, -12345);
    return store.getString(key, "<missing>");
}

using InitUserServiceTest = StateTest;

TEST_F(InitUserServiceTest, FirstInitWritesEveryKeyInOrderInsideOneBatch) {
    RecordingStore& store = installRecordingStore();
    InitUserService::create()->UserFirstInit();

    std::vector<eng::StoreEntry> written;
    for (const auto& w : store.writes) written.push_back({w.key, w.value});
    EXPECT_EQ(describe(written), describe(expectedNewGame()));

    // An ASSERT, because front() and back() on an empty vector are undefined.
    ASSERT_GE(store.events.size(), 2u);
    EXPECT_EQ(store.events.front(), "begin batch");
    EXPECT_EQ(store.events.back(), "end batch");
    // With one begin in total, the batch opened by the first event is the only one; the depth
    // check then rules out writes made after an early end.
    EXPECT_EQ(std::count(store.events.begin(), store.events.end(), "begin batch"), 1);
    for (const auto& w : store.writes) EXPECT_EQ(w.batchDepth, 1) << w.key << " written outside the batch";
}

TEST_F(InitUserServiceTest, NewGameValuesListTheSameWrites) {
    EXPECT_EQ(describe(state::newGameValues()), describe(expectedNewGame()));
}

TEST_F(InitUserServiceTest, FirstInitOverAFinishedGameResetsEveryKeyAndKeepsTheSlots) {
    eng::SaveStore& store = eng::saveStore();
    for (const auto& entry : expectedNewGame()) setStoreValue(store, entry.key, oldValue(entry.value));
    // The slot keys are not in expectedNewGame, so the reset must leave them alone even though
    // itemBoxCount returns to 0. Slot 1 takes the name at index 1; index 0 is not used here.
    for (int slot = 1; slot <= 18; ++slot) store.setString("ItemBoxNo" + std::to_string(slot), kDesignItemNames[slot]);

    InitUserService::create()->UserFirstInit();

    for (const auto& entry : expectedNewGame()) {
        EXPECT_EQ(describe(entry.key, read(store, entry.key, entry.value)), describe(entry.key, entry.value));
    }
    for (int slot = 1; slot <= 18; ++slot) {
        const std::string key = "ItemBoxNo" + std::to_string(slot);
        // The fallback "null" is not an item name, so an erased slot fails too.
        EXPECT_EQ(store.getString(key, "null"), kDesignItemNames[slot]) << key;
    }
}

TEST_F(InitUserServiceTest, UserInitResetsOnlyTheSelectedItem) {
    eng::SaveStore& store = eng::saveStore();
    for (const auto& entry : expectedNewGame()) setStoreValue(store, entry.key, oldValue(entry.value));
    store.setString("ItemBoxNo1", "item3_7");
    store.setString("selectItem", "item3_7");
    // Taken after the set-up and before UserInit. Comparing whole dumps means that an added, lost
    // or changed key other than selectItem fails the test.
    std::vector<eng::StoreEntry> expected = store.dump();
    for (auto& entry : expected) {
        if (entry.key == "selectItem") entry.value = std::string("NULL");
    }

    InitUserService::create()->UserInit();

    EXPECT_EQ(describe(store.dump()), describe(expected));
}

TEST_F(InitUserServiceTest, UserInitOnAnEmptyStoreWritesOnlyTheSelectedItem) {
    RecordingStore& store = installRecordingStore();
    InitUserService::create()->UserInit();
    EXPECT_EQ(describe(store.dump()), (std::vector<std::string>{"selectItem=\"NULL\""}));
}

}  // namespace
