// The four coloured films that go into the lamp "item3_16a", and which of them the item menu has seen
// set into it. Each film has an overlay over the enlarged lamp and a save key that is true until the
// film is set in.
#pragma once

#include <span>
#include <string_view>

namespace inventory {

// Which films are in the lamp, as far as the open item menu knows.
struct LampFilmsLit {
    bool lampBlueLit = false;
    bool lampGreenLit = false;
    bool lampRedLit = false;
    bool lampYellowLit = false;

    bool any() const { return lampBlueLit || lampGreenLit || lampRedLit || lampYellowLit; }
    bool all() const { return lampBlueLit && lampGreenLit && lampRedLit && lampYellowLit; }
};

struct LampFilm {
    std::string_view saveKey;      // true (the default) while the film is still out of the lamp
    int overlayTag;
    std::string_view image;
    float fx, fy;                  // position, fractions of the window
    int z;                         // above or below the enlarged lamp (z 9)
    bool LampFilmsLit::*lit;
};

// In the order the overlays are built: blue, green, red, yellow.
std::span<const LampFilm> lampFilms();
// The film with that save key, null when there is none.
const LampFilm* findLampFilm(std::string_view saveKey);

}  // namespace inventory
