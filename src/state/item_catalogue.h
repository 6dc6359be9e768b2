// The fixed catalogue of the 41 items and the numbers derived from an item's place in it:
// item tag 100 + index (the small menu holding the item's button), item button tag 300 + index
// (the button itself, and how the item menu names an item), image file name + ".png".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace state {

struct CatalogueItem {
    std::string_view name;  // also the key of the item's obtained flag
};

inline constexpr int kItemCatalogueSize = 41;
inline constexpr int kItemTagBase = 100;
inline constexpr int kItemButtonTagBase = 300;

// Every item, in catalogue order.
std::span<const CatalogueItem> itemCatalogue();

// Index 0..40 of `name` (exact, case-sensitive), or -1 when it is not an item.
int itemIndex(std::string_view name);
// 100..140; 0 (with a warning) for a name outside the catalogue.
int itemTag(std::string_view name);
// 300..340; 0 for any other string (an empty slot's "null" among them).
int itemButtonTag(std::string_view name);
// "<name>.png" of the item with that button tag; "" (with a warning) outside 300..340.
std::string itemImageFile(int itemButtonTag);
// Name of the item with that button tag; "" (with a warning) outside 300..340.
std::string itemName(int itemButtonTag);

}  // namespace state
