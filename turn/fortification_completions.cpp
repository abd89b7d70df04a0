// Engineers' fortification jobs that come due at the end of a turn: the fortification goes on the
// engineers' tile, the job is cleared, and the side that owns it sees it finished.
#include <bit>

#include "app/main_window.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The days a job of n edges takes with the country's base time d. Every further pair of edges adds a
// third of d; all eight take a fourth share. A base time of 0 or less finishes at the next end of turn.
int32_t building_days(int32_t d, int32_t n) {
    if (d <= 0) return 0;
    const int32_t share = d / 3;
    return d + share * (n == 8 ? 4 : n / 2);
}

}  // namespace

void MainWindow::handle_fortification_completions() try {
    turn_ui().handler_called("handle_fortification_completions", 0);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const bool hidden_turn = ai_turn && g.options->fog_of_war;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Engineers> e = g.unit_at(p).as<Engineers>();
            if (!e || !e->fortification_start_date) continue;
            const int32_t edges = std::popcount(static_cast<uint32_t>(e->fortification_edge_id) & 0xFFu);
            const int32_t days = building_days(g.country(e->country_id)->fortification_delay, edges);
            if (c.date < e->fortification_start_date->plus_days(days)) continue;

            // Engineers build fortresses; in a campaign of the trench era the first work of any kind
            // with those edges.
            const std::optional<int32_t> kind =
                c.tuvo ? std::nullopt : std::optional<int32_t>(Game::fortress_id);
            const Ref<Fortification> record = g.fortification_template(kind, e->fortification_edge_id);
            if (!record) {
                // Nothing could show the work: the job is dropped rather than left to come due forever.
                write_error_log(g.execution_path, "handle_fortification_completions",
                                "no fortification for edges " + std::to_string(e->fortification_edge_id) +
                                    " at " + std::to_string(x) + "," + std::to_string(y));
                e->set_fortification_start_date(std::nullopt);
                e->set_fortification_edge_id(0);
                continue;
            }
            const bool visible = !hidden_turn && (c.axis_turn ? g.axis_unit(e) : g.allied_unit(e));
            const std::string& text = localized_text("#FORTIFICATION_COMPLETED=");
            if (visible) {
                ui.center_map_on_map_position(p, true);
                ui.wait_milliseconds(500);
                ui.draw_unit_selection_highlight_on_map_surface(p);
                ui.draw_map_to_screen();
                ui.wait_milliseconds(500);
                if (!text.empty()) {
                    if (messages_shown(*this)) {
                        ui.splash_message(3000, text, e->country_id, "", "");
                        ui.draw_map_to_screen();
                        ui.wait_milliseconds(500);
                    }
                    ui.change_cursot_to_wait();
                }
            } else if (!hidden_turn) {
                activity_summary_list.push_back({text, e->country_id});
            }
            record->set_destroy_on_overrun(true);
            g.put_resource(record, p);
            e->set_fortification_start_date(std::nullopt);
            e->set_fortification_edge_id(0);
            if (visible) {
                ui.draw_map_layers_on_background();
                ui.draw_map_to_screen();
                ui.wait_milliseconds(1000);
            }
        }
    }
} QZ7_TURN_GUARD("handle_fortification_completions")

}  // namespace qz7
