// A store that keeps its whole content after each write that a file would have committed: every
// write outside a batch, and the end of each outermost batch. It writes through to an inner store (in
// memory unless given), and says while such a write is under way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/save_store.h"
#include "support/store_file.h"
#include "support/store_value.h"

class RecordingStore final : public eng::SaveStore {
public:
    explicit RecordingStore(std::vector<StoreRows>& commits, std::unique_ptr<eng::SaveStore> inner = eng::openMemoryStore())
        : inner_(std::move(inner)), commits_(commits) {}

    bool getBool(const std::string& key, bool fallback) const override { return inner_->getBool(key, fallback); }
    int getInt(const std::string& key, int fallback) const override { return inner_->getInt(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return inner_->getString(key, fallback);
    }
    void setBool(const std::string& key, bool value) override { written(key, value); }
    void setInt(const std::string& key, int value) override { written(key, value); }
    void setString(const std::string& key, const std::string& value) override { written(key, value); }
    std::vector<eng::StoreEntry> dump() const override { return inner_->dump(); }
    void beginBatch() override {
        ++depth_;
        inner_->beginBatch();
    }
    void endBatch() override {
        committing_ = depth_ == 1;
        inner_->endBatch();
        committing_ = false;
        if (depth_ > 0 && --depth_ == 0) commits_.push_back(rows());
    }
    void close() override {}
    bool canSave() const override { return inner_->canSave(); }
    void reserveRoom() override { inner_->reserveRoom(); }

    StoreRows rows() const {
        StoreRows out;
        for (eng::StoreEntry& entry : inner_->dump()) out[entry.key] = std::move(entry.value);
        return out;
    }
    // Whether a write that commits is under way (it has not returned yet).
    bool committing() const { return committing_; }
    // Closes the inner store, then writes through to the one `open` gives: the game restarted.
    void reopenInner(const std::function<std::unique_ptr<eng::SaveStore>()>& open) {
        inner_->close();
        inner_ = open();
    }

private:
    void written(const std::string& key, const eng::StoreValue& value) {
        committing_ = depth_ == 0;
        setStoreValue(*inner_, key, value);
        committing_ = false;
        if (depth_ == 0) commits_.push_back(rows());
    }

    std::unique_ptr<eng::SaveStore> inner_;
    std::vector<StoreRows>& commits_;
    int depth_ = 0;
    bool committing_ = false;
};
