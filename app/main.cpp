// qz7-tuv: the game. It runs from its program folder (the working folder) and takes no arguments.
#include <cstdio>

#include "app/application.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    plat::sdl::SdlBackend* backend = plat::sdl::use_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "qz7-tuv: no display could be opened: %s\n", SDL_GetError());
        return 1;
    }
    {
        qz7::Application application;
        application.make();
    }
    backend->shutdown();
    return 0;
}
