// The inventory service: the one place that adds, changes and removes held items, and that
// translates between an item's name, its tags and its image file.
//
// The inventory lives only in the save store ("itemBoxCount" and the slots "ItemBoxNo1".."ItemBoxNo18",
// plus one obtained flag per item under the item's name), so the service keeps nothing: make one with
// create(), call it at once, let the autorelease pool take it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

class GameService : public eng::Ref {
public:
    static GameService* create();
    bool init() { return true; }

    // Puts `name` into the next free slot and sets its obtained flag. With all 18 slots taken the
    // item gets no slot, but the flag is set and the count still rises.
    void addItemService(const std::string& name);
    // Turns every slot holding `name` into its successor ("item3_6a" -> "item3_6b", ...), one step per
    // call, and sets the successor's obtained flag; a name without a successor changes nothing.
    void changeItemService(const std::string& name);
    // Removes every slot holding `name` and closes the gap; the obtained flag stays set.
    void lostItemService(const std::string& name);

    // 100..140; 0 for a name outside the catalogue.
    int itemTagChangeService(const std::string& name);
    // 300..340; 0 for any other string.
    int itemTag2ChangeService(const std::string& name);
    // "<name>.png"; "" for a number outside 300..340.
    std::string itemTagChangeImageFileService(int itemButtonTag);
    // The item's name; "" for a number outside 300..340.
    std::string itemTagChangeKeyService(int itemButtonTag);
};

namespace state {

// The names in slots 1..count, in order of acquisition. A stored count outside 0..18 (only a damaged
// or overfull save has one) is kept within it, with a warning: no slot above 18 exists.
std::vector<std::string> heldItems();

}  // namespace state
