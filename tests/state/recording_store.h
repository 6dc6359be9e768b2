// A save store for tests that keeps its values in a memory store and records what reaches it:
// every write with the batch depth it happened at, batch begins and ends, and slot reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/store/save_store.h"
#include "support/store_value.h"

class RecordingStore final : public eng::SaveStore {
public:
    struct Write {
        std::string key;
        eng::StoreValue value;
        int batchDepth;
    };

    bool getBool(const std::string& key, bool fallback) const override { return inner_->getBool(key, fallback); }
    int getInt(const std::string& key, int fallback) const override { return inner_->getInt(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        ++stringReads;
        return inner_->getString(key, fallback);
    }

    void setBool(const std::string& key, bool value) override {
        record(key, value);
        inner_->setBool(key, value);
    }
    void setInt(const std::string& key, int value) override {
        record(key, value);
        inner_->setInt(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        record(key, value);
        inner_->setString(key, value);
    }

    std::vector<eng::StoreEntry> dump() const override { return inner_->dump(); }
    void beginBatch() override {
        ++batchDepth_;
        events.push_back("begin batch");
    }
    void endBatch() override {
        --batchDepth_;
        events.push_back("end batch");
    }
    void close() override {}

    // "begin batch", "end batch" and "write <key>", in order.
    std::vector<std::string> events;
    std::vector<Write> writes;
    mutable int stringReads = 0;

private:
    void record(const std::string& key, eng::StoreValue value) {
        events.push_back("write " + key);
        writes.push_back({key, std::move(value), batchDepth_});
    }

    std::unique_ptr<eng::SaveStore> inner_ = eng::openMemoryStore();
    int batchDepth_ = 0;
};

// Installs a fresh recording store as the game's store and returns it (owned by the engine).
inline RecordingStore& installRecordingStore() {
    auto store = std::make_unique<RecordingStore>();
    RecordingStore& ref = *store;
    eng::setSaveStore(std::move(store));
    return ref;
}

// "key=value" with strings quoted, for readable failure messages.
inline std::string describe(const std::string& key, const eng::StoreValue& value) {
    return key + "=" + showStoreValue(value);
}

inline std::vector<std::string> describe(const std::vector<eng::StoreEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(describe(e.key, e.value));
    return out;
}
