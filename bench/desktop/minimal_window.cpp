// bench_minimal_window [--clicks]: the baseline of the desktop benchmarks. A
// minimal SDL2 program that opens a 640 x 480 window, fills it with one
// colour (#4080C0), presents it once and waits to be ended; with --clicks,
// each release of a mouse button fills it with the other of two colours
// (#C08040, then #4080C0 again) and presents it. It draws through the
// window surface without OpenGL, as the program does.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv)
{
    bool clicks = argc > 1 && std::strcmp(argv[1], "--clicks") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr)
        return 1;
    const Uint32 colours[2] = {SDL_MapRGB(surface->format, 0x40, 0x80, 0xC0),
                               SDL_MapRGB(surface->format, 0xC0, 0x80, 0x40)};
    int shown = 0;
    SDL_FillRect(surface, nullptr, colours[shown]);
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
        if (clicks && event.type == SDL_MOUSEBUTTONUP) {
            shown = 1 - shown;
            SDL_FillRect(surface, nullptr, colours[shown]);
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
