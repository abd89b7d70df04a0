// The map composed at full size (every layer and decoration of a 1024 x 768 or 1600 x 1200 view onto
// the map surface, with the generated sheets) and the unit facing that runs after every move. Target:
// under 4 ms a composition of a 1024 x 768 view. Counters: the frames blitted per composition, in
// total and by layer, and the millions of pixels they write (written_Mpx: the pixels of their sources
// other than the key). Run it from an optimised build.
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "bench/composing_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "platform/gfx/key_runs.h"
#include "platform/null/null_backend.h"
#include "tools/campaign/campaign_defaults.h"
#include "tools/campaign/compiler.h"

namespace {

using namespace qz7;
using bench::ComposingWindow;
using bench::europe;

// A 40 x 30 map of land with `units` units of both sides placed at random, and some rivers and towns.
Ref<Campaign> dense(int32_t units) {
    const int32_t w = 40, h = 30;
    Ref<Campaign> c = europe();
    c->tile_map = Map<Ref<Tile>>::make(w, h);
    for (auto* layer : {&c->river_map, &c->rail_map, &c->road_map, &c->symbol_map, &c->naval_map,
                        &c->intelligence_map, &c->trench_map})
        *layer = ObjectLayer::make(w, h);
    c->terrain_map = Map<Ref<Terrain>>::make(w, h);
    c->resource_map = Map<Ref<Resource>>::make(w, h);
    c->unit_map = Map<Ref<Unit>>::make(w, h);
    c->raider_map = Map<Ref<Unit>>::make(w, h);
    c->text_map = Map<Ref<MapText>>::make(w, h);
    for (auto* layer : {&c->weather_map, &c->control_map, &c->fog_of_war_map, &c->resource_fog_of_war_map,
                        &c->ai_fog_of_war_map, &c->ai_resource_fog_of_war_map})
        *layer = IntLayer::make(w, h);
    c->weather_map->fill(1);
    c->plan_map = Map<Ref<PlanEvent>>::make(w, h);
    c->waypoint_map = Map<Ref<List<MapPosition>>>::make(w, h);
    std::mt19937 random(7);
    const int32_t axis = 1, allied = 2;
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y) {
            const Ref<Tile> t = make_ref<Tile>();
            t->type_id = 1;
            t->index = 1 + static_cast<int32_t>(random() % 60);
            t->country_id = t->control_id = x < w / 2 ? axis : allied;
            c->tile_map->put(t, x, y);
            if (random() % 4 == 0) {
                const Ref<Terrain> river = make_ref<Terrain>();
                river->index = 1 + static_cast<int32_t>(random() % 40);
                c->river_map->put(river, x, y);
            }
            if (random() % 12 == 0) {
                const Ref<Resource> r = campaign::make_resource(4, 5);
                r->index = 3;
                c->resource_map->put(r, x, y);
            }
        }
    for (int32_t placed = 0; placed < units;) {
        const int32_t x = static_cast<int32_t>(random() % w), y = static_cast<int32_t>(random() % h);
        if (c->unit_map->item(x, y)) continue;
        const Ref<Unit> u = campaign::make_unit(2);
        u->country_id = u->control_id = random() % 2 ? axis : allied;
        u->index = 53 * (u->country_id - 1) + 2;
        u->strength = 8;
        u->morale = 80.0f;
        u->combat_target_info = make_ref<CombatTargetStruct>();
        c->unit_map->put(u, x, y);
        ++placed;
    }
    return c;
}

// The layer a blit belongs to, by its source sheet.
std::string layer_of(const MainWindow& w, const plat::ddraw::Surface* source) {
    if (source == w.tile_surface.get() || source == w.light_tile_surface.get()) return "tiles";
    if (source == w.national_tile_surface.get()) return "national";
    if (source == w.river_surface.get() || source == w.light_river_surface.get()) return "rivers";
    if (source == w.terrain_surface.get() || source == w.light_terrain_surface.get()) return "terrain";
    if (source == w.road_surface.get() || source == w.rail_surface.get()) return "roads_rails";
    return "units_resources";
}

void compose(benchmark::State& state, const Ref<Campaign>& campaign, int32_t width, int32_t height, bool fog) {
    ComposingWindow cw(campaign, width, height, fog);
    MainWindow& w = *cw.window;
    std::map<std::string, int64_t> by_layer;
    int64_t total = 0, solid = 0;
    plat::ddraw::set_blit_observer([&](const plat::ddraw::BlitRecord& b) {
        if (b.target != w.map_surface.get()) return;
        ++total;
        ++by_layer[layer_of(w, b.source)];
        // The pixels the blit writes: those of its source rectangle that are not the sheet's key.
        using namespace plat::ddraw;
        const bool keyed = b.flags & (b.kind == BlitRecord::Kind::blt_fast ? DDBLTFAST_SRCCOLORKEY : DDBLT_KEYSRC);
        const auto key = keyed ? b.source->source_color_key() : std::nullopt;
        for (int y = b.source_rect.top; y < b.source_rect.bottom; ++y)
            for (int x = b.source_rect.left; x < b.source_rect.right; ++x)
                solid += !key || (b.source->pixel(x, y) & 0xFFFFFFu) != key->low;
    });
    w.draw_map_layers_on_background();
    const int64_t per_composition = total;
    const std::map<std::string, int64_t> layers = by_layer;
    plat::ddraw::set_blit_observer(nullptr);
    for (auto _ : state) w.draw_map_layers_on_background();
    state.counters["blits"] = static_cast<double>(per_composition);
    state.counters["written_Mpx"] = static_cast<double>(solid) / 1e6;
    for (const auto& [layer, n] : layers) state.counters[layer] = static_cast<double>(n);
}

void EuropeView(benchmark::State& state) {
    compose(state, europe(), static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
            state.range(2) != 0);
}
BENCHMARK(EuropeView)
    ->ArgNames({"width", "height", "fog"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1600, 1200, 0})
    ->Args({1600, 1200, 1})
    ->Unit(benchmark::kMillisecond);

void DenseView(benchmark::State& state) {
    compose(state, dense(static_cast<int32_t>(state.range(0))), 1024, 768, state.range(1) != 0);
}
BENCHMARK(DenseView)
    ->ArgNames({"units", "fog"})
    ->Args({150, 0})
    ->Args({150, 1})
    ->Args({600, 0})
    ->Args({600, 1})
    ->Unit(benchmark::kMillisecond);

// Every overlay on at once (grid, borders, weather, convoy routes, supply values, chat lines, with the
// labels and morale bars that are always drawn), and each overlay painter alone, whose time over the
// whole composition is its share.
void every_overlay_on(MainWindow& w) {
    w.grid = w.borders = w.showing_supply = true;
    w.national_morale_objectives = w.alternate_capitals = true;
    w.debug_logs = true;
    w.chat_list.emplace();
    for (int i = 0; i < 6; ++i) w.chat_list->push_back({"A line of the chat, number " + std::to_string(i), white});
    Game& g = *w.game;
    g.calculate_map_supply(true);
    // Two routes across the view: one along a row, one zig-zagging down it.
    for (int32_t r = 0; r < 2; ++r) {
        const Ref<PositionList> route = make_ref<PositionList>();
        for (int32_t k = 0; k < 7; ++k)
            route->extend(r == 0 ? MapPosition{w.map_offset_x + 1 + 2 * k, w.map_offset_y + 3}
                                 : MapPosition{w.map_offset_x + 2 + k, w.map_offset_y + 2 + (k + 1) / 2});
        (r == 0 ? g.active_convoy_event_path_list : g.inactive_convoy_event_path_list)->extend(route);
    }
}

// With the keyed copies by spans of solid pixels, and pixel by pixel (runs 0) to compare.
void EveryOverlay(benchmark::State& state) {
    plat::gfx::use_key_runs(state.range(0) != 0);
    ComposingWindow cw(europe(), 1024, 768, true);
    MainWindow& w = *cw.window;
    every_overlay_on(w);
    w.draw_map_layers_on_background();
    for (auto _ : state) w.draw_map_layers_on_background();
    plat::gfx::use_key_runs(true);
}
BENCHMARK(EveryOverlay)->ArgName("runs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void OverlayAlone(benchmark::State& state) {
    using Painter = void (MainWindow::*)();
    static const std::pair<const char*, Painter> painters[] = {
        {"grid", &MainWindow::draw_grid_on_map_surface},
        {"borders", &MainWindow::draw_border_on_map_surface},
        {"weather_borders", &MainWindow::draw_weather_border_on_map_surface},
        {"storms", &MainWindow::draw_storms_on_map_surface},
        {"ground_borders", &MainWindow::draw_primary_weather_border_on_map_surface},
        {"frozen_seas", &MainWindow::draw_frozen_sea_border_on_map_surface},
        {"convoys", &MainWindow::draw_convoy_paths_on_map_surface},
        {"texts_and_labels", &MainWindow::draw_text_layer_on_map_surface},
        {"spotted_units", &MainWindow::draw_intelligence_spotted_units_on_map_surface},
        {"raiders", &MainWindow::draw_raiders_on_map_surface},
        {"chat", &MainWindow::draw_chat_list_on_map_surface},
        {"supply", &MainWindow::draw_land_supply_values_on_map_surface},
        {"morale_bars", &MainWindow::draw_national_morale_on_map_surface},
    };
    const auto& [name, painter] = painters[state.range(0)];
    state.SetLabel(name);
    ComposingWindow cw(europe(), 1024, 768, true);
    MainWindow& w = *cw.window;
    every_overlay_on(w);
    w.draw_map_layers_on_background();
    for (auto _ : state) (w.*painter)();
}
BENCHMARK(OverlayAlone)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

// Every unit's facing again, as after each move; the growth from 100 to 1000 units is the figure.
void VerifyMirrorStatus(benchmark::State& state) {
    ComposingWindow cw(dense(static_cast<int32_t>(state.range(0))), 1024, 768, true);
    MainWindow& w = *cw.window;
    for (auto _ : state) w.verify_mirror_status_of_unit_map();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(VerifyMirrorStatus)->ArgName("units")->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
