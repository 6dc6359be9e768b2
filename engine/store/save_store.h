// The game's persistent typed key-value store: bool, int and string values under string keys.
//
// Every read passes a default, returned when the key is missing or holds another type. Every write
// is durable when the call returns, unless it is inside a batch: a batch is committed as one
// transaction when the outermost Batch ends, so a crash in the middle leaves none of its writes.
// A write that cannot reach the disk is kept in memory, so that the game reads back what it wrote,
// and is saved with everything else unsaved at the next write that succeeds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using StoreValue = std::variant<bool, int, std::string>;

struct StoreEntry {
    std::string key;
    StoreValue value;
};

class SaveStore {
public:
    virtual ~SaveStore() = default;

    virtual bool getBool(const std::string& key, bool fallback) const = 0;
    virtual int getInt(const std::string& key, int fallback) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Every key with its value, sorted by key.
    virtual std::vector<StoreEntry> dump() const = 0;

    // Writes ahead the room that later writes use, where the opening left that until the game is
    // showing (so that its first frame need not wait for it); does nothing otherwise.
    virtual void reserveRoom() {}

    // Batches nest; only the outermost end commits.
    virtual void beginBatch() = 0;
    virtual void endBatch() = 0;

    // Closes the underlying file; later calls are no-ops that read defaults. Also done by the destructor.
    virtual void close() = 0;

    // False while what the game writes does not reach the disk: a write failed (until one succeeds
    // again), the file could only be opened read-only, or the store fell back to memory.
    virtual bool canSave() const { return true; }
    // The file that holds the store; empty for a store in memory.
    virtual std::string file() const { return {}; }
    // True when the store stands in for a save that another copy of the game holds: it cannot save
    // for that reason, not for a fault of the disk.
    virtual bool inUse() const { return false; }
    // How many times the file was found deleted or replaced under the running game, and everything
    // the game holds written to its path anew.
    virtual int rewrites() const { return 0; }

    // Scoped batch: `{ SaveStore::Batch batch(store); ...writes... }`.
    class Batch {
    public:
        explicit Batch(SaveStore& store) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SaveStore& store_;
    };
};

// A store that lives in memory only (tests, and runs that keep nothing).
std::unique_ptr<SaveStore> openMemoryStore();
// The same, standing in for a file that cannot be used: canSave() is false, and inUse() is `inUse`.
std::unique_ptr<SaveStore> openUnsavedMemoryStore(bool inUse = false);

}  // namespace eng

namespace eng {

// The store the game reads and writes. Until the application sets one, it is a memory store.
SaveStore& saveStore();
// Replaces (and closes) the current store.
void setSaveStore(std::unique_ptr<SaveStore> store);

}  // namespace eng
