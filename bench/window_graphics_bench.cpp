// The game window's graphics on the null backend, over a copy of the generated program folder:
// - present_view: the map shown in a window, the whole view and one entry box, at 1024 x 768 and
//   1600 x 1200 (us per presentation);
// - game_start_graphics: every surface, sheet, device context and picture a game start makes at
//   1600 x 1200, then one zoom change to zoom 2 (ms, and the peak resident memory above the window's
//   own in peak_MB);
// - outlined_text: 1000 outlined texts in 14-pixel semibold with the real fonts, each with a font made
//   for the call as the painters do (the time per 1000 calls in us is the time per call in ns / 1000;
//   face_cache_hits is the share of font realisations the engine's face cache answered).
// Run it from an optimised build: the sanitizers of the test builds change every figure.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "app/execution_path.h"
#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/once.h"
#include "bench/process_memory.h"
#include "bench/program_folder.h"
#include "engine/game.h"
#include "platform/gfx/freetype_fonts.h"
#include "platform/null/null_backend.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/fixtures/campaign_builder.h"
#include "window/graphics_services.h"

namespace {

using qz7::MainWindow;

// The program folder of the run: the working folder at the first use, as in the program, removed at exit.
void enter_program_folder() { qz7::bench::program_folder(); }

// Settings for a screen and window of the given size, so start-up asks no question.
void set_screen_settings(int width, int height) {
    std::ifstream in("qz7.ini", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::pair<const char*, int> sizes[] = {{"#ORIGINAL_SCREEN_WIDTH= ", width},
                                                 {"#ORIGINAL_SCREEN_HEIGHT= ", height},
                                                 {"#WINDOW_WIDTH= ", width},
                                                 {"#WINDOW_HEIGHT= ", height}};
    for (const auto& [key, value] : sizes) {
        const size_t at = text.find(key);
        if (at == std::string::npos) continue;
        const size_t end = text.find('\r', at);
        text.replace(at, end - at, key + std::to_string(value));
    }
    std::ofstream("qz7.ini", std::ios::binary | std::ios::trunc) << text;
}

// The main window of a game on a 40 x 30 map, in a window of the given size, at zoom 0.
class GameWindow {
  public:
    GameWindow(int width, int height) {
        enter_program_folder();
        set_screen_settings(width, height);
        auto& nb = plat::test::use_null_backend();
        nb.screen_info = {width, height, 32, false};
        nb.modes = {{width, height, 32}};
        qz7::set_platform_bridge(qz7::make_host_platform_bridge());
        window_ = std::make_unique<MainWindow>();
        MainWindow& w = *window_;
        w.make();
        w.show_splash_1 = false;
        w.show_main_screen = true;
        w.show(plat::ui::SW_SHOWNORMAL);
        w.game = qz7::Game::make_at(qz7::testing::CampaignBuilder(40, 30).build(), qz7::make_ref<qz7::Options>(),
                                    qz7::program_execution_path(), qz7::Time{10, 20, 30});
        w.show_game = true;
        w.main_window_width = width;
        w.main_window_height = height;
        w.map_width = 40;
        w.map_height = 30;
        set_zoom(0);
    }
    ~GameWindow() {
        window_.reset();
        plat::ui::windows().set_main_window(nullptr);
        plat::ui::windows().reset();
        qz7::set_platform_bridge(nullptr);
    }
    MainWindow& operator*() { return *window_; }
    MainWindow* operator->() { return window_.get(); }

    void set_zoom(int zoom) {
        window_->zoom = zoom;
        window_->set_game_rect();
        window_->set_map_rect();
    }

    // What a game start makes, in its order.
    void make_graphics() {
        MainWindow& w = *window_;
        w.initialize_primary_surface();
        w.initialize_map_surface();
        w.initialize_map_buffer_surface();
        w.refresh_surfaces();
        w.initialize_zoom_buffer_surface();
        w.initialize_war_map_buffer_surface();
        w.initialize_map_dc(std::nullopt);
        w.initialize_filled_tile_dc();
        w.initialize_mini_map_dc();
        w.initialize_mini_tile_dc();
        w.initialize_game_menu_buttons_dc();
        w.initialize_medal_sprite_dc();
        w.initialize_flag_sprite_dc();
        w.initialize_interceptor_escort_dc();
        w.initialize_industry_dc();
        w.initialize_background_bitmap();
        w.initialize_info_bar_dc();
        w.initialize_unit_box_bitmap();
        w.initialize_resource_box_bitmap();
        w.initialize_date_mini_map_box_bitmap();
        w.initialize_combat_box_bitmap();
        w.initialize_flag_mpp_box_bitmap();
        w.initialize_logo_image();
        w.initialized = true;
    }

  private:
    std::unique_ptr<MainWindow> window_;
};

void present_view(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width == 1024 ? 768 : 1200;
    const bool entry_box = state.range(1) != 0;
    GameWindow w(width, height);
    w.make_graphics();
    w->map_offset_x = 4;
    w->map_offset_y = 3;
    const qz7::MapPosition inside{8, 6};
    for (auto _ : state) {
        if (entry_box)
            w->draw_map_entry_to_screen(inside);
        else
            w->draw_map_to_screen();
    }
    benchmark::DoNotOptimize(w->client_dc->get_pixel(width / 2, height / 2));
}
BENCHMARK(present_view)
    ->ArgNames({"width", "entry_box"})
    ->ArgsProduct({{1024, 1600}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void game_start_graphics(benchmark::State& state) {
    GameWindow w(1600, 1200);
    double peak = 0, map_surface = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->release_graphics_resources();
        w.set_zoom(0);
        malloc_trim(0);
        const long before = qz7::bench::status_kb("VmRSS");
        qz7::bench::reset_peak();
        state.ResumeTiming();
        w.make_graphics();
        // One turn of the wheel: zoom 2 and the sheets that follow it.
        w.set_zoom(2);
        w->refresh_surfaces();
        state.PauseTiming();
        peak = static_cast<double>(qz7::bench::status_kb("VmHWM") - before) / 1024;
        map_surface = static_cast<double>(w->map_surface->width()) * w->map_surface->height() * 4 / 1e6;
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["map_surface_MB"] = map_surface;
}
BENCHMARK(game_start_graphics)->Unit(benchmark::kMillisecond)->Iterations(qz7::bench::iterations(5));

// The real engine, counting the realisations it is asked for and the distinct fonts among them (the
// engine realises each distinct font once and answers the rest from its cache).
class CountingEngine final : public plat::gfx::FontEngine {
  public:
    explicit CountingEngine(std::shared_ptr<plat::gfx::FontEngine> real) : real_(std::move(real)) {}
    std::shared_ptr<const plat::gfx::FontFace> realize(const plat::gfx::LogFont& lf) override {
        ++asked;
        distinct.insert(std::make_tuple(lf.face, lf.height, lf.weight, lf.italic));
        return real_->realize(lf);
    }
    int64_t asked = 0;
    std::set<std::tuple<std::string, int, int, bool>> distinct;

  private:
    std::shared_ptr<plat::gfx::FontEngine> real_;
};

void outlined_text(benchmark::State& state) {
    plat::test::use_null_backend();
    std::shared_ptr<plat::gfx::FontEngine> real = plat::gfx::make_freetype_font_engine();
    if (!real) {
        state.SkipWithError("no fonts");
        return;
    }
    auto engine = std::make_shared<CountingEngine>(real);
    plat::gfx::set_font_engine(engine);
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(nullptr);
    dc->select(std::make_shared<plat::gfx::Bitmap>(1024, 768));
    static const char* const texts[] = {"Infantry Corps 12", "Verdun", "1916 June", "Supply 7", "Strength 10"};
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const plat::gfx::FontRef font =
                plat::gfx::create_font({14, 0, plat::gfx::FW_SEMIBOLD, false, false, 1, 0, "Arial"});
            const plat::gfx::Rect box = plat::gfx::rect_from_size((i % 8) * 128, (i / 8 % 25) * 30, 128, 30);
            qz7::DrawingRoutines::draw_outlined_text(*dc, nullptr, texts[i % 5], box, qz7::TEXT_CENTRED_ONE_LINE,
                                                     font, plat::gfx::rgb(235, 195, 0), 0, false, false, true);
        }
    }
    state.counters["face_cache_hits"] =
        engine->asked ? 1.0 - static_cast<double>(engine->distinct.size()) / static_cast<double>(engine->asked) : 0;
    plat::gfx::set_font_engine(nullptr);
}
BENCHMARK(outlined_text)->Unit(benchmark::kMicrosecond);

}  // namespace
