// The map composed at full size into map_surface, layer by layer from the ground up, then the
// overlays; and the chat lines kept over it.
#include "app/failure_handling.h"
#include "window/map_layer.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_map_layers_on_background() try {
    // Zoom 4 shows the war map, and the zoomed-out levels are composed into the buffer elsewhere. The
    // main screen, and a game whose surfaces are not made yet, have no map to compose.
    if (zoom != 0 || !game || !map_surface) return;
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
    draw_text_layer_on_map_surface();
    draw_map_layer_on_map_surface(c.unit_map, loaded_frames(unit_sprite_array), unit_surface);
    draw_intelligence_spotted_units_on_map_surface();
    draw_raiders_on_map_surface();
    draw_unit_activation_on_map_surface();
    // Texts over the units' empty places while the units are hidden.
    if (temporarily_hiding_units) draw_text_layer_on_map_surface();
    if (chat_lines_shown()) draw_chat_list_on_map_surface();
    if (showing_supply) draw_land_supply_values_on_map_surface();
    draw_national_morale_on_map_surface();
}
QZ7_WINDOW_GUARD("draw_map_layers_on_background")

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
