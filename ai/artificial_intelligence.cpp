// The computer's turn: the connection maps, then nine stages (three with quick logic), each an
// assessment of the map, often a plan pass and its phases, then the economy tail and the hand-back.
// Between its steps the window answers one waiting message; a quit asked for meanwhile is answered
// between two steps, never inside a phase, and a close request between two steps at the latest.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

// The player answered Yes to the quit question: the turn stops where it stands.
struct TurnQuit {};

class ComputerTurn {
  public:
    explicit ComputerTurn(MainWindow& w) : w_(w), g_(*w.game), ui_(w.turn_ui()) {}

    // A step: the test's stand-in or the routine itself, then one pending message.
    template <class Body>
    void step(std::string_view routine, Body&& body) {
        quiet(routine, body);
        pump();
    }
    // The same without the message: the start, the snapshots.
    template <class Body>
    void quiet(std::string_view routine, Body&& body) {
        if (!w_.ai_step_override || !w_.ai_step_override(routine)) body();
        answer_quit_request();
    }
    void text(const char* key, int dots) {
        ui_.draw_working_text_to_screen(w_.localized_text(key) + std::string(size_t(dots), '.'));
    }
    void pumped_text(const char* key, int dots) {
        text(key, dots);
        pump();
    }

    void start();
    // The analysis of the side to move; the first of a turn keeps the fleet list of the last turn, and
    // stage 4's last text is followed at once by its date test.
    void assessment(const char* key, bool with_fleet_list, bool pump_after_last_text = true);
    void plan_pass(bool with_declarations = true);
    void air_group();
    void naval_group();
    // The ships moved since the old snapshot: the naval combat group once more.
    void naval_recheck();
    // The transports moved since the old transport snapshot: the naval combat group once more.
    void transport_recheck();
    void opportunity_movement() {
        step("animate_opportunity_movement", [&] { w_.animate_opportunity_movement(std::nullopt); });
    }
    void fleet_staging() {
        step("animate_fleet_staging", [&] { w_.animate_fleet_staging(); });
    }
    void fleet_movement() {
        step("animate_fleet_movement", [&] { w_.animate_fleet_movement(); });
    }
    void holdings_phases();
    void capital_phases();
    void front_phases();
    void special_upgrade_phases();
    void land_attack();
    void landings();
    void repair_phases();
    // With the transport snapshot and its recheck around the voyages, or without.
    void reorganization_phases(bool rechecked);
    // Staging once, or twice with a recheck between; then the movement around a recheck.
    void fleet_phases(bool staged_twice);
    void full_sequence();
    void quick_sequence();
    void economy_tail();
    // The empty text clears the working text rectangle.
    void hand_back() {
        ui_.draw_working_text_to_screen("");
        pump();
    }

    MainWindow& w_;
    Game& g_;
    TurnUi& ui_;

  private:
    void pump() {
        ui_.process_pending_message();
        answer_quit_request();
    }
    void answer_quit_request() {
        // A close request (the close box, a termination signal) is answered here too, before the
        // messages ahead of it: the steps that handle no message would otherwise keep it waiting.
        w_.answer_close_request();
        if (!w_.ai_quit_requested) return;
        w_.ai_quit_requested = false;
        if (ui_.quit_question()) throw TurnQuit{};
    }
    void old_naval_snapshot() {
        quiet("calculate_naval_map_snapshot_old", [&] { g_.calculate_naval_map_snapshot_old(); });
    }
    void old_transport_snapshot() {
        quiet("calculate_transport_map_snapshot_old", [&] { g_.calculate_transport_map_snapshot_old(); });
    }
};

// Both absent, or the same bounds and the same value on every tile.
bool same_snapshot(const Ref<PagedIntegerMap>& a, const Ref<PagedIntegerMap>& b) {
    if (a.is_void() || b.is_void()) return a.is_void() && b.is_void();
    return a->same_cells(*b);
}

void ComputerTurn::start() {
    ui_.change_cursot_to_wait();
    w_.stop_active_units_flashing(true);
    text("#THINKING=", 1);
    quiet("calculate_land_connection_map_without_neutral_tiles",
          [&] { g_.calculate_land_connection_map_without_neutral_tiles(); });
    quiet("calculate_land_connection_map_with_neutral_tiles",
          [&] { g_.calculate_land_connection_map_with_neutral_tiles(); });
    quiet("calculate_land_connection_map_with_full_mobilization",
          [&] { g_.calculate_land_connection_map_with_full_mobilization(); });
    quiet("calculate_land_connection_map_without_enemy_tiles",
          [&] { g_.calculate_land_connection_map_without_enemy_tiles(); });
    text("#THINKING=", 2);
    quiet("calculate_naval_connection_map_without_blocking_tiles_and_ports",
          [&] { g_.calculate_naval_connection_map_without_blocking_tiles_and_ports(); });
    quiet("calculate_naval_connection_map_with_blocking_tiles",
          [&] { g_.calculate_naval_connection_map_with_blocking_tiles(); });
    quiet("calculate_naval_connection_map_with_blocking_tiles_and_ports",
          [&] { g_.calculate_naval_connection_map_with_blocking_tiles_and_ports(); });
    text("#THINKING=", 3);
    quiet("set_land_connection_map",
          [&] { g_.set_land_connection_map(g_.land_connection_map_without_neutral_tiles); });
    quiet("set_naval_connection_map",
          [&] { g_.set_naval_connection_map(g_.naval_connection_map_with_blocking_tiles_and_ports); });
    quiet("reset_combat_map", [&] { g_.reset_combat_map(); });
}

void ComputerTurn::assessment(const char* key, bool with_fleet_list, bool pump_after_last_text) {
    pumped_text(key, 1);
    step("calculate_offensive_power_map", [&] { g_.calculate_offensive_power_map(); });
    step("calculate_defensive_power_map", [&] { g_.calculate_defensive_power_map(); });
    step("calculate_sorted_offensive_land_unit_list",
         [&] { g_.calculate_sorted_offensive_land_unit_list(); });
    step("calculate_sorted_defensive_land_unit_list",
         [&] { g_.calculate_sorted_defensive_land_unit_list(); });
    step("calculate_sorted_offensive_naval_unit_list",
         [&] { g_.calculate_sorted_offensive_naval_unit_list(); });
    step("calculate_sorted_defensive_naval_unit_list",
         [&] { g_.calculate_sorted_defensive_naval_unit_list(); });
    step("calculate_sorted_amphibious_transport_list",
         [&] { g_.calculate_sorted_amphibious_transport_list(); });
    if (with_fleet_list)
        step("calculate_sorted_naval_fleet_list", [&] { g_.calculate_sorted_naval_fleet_list(); });
    pumped_text(key, 2);
    step("calculate_tactical_land_maps", [&] { g_.calculate_tactical_land_maps(false); });
    pumped_text(key, 3);
    step("calculate_tactical_air_maps", [&] { g_.calculate_tactical_air_maps(); });
    pumped_text(key, 1);
    step("calculate_tactical_naval_maps", [&] { g_.calculate_tactical_naval_maps(false); });
    pumped_text(key, 2);
    step("calculate_sorted_threatened_city_by_land_list",
         [&] { g_.calculate_sorted_threatened_city_by_land_list(false); });
    step("calculate_sorted_threatened_city_by_air_list",
         [&] { g_.calculate_sorted_threatened_city_by_air_list(false); });
    step("calculate_sorted_threatened_city_by_naval_list",
         [&] { g_.calculate_sorted_threatened_city_by_naval_list(); });
    step("calculate_sorted_threatened_port_by_land_list",
         [&] { g_.calculate_sorted_threatened_port_by_land_list(); });
    step("calculate_sorted_threatened_port_by_air_list",
         [&] { g_.calculate_sorted_threatened_port_by_air_list(false); });
    step("calculate_sorted_threatened_port_by_naval_list",
         [&] { g_.calculate_sorted_threatened_port_by_naval_list(false); });
    if (pump_after_last_text)
        pumped_text(key, 3);
    else
        text(key, 3);
}

void ComputerTurn::plan_pass(bool with_declarations) {
    pumped_text("#SCRIPT_PLAN=", 1);
    step("handle_plan_removals", [&] { w_.handle_plan_removals(); });
    pumped_text("#SCRIPT_PLAN=", 2);
    step("handle_plan_primary_assignment", [&] { w_.handle_plan_primary_assignment(); });
    pumped_text("#SCRIPT_PLAN=", 3);
    step("handle_plan_secondary_assignment", [&] { w_.handle_plan_secondary_assignment(); });
    if (!with_declarations) return;
    pumped_text("#SCRIPT_PLAN=", 4);
    step("handle_plan_declarations_of_war", [&] { w_.handle_plan_declarations_of_war(); });
}

void ComputerTurn::air_group() {
    step("animate_bomber_unit_combat", [&] { w_.animate_bomber_unit_combat(); });
    step("animate_tactical_bomber_unit_combat", [&] { w_.animate_tactical_bomber_unit_combat(); });
    step("animate_air_fleet_unit_combat", [&] { w_.animate_air_fleet_unit_combat(); });
    step("animate_airship_unit_combat", [&] { w_.animate_airship_unit_combat(); });
    step("animate_artillery_unit_combat", [&] { w_.animate_artillery_unit_combat(); });
}

void ComputerTurn::naval_group() {
    step("animate_destroyer_unit_combat", [&] { w_.animate_destroyer_unit_combat(); });
    step("animate_carrier_unit_combat", [&] { w_.animate_carrier_unit_combat(); });
    step("animate_naval_combat", [&] { w_.animate_naval_combat(); });
}

void ComputerTurn::naval_recheck() {
    quiet("calculate_naval_map_snapshot_new", [&] { g_.calculate_naval_map_snapshot_new(); });
    if (same_snapshot(g_.naval_map_snapshot_new, g_.naval_map_snapshot_old)) return;
    old_naval_snapshot();
    naval_group();
}

void ComputerTurn::transport_recheck() {
    quiet("calculate_transport_map_snapshot_new", [&] { g_.calculate_transport_map_snapshot_new(); });
    if (same_snapshot(g_.transport_map_snapshot_new, g_.transport_map_snapshot_old)) return;
    old_naval_snapshot();
    naval_group();
}

// The phases of the defensive stages, which the quick sequence runs in one stage.
void ComputerTurn::holdings_phases() {
    step("animate_amphibious_transport", [&] { w_.animate_amphibious_transport(); });
    step("animate_sea_transport", [&] { w_.animate_sea_transport(); });
    step("animate_protective_movement_of_naval_units",
         [&] { w_.animate_protective_movement_of_naval_units(); });
    opportunity_movement();
    step("animate_replacement_of_garrisoned_positions",
         [&] { w_.animate_replacement_of_garrisoned_positions(); });
    step("animate_protection_of_land_garrison_positions",
         [&] { w_.animate_protection_of_land_garrison_positions(); });
    step("animate_protection_of_cities", [&] { w_.animate_protection_of_cities(); });
    step("animate_protective_movement_of_special_units",
         [&] { w_.animate_protective_movement_of_special_units(); });
}

void ComputerTurn::capital_phases() {
    step("animate_protection_of_capitals", [&] { w_.animate_protection_of_capitals(); });
    step("animate_restrengthening_of_units_in_capitals",
         [&] { w_.animate_restrengthening_of_units_in_capitals(); });
    step("animate_restrengthening_of_units_in_cities_and_fortifications",
         [&] { w_.animate_restrengthening_of_units_in_cities_and_fortifications(); });
}

void ComputerTurn::front_phases() {
    step("animate_protective_movement_of_land_units",
         [&] { w_.animate_protective_movement_of_land_units(); });
    step("animate_fortification", [&] { w_.animate_fortification(); });
}

void ComputerTurn::special_upgrade_phases() {
    if (g_.campaign->date != g_.campaign->start_date)
        step("animate_protection_of_weak_fronts", [&] { w_.animate_protection_of_weak_fronts(); });
    step("animate_upgrades_of_naval_units_special", [&] { w_.animate_upgrades_of_naval_units_special(); });
    step("animate_upgrades_of_land_units_special", [&] { w_.animate_upgrades_of_land_units_special(); });
}

void ComputerTurn::land_attack() {
    opportunity_movement();
    step("animate_land_unit_combat", [&] { w_.animate_land_unit_combat(); });
}

void ComputerTurn::landings() {
    step("animate_amphibious_transport_move_and_unload",
         [&] { w_.animate_amphibious_transport_move_and_unload(); });
    step("animate_sea_transport_move_and_unload", [&] { w_.animate_sea_transport_move_and_unload(); });
}

void ComputerTurn::repair_phases() {
    step("animate_restrengthening_of_land_units", [&] { w_.animate_restrengthening_of_land_units(); });
    step("animate_protective_movement_of_land_units",
         [&] { w_.animate_protective_movement_of_land_units(); });
    step("animate_restrengthening_of_naval_units", [&] { w_.animate_restrengthening_of_naval_units(); });
}

void ComputerTurn::reorganization_phases(bool rechecked) {
    step("animate_amphibious_transport", [&] { w_.animate_amphibious_transport(); });
    step("animate_sea_transport", [&] { w_.animate_sea_transport(); });
    step("handle_land_unit_reorganization", [&] { w_.handle_land_unit_reorganization(); });
    step("handle_land_unit_reorganization", [&] { w_.handle_land_unit_reorganization(); });
    step("handle_air_unit_reorganization", [&] { w_.handle_air_unit_reorganization(); });
    step("animate_sea_transport_move_and_unload", [&] { w_.animate_sea_transport_move_and_unload(); });
    step("handle_naval_unit_reorganization", [&] { w_.handle_naval_unit_reorganization(); });
    if (rechecked) old_transport_snapshot();
    step("animate_amphibious_transport_move_and_unload",
         [&] { w_.animate_amphibious_transport_move_and_unload(); });
    step("animate_amphibious_transport_move", [&] { w_.animate_amphibious_transport_move(); });
    step("animate_sea_transport_move_and_unload", [&] { w_.animate_sea_transport_move_and_unload(); });
    step("animate_sea_transport_move", [&] { w_.animate_sea_transport_move(); });
    if (rechecked) transport_recheck();
}

void ComputerTurn::fleet_phases(bool staged_twice) {
    fleet_staging();
    if (staged_twice) {
        naval_recheck();
        fleet_staging();
    }
    fleet_movement();
    naval_recheck();
    fleet_movement();
}

void ComputerTurn::full_sequence() {
    // 1: what is held, with the plans of the turn.
    assessment("#DEFENSIVE_ASSESSMENT=", false);
    plan_pass();
    holdings_phases();
    // 2: the capitals.
    assessment("#DEFENSIVE_ASSESSMENT=", true);
    capital_phases();
    // 3: the land front and its works.
    assessment("#DEFENSIVE_ASSESSMENT=", true);
    front_phases();
    // 4: weak fronts, from the turn after the start on, and the special upgrades.
    assessment("#DEFENSIVE_ASSESSMENT=", true, false);
    special_upgrade_phases();
    // 5: the offensive.
    assessment("#OFFENSIVE_PLANNING=", true);
    plan_pass();
    air_group();
    air_group();
    old_naval_snapshot();
    naval_group();
    fleet_phases(true);
    land_attack();
    step("animate_paratroop_unit_combat", [&] { w_.animate_paratroop_unit_combat(); });
    step("animate_paratroop_unit_combat", [&] { w_.animate_paratroop_unit_combat(); });
    old_transport_snapshot();
    landings();
    transport_recheck();
    air_group();
    step("animate_land_unit_combat", [&] { w_.animate_land_unit_combat(); });
    // 6: the damage of the offensive made good.
    assessment("#DEFENSIVE_ASSESSMENT=", true);
    repair_phases();
    // 7: regrouping and sea transport.
    assessment("#REORGANIZATION=", true);
    plan_pass();
    reorganization_phases(true);
    // 8: the fleets. Its first recheck compares with the old snapshot of stage 5 or 7, so every ship
    // moved since then counts.
    assessment("#REORGANIZATION=", true);
    plan_pass();
    fleet_phases(true);
    // 9: the purchases follow in the tail.
    assessment("#PURCHASING=", true);
    plan_pass(false);
}

void ComputerTurn::quick_sequence() {
    assessment("#DEFENSIVE_ASSESSMENT=", false);
    plan_pass();
    holdings_phases();
    capital_phases();
    front_phases();
    special_upgrade_phases();

    assessment("#OFFENSIVE_PLANNING=", true);
    plan_pass();
    air_group();
    old_naval_snapshot();
    naval_group();
    fleet_phases(false);
    land_attack();
    step("animate_paratroop_unit_combat", [&] { w_.animate_paratroop_unit_combat(); });
    landings();
    repair_phases();

    assessment("#REORGANIZATION=", true);
    plan_pass();
    reorganization_phases(false);
}

void ComputerTurn::economy_tail() {
    const Campaign& c = *g_.campaign;
    if (c.purchases) step("handle_ai_purchases", [&] { w_.handle_ai_purchases(); });
    step("animate_purchases", [&] { w_.animate_purchases(); });
    if (c.research) {
        step("handle_ai_research", [&] { w_.handle_ai_research(); });
        step("handle_ai_research_assignment", [&] { w_.handle_ai_research_assignment(); });
    }
    if (c.diplomacy) {
        step("handle_ai_diplomacy", [&] { w_.handle_ai_diplomacy(); });
        step("handle_ai_diplomacy_assignment", [&] { w_.handle_ai_diplomacy_assignment(); });
    }
    step("animate_restrengthening_of_land_units_special",
         [&] { w_.animate_restrengthening_of_land_units_special(); });
    step("animate_restrengthening_of_naval_units_special",
         [&] { w_.animate_restrengthening_of_naval_units_special(); });
    step("animate_upgrades_of_land_units", [&] { w_.animate_upgrades_of_land_units(); });
    step("animate_upgrades_of_naval_units", [&] { w_.animate_upgrades_of_naval_units(); });
    step("animate_upgrades_of_resources", [&] { w_.animate_upgrades_of_resources(); });
    step("animate_entrenchment", [&] { w_.animate_entrenchment(); });
    step("increment_plans", [&] { g_.increment_plans(); });
}

}  // namespace

void MainWindow::animate_artificial_intelligence() try {
    if (ai_step_override && ai_step_override("animate_artificial_intelligence")) return;
    // A campaign that keeps the computer passive skips its whole turn.
    if (game->campaign->t) {
        run_end_turn = true;
        return;
    }
    ComputerTurn turn(*this);
    ai_quit_requested = false;
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(ai_turn_running);
    try {
        turn.start();
        if (quick_logic)
            turn.quick_sequence();
        else
            turn.full_sequence();
        turn.economy_tail();
        turn.hand_back();
    } catch (const TurnQuit&) {
        turn_ui().draw_working_text_to_screen("");
        replay_list->wipe_out();
        turn_ui().change_cursor_to_default();
        turn_ui().post_quit_command();
        return;
    }
    run_end_turn = true;
}
QZ7_TURN_GUARD("animate_artificial_intelligence")

}  // namespace qz7
