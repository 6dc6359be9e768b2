// The process-wide store: a memory store until the game sets the one it opened.
#include "engine/store/save_store.h"

namespace eng {
namespace {

std::unique_ptr<SaveStore>& current() {
    static std::unique_ptr<SaveStore> store;
    return store;
}

}  // namespace

SaveStore& saveStore() {
    if (!current()) current() = openMemoryStore();
    return *current();
}

void setSaveStore(std::unique_ptr<SaveStore> store) {
    if (current()) current()->close();
    current() = std::move(store);
}

}  // namespace eng
