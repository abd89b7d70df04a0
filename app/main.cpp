// qz7-tuv: the game. It runs from its program folder (the working folder) and takes no arguments.
#include <cstdio>

#include "app/application.h"
#include "app/program_icons.h"
#include "platform/sdl/sdl_backend.h"
#include "sound/sound.h"

int main() {
    qz7::add_program_icons();
    plat::sdl::SdlBackend* backend = plat::sdl::use_sdl_backend();
    if (!backend) {
        std::fprintf(stderr, "qz7-tuv: no display could be opened: %s\n", SDL_GetError());
        return 1;
    }
    qz7::MainWindow::sound_factory() = [](qz7::MainWindow& window, plat::ddraw::DirectX7&, const std::string& path) {
        return std::static_pointer_cast<qz7::SoundControl>(qz7::Sound::make(&window, path));
    };
    {
        qz7::Application application;
        application.make();
    }
    backend->shutdown();
    return 0;
}
