/*
 * Keeps the whole save in a memory store and mirrors each change to the page as JSON records.
 * Reads are answered from values_ alone; a setter updates values_ first and then queues the entry
 * in unsent_, which flush() sends as one array. Batches only delay that flush until the outermost
 * one ends. After close() nothing is queued any more.
 */
#include "engine/web/web_store.h"

#include <cstdlib>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/web/web_js.h"

namespace eng {
namespace {

using nlohmann::json;

json record(const StoreEntry& entry) {
    json r = {{"key", entry.key}};
    // The type is written beside the value so that restore() can check one against the other: an
    // int 3 under "k" gives key "k", type "int", value 3.
    if (const bool* b = std::get_if<bool>(&entry.value)) r["type"] = "bool", r["value"] = *b;
    else if (const int* i = std::get_if<int>(&entry.value)) r["type"] = "int", r["value"] = *i;
    else r["type"] = "string", r["value"] = std::get<std::string>(entry.value);
    return r;
}

// Puts a record read from the page into `store`; false for one this store never writes.
bool restore(const json& r, SaveStore& store) {
    if (!r.is_object() || !r.contains("key") || !r["key"].is_string() || !r.contains("value")) return false;
    const std::string key = r["key"];
    const std::string type = r.value("type", "");
    const json& value = r["value"];
    if (type == "bool" && value.is_boolean()) store.setBool(key, value.get<bool>());
    else if (type == "int" && value.is_number_integer()) store.setInt(key, value.get<int>());
    else if (type == "string" && value.is_string()) store.setString(key, value.get<std::string>());
    else return false;
    return true;
}

// The store built last, through which the page's plain C call reaches a C++ object.
WebStore* opened = nullptr;

}  // namespace

WebStore::WebStore() : values_(openMemoryStore()) {
    opened = this;
    char* text = escape1_store_load();
    // No text counts as an empty save and gives no warning. The text belongs to this constructor,
    // which frees it once parsed.
    json records = parseJson(text ? text : "[]", false);
    std::free(text);
    if (!records.is_array()) {
        log::warning("the save in IndexedDB escape1 cannot be read: the game starts as new");
        return;
    }
    for (const json& r : records)
        if (!restore(r, *values_)) log::warning("the save in IndexedDB escape1 has a record it cannot use: %s",
                         r.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
}

void WebStore::setBool(const std::string& key, bool value) {
    values_->setBool(key, value);
    written({key, value});
}

void WebStore::setInt(const std::string& key, int value) {
    values_->setInt(key, value);
    written({key, value});
}

void WebStore::setString(const std::string& key, const std::string& value) {
    values_->setString(key, value);
    written({key, value});
}

void WebStore::written(StoreEntry entry) {
    if (closed_) return;
    // Writes are queued in order and repeats are kept, so the last value of a key comes last in
    // the array.
    unsent_.push_back(std::move(entry));
    if (depth_ == 0) flush();
}

void WebStore::endBatch() {
    // An end without a begin is ignored. With two nested batches the first end takes depth_ from 2
    // to 1 and sends nothing; the second sends everything.
    if (depth_ == 0) return;
    if (--depth_ == 0) flush();
}

void WebStore::flush() {
    if (unsent_.empty()) return;
    json batch = json::array();
    for (const StoreEntry& entry : unsent_) batch.push_back(record(entry));
    unsent_.clear();
    // A string that is no valid UTF-8 is written with replacement characters rather than stopping the game.
    escape1_store_write(batch.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
}

WebStore::~WebStore() {
    // A newer store may have taken the pointer, and it must stay registered.
    if (opened == this) opened = nullptr;
}

void WebStore::rewrite() {
    if (closed_) return;
    // Entries already waiting are in this dump too, since the setters fill values_ first; sending
    // them twice ends in the same values.
    for (StoreEntry& entry : values_->dump()) unsent_.push_back(std::move(entry));
    if (depth_ == 0) flush();
}

void WebStore::close() {
    // An open batch is sent now, and its later endBatch() finds depth 0 and does nothing.
    depth_ = 0;
    flush();
    closed_ = true;
    // From here reads find an empty store and give their fallbacks.
    values_ = openMemoryStore();
}

bool WebStore::canSave() const { return !closed_ && escape1_store_can_save() != 0; }
bool WebStore::inUse() const { return escape1_store_in_use() != 0; }

}  // namespace eng

// Called by the page when it made the database anew under a running game (the site's data cleared).
extern "C" EMSCRIPTEN_KEEPALIVE void escape1_web_store_rewrite() {
    if (eng::opened) eng::opened->rewrite();
}
