// The save store in the browser's IndexedDB (database "escape1", object store "entries", one record
// {key, type, value} per key).
//
// The page reads every record before the game starts, so reads never wait. Each write outside a
// batch is one transaction, a batch one transaction at its outermost end, so a new game's writes
// land all or none; transactions ask for strict durability, which is as durable at once as a
// browser allows. A transaction that fails keeps its records to be written again with the next
// one, and canSave() is false until one succeeds. A tab that does not own the save (another tab
// does) reads it and never writes: canSave() is false there. When the browser closes the database
// under the game (the site's data cleared), the page opens it anew and the whole save is written.
#pragma once

#include <memory>
#include <vector>

#include "engine/store/save_store.h"

namespace eng {

class WebStore : public SaveStore {
public:
    // Loads what the page read; a record of an unknown type or without a key is skipped with a warning.
    WebStore();
    ~WebStore() override;

    bool getBool(const std::string& key, bool fallback) const override { return values_->getBool(key, fallback); }
    int getInt(const std::string& key, int fallback) const override { return values_->getInt(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return values_->getString(key, fallback);
    }
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    std::vector<StoreEntry> dump() const override { return values_->dump(); }
    void beginBatch() override { ++depth_; }
    void endBatch() override;
    void close() override;
    bool canSave() const override;
    // Another tab owns the save: the game says so rather than blame the storage.
    bool inUse() const override;
    std::string file() const override { return "IndexedDB escape1"; }
    // Writes every entry again: the database was made anew and holds nothing.
    void rewrite();

private:
    void written(StoreEntry entry);
    void flush();

    std::unique_ptr<SaveStore> values_;
    std::vector<StoreEntry> unsent_;
    int depth_ = 0;
    bool closed_ = false;
};

}  // namespace eng
