// The end of turn's surrenders: a country at war, of the side that did not move, whose capital the
// enemy holds moves its government to an alternate capital still in its side's hands, or to a seat its
// campaign names, or fights on by a chance that grows with its army; else it surrenders, its units
// leave, its territory passes to the conqueror, who takes plunder the first time, and the majors'
// morale moves.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "turn/scripts/script_conditions.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Marks the country surrendered for as long as it is asked its surrender-time decisions, even when the
// pass fails.
class SurrenderedWhileAsked {
  public:
    explicit SurrenderedWhileAsked(Country& c) : c_(c) { c_.set_surrendered(true); }
    ~SurrenderedWhileAsked() { c_.set_surrendered(false); }
    SurrenderedWhileAsked(const SurrenderedWhileAsked&) = delete;
    SurrenderedWhileAsked& operator=(const SurrenderedWhileAsked&) = delete;

  private:
    Country& c_;
};

}  // namespace

void MainWindow::handle_country_surrender(const Ref<List<int32_t>>& country_ids) try {
    turn_ui().handler_called("handle_country_surrender", country_ids->count());
    Game& g = *game;
    TurnUi& ui = turn_ui();
    surrender_list = make_ref<List<int32_t>>();
    for (const int32_t id : *country_ids) {
        Country& c = *g.country(id);
        // Only a country at war defends its capital: one that has left the war by armistice keeps its
        // side but not its mobilization, and its land, capital and all, has passed to the victor.
        const bool defending = ((g.campaign->axis_turn && c.alignment == Game::allied_alignment) ||
                                (!g.campaign->axis_turn && c.alignment == Game::axis_alignment)) &&
                               c.mobilization == Game::full_mobilization;
        if (defending) {
            bool resisting = move_government(id);
            if (!resisting) resisting = relocate_government_by_script(id, 1);
            if (!resisting) {
                const int32_t n = g.calculate_number_of_land_units(id, true);
                if (Game::is_major_country_id(id)) resisting = g.random_boolean(3 * n);
                else if (Game::is_minor_country_id(id)) resisting = g.random_boolean(6 * n);
                if (n <= 1) resisting = false;
            }
            if (!resisting) {
                {
                    const SurrenderedWhileAsked asked(c);
                    handle_end_of_turn_decision_scripts(true);
                }
                g.remove_inapplicable_activated_decision_events();
                resisting = relocate_government_by_script(id, 2);
            }
            if (!resisting) surrender_country(id);
            update_connection_maps();
        }
        ui.wait_milliseconds(500);
    }
}
QZ7_TURN_GUARD("handle_country_surrender")

bool MainWindow::move_government(int32_t country_id) {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    Country& c = *g.country(country_id);
    List<MapPosition>& capitals = *c.capitals_list;
    // Alternate capitals the other side holds are lost, in order, until one of the own side's is found.
    while (capitals.count() >= 2) {
        const MapPosition p = capitals.i_th(2);
        if (g.country(g.tile_at(p)->control_id)->alignment != c.alignment) {
            capitals.remove_i_th(2);
            continue;
        }
        const Ref<Resource> seat = g.resource_at(p);
        const std::string seat_name = seat ? seat->name : "";
        const std::string name = country_names().item(country_id);
        ui.center_map_on_map_position(p, true);
        ui.wait_milliseconds(500);
        ui.draw_resource_selection_highlight_on_map_surface(p);
        ui.draw_map_to_screen();
        if (sound_effects) ui.play_corps_army_movement2();
        if (messages_shown(*this)) {
            ui.splash_message(3000, name + " " + localized_text("#MOVES_GOVERNMENT_TO=") + " " + seat_name,
                              country_id, "", "");
            ui.draw_map_to_screen();
        }
        ui.change_cursot_to_wait();
        activity_summary_list.push_back(
            {name + " " + localized_text("#MOVED_GOVERNMENT_TO=") + " " + seat_name, country_id});
        if (seat) seat->set_id(Game::capital_id);
        const MapPosition lost = capitals.first();
        if (const Ref<Resource> old = g.resource_at(lost)) old->set_id(Game::city_id);
        surrender_bonus(g, g.tile_at(lost)->control_id);
        surrender_loss(g, country_id);
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.wait_milliseconds(500);
        capitals.remove_i_th(1);
        return true;
    }
    return false;
}

void MainWindow::surrender_country(int32_t country_id) {
    Game& g = *game;
    Campaign& campaign = *g.campaign;
    TurnUi& ui = turn_ui();
    Country& c = *g.country(country_id);
    const std::string name = country_names().item(country_id);
    surrender_list->extend(country_id);
    // A country that lost every capital in play has no place to show and no conqueror to pay.
    const std::optional<MapPosition> capital =
        c.capitals_list->is_empty() ? std::nullopt : std::optional<MapPosition>(c.capitals_list->first());
    auto conqueror = [&] { return capital ? g.tile_at(*capital)->control_id : c.occupier_id; };
    if (capital) {
        ui.center_map_on_map_position(*capital, true);
        ui.wait_milliseconds(500);
    }
    if (messages_shown(*this)) {
        ui.splash_message(3000, name + " " + localized_text("#SURRENDERS="), country_id, "", "");
        ui.draw_map_to_screen();
    }
    ui.change_cursot_to_wait();
    activity_summary_list.push_back({name + " " + localized_text("#SURRENDERED="), country_id});

    const Ref<List<MapPosition>> spared = handle_free_unit_scripts(country_id, 0, false);
    const int32_t plunder = c.surrendered_once ? 0 : g.calculate_random_plundering_amount(country_id);
    animate_and_update_unit_map_for_a_country_when_removing_their_units(country_id, *spared);
    ui.verify_mirror_status_of_unit_map();
    animate_and_update_control_id_for_a_surrendered_country(country_id, conqueror());
    handle_control_update_of_abandoned_tiles();
    animate_and_update_auxilary_control_id_for_a_surrendered_country(country_id);
    const int32_t taker = conqueror();
    c.set_surrendered(true);
    c.set_occupier_id(taker);
    c.set_mpp(0);
    c.production_list->wipe_out();
    c.diplomacy->chit_array->fill(0);
    if (g.options->ai) g.remove_all_plans(country_id);
    if (!c.surrendered_once) {
        Country& winner = *g.country(taker);
        if (messages_shown(*this))
            ui.splash_message(3000,
                              country_names().item(taker) + " " + localized_text("#PLUNDERS=") + " " +
                                  std::to_string(plunder) + " " + localized_text("#MPP="),
                              taker, "", "");
        ui.draw_map_to_screen();
        winner.set_mpp(winner.mpp + plunder);
        ui.draw_mpp_text_to_screen();
        ui.wait_milliseconds(500);
        ui.change_cursot_to_wait();
        history::add_to_last(*winner.losses->mpp_plunder_list, plunder);
    }
    award_battle_honours(*this, country_id);
    const int32_t moving_side = campaign.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
        const Country& major = *g.country(m);
        if (major.alignment == moving_side && major.mobilization == Game::full_mobilization)
            surrender_bonus(g, m);
        else
            surrender_loss(g, m);
    }
    c.set_surrendered_once(true);
}

}  // namespace qz7
