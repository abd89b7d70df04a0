#pragma once
// The main window of a game on a campaign with every surface and sheet made, at a view size given,
// for the benchmarks of the map's drawing; on the null backend, or on the SDL backend when one is
// installed before.
#include <memory>

#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/program_folder.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "platform/null/null_backend.h"
#include "tools/campaign/compiler.h"

namespace qz7::bench {

inline Ref<Campaign> europe() {
    static const Ref<Campaign> compiled = campaign::compile_campaign_file(QZ7_DATA_DIR "/campaigns/europe1914/main.toml");
    return deep_copy(compiled);
}

// The main window of a game on the campaign, with every surface and sheet, at the view size given.
class ComposingWindow {
  public:
    ComposingWindow(const Ref<Campaign>& campaign, int32_t width, int32_t height, bool fog, bool null_backend = true) {
        program_folder();
        if (null_backend) {
            auto& nb = plat::test::use_null_backend();
            // The program starts on the screen of its settings; the view size is set afterwards.
            nb.screen_info = {1024, 768, 32, false};
            nb.modes = {{1024, 768, 32}};
            // Away from the screen's edges, where the timer would scroll the view.
            nb.cursor = {512, 384};
        }
        set_platform_bridge(make_host_platform_bridge());
        window = std::make_unique<MainWindow>();
        window->make();
        MainWindow& w = *window;
        auto options = make_ref<Options>();
        options->fog_of_war = fog;
        options->weather = true;
        options->ai = true;
        campaign->axis_turn = true;
        w.game = Game::make_at(campaign, options, w.execution_path(), Time{10, 0, 0});
        Game& g = *w.game;
        g.calculate_land_connection_map_without_neutral_tiles();
        g.calculate_naval_connection_map_with_blocking_tiles_and_ports();
        g.set_land_connection_map(g.land_connection_map_without_neutral_tiles);
        g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles_and_ports);
        if (fog) g.calculate_fog_of_war(true);
        w.main_window_width = width;
        w.main_window_height = height;
        w.map_width = campaign->tile_map->width();
        w.map_height = campaign->tile_map->height();
        w.set_game_rect();
        w.set_map_rect();
        w.initialize_primary_surface();
        w.initialize_map_surface();
        w.initialize_map_buffer_surface();
        w.refresh_surfaces();
        w.initialize_zoom_buffer_surface();
        w.initialize_war_map_buffer_surface();
        w.initialized = true;
        w.national_colors = true;
        w.unit_strength_values = true;
        w.verify_mirror_status_of_unit_map();
        // A view in the middle of the map.
        w.map_offset_x = std::max(0, (w.map_width - w.max_visible_horizontal_tiles()) / 2) & ~1;
        w.map_offset_y = std::max(0, (w.map_height - w.max_visible_vertical_tiles()) / 2);
    }
    // The HUD around the map that the timer's work and the records reach: the mini map and the boxes;
    // a window shown then paints no opening splash or main screen.
    void initialize_hud() {
        MainWindow& w = *window;
        w.show_splash_1 = w.show_splash_2 = false;
        w.show_main_screen = false;
        w.initialize_mini_map_dc();
        w.initialize_mini_tile_dc();
        w.initialize_flag_sprite_dc();
        w.initialize_background_bitmap();
        w.initialize_info_bar_dc();
        w.initialize_unit_box_bitmap();
        w.initialize_date_mini_map_box_bitmap();
        w.initialize_flag_mpp_box_bitmap();
    }
    ~ComposingWindow() {
        window.reset();
        set_platform_bridge(nullptr);
    }
    std::unique_ptr<MainWindow> window;
};

}  // namespace qz7::bench
