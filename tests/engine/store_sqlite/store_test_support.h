// What the store tests share: a store's entries as pairs, and searching captured log lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"

using Entries = std::vector<std::pair<std::string, eng::StoreValue>>;

inline Entries entries(const eng::SaveStore& store) {
    Entries out;
    for (const eng::StoreEntry& entry : store.dump()) out.emplace_back(entry.key, entry.value);
    return out;
}

inline bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// A save as a game past its opening leaves it: closed, so one file (in WAL mode).
inline void writeSavedGame(const std::string& path) {
    auto store = eng::openSaveStore(path);
    eng::SaveStore::Batch batch(*store);
    store->setBool("member", true);
    store->setInt("storyProgress", 0);
    store->setInt("itemBoxCount", 1);
    store->setString("ItemBoxNo1", "item3_7");
}

inline const Entries kSavedGame = {
    {"ItemBoxNo1", std::string("item3_7")}, {"itemBoxCount", 1}, {"member", true}, {"storyProgress", 0}};
