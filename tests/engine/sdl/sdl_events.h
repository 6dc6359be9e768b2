// SDL events made by hand, as the player's mouse, fingers, keys and window would make them.
#pragma once

#include <SDL.h>

namespace sdl_events {

// Starts from an event of zeros and fills in only the button fields. Pass SDL_TOUCH_MOUSEID as
// `which` for a click that SDL made from a touch.
inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// `state` is the mask of buttons held: the default makes a drag with the left button, 0 a hover.
inline SDL_Event mouseMotion(int x, int y, Uint32 state = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Makes key presses only, never releases.
inline SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = modifiers;
    e.key.repeat = repeat;
    return e;
}

// For a size change `a` and `b` are the new width and height.
inline SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

}  // namespace sdl_events
