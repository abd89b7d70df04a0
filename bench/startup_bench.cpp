// Start-up to the first main-screen picture on the null backend: every check, the DirectX objects, the
// main-screen pictures read from a generated program folder, and the first main-screen paint (the
// opening splash images, which run for seconds on purpose, left out). Target: well under a second.
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/program_folder.h"
#include "platform/null/null_backend.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace {

void StartUpToMainScreen(benchmark::State& state) {
    qz7::bench::program_folder();
    auto& nb = plat::test::use_null_backend();
    nb.modes = {{1024, 768, 32}};
    qz7::set_platform_bridge(qz7::make_host_platform_bridge());
    for (auto _ : state) {
        qz7::MainWindow window;
        window.make();
        if (!window.runable) state.SkipWithError("start-up checks failed");
        window.show_splash_1 = false;
        window.show_main_screen = true;
        window.show(plat::ui::SW_SHOWNORMAL);
        benchmark::DoNotOptimize(window.main_screen_shown);
        state.PauseTiming();
        plat::ui::windows().set_main_window(nullptr);
        plat::ui::windows().reset();
        state.ResumeTiming();
    }
    qz7::set_platform_bridge(nullptr);
}
BENCHMARK(StartUpToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
