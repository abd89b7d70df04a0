// What a dialog asks of the main window before it takes the screen as its background, and what the
// restore of lost surfaces redraws. The main screen has no map: there these have nothing to do, and
// the game screen fills them in as its map, buffers and war map arrive.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

void MainWindow::reset_map_surface() try { draw_map_layers_on_background(); }
QZ7_WINDOW_GUARD("reset_map_surface")

void MainWindow::restore_lost_surfaces() try {
    // Outside a game there are no game surfaces to make again.
    if (!initialized) return;
    release_surface_attributes();
    initialize_primary_surface();
    initialize_map_surface();
    initialize_map_buffer_surface();
    refresh_surfaces();
    initialize_zoom_buffer_surface();
    initialize_war_map_buffer_surface();
}
QZ7_WINDOW_GUARD("restore_lost_surfaces")

void MainWindow::restore_and_repaint() {
    change_cursot_to_wait();
    restore_lost_surfaces();
    reset_war_map_surface();
    reset_map_surface();
    change_cursor_to_default();
    invalidate(true);
    draw_reset_buffer_dc();
    draw_client_buffer_to_screen();
    draw_all_game_menu_buttons_to_screen();
    draw_logo_to_screen();
}

}  // namespace qz7
