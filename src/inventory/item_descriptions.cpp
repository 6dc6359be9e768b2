/*
 * Finds the text under an enlarged item in two stages: a constant table turns the item's name into
 * a text key, and game_text turns the key into words when they are asked for. That keeps the table
 * free of any language.
 */
#include "inventory/item_descriptions.h"

#include <array>

#include "app/game_text.h"

namespace inventory {
namespace {

// The size is written out, so a new row needs a new count.
constexpr std::array<ItemDescription, 31> kDescriptions{{
    {"item3_1",     "item.item3_1", ""},
    {"item3_1b",    "item.item3_1b", ""},
    {"item3_2",     "item.item3_2", ""},
    {"item3_3",     "item.item3_3", ""},
    {"item3_4",     "item.item3_4", ""},
    {"item3_5",     "item.item3_5", ""},
    {"item3_6a",    "item.item3_6a", ""},
    {"item3_6b",    "item.item3_6b", ""},
    {"item3_6c",    "item.item3_6c", ""},
    {"item3_7",     "item.item3_7", ""},
    {"item3_8",     "item.item3_8", ""},
    {"item3_9",     "item.item3_9", ""},
    {"item3_10",    "item.item3_10", ""},
    {"item3_11",    "item.item3_11", ""},
    {"item3_12",    "item.item3_12", ""},
    {"item3_13",    "item.item3_13", ""},
    {"item3_15",    "item.item3_15", ""},
    {"item3_16a",   "item.item3_16a", "item.item3_16a.with_film"},
    {"item3_16a_2", "item.item3_16a_2", ""},
    {"item3_17",    "item.item3_17", ""},
    {"item3_17b",   "item.item3_17b", ""},
    {"item3_17c",   "item.item3_17c", ""},
    {"item3_18",    "item.item3_18", ""},
    {"item3_19",    "item.item3_19", ""},
    {"item3_20",    "item.item3_20", ""},
    {"item3_21a",   "item.item3_21a", ""},
    {"item3_21b",   "item.item3_21b", ""},
    {"item3_22",    "item.item3_22", ""},
    {"item3_23",    "item.item3_23", ""},
    {"item3_24",    "item.item3_24", ""},
    {"item3_25a",   "item.item3_25a", ""},
}};

}  // namespace

std::span<const ItemDescription> itemDescriptions() { return kDescriptions; }

std::string_view itemDescriptionKey(std::string_view item, bool filmInLamp) {
    for (const ItemDescription& row : kDescriptions) {
        if (row.item != item) continue;
        // With a film in the lamp, "item3_16a" gives "item.item3_16a.with_film", while "item3_17"
        // has no second text and still gives "item.item3_17". Callers can therefore pass the
        // lamp's state along with any item.
        return filmInLamp && !row.textWithFilm.empty() ? row.textWithFilm : row.text;
    }
    return {};
}

std::string itemDescription(std::string_view item, bool filmInLamp) {
    const std::string_view key = itemDescriptionKey(item, filmInLamp);
    // An item without a description ends here as an empty string, so no empty key is looked up in
    // game_text.
    return key.empty() ? std::string() : game_text::get(key);
}

}  // namespace inventory
