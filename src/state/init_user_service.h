// Save-data set-up at the hand-over into play: the new-game values for a first run, and the reset of
// the item in hand when a saved game is continued.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/store/save_store.h"

class InitUserService : public eng::Ref {
public:
    static InitUserService* create();
    bool init() { return true; }

    // Writes every key of a new game, in newGameValues() order, as one store batch, so an interrupted
    // start leaves the old save whole. The slots "ItemBoxNo1".."ItemBoxNo18" keep their old names;
    // the count of 0 hides them.
    void UserFirstInit();
    // A continued game starts with no item in hand; every other key keeps its stored value.
    void UserInit();
};

namespace state {

// Every key a new game writes, with its value, in the order it is written.
std::vector<eng::StoreEntry> newGameValues();

}  // namespace state
