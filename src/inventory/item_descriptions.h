// The one- or two-line descriptions that the item menu shows under an enlarged item, by item name.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace inventory {

// The texts are game_text keys.
struct ItemDescription {
    std::string_view item;
    std::string_view text;
    std::string_view textWithFilm;  // the lamp's text once a film is in it; empty: always `text`
};

std::span<const ItemDescription> itemDescriptions();
// The text for `item` in the language in use; empty for an item without a description. `filmInLamp` picks the lamp's
// second text.
std::string itemDescription(std::string_view item, bool filmInLamp);
// The game_text key of that text; empty for an item without a description.
std::string_view itemDescriptionKey(std::string_view item, bool filmInLamp);

}  // namespace inventory
