// The store that keeps its values in memory: the process-wide store until one is set, and tests'.
#include <map>

#include "engine/store/save_store.h"

namespace eng {
namespace {

class MemoryStore final : public SaveStore {
public:
    MemoryStore(bool canSave, bool inUse) : canSave_(canSave), inUse_(inUse) {}

    bool getBool(const std::string& key, bool fallback) const override { return get<bool>(key, fallback); }
    int getInt(const std::string& key, int fallback) const override { return get<int>(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return get<std::string>(key, fallback);
    }
    void setBool(const std::string& key, bool value) override { values_[key] = value; }
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }

    std::vector<StoreEntry> dump() const override {
        std::vector<StoreEntry> out;
        // The map iterates in key order, which gives the sorted list that dump() promises.
        for (const auto& [key, value] : values_) out.push_back({key, value});
        return out;
    }
    // Each set is in values_ as soon as it returns, so a batch has nothing to hold back or commit.
    void beginBatch() override {}
    void endBatch() override {}
    void close() override {}
    bool canSave() const override { return canSave_; }
    bool inUse() const override { return inUse_; }

private:
    // A value is returned only as the type it was last set with, never converted: after
    // setInt("lives", 3), getInt gives 3, but getBool("lives", true) gives the fallback, true.
    template <class T>
    T get(const std::string& key, const T& fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : fallback;
    }

    // Setting a key again replaces both its value and its type, whichever setter wrote it before.
    std::map<std::string, StoreValue> values_;
    // Only reported: when false, writes still go into values_ and read back.
    bool canSave_;
    bool inUse_;
};

}  // namespace

std::unique_ptr<SaveStore> openMemoryStore() { return std::make_unique<MemoryStore>(true, false); }
std::unique_ptr<SaveStore> openUnsavedMemoryStore(bool inUse) { return std::make_unique<MemoryStore>(false, inUse); }

}  // namespace eng
