// The lost-surface test every painter makes first, and the release of everything a game's graphics
// hold when the game is left or the program ends.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "window/graphics/sprite_sheet_table.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;
using W = MainWindow;

// Finds out whether a game's surfaces were lost and lets go of what its graphics hold. Two lists
// of member pointers drive this: lost_surfaces walks the shorter one, while
// release_surface_attributes empties the longer one, made of the view surfaces and each row of the
// sheet table. A surface that may be empty in a running game, such as the mirrored unit sheet in
// the military style, belongs in the longer list alone, because the test treats an empty surface
// as a failure. Both lists are built on first use and shared from then on.
const std::vector<SurfaceRef MainWindow::*>& MainWindow::tested_surfaces() {
    static const std::vector<SurfaceRef W::*> surfaces = {
        &W::primary_surface, &W::map_surface, &W::map_buffer_surface, &W::war_map_buffer_surface,
        &W::tile_outline_surface, &W::tile_surface, &W::national_tile_surface, &W::unit_surface,
        &W::unit_zoomless_surface, &W::river_surface, &W::terrain_surface, &W::road_surface, &W::rail_surface,
        &W::resource_surface, &W::light_tile_surface, &W::light_river_surface, &W::light_terrain_surface,
        &W::light_resource_surface, &W::weather_border_surface, &W::light_weather_border_surface,
        &W::storm_surface, &W::border_surface, &W::resource_flag_surface, &W::three_d_flag_surface,
        &W::three_d_flag_zoomless_surface, &W::military_flag_surface, &W::military_flag_zoomless_surface,
        &W::resource_strength_surface, &W::strength_surface, &W::strength_values_surface,
        &W::carrier_strength_surface, &W::resource_level_surface, &W::unit_level_surface, &W::mode_surface,
        &W::carrier_mode_surface, &W::activation_surface, &W::resource_silhouettes_surface,
        &W::unit_silhouettes_surface, &W::counter_surface, &W::counter_zoomless_surface, &W::selection_surface,
        &W::zoom_selection_surface, &W::explosion_surface, &W::national_morale_surface};
    return surfaces;
}

// The sheets come straight from the table, so a new row there is released without a change here;
// it is tested for loss only once tested_surfaces names it too.
const std::vector<SurfaceRef MainWindow::*>& MainWindow::surface_attributes() {
    static const std::vector<SurfaceRef W::*> surfaces = [] {
        std::vector<SurfaceRef W::*> all = {&W::primary_surface, &W::map_surface, &W::map_buffer_surface,
                                            &W::zoom_buffer_surface, &W::war_map_buffer_surface};
        for (const SheetSpec& sheet : sheet_specs()) all.push_back(sheet.surface);
        return all;
    }();
    return surfaces;
}

bool MainWindow::lost_surfaces() const try {
    // The main screen holds no game surfaces; there any surface the program made counts.
    if (!primary_surface) return dd && dd->any_surface_lost();
    // The first lost surface settles the answer. While the primary surface exists, each listed
    // surface must exist as well, or the throw below goes to the failure handler.
    for (SurfaceRef W::*attribute : tested_surfaces()) {
        const SurfaceRef& surface = this->*attribute;
        if (!surface) throw RuntimeFailure("A surface of the game is missing");
        if (surface->is_lost() == plat::ddraw::DDERR_SURFACELOST) return true;
    }
    return false;
}
catch (...) {
    handle_routine_failure(const_cast<MainWindow&>(*this), "lost_surfaces", std::current_exception());
}

// Goes backwards through the list, so the sheets go before the buffers and the primary surface
// goes last. After this lost_surfaces takes its short way out, as the primary surface is empty.
void MainWindow::release_surface_attributes() {
    const auto& all = surface_attributes();
    for (auto it = all.rbegin(); it != all.rend(); ++it) (this->*(*it)).reset();
}

void MainWindow::release_graphics_resources() {
    for (int id = 1; id <= 4; ++id) kill_timer(id);
    unit_flash_timer.stop();
    // The tray icon goes back to the window's own picture; it stays in the tray.
    if (tray_icon && tray_icon->icon() != class_icon) tray_icon->modify(class_icon);
    // The contexts go before the bitmaps, since GDI does not delete a bitmap that is still
    // selected into a context.
    for (plat::gfx::DcRef* dc : {&filled_tile_dc, &mini_map_dc, &mini_tile_dc, &game_menu_buttons_dc, &medal_sprite_dc,
                                 &flag_sprite_dc, &interceptor_escort_dc, &industry_dc, &map_dc})
        dc->reset();
    for (plat::gfx::BitmapRef* bitmap :
         {&filled_tile_bitmap, &mini_map_bitmap, &mini_tile_bitmap, &game_menu_buttons_bitmap, &medal_sprite_bitmap,
          &flag_sprite_bitmap, &background_bitmap, &info_bar_bitmap, &unit_box_bitmap, &resource_box_bitmap,
          &date_mini_map_box_bitmap, &combat_box_bitmap, &flag_mpp_box_bitmap, &interceptor_escort_bitmap,
          &industry_bitmap, &map_bitmap, &view_present_bitmap})
        bitmap->reset();
    logo_image.reset();
    release_surface_attributes();
    unit_controlled_movement_weight = 0;
    // These belong to the window, which outlives the game, so a flag left set would carry over
    // into the next one.
    for (bool* flag : {&logo_drawn_once, &run_end_turn, &unit_moved, &placing_new_unit, &operating_unit, &unloading_unit, &temporarily_hiding_units,
                       &unit_position_selected, &resource_position_selected, &terrain_position_selected,
                       &selected_unit_is_moveable, &playing_replay, &ai_turn, &new_units_dialog_skipped,
                       &splash_summary_dialog_popup, &dialog_popped_up, &track_menu_popped_up,
                       &processing_events, &debug_save, &debug_logs, &debug_ai})
        *flag = false;
    if (chat_list) chat_list->clear();
}

}  // namespace qz7
