// Starts SDL, opens a hidden window of the game's size with the renderer the game picks (the
// same choice, so both stand on the same renderer path), presents one cleared frame and quits;
// with --screenshot FILE it first saves that frame as the game's screenshot run does.
// `tilerise --screenshot` is measured against it.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/Screenshot.h"

int main(int argc, char** argv) {
    bool software = false;
    const char* screenshot = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--software") == 0) software = true;
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tilerise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? tilerise::sdl::CreateWindowRenderer(window, software, true) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "No window or renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 43, 45, 66, 255);
    SDL_RenderClear(renderer);
    int status = 0;
    if (screenshot && !tilerise::sdl::SaveScreenshot(renderer, screenshot)) status = 1;
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
