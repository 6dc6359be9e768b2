// The bare SDL program that sdl_startup_bench sets beside the game: it opens a window of the game's
// size, draws the game's first picture (the logo, decoded by SDL2_image) where the game draws it and
// presents one frame, then exits. It links SDL2 and SDL2_image alone. Argument: the logo's file.
#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 854, 480, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* logo = r ? IMG_Load(argv[1]) : nullptr;
    SDL_Texture* texture = logo ? SDL_CreateTextureFromSurface(r, logo) : nullptr;
    if (!texture) return 3;
    // Made at twice its size, as the game's pictures are: half its pixels, centred.
    const SDL_Rect at{(854 - logo->w / 2) / 2, (480 - logo->h / 2) / 2, logo->w / 2, logo->h / 2};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, texture, nullptr, &at);
    SDL_RenderPresent(r);
    return 0;
}
