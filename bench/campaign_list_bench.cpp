// The memory of the campaign selection's list over a folder of large campaigns: eight campaigns of some
// 33 MB each (a map of 4096 x 120 cells) beside the shipped one, listed by the real dialog on the null
// backend after a real start-up. Reports the resident memory the open list adds to the main screen's
// and the peak while it reads the files, in MB. Target: the open list within 100 MB over the main
// screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/main_screen.h"
#include "bench/once.h"
#include "bench/process_memory.h"
#include "bench/program_folder.h"
#include "dialogs/front_end/select_campaign_dialog.h"
#include "engine/store/stored_files.h"
#include "platform/null/null_backend.h"
#include "platform/process.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/fixtures/campaign_builder.h"

namespace {

namespace fs = std::filesystem;

class NoLog final : public qz7::FailureLog {
  public:
    void log_failure(std::string_view, std::string_view) override {}
};

void CampaignListOfEightLargeFiles(benchmark::State& state) {
    const fs::path folder = qz7::bench::program_folder() / "Campaigns";
    {
        // Written once, then copied: every file is a campaign the game accepts.
        // A run that only shows the bench runs to its end lists maps of an eighth of the size.
        const int32_t width = qz7::bench::once() ? 512 : 4096;
        const qz7::Ref<qz7::Campaign> large = qz7::testing::CampaignBuilder(width, 120).build();
        NoLog log;
        qz7::general_store(*large, (folder / "Large 1.cgn").string(), log);
    }
    for (int i = 2; i <= 8; ++i)
        fs::copy_file(folder / "Large 1.cgn", folder / ("Large " + std::to_string(i) + ".cgn"));
    state.counters["file_MB"] = static_cast<double>(fs::file_size(folder / "Large 1.cgn")) / 1e6;
    // The program starts with none of the writing's memory.
    plat::return_free_memory();

    auto& nb = plat::test::use_null_backend();
    nb.modes = {{1024, 768, 32}};
    qz7::set_platform_bridge(qz7::make_host_platform_bridge());
    {
        qz7::MainWindow window;
        if (!qz7::bench::start_on_main_screen(window)) state.SkipWithError("start-up checks failed");
        for (auto _ : state) {
            const long main_screen = qz7::bench::status_kb("VmRSS");
            qz7::bench::reset_peak();
            long open = 0;
            long listed = 0;
            long readable = 0;
            nb.script.expect_modal("select_campaign_dialog")
                .inspect([&](plat::ui::Window&) {
                    open = qz7::bench::status_kb("VmRSS");
                    const qz7::SelectCampaignDialog& list = window.select_campaign_dialog();
                    listed = list.count();
                    for (const std::string& d : list.campaign_description_list)
                        readable += d != window.localized_text("#FILE_READ_ERROR=");
                })
                .end_with(plat::ui::IDCANCEL);
            window.select_campaign_dialog().run();
            state.counters["listed"] = static_cast<double>(listed);
            state.counters["readable"] = static_cast<double>(readable);
            state.counters["open_over_main_screen_MB"] = static_cast<double>(open - main_screen) / 1024.0;
            state.counters["peak_over_main_screen_MB"] =
                static_cast<double>(qz7::bench::status_kb("VmHWM") - main_screen) / 1024.0;
        }
        plat::ui::windows().set_main_window(nullptr);
    }
    plat::ui::windows().reset();
    qz7::set_platform_bridge(nullptr);
}
BENCHMARK(CampaignListOfEightLargeFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
