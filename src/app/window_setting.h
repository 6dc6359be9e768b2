// The desktop window's place and whether it fills the screen, kept in the save store under keys of
// their own so that the next run opens where this one closed: "desktop:windowX", "desktop:windowY",
// "desktop:windowWidth", "desktop:windowHeight" (ints, in screen pixels) and "settings:fullscreen"
// (bool, default false).
#pragma once

#include <optional>

#include "engine/store/save_store.h"

namespace window_setting {

inline constexpr const char* kXKey = "desktop:windowX";
inline constexpr const char* kYKey = "desktop:windowY";
inline constexpr const char* kWidthKey = "desktop:windowWidth";
inline constexpr const char* kHeightKey = "desktop:windowHeight";
inline constexpr const char* kFullscreenKey = "settings:fullscreen";
inline constexpr int kSmallest = 64, kLargest = 16384;  // as --width and --height take

struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};

// The place kept; nothing when none is, or when its size is outside kSmallest to kLargest.
std::optional<Place> load(const eng::SaveStore& store);
void save(eng::SaveStore& store, const Place& place);

bool fullscreen(const eng::SaveStore& store);
void setFullscreen(eng::SaveStore& store, bool full);

}  // namespace window_setting
