// The map composed layer by layer from the ground up, then the overlays: at full size into
// map_surface, or at the zoomed-out sizes into map_buffer_surface from shrunk copies of the full-size
// layers with the small layers painted between them; and the chat lines kept over it.
#include "app/failure_handling.h"
#include "window/map/map_layer.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

// The tiles a new unit may be placed on carry the selection's gold outline over their ground, river,
// forest and weather, which the light alone does not always stand out from (rain, snow).
constexpr int32_t kPlacementOutlineFrame = 3;

void outline_placement_tiles(MainWindow& w, bool to_buffer) {
    if (!w.placing_new_unit || w.playing_replay || w.unit_purchase_placement_list->is_empty()) return;
    const SpriteFrame* frame = sheet_frame(w.selection_sprite_array, kPlacementOutlineFrame);
    if (!frame) return;
    const VisibleTiles v = visible_tiles(w);
    for (const MapPosition& p : *w.unit_purchase_placement_list) {
        if (p.x < v.x0 || p.x > v.x1 || p.y < v.y0 || p.y > v.y1 || !v.painted(p.x, p.y)) continue;
        if (to_buffer)
            w.draw_sprite_to_buffer(w.selection_surface, *frame, p.x, p.y, 0, 0, false);
        else
            w.draw_sprite_on_map_surface(w.selection_surface, *frame, p.x, p.y);
    }
}

}  // namespace

void MainWindow::draw_map_layers_on_background() try {
    // Zoom 4 shows the war map. The main screen, and a game whose surfaces are not made yet, have no
    // map to compose.
    if (zoom >= 4 || !game || !map_surface) return;
    strength_plates_on_map_surface.clear();
    strength_plates_in_buffer.clear();
    map_texts_written.clear();
    if (zoom != 0) {
        try {
            compose_zoomed_map();
            return;
        } catch (...) {
            // The map is still shown, at full size; the line tells why the zoom was left.
            log_recovered_failure(*this, "draw_map_layers_on_background", std::current_exception());
        }
        fall_back_to_full_size();
    }
    Campaign& c = campaign_of(*this);
    draw_map_layer_on_map_surface(c.tile_map, loaded_frames(tile_sprite_array), tile_surface);
    draw_weather_border_on_map_surface();
    if (game->options->weather) {
        draw_storms_on_map_surface();
        draw_primary_weather_border_on_map_surface();
    }
    draw_frozen_sea_border_on_map_surface();
    if (national_colors) draw_map_layer_on_map_surface(c.tile_map, loaded_frames(national_tile_sprite_array), national_tile_surface);
    draw_map_layer_on_map_surface(c.river_map, loaded_frames(river_sprite_array), river_surface);
    draw_map_layer_on_map_surface(c.terrain_map, loaded_frames(terrain_sprite_array), terrain_surface);
    draw_map_layer_on_map_surface(c.road_map, loaded_frames(road_sprite_array), road_surface);
    draw_map_layer_on_map_surface(c.rail_map, loaded_frames(rail_sprite_array), rail_surface);
    draw_convoy_paths_on_map_surface();
    if (grid) draw_grid_on_map_surface();
    if (borders) draw_border_on_map_surface();
    draw_map_layer_on_map_surface(c.unit_map, loaded_frames(unit_sprite_array), unit_surface);
    outline_placement_tiles(*this, false);
    draw_intelligence_spotted_units_on_map_surface();
    draw_raiders_on_map_surface();
    draw_unit_activation_on_map_surface();
    // The texts and their labels over the units and their flags, which would hide them in part.
    draw_text_layer_on_map_surface();
    if (chat_lines_shown()) draw_chat_list_on_map_surface();
    if (showing_supply) draw_land_supply_values_on_map_surface();
    draw_national_morale_on_map_surface();
}
QZ7_WINDOW_GUARD("draw_map_layers_on_background")

void MainWindow::compose_zoomed_map() {
    using plat::ddraw::DDBLT_KEYSRC;
    using plat::ddraw::DDBLT_WAIT;
    using plat::gfx::Rect;
    Campaign& c = campaign_of(*this);
    if (!map_buffer_surface) raise_void_call();
    strength_plates_on_map_surface.clear();
    strength_plates_in_buffer.clear();
    map_texts_written.clear();
    const int32_t W = main_window_width, H = main_window_height;
    erase_surface(*map_buffer_surface, Rect{0, 0, W, H}, 0);
    // The full-size picture of the view, and its place in the buffer at the tile size of this zoom.
    const Rect scratch{0, 0, 2 * W + 128, 2 * H + 64};
    const int32_t th = tile_height();
    const Rect source{0, 0, map_rect.width() + 64,
                      map_rect.height() + (th * map_height > game_rect.height() + th ? 32 : 64)};
    const Rect dest{0, 0,
                    max_visible_horizontal_tiles() < map_width
                        ? game_rect.width() + half_tile_width()
                        : tile_width() * (map_width - 1) - half_tile_width() * (map_width - 2),
                    max_visible_vertical_tiles() < map_height ? game_rect.height() + half_tile_height()
                                                              : th * map_height};
    // Each group painted at full size is shrunk into the buffer; the later groups are keyed copies
    // over a scratch surface filled with the key, so they add only what they painted.
    auto copy = [&](int stage, uint32_t flags) {
        if (surface_lost(map_buffer_surface) || surface_lost(map_surface)) return;
        log_directx_failure(*this, "draw_map_layers_on_background_surface(" + std::to_string(stage) + ")",
                            map_buffer_surface->blt(&dest, *map_surface, &source, flags));
    };
    auto fill = [&](int stage) {
        if (surface_lost(map_surface)) return;
        log_directx_failure(*this, "draw_map_layers_on_background_surface(" + std::to_string(stage) + ")",
                            map_surface->blt_color_fill(&scratch, 0xFFFFFFFFu));
    };
    draw_map_layer_on_map_surface(c.tile_map, loaded_frames(tile_sprite_array), tile_surface);
    draw_weather_border_on_map_surface();
    copy(1, DDBLT_WAIT);
    draw_map_layer_to_buffer(c.tile_map, loaded_frames(light_tile_sprite_array), light_tile_surface);
    if (national_colors)
        draw_map_layer_to_buffer(c.tile_map, loaded_frames(national_tile_sprite_array), national_tile_surface);
    fill(2);
    draw_map_layer_on_map_surface(c.river_map, loaded_frames(river_sprite_array), river_surface);
    draw_map_layer_on_map_surface(c.terrain_map, loaded_frames(terrain_sprite_array), terrain_surface);
    draw_map_layer_on_map_surface(c.road_map, loaded_frames(road_sprite_array), road_surface);
    draw_map_layer_on_map_surface(c.rail_map, loaded_frames(rail_sprite_array), rail_surface);
    if (borders) draw_border_on_map_surface();
    copy(3, DDBLT_WAIT | DDBLT_KEYSRC);
    draw_convoy_paths_to_buffer();
    if (grid) draw_grid_to_buffer();
    fill(4);
    draw_map_layer_on_map_surface(c.resource_map, loaded_frames(resource_sprite_array), resource_surface);
    draw_map_layer_on_map_surface(c.symbol_map, loaded_frames(symbol_sprite_array), symbol_surface);
    copy(5, DDBLT_WAIT | DDBLT_KEYSRC);
    fill(6);
    draw_map_layer_on_map_surface(c.unit_map, loaded_frames(unit_sprite_array), unit_surface);
    draw_intelligence_spotted_units_on_map_surface();
    draw_raiders_on_map_surface();
    copy(7, DDBLT_WAIT | DDBLT_KEYSRC);
    draw_map_layer_to_buffer(c.resource_map, loaded_frames(resource_sprite_array), resource_surface);
    draw_map_layer_to_buffer(c.unit_map, loaded_frames(unit_sprite_array), unit_surface);
    outline_placement_tiles(*this, true);
    draw_unit_activation_to_buffer();
    draw_text_layer_to_buffer();
    if (chat_lines_shown()) draw_chat_list_to_buffer();
    if (showing_supply) draw_land_supply_values_to_buffer();
    draw_national_morale_to_buffer();
}

void MainWindow::fall_back_to_full_size() {
    zoom = 0;
    set_game_rect();
    set_map_rect();
    pull_view_onto_map();
    initialize_zoom_surfaces();
}

bool MainWindow::chat_lines_shown() const {
    const Options& o = *game->options;
    return o.network || (o.ai && (debug_save || debug_logs || debug_ai));
}

void MainWindow::draw_chat_text_to_screen(const std::string& text, plat::gfx::ColorRef color) try {
    if (!chat_list) chat_list.emplace();
    // The oldest line gives way: the map shows at most six.
    if (chat_list->size() >= 6) chat_list->erase(chat_list->begin());
    chat_list->push_back(ChatStruct{text, color});
    draw_map_layers_on_background();
    draw_map_to_screen();
}
QZ7_WINDOW_GUARD("draw_chat_text_to_screen")

}  // namespace qz7
