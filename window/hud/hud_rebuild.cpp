// The whole game screen rebuilt in the client buffer, the copy of the screen into the buffer before a
// dialog takes it as its background, and the view moved to put a map position in its middle.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::draw_reset_buffer_dc() try {
    // Outside a game the buffer keeps the screen it holds.
    if (!initialized || !client_buffer_dc) return;
    const plat::gfx::Rect c = client_rect();
    // The background's tiles, from the client area's corner over the view size, hide the black fill
    // but where the client area is larger or there is no background to draw.
    const bool background_covers = background_bitmap && background_bitmap->width() > 0 &&
                                   background_bitmap->height() > 0 && main_window_width >= c.width() &&
                                   main_window_height >= c.height();
    if (!background_covers)
        plat::gfx::bit_blt(*client_buffer_dc, 0, 0, c.width(), c.height(), nullptr, 0, 0, plat::gfx::BLACKNESS);
    draw_background_to_buffer_dc();
    draw_info_bar_to_buffer_dc();
    draw_unit_box_to_buffer_dc();
    draw_resource_box_to_buffer_dc();
    draw_date_text_to_buffer_dc();
    draw_scroll_box_to_buffer_dc(map_offset_x, map_offset_y);
    draw_flag_mpp_box_to_buffer_dc();
    if (mpp_table_showing()) draw_mpp_text_to_buffer_dc();
    draw_all_game_menu_buttons_to_buffer_dc();
    // A zoomed-out view is smaller than its place in the frame: the rest of that place stays black.
    if (frame_rect != game_rect)
        plat::gfx::bit_blt(*client_buffer_dc, frame_rect.left - 1, frame_rect.top - 1, frame_rect.width() + 2,
                           frame_rect.height() + 2, nullptr, 0, 0, plat::gfx::BLACKNESS);
    draw_black_map_box_to_buffer_dc();
    if (game->options->network) draw_map_layers_on_background();
    draw_map_to_buffer_dc();
    if (operating_unit || unloading_unit || placing_new_unit)
        draw_message_text_to_buffer_dc(localized_text("#OPERATIONAL_MOVEMENT_TEXT_3="));
    draw_timer_text_to_buffer_dc();
} QZ7_TURN_GUARD("draw_reset_buffer_dc")

bool MainWindow::mpp_table_showing() const {
    return !unit_position_selected && !resource_position_selected && !placing_new_unit && !operating_unit &&
           !unloading_unit && !temporarily_hiding_units;
}

void MainWindow::draw_client_to_buffer_dc() try {
    // On the main screen there is no info bar to clear.
    if (initialized) draw_message_text_to_screen("");
    if (!client_buffer_dc || !client_dc) return;
    const plat::gfx::Rect c = client_rect();
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, c.width(), c.height(), client_dc.get(), 0, 0, plat::gfx::SRCCOPY);
} QZ7_TURN_GUARD("draw_client_to_buffer_dc")

void MainWindow::center_map_on_map_position(const MapPosition& position, bool redraw) try {
    const MapPosition offsets = scaled_map_offsets(position);
    map_offset_x = offsets.x;
    map_offset_y = offsets.y;
    if (!redraw) return;
    // An odd column of the last row lies half below the view: nothing is redrawn for it.
    if (position.x % 2 != 0 && position.y == map_height - 1) return;
    draw_map_layers_on_background();
    if (!has_focus()) return;
    draw_map_position_text_to_screen(position.x, position.y);
    draw_map_to_screen();
    draw_mini_map_to_screen();
    draw_scroll_box_to_screen(map_offset_x, map_offset_y);
} QZ7_TURN_GUARD("center_map_on_map_position")

}  // namespace qz7
