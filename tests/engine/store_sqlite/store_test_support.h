// What the store tests share: a store's entries as pairs, and searching captured log lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/store/save_store.h"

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
