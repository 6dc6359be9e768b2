// Save-store values of any of their three types: written with the setter of their type, and shown
// as a test message writes them.
#pragma once

#include <string>
#include <variant>

#include "engine/store/save_store.h"

inline void setStoreValue(eng::SaveStore& store, const std::string& key, const eng::StoreValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return store.setBool(key, *b);
    if (const int* i = std::get_if<int>(&value)) return store.setInt(key, *i);
    store.setString(key, std::get<std::string>(value));
}

// true, 12 or "text".
inline std::string showStoreValue(const eng::StoreValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    return "\"" + std::get<std::string>(value) + "\"";
}
