/*
 * Keeps the inventory as a count and numbered slots in the save store, with no copy in memory.
 * Each change reads the stored state, works on it and writes the result back inside one batch.
 * Slots are numbered from 1 and filled without gaps up to the count, and adding and removing both
 * depend on that. The tag and file name translations are passed on to the item catalogue.
 */
#include "state/game_service.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "state/item_catalogue.h"
#include "state/save_keys.h"

namespace {

struct ItemSuccessor {
    std::string_view held;
    std::string_view becomes;
    std::string_view obtainedFlag;
};

// "item3_6b" is both a result and a starting point, which makes a chain of two changes. The size
// is written out, so a further row also needs a larger number.
constexpr std::array<ItemSuccessor, 5> kSuccessors{{
    {"item3_17", "item3_12", "item3_12"},
    {"item3_16a", "item3_16a_2", "item3_16a_2"},
    {"item3_21a", "item3_21b", "item3_21b"},
    {"item3_6a", "item3_6b", "item3_6b"},
    {"item3_6b", "item3_6c", "item3_6c"},
}};

const ItemSuccessor* successorOf(std::string_view name) {
    for (const ItemSuccessor& row : kSuccessors) {
        if (row.held == name) return &row;
    }
    return nullptr;
}

}  // namespace

namespace state {

std::vector<std::string> heldItems() {
    const eng::SaveStore& store = eng::saveStore();
    const int count = store.getInt(kItemBoxCount, 0);
    // A count of 25 reads 18 slots and one of -3 reads none. The stored count itself is not
    // corrected here.
    const int slots = std::clamp(count, 0, kItemBoxSlotCount);
    if (slots != count) {
        eng::log::warning("\"%s\" is %d, outside 0..%d; reading %d slots", kItemBoxCount, count, kItemBoxSlotCount,
                          slots);
    }
    std::vector<std::string> names;
    names.reserve(slots);
    for (int slot = 1; slot <= slots; ++slot) names.push_back(store.getString(itemBoxSlotKey(slot), kEmptySlot));
    return names;
}

}  // namespace state

GameService* GameService::create() { return eng::createWithInit<GameService>(); }

void GameService::addItemService(const std::string& name) {
    eng::SaveStore& store = eng::saveStore();
    // One batch: a crash between the writes must not leave the flag set and the item in no slot.
    eng::SaveStore::Batch batch(store);
    // Read directly and not through heldItems, whose list ends at 18 and would hide how far the
    // count has risen. With 17 stored the item goes to slot 18; with 18 it gets no slot and the
    // count becomes 19.
    const int stored = store.getInt(state::kItemBoxCount, 0);
    // A negative count only comes from a damaged save; the item then takes the first slot, not none.
    const int count = std::max(stored, 0);
    if (count < state::kItemBoxSlotCount) {
        store.setString(state::itemBoxSlotKey(count + 1), name);
    } else {
        eng::log::warning("inventory full (\"%s\" = %d): \"%s\" gets no slot", state::kItemBoxCount, count,
                          name.c_str());
    }
    store.setBool(name, true);
    // Stops at INT_MAX, because adding 1 there would overflow a signed int.
    store.setInt(state::kItemBoxCount, count == INT_MAX ? count : count + 1);
}

void GameService::changeItemService(const std::string& name) {
    const ItemSuccessor* successor = successorOf(name);
    eng::SaveStore& store = eng::saveStore();
    eng::SaveStore::Batch batch(store);
    // A snapshot taken before the writes: a slot turned from "item3_6a" to "item3_6b" is not
    // compared again, which keeps the change to one step per call.
    const std::vector<std::string> held = state::heldItems();
    for (size_t i = 0; i < held.size(); ++i) {
        eng::log::debug("itemBoxName:%s", held[i].c_str());
        if (!successor || held[i] != name) continue;
        store.setString(state::itemBoxSlotKey(static_cast<int>(i) + 1), std::string(successor->becomes));
        store.setBool(std::string(successor->obtainedFlag), true);
    }
}

void GameService::lostItemService(const std::string& name) {
    eng::log::debug("ItemFileName:%s", name.c_str());
    eng::SaveStore& store = eng::saveStore();
    eng::SaveStore::Batch batch(store);
    std::vector<std::string> kept;
    for (std::string& held : state::heldItems()) {
        eng::log::debug("itemBoxName:%s", held.c_str());
        if (held == name) {
            eng::log::debug("一致しました。:%s", name.c_str());
            continue;
        }
        // Moving the string out is possible because heldItems returns a list of its own, which
        // lives until the loop ends.
        kept.push_back(std::move(held));
    }
    for (size_t j = 0; j < kept.size(); ++j) {
        store.setString(state::itemBoxSlotKey(static_cast<int>(j) + 1), kept[j]);
        eng::log::debug("itemBoxNameArray:%s", kept[j].c_str());
    }
    // The slots behind the new count keep their old text. Removing B from A, B, C writes A, C and
    // the count 2; slot 3 still says C, but heldItems no longer reads it and the next added item
    // overwrites it. A count above 18 also comes back into range here, even if nothing matched.
    store.setInt(state::kItemBoxCount, static_cast<int>(kept.size()));
}

int GameService::itemTagChangeService(const std::string& name) { return state::itemTag(name); }

int GameService::itemTag2ChangeService(const std::string& name) { return state::itemButtonTag(name); }

// Takes the number from itemTag2ChangeService, not the one from itemTagChangeService, whose range
// is a different one.
std::string GameService::itemTagChangeImageFileService(int itemButtonTag) {
    return state::itemImageFile(itemButtonTag);
}

std::string GameService::itemTagChangeKeyService(int itemButtonTag) { return state::itemName(itemButtonTag); }
