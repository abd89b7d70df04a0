// The main window's steps around the unit dialogs: the three dialogs made once, the purchase command,
// the new units dialog with the placement it hands over, the placement click and the reinforcement
// commands.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/kit/unit_counter.h"
#include "dialogs/purchase/new_units_dialog.h"
#include "dialogs/purchase/purchase_unit_dialog.h"
#include "dialogs/purchase/reinforce_unit_dialog.h"
#include "engine/core/deep.h"
#include "engine/game.h"

namespace qz7 {

namespace {

constexpr int32_t kShellProduction = 15;
constexpr int32_t kPlacementReplay = 20;

}  // namespace

PurchaseUnitDialog& MainWindow::purchase_unit_dialog() {
    if (!purchase_unit_dialog_) purchase_unit_dialog_ = std::make_shared<PurchaseUnitDialog>(*this);
    return *purchase_unit_dialog_;
}

NewUnitsDialog& MainWindow::new_units_dialog() {
    if (!new_units_dialog_) new_units_dialog_ = std::make_shared<NewUnitsDialog>(*this);
    return *new_units_dialog_;
}

ReinforceUnitDialog& MainWindow::reinforce_unit_dialog() {
    if (!reinforce_unit_dialog_) reinforce_unit_dialog_ = std::make_shared<ReinforceUnitDialog>(*this);
    return *reinforce_unit_dialog_;
}


namespace {

// The view stays where it is when it shows a tile the new unit may take; else it is centred on the
// tile of the list nearest to the middle of them all.
void bring_placement_tiles_into_view(MainWindow& w) {
    const PositionList& tiles = *w.unit_purchase_placement_list;
    if (tiles.is_empty()) return;
    const int32_t x0 = w.map_offset_x + 1, x1 = w.map_offset_x + w.max_visible_horizontal_tiles() - 2;
    const int32_t y0 = w.map_offset_y + 1, y1 = w.map_offset_y + w.max_visible_vertical_tiles() - 2;
    double sx = 0, sy = 0;
    for (const MapPosition& p : tiles) {
        if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return;
        sx += p.x;
        sy += p.y;
    }
    const double mx = sx / tiles.count(), my = sy / tiles.count();
    MapPosition best = tiles.first();
    double nearest = -1;
    for (const MapPosition& p : tiles) {
        const double d = (p.x - mx) * (p.x - mx) + (p.y - my) * (p.y - my);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            best = p;
        }
    }
    w.center_map_on_map_position(best, false);
}

}  // namespace

void MainWindow::purchase_unit_command() try {
    turn_ui().change_cursot_to_wait();
    purchase_unit_dialog().run();
    if (mpp_table_showing()) turn_ui().draw_mpp_text_to_screen();
    turn_ui().draw_logo_to_screen();
    turn_ui().draw_client_to_buffer_dc();
    turn_ui().draw_all_game_menu_buttons_to_screen();
    start_delay_timer();
    turn_ui().change_cursor_to_default();
    if (new_units_dialog_popup) turn_ui().new_units_command();
}
QZ7_WINDOW_GUARD("purchase_unit_command")

void MainWindow::new_units_dialog_command() try {
    turn_ui().change_cursot_to_wait();
    NewUnitsDialog& dialog = new_units_dialog();
    dialog.run();
    turn_ui().change_cursor_to_default();
    // The map with the tiles the unit may take lit and the logo are composed in the buffer and shown
    // together; the player is told what to do on the message line above the map.
    if (dialog.result_id() == 1) {
        unit_purchase_placement_list =
            game->calculate_unit_purchase_placement_list(dialog.production_list.i_th(dialog.last_item_selected));
        bring_placement_tiles_into_view(*this);
        turn_ui().draw_map_layers_on_background();
        draw_map_to_buffer_dc();
        turn_ui().draw_logo_to_buffer_dc();
        turn_ui().draw_client_buffer_to_screen();
        draw_message_text_to_screen(localized_text("#OPERATIONAL_MOVEMENT_TEXT_3="));
        turn_ui().draw_blank_game_menu_buttons_to_screen();
        draw_mini_map_to_screen();
        draw_scroll_box_to_screen(map_offset_x, map_offset_y);
    } else {
        reset_lists_and_flags();
        turn_ui().draw_info_bar_to_screen();
        turn_ui().draw_map_layers_on_background();
        draw_map_to_buffer_dc();
        turn_ui().draw_logo_to_buffer_dc();
        turn_ui().draw_client_buffer_to_screen();
        turn_ui().draw_all_game_menu_buttons_to_screen();
        start_delay_timer();
    }
}
QZ7_WINDOW_GUARD("new_units_dialog_command")

bool MainWindow::place_new_unit(const MapPosition& position, int32_t x, int32_t y) try {
    if (!placing_new_unit || !unit_purchase_placement_list->has(position)) return false;
    Game& g = *game;
    NewUnitsDialog& dialog = new_units_dialog();
    if (dialog.last_item_selected < 1 || dialog.last_item_selected > dialog.production_list.count()) return false;
    const Ref<Tile> tile = g.tile_at(position);
    const Ref<Unit> u = deep_copy(dialog.production_list.i_th(dialog.last_item_selected));
    const Country& country = *g.country(u->country_id);
    u->set_control_id(country.parent_id);
    u->set_index(unit_sprite_index(g, *u));
    u->set_morale(static_cast<float>(g.campaign->morale->initial_morale) / 10.0f);
    if (u->id == Game::artillery_id || u->id == Game::rail_gun_id) {
        const bool by_parent = Game::is_major_country_id(u->country_id) || country.research->upgradeable_minors;
        const int32_t research_country = by_parent ? country.parent_id : u->country_id;
        const int32_t shells = g.country(research_country)->research->level_array->item(kShellProduction);
        const int32_t srk = u->combat_target_info->srk;
        u->set_strikes(u->strikes < srk ? srk + shells : u->strikes + shells + 1);
        u->set_intercepts(u->combat_target_info->opr);
        if (u->strikes > u->intercepts) u->set_strikes(u->intercepts);
    }
    dialog.remove_deployed_unit();
    turn_ui().change_cursot_to_wait();
    add_unit_and_update_fog_of_war_map(u, position);
    turn_ui().verify_mirror_status_of_unit_map();
    reset_lists_and_flags();
    turn_ui().draw_map_layers_on_background();
    turn_ui().draw_map_to_screen();
    // The unit stands: the line that asked for its tile goes, whether another follows or none.
    turn_ui().draw_info_bar_to_screen();
    (void)x, (void)y;
    start_delay_timer();
    turn_ui().change_cursor_to_default();
    if (tile->type_id == 3 && (g.options->email || g.options->network))
        replay_list->extend(ReplayStruct::make(std::nullopt, position, 0, 0, 0, 0, kPlacementReplay, 0,
                                               Ref<List<MapPosition>>(), u, false, false));
    turn_ui().new_units_command();
    return true;
}
QZ7_WINDOW_GUARD("place_new_unit")

}  // namespace qz7
