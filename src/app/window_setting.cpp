/*
 * Reads and writes the window's place and its full-screen flag, each under separate keys.
 */
#include "app/window_setting.h"

namespace window_setting {

std::optional<Place> load(const eng::SaveStore& store) {
    Place place{store.getInt(kXKey, 0), store.getInt(kYKey, 0), store.getInt(kWidthKey, 0), store.getInt(kHeightKey, 0)};
    auto fits = [](int size) { return size >= kSmallest && size <= kLargest; };
    // A size never stored reads as 0, below kSmallest, so this also covers a first run. The
    // position isn't checked.
    if (!fits(place.width) || !fits(place.height)) return std::nullopt;
    return place;
}

void save(eng::SaveStore& store, const Place& place) {
    // Batched so that the four numbers are kept together as one place.
    store.beginBatch();
    store.setInt(kXKey, place.x);
    store.setInt(kYKey, place.y);
    store.setInt(kWidthKey, place.width);
    store.setInt(kHeightKey, place.height);
    store.endBatch();
}

bool fullscreen(const eng::SaveStore& store) { return store.getBool(kFullscreenKey, false); }

void setFullscreen(eng::SaveStore& store, bool full) { store.setBool(kFullscreenKey, full); }

}  // namespace window_setting
