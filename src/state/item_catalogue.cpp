/*
 * Holds the item names in a fixed array and converts between a name, its index and the tags built
 * on that index. Names become numbers through the linear search in itemIndex(); button tags become
 * rows again through the range check in itemOfButtonTag(). A row's position is its number, so
 * inserting or moving a row changes the tags of the items it displaces.
 */
#include "state/item_catalogue.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace state {
namespace {

// The numbering of the names skips 14.
constexpr std::array<CatalogueItem, kItemCatalogueSize> kItems{{
    {"item3_1"},
    {"item3_1b"},
    {"item3_2"},
    {"item3_2b"},
    {"item3_3"},
    {"item3_3b"},
    {"item3_4"},
    {"item3_4b"},
    {"item3_5"},
    {"item3_6a"},
    {"item3_6b"},
    {"item3_6c"},
    {"item3_7"},
    {"item3_8"},
    {"item3_9"},
    {"item3_10"},
    {"item3_11"},
    {"item3_12"},
    {"item3_13"},
    {"item3_15"},
    {"item3_16a"},
    {"item3_16a_1"},
    {"item3_16a_2"},
    {"item3_16b"},
    {"item3_16d"},
    {"item3_16f"},
    {"item3_16h"},
    {"item3_17"},
    {"item3_17b"},
    {"item3_17c"},
    {"item3_18"},
    {"item3_19"},
    {"item3_20"},
    {"item3_21a"},
    {"item3_21b"},
    {"item3_21c"},
    {"item3_22"},
    {"item3_23"},
    {"item3_24"},
    {"item3_25a"},
    {"item3_25b"},
}};

// The catalogue row of a button tag, or null (with a warning) for a number that names no button.
const CatalogueItem* itemOfButtonTag(int itemButtonTag) {
    if (itemButtonTag < kItemButtonTagBase || itemButtonTag >= kItemButtonTagBase + kItemCatalogueSize) {
        eng::log::warning("item button tag %d is outside %d..%d; no item has it", itemButtonTag,
                          kItemButtonTagBase, kItemButtonTagBase + kItemCatalogueSize - 1);
        return nullptr;
    }
    // The check above keeps the subscript within 0..40: tag 308 gives row 8, "item3_5", while 341
    // has already been turned away. The row is static, so the pointer stays valid.
    return &kItems[itemButtonTag - kItemButtonTagBase];
}

}  // namespace

std::span<const CatalogueItem> itemCatalogue() { return kItems; }

int itemIndex(std::string_view name) {
    for (int i = 0; i < kItemCatalogueSize; ++i) {
        if (kItems[i].name == name) return i;
    }
    return -1;
}

int itemTag(std::string_view name) {
    const int index = itemIndex(name);
    if (index < 0) {
        // A string_view need not end in a null character, so the length is passed along as the
        // precision, which must be an int.
        eng::log::warning("\"%.*s\" is not an item of the catalogue; item tag 0", static_cast<int>(name.size()),
                          name.data());
        return 0;
    }
    return kItemTagBase + index;
}

int itemButtonTag(std::string_view name) {
    const int index = itemIndex(name);
    // No warning here, unlike itemTag(). The 0 lies below kItemButtonTagBase, so itemName(0) gives
    // an empty string.
    return index < 0 ? 0 : kItemButtonTagBase + index;
}

std::string itemImageFile(int itemButtonTag) {
    const CatalogueItem* item = itemOfButtonTag(itemButtonTag);
    return item ? std::string(item->name) + ".png" : std::string();
}

std::string itemName(int itemButtonTag) {
    const CatalogueItem* item = itemOfButtonTag(itemButtonTag);
    return item ? std::string(item->name) : std::string();
}

}  // namespace state
