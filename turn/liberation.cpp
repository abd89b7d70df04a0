// A surrendered country freed once its own side holds its capital again: its flag back in the war, its
// territory and its units back under its command, and the majors' troops heartened or dismayed.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

// Countries are freed one at a time in list order, each with its own message, control changes,
// morale effects and redraw before the next begins, so a later country sees the map as the earlier
// ones left it.
void MainWindow::handle_country_liberation(const Ref<List<int32_t>>& country_ids) try {
    turn_ui().handler_called("handle_country_liberation", country_ids->count());
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const Morale& rules = *g.campaign->morale;
    const Array<std::string> names = country_names();
    for (const int32_t id : *country_ids) {
        Country& c = *g.country(id);
        c.set_surrendered(false);
        const MapPosition capital = c.capitals_list->first();
        // The side named is the one holding the capital now, before any control changes.
        const std::string message = localized_text(g.axis_tile(g.tile_at(capital)) ? "#AXIS=" : "#ALLIES=") +
                                    " " + localized_text("#LIBERATE=") + " " + names.item(id);
        ui.center_map_on_map_position(capital, true);
        ui.wait_milliseconds(500);
        if (sound_effects) ui.play_liberation();
        if (messages_shown(*this)) {
            ui.splash_message(3000, message, id, "", "");
            ui.draw_map_to_screen();
            ui.wait_milliseconds(500);
        }
        ui.change_cursot_to_wait();
        // Has to come before the unit pass at the end of the loop: for a minor it can replace
        // parent_id, and that pass hands the units to whatever parent_id then holds.
        animate_and_update_control_id_for_a_liberated_country(id);
        activity_summary_list.push_back({message, id});

        const int32_t moving_side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
        // The sides are judged by whose turn it is, not by the freed country. Majors of the moving
        // side at full mobilization gain; the others lose, including a major of the moving side
        // that is not fully mobilized.
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
            const Country& major = *g.country(m);
            // The losses are negated with the largest first, which keeps the lower bound ahead of
            // the upper one: losses of 2 to 5 go in as -5 and -2.
            if (major.alignment == moving_side && major.mobilization == Game::full_mobilization)
                g.update_country_unit_morale_status(
                    m, rules.liberation_land_min_bonus, rules.liberation_land_max_bonus,
                    rules.liberation_naval_min_bonus, rules.liberation_naval_max_bonus);
            else
                g.update_country_unit_morale_status(
                    m, -rules.liberation_land_max_loss, -rules.liberation_land_min_loss,
                    -rules.liberation_naval_max_loss, -rules.liberation_naval_min_loss);
        }
        for (int32_t x = 0; x < map_width; ++x) {
            for (int32_t y = 0; y < map_height; ++y) {
                const Ref<Unit> u = g.unit_at({x, y});
                // Matches by the unit's own country, whoever commanded it until now.
                if (u && u->country_id == id) u->control_id = c.parent_id;
            }
        }
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.draw_mini_map_to_screen();
        ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
        ui.wait_milliseconds(500);
    }
    if (!country_ids->is_empty()) ui.wait_milliseconds(500);
}
QZ7_TURN_GUARD("handle_country_liberation")

void MainWindow::animate_and_update_control_id_for_a_liberated_country(int32_t country_id) try {
    Game& g = *game;
    Country& c = *g.country(country_id);
    // A minor comes under whoever controls its first capital at this moment. A major, or a country
    // with no capital listed, keeps the parent it had.
    if (!Game::is_major_country_id(country_id) && !c.capitals_list->is_empty())
        c.set_parent_id(g.tile_at(c.capitals_list->first())->control_id);
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Tile> tile = g.campaign->tile_map->item(p);
            if (!tile || tile->country_id != country_id) continue;
            // Tiles still held by another alignment stay with their holder; liberation returns
            // only the country's land that its own side controls.
            if (g.country(tile->control_id)->alignment != c.alignment) continue;
            g.set_new_tile_control(p, c.parent_id);
            g.set_auxilary_control_id(p, country_id);
            turn_ui().draw_update_mini_map_dc(p);
        }
    }
}
QZ7_TURN_GUARD("animate_and_update_control_id_for_a_liberated_country")

}  // namespace qz7
