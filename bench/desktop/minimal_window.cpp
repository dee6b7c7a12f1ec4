// bench_minimal_window: the baseline of the start-up benchmark. A minimal
// SDL2 program that opens a 640 x 480 window, fills it with one colour
// (#4080C0), presents it once and waits to be ended. It draws through the
// window surface without OpenGL, as the program does.
#include <SDL.h>

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window =
        SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr)
        return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x40, 0x80, 0xC0));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
