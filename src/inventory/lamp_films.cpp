/*
 * Keeps the constant table that ties each lamp film's save key to its overlay and to its flag in
 * LampFilmsLit.
 */
#include "inventory/lamp_films.h"

#include <array>

namespace inventory {
namespace {

// Blue and green have z 8, behind the enlarged lamp at 9; red and yellow have z 10, in front of
// it.
constexpr std::array<LampFilm, 4> kLampFilms{{
    {"item3_16aBlue",   341, "item3_16aBlue.png",   0.535f, 0.635f, 8,  &LampFilmsLit::lampBlueLit},
    {"item3_16aGreen",  342, "item3_16aGreen.png",  0.48f,  0.635f, 8,  &LampFilmsLit::lampGreenLit},
    {"item3_16aRed",    343, "item3_16aRed.png",    0.535f, 0.62f,  10, &LampFilmsLit::lampRedLit},
    {"item3_16aYellow", 344, "item3_16aYellow.png", 0.48f,  0.62f,  10, &LampFilmsLit::lampYellowLit},
}};

}  // namespace

std::span<const LampFilm> lampFilms() { return kLampFilms; }

const LampFilm* findLampFilm(std::string_view saveKey) {
    for (const LampFilm& film : kLampFilms)
        if (film.saveKey == saveKey) return &film;
    return nullptr;
}

}  // namespace inventory
