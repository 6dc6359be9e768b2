/*
 * Checks how adding, changing and losing items alter the inventory in the save store: a count,
 * numbered slots and one obtained flag per item name. A table seeds a store, runs its steps and
 * compares all three; further tests pin the debug log, the batching of writes and the handling of
 * damaged values. Everything goes through the global store, so a test that replaces it must do so
 * before taking a reference or running a step. The count decides what is held: slots above it may
 * keep old names.
 */
#include "state/game_service.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "state/save_keys.h"
#include "support/log_capture.h"
#include "state/recording_store.h"
#include "state/state_test.h"

namespace {

enum class Op { Add, Change, Lose };

struct Step {
    Op op;
    std::string name;
};

// One row of the table. Seeding writes the count and the slots but no obtained flags, so a flag
// that reads true afterwards was set by a step; that is why a name held from the start can stand
// in flagsClear.
struct InventoryCase {
    const char* title;
    int count;                               // "itemBoxCount" before the steps
    std::vector<std::string> slots;          // written to "ItemBoxNo1".. before the steps, whatever the count
    std::vector<Step> steps;
    int expectedCount;
    std::vector<std::string> expectedSlots;  // "ItemBoxNo1".. afterwards; the rest up to 19 read "null"
    std::vector<std::string> flagsSet;       // obtained flags that must read true afterwards
    std::vector<std::string> flagsClear;     // obtained flags that must still read false
};

// "held1".."heldN", for filling the slots.
std::vector<std::string> names(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back("held" + std::to_string(i));
    return out;
}

// Takes the list by value and returns the longer copy: plus(names(17), "item3_20") gives the 18
// entries of a full inventory.
std::vector<std::string> plus(std::vector<std::string> list, const std::string& name) {
    list.push_back(name);
    return list;
}

void run(GameService& service, const Step& step) {
    switch (step.op) {
        case Op::Add: return service.addItemService(step.name);
        case Op::Change: return service.changeItemService(step.name);
        case Op::Lose: return service.lostItemService(step.name);
    }
}

// Slots 1..19 as read with the empty-slot default; slot 19 must never be written.
std::vector<std::string> readSlots() {
    std::vector<std::string> out;
    for (int slot = 1; slot <= 19; ++slot) out.push_back(eng::saveStore().getString(state::itemBoxSlotKey(slot), "null"));
    return out;
}

// Fills up with the same "null" that readSlots() gets for an unwritten slot, so a row lists just
// the slots that hold something.
std::vector<std::string> padded(std::vector<std::string> slots) {
    slots.resize(19, "null");
    return slots;
}

// Expected slots include leftovers, because losing rewrites the kept items from slot 1 and lowers
// the count without clearing the rest. Losing item3_8 from {item3_8, item3_7, item3_8} keeps one
// item: slot 1 becomes item3_7, the count 1, and slots 2 and 3 still read item3_7 and item3_8.
const InventoryCase kCases[] = {
    {"add to an empty inventory", 0, {}, {{Op::Add, "item3_7"}}, 1, {"item3_7"}, {"item3_7"}, {}},
    {"the 18th add takes the last slot", 17, names(17), {{Op::Add, "item3_20"}}, 18, plus(names(17), "item3_20"),
     {"item3_20"}, {}},
    {"the 19th add gets no slot but counts and flags", 18, names(18), {{Op::Add, "item3_20"}}, 19, names(18),
     {"item3_20"}, {}},
    {"adding a held item again gives it a second slot", 0, {}, {{Op::Add, "item3_8"}, {Op::Add, "item3_8"}}, 2,
     {"item3_8", "item3_8"}, {"item3_8"}, {}},
    {"losing an item held twice removes both", 3, {"item3_8", "item3_7", "item3_8"}, {{Op::Lose, "item3_8"}}, 1,
     {"item3_7", "item3_7", "item3_8"}, {}, {}},
    {"losing the first of three closes the gap", 3, {"item3_1", "item3_2", "item3_3"}, {{Op::Lose, "item3_1"}}, 2,
     {"item3_2", "item3_3", "item3_3"}, {}, {}},
    {"losing what is not held changes nothing", 3, {"item3_1", "item3_2", "item3_3"}, {{Op::Lose, "item3_24"}}, 3,
     {"item3_1", "item3_2", "item3_3"}, {}, {}},
    {"a lost item keeps its obtained flag", 0, {}, {{Op::Add, "item3_7"}, {Op::Lose, "item3_7"}}, 0, {"item3_7"},
     {"item3_7"}, {}},
    {"losing ignores slots above the count", 1, {"item3_7", "item3_8"}, {{Op::Lose, "item3_8"}}, 1,
     {"item3_7", "item3_8"}, {}, {}},
    {"a change moves one step per call", 4, {"item3_1", "item3_2", "item3_3", "item3_6a"},
     {{Op::Change, "item3_6a"}}, 4, {"item3_1", "item3_2", "item3_3", "item3_6b"}, {"item3_6b"}, {"item3_6c"}},
    {"a second change moves the next step", 4, {"item3_1", "item3_2", "item3_3", "item3_6a"},
     {{Op::Change, "item3_6a"}, {Op::Change, "item3_6b"}}, 4, {"item3_1", "item3_2", "item3_3", "item3_6c"},
     {"item3_6b", "item3_6c"}, {}},
    {"item3_1b has no successor", 2, {"item3_1", "item3_1b"}, {{Op::Change, "item3_1b"}}, 2, {"item3_1", "item3_1b"},
     {}, {"item3_1b"}},
    {"a change turns every slot holding the name", 3, {"item3_17", "item3_7", "item3_17"}, {{Op::Change, "item3_17"}},
     3, {"item3_12", "item3_7", "item3_12"}, {"item3_12"}, {}},
    {"a change of an item not held changes nothing", 1, {"item3_7"}, {{Op::Change, "item3_17"}}, 1, {"item3_7"}, {},
     {"item3_12"}},
    {"a change ignores slots above the count", 1, {"item3_7", "item3_17"}, {{Op::Change, "item3_17"}}, 1,
     {"item3_7", "item3_17"}, {}, {"item3_12"}},
    {"successor item3_17", 1, {"item3_17"}, {{Op::Change, "item3_17"}}, 1, {"item3_12"}, {"item3_12"}, {}},
    {"successor item3_16a", 1, {"item3_16a"}, {{Op::Change, "item3_16a"}}, 1, {"item3_16a_2"}, {"item3_16a_2"}, {}},
    {"successor item3_21a", 1, {"item3_21a"}, {{Op::Change, "item3_21a"}}, 1, {"item3_21b"}, {"item3_21b"}, {}},
    {"successor item3_6a", 1, {"item3_6a"}, {{Op::Change, "item3_6a"}}, 1, {"item3_6b"}, {"item3_6b"}, {}},
    {"successor item3_6b", 1, {"item3_6b"}, {{Op::Change, "item3_6b"}}, 1, {"item3_6c"}, {"item3_6c"}, {}},
    {"a new game's count of 0 hides old slots; the first add overwrites slot 1", 0,
     {"item3_7", "item3_8", "item3_9"}, {{Op::Add, "item3_1"}}, 1, {"item3_1", "item3_8", "item3_9"}, {"item3_1"}, {}},
};

using GameServiceTest = StateTest;

TEST_F(GameServiceTest, InventoryCases) {
    for (const InventoryCase& c : kCases) {
        SCOPED_TRACE(c.title);
        // A fresh store for each row, so no flag or slot from the row before can satisfy or spoil
        // a check. The reference is taken after the swap, since it must belong to the new store.
        eng::setSaveStore(eng::openMemoryStore());
        eng::SaveStore& store = eng::saveStore();
        store.setInt(state::kItemBoxCount, c.count);
        for (size_t i = 0; i < c.slots.size(); ++i) store.setString(state::itemBoxSlotKey(int(i) + 1), c.slots[i]);

        // Each step gets a new service, so what one step leaves for the next has to pass through
        // the store.
        for (const Step& step : c.steps) run(*GameService::create(), step);

        EXPECT_EQ(store.getInt(state::kItemBoxCount, -1), c.expectedCount);
        EXPECT_EQ(readSlots(), padded(c.expectedSlots));
        for (const std::string& flag : c.flagsSet) EXPECT_TRUE(store.getBool(flag, false)) << flag;
        for (const std::string& flag : c.flagsClear) EXPECT_FALSE(store.getBool(flag, false)) << flag;
    }
}

// After the loss slot 3 still holds item3_9 from before, but the count is 2, so the list ends at
// slot 2 and item3_9 appears once.
TEST_F(GameServiceTest, HeldItemsAreTheSlotsUpToTheCount) {
    GameService* service = GameService::create();
    for (const char* name : {"item3_7", "item3_8", "item3_9"}) service->addItemService(name);
    service->lostItemService("item3_8");
    EXPECT_EQ(state::heldItems(), (std::vector<std::string>{"item3_7", "item3_9"}));
}

// The order is part of the check: the name asked for, each slot as it is read with the match line
// straight after its slot, then the kept items. With three slots and one match that makes 1 + 3 +
// 1 + 2 = 7 lines.
TEST_F(GameServiceTest, LosingLogsEverySlotTheMatchAndTheRewrite) {
    eng::SaveStore& store = eng::saveStore();
    store.setInt(state::kItemBoxCount, 3);
    store.setString("ItemBoxNo1", "item3_1");
    store.setString("ItemBoxNo2", "item3_2");
    store.setString("ItemBoxNo3", "item3_3");
    LogCapture log;
    GameService::create()->lostItemService("item3_1");
    const std::vector<std::string> expected = {
        "ItemFileName:item3_1",       "itemBoxName:item3_1",        "一致しました。:item3_1", "itemBoxName:item3_2",
        "itemBoxName:item3_3",        "itemBoxNameArray:item3_2",  "itemBoxNameArray:item3_3",
    };
    EXPECT_EQ(log.debug, expected);
}

// The kept item is logged a second time as "itemBoxNameArray", so the closing pass over the kept
// items runs even when nothing was removed.
TEST_F(GameServiceTest, LosingWhatIsNotHeldLogsNoMatch) {
    eng::SaveStore& store = eng::saveStore();
    store.setInt(state::kItemBoxCount, 1);
    store.setString("ItemBoxNo1", "item3_1");
    LogCapture log;
    GameService::create()->lostItemService("item3_24");
    const std::vector<std::string> expected = {"ItemFileName:item3_24", "itemBoxName:item3_1",
                                               "itemBoxNameArray:item3_1"};
    EXPECT_EQ(log.debug, expected);
}

// Unlike losing, a change logs neither the name asked for nor a second pass: one line for each of
// the two counted slots and no more.
TEST_F(GameServiceTest, ChangingLogsEverySlotEvenWithoutASuccessor) {
    eng::SaveStore& store = eng::saveStore();
    store.setInt(state::kItemBoxCount, 2);
    store.setString("ItemBoxNo1", "item3_1");  // slot 2 never written: reads "null"
    LogCapture log;
    GameService::create()->changeItemService("item3_1b");
    EXPECT_EQ(log.debug, (std::vector<std::string>{"itemBoxName:item3_1", "itemBoxName:null"}));
}

TEST_F(GameServiceTest, AddingLogsNothing) {
    LogCapture log;
    GameService::create()->addItemService("item3_7");
    EXPECT_TRUE(log.debug.empty());
    EXPECT_TRUE(log.warnings.empty());
}

// Each operation's writes land in one batch, so an interruption leaves all or none of them.
TEST_F(GameServiceTest, EachOperationWritesInOneBatch) {
    // Every step starts from a new store holding just item3_6a, so the change is not carried over.
    // The last step therefore loses a name that isn't held, and must still write, in a batch.
    const Step steps[] = {{Op::Add, "item3_6a"}, {Op::Change, "item3_6a"}, {Op::Lose, "item3_6b"}};
    for (const Step& step : steps) {
        RecordingStore& store = installRecordingStore();
        store.setInt(state::kItemBoxCount, 1);
        store.setString("ItemBoxNo1", "item3_6a");
        // Drops the seeding's own records; otherwise the first event would come from the set-up
        // and not from the operation.
        store.events.clear();
        store.writes.clear();
        run(*GameService::create(), step);
        SCOPED_TRACE(step.name);
        // Stops here when nothing was written, as the loop over the writes would then pass without
        // checking anything.
        ASSERT_FALSE(store.writes.empty());
        EXPECT_EQ(store.events.front(), "begin batch");
        EXPECT_EQ(store.events.back(), "end batch");
        // Depth 1 means exactly one batch was open: 0 would be a write outside it, 2 a write in a
        // nested one.
        for (const auto& write : store.writes) EXPECT_EQ(write.batchDepth, 1) << write.key;
    }
}

struct DamagedCountCase {
    int count;
    int countAfterAdd;
    const char* slotAfterAdd;  // "ItemBoxNo1" after adding "item3_7"
};

// Counts only a damaged or overfull save holds: no crash, no read beyond slot 18, and adding at a
// negative count still puts the item into a slot.
const DamagedCountCase kDamagedCounts[] = {
    {-1, 1, "item3_7"},
    {-100, 1, "item3_7"},
    {INT_MIN, 1, "item3_7"},
    {19, 20, "held1"},
    {1000000000, 1000000001, "held1"},
    {INT_MAX, INT_MAX, "held1"},
};

// A negative count is treated as 0, so an add gives 1 and fills slot 1. From 19 upwards the add
// leaves slot 1 alone but still counts, 19 becoming 20, except that INT_MAX stays put because one
// more would overflow.
TEST_F(GameServiceTest, ACountOutOfRangeReadsAtMostEighteenSlots) {
    for (const DamagedCountCase& c : kDamagedCounts) {
        SCOPED_TRACE(c.count);
        for (Op op : {Op::Change, Op::Lose}) {
            RecordingStore& store = installRecordingStore();
            store.setInt(state::kItemBoxCount, c.count);
            for (int slot = 1; slot <= 18; ++slot) store.setString(state::itemBoxSlotKey(slot), "held" + std::to_string(slot));
            LogCapture log;
            run(*GameService::create(), {op, "held1"});
            // An upper bound and not an exact number, as a negative count leaves no slots to read.
            EXPECT_LE(store.stringReads, 18);
            EXPECT_FALSE(log.warnings.empty()) << "the damaged count should be reported";
            if (op == Op::Lose) {
                // A count above 18 is cut to the 18 real slots, and losing "held1" leaves 17. A
                // negative count means nothing is held, and the loss writes 0 back.
                EXPECT_EQ(store.getInt(state::kItemBoxCount, -1), c.count < 0 ? 0 : 17);
            }
        }

        eng::setSaveStore(eng::openMemoryStore());
        eng::SaveStore& store = eng::saveStore();
        store.setInt(state::kItemBoxCount, c.count);
        // Marks slot 1, so the check below can tell an overwritten slot from an untouched one.
        store.setString("ItemBoxNo1", "held1");
        GameService::create()->addItemService("item3_7");
        EXPECT_EQ(store.getInt(state::kItemBoxCount, -1), c.countAfterAdd);
        EXPECT_EQ(store.getString("ItemBoxNo1", "null"), c.slotAfterAdd);
        // The obtained flag is set even when the inventory had no slot left for the item.
        EXPECT_TRUE(store.getBool("item3_7", false));
    }
}

TEST_F(GameServiceTest, ValuesOfTheWrongTypeReadAsDefaults) {
    eng::SaveStore& store = eng::saveStore();
    store.setString(state::kItemBoxCount, "3");  // not an int: the inventory reads as empty
    store.setInt("ItemBoxNo1", 7);
    GameService* service = GameService::create();
    EXPECT_TRUE(state::heldItems().empty());
    service->addItemService("item3_7");
    EXPECT_EQ(store.getInt(state::kItemBoxCount, -1), 1);
    EXPECT_EQ(store.getString("ItemBoxNo1", "null"), "item3_7");

    store.setInt(state::kItemBoxCount, 2);
    store.setBool("ItemBoxNo2", true);  // a slot that is not a string reads as empty and stays listed
    // The change leaves item3_7 as it is, or the loss after it would find no match. The loss then
    // keeps only the unreadable slot 2, which moves down to slot 1 as "null" with a count of 1.
    service->changeItemService("item3_7");
    service->lostItemService("item3_7");
    EXPECT_EQ(state::heldItems(), (std::vector<std::string>{"null"}));
    // The placeholder "null" can reach this lookup as if it were an item name, and has to give 0.
    EXPECT_EQ(service->itemTag2ChangeService(state::heldItems().front()), 0);
}

}  // namespace
