// Start-up. StartUpToMainScreen, on the null backend: every check, the DirectX objects, the
// main-screen pictures read from a generated program folder, and the first main-screen paint (the
// opening splash images, which run for seconds on purpose, left out). RealStart, on the SDL backend
// with SDL's dummy video and audio drivers, as the program starts: from the backend's start to the
// first picture presented (arg 0), and, with the splash images clicked through, to the first
// presented picture of the main screen (arg 1); the documented waits of the sequence are part of it.
// Target: well under a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/application.h"
#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/main_screen.h"
#include "bench/once.h"
#include "bench/program_folder.h"
#include "platform/null/null_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "sound/sound.h"

namespace {

void StartUpToMainScreen(benchmark::State& state) {
    qz7::bench::program_folder();
    auto& nb = plat::test::use_null_backend();
    nb.modes = {{1024, 768, 32}};
    qz7::set_platform_bridge(qz7::make_host_platform_bridge());
    for (auto _ : state) {
        qz7::MainWindow window;
        if (!qz7::bench::start_on_main_screen(window)) state.SkipWithError("start-up checks failed");
        benchmark::DoNotOptimize(window.main_screen_shown);
        state.PauseTiming();
        plat::ui::windows().set_main_window(nullptr);
        plat::ui::windows().reset();
        state.ResumeTiming();
    }
    qz7::set_platform_bridge(nullptr);
}
BENCHMARK(StartUpToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(qz7::bench::iterations(5));

void RealStart(benchmark::State& state) {
    const bool to_main_screen = state.range(0) != 0;
    qz7::bench::program_folder();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    qz7::set_platform_bridge(qz7::make_host_platform_bridge());
    qz7::MainWindow::sound_factory() = [](qz7::MainWindow& window, plat::ddraw::DirectX7&, const std::string& path) {
        return std::static_pointer_cast<qz7::SoundControl>(qz7::Sound::make(&window, path));
    };
    for (auto _ : state) {
        // Timed by hand to the presented picture: the splash images' own loops hold the quit message
        // until they end, seconds later.
        const auto start = std::chrono::steady_clock::now();
        double seconds = -1;
        plat::sdl::SdlBackend* backend = plat::sdl::use_sdl_backend();
        if (!backend) {
            state.SkipWithError("SDL's dummy video driver did not start");
            break;
        }
        {
            qz7::Application application;
            qz7::MainWindow& w = application.main_window();
            if (!w.runable) state.SkipWithError("start-up checks failed");
            if (to_main_screen) w.show_splash_1 = false, w.show_main_screen = true;
            backend->set_present_observer([&] {
                if (seconds >= 0 || (to_main_screen && !w.main_screen_shown)) return;
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                plat::ui::windows().post_quit(0);
            });
            application.make();
            backend->set_present_observer(nullptr);
            plat::ui::windows().set_main_window(nullptr);
        }
        plat::ui::windows().reset();
        backend->shutdown();
        state.SetIterationTime(seconds);
    }
    qz7::MainWindow::sound_factory() = nullptr;
    qz7::set_platform_bridge(nullptr);
}
BENCHMARK(RealStart)
    ->ArgName("main_screen")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(qz7::bench::iterations(3));

}  // namespace
