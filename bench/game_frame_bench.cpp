// One frame of the game screen on Europe 1914 after a real game start: the client buffer rebuilt
// (background, boxes, date and mini map, buttons, the composed map copied in) and copied to the
// window, at 1024 x 768 and 1600 x 1200, with and without composing the map first. The composition
// alone keeps its own target (map_composition_bench). Also the hover over the map with a unit
// selected: the mouse onto another reachable tile (path, cost label, info bar, copy and presentation),
// and the HUD's boxes one at a time: the unit box, the resource box, the MPP table and the info bar's
// description of a tile, each composed in the buffer and copied to the window. A game frame also gives
// the memory the sheets keep of the frames they drew (kept_frames_MB). Run it from an optimised build.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "bench/started_game.h"
#include "engine/game.h"
#include "platform/gfx/key_runs.h"

namespace {

using namespace qz7;
using bench::GameWindow;

void GameFrame(benchmark::State& state) {
    GameWindow gw(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    MainWindow& w = *gw.window;
    const bool compose = state.range(2) != 0;
    if (!w.initialized) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        if (compose) w.draw_map_layers_on_background();
        w.draw_reset_buffer_dc();
        w.draw_client_buffer_to_screen();
    }
    state.counters["width"] = static_cast<double>(w.client_rect().width());
    // What the sheets keep of the frames drawn, in the common format, for their keyed copies.
    state.counters["kept_frames_MB"] = static_cast<double>(plat::gfx::keyed_frame_bytes()) / (1 << 20);
}
BENCHMARK(GameFrame)
    ->ArgNames({"width", "height", "compose"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1600, 1200, 0})
    ->Args({1600, 1200, 1})
    ->Unit(benchmark::kMillisecond);

// The mouse moving between two tiles of the selected unit's range; the preview's pause costs no time on
// the null backend's clock.
void HoverTileChange(benchmark::State& state) {
    GameWindow gw(1024, 768);
    MainWindow& w = *gw.window;
    if (!w.initialized) {
        state.SkipWithError("the game did not start");
        return;
    }
    Game& g = *w.game;
    std::optional<MapPosition> unit;
    std::vector<plat::gfx::Point> tiles;
    for (int32_t x = w.map_offset_x; x < w.map_offset_x + w.max_visible_horizontal_tiles() && !unit; ++x)
        for (int32_t y = w.map_offset_y; y < w.map_offset_y + w.max_visible_vertical_tiles() && !unit; ++y) {
            const Ref<Unit> u = g.unit_at({x, y});
            if (!u || !g.friendly_unit(u) || u->type_id != Game::land_type_id || u->action_points < 2)
                continue;
            tiles.clear();
            const auto range = g.calculate_unit_movement_range_list(u, {x, y}, make_ref<PositionList>());
            for (const auto& e : *range) {
                const std::optional<plat::gfx::Point> p = w.mouse_map_position(e->node2);
                if (e->node2 != MapPosition{x, y} && !g.has_unit(e->node2) && p &&
                    MainWindow::mouse_on_rect(w.game_rect, p->x, p->y))
                    tiles.push_back(*p);
            }
            if (tiles.size() >= 2) unit = MapPosition{x, y};
        }
    if (!unit) {
        state.SkipWithError("no unit of the player with room to move on the view");
        return;
    }
    // The turn's first dialogs wait for a window with the focus, which this one never gets.
    w.new_units_dialog_skipped = false;
    w.show_splash_1 = w.show_splash_2 = w.show_main_screen = false;
    w.show(plat::ui::SW_SHOW);
    const plat::gfx::Point at = *w.mouse_map_position(*unit);
    w.on_left_button_down(0, at.x, at.y);
    if (!w.selected_unit_is_moveable) {
        state.SkipWithError("the unit was not selected");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        const plat::gfx::Point p = tiles[k++ % 2];
        w.on_mouse_move(0, p.x, p.y);
    }
    state.counters["reachable"] = static_cast<double>(tiles.size());
}
BENCHMARK(HoverTileChange)->Name("hover_tile_change")->Unit(benchmark::kMillisecond);

// One box of the HUD redrawn and copied to the screen: 0 the unit box of a unit of the player, 1 the
// resource box of a city, 2 the MPP table, 3 the info bar over that city.
void HudBoxes(benchmark::State& state) {
    GameWindow gw(1024, 768);
    MainWindow& w = *gw.window;
    if (!w.initialized) {
        state.SkipWithError("the game did not start");
        return;
    }
    Game& g = *w.game;
    std::optional<MapPosition> unit, city;
    for (int32_t x = 0; x < w.map_width; ++x)
        for (int32_t y = 0; y < w.map_height; ++y) {
            const Ref<Unit> u = g.unit_at({x, y});
            if (!unit && u && g.friendly_unit(u)) unit = MapPosition{x, y};
            const Ref<Resource> r = g.resource_at({x, y});
            if (!city && r && r->id == 4) city = MapPosition{x, y};
        }
    if (!unit || !city) {
        state.SkipWithError("Europe 1914 has no unit of the player or no city");
        return;
    }
    const int64_t box = state.range(0);
    for (auto _ : state) {
        switch (box) {
            case 0: w.draw_unit_text_to_screen(unit->x, unit->y); break;
            case 1: w.draw_resource_text_to_screen(city->x, city->y); break;
            case 2: w.draw_mpp_text_to_screen(); break;
            default: w.draw_info_bar_text_to_screen(city->x, city->y); break;
        }
    }
}
BENCHMARK(HudBoxes)->Name("hud_boxes")->ArgName("box")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
