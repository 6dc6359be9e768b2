// What the store tests share: a store's entries as pairs, and searching captured log lines.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/save_store.h"
#include "engine/store_sqlite/store_open.h"
#include "support/store_file.h"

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

// The file as a restart would find it now.
inline Entries onDisk(const std::string& path) {
    const StoreRows rows = storeRows(path);
    return Entries(rows.begin(), rows.end());
}

// Files in the store's folder that a damaged store was moved to.
inline std::set<std::string> asideFiles(const std::string& path) {
    std::set<std::string> found;
    const std::string prefix = std::filesystem::path(path).filename().string() + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with(prefix) && !companion) found.insert(entry.path().string());
    }
    return found;
}
