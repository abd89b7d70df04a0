// Storms at the end of a turn: the moving side's ships on the open sea of a stormy zone may lose
// strength, or sink, by the chances the campaign sets per kind of ship.
#include <algorithm>

#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "engine/records/unit_kinds.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kCarrier = 19;
constexpr int32_t kTransport = 22;
constexpr int32_t kAmphibiousTransport = 23;

// The range test has to come first, because the id indexes kUnitKinds directly.
bool naval(const Unit& u) {
    return u.id >= 0 && u.id < kUnitTypeCount && kUnitKinds[size_t(u.id)].type_id == 2;
}

}  // namespace

// Works through one list of unit positions taken at the start. A ship must pass every filter and
// then the storm draw before its loss is shown, booked against its controller and taken off its
// strength; one that drops out earlier is left unchanged.
void MainWindow::handle_naval_damages_at_sea() try {
    turn_ui().handler_called("handle_naval_damages_at_sea", 0);
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Options& o = *g.options;
    TurnUi& ui = turn_ui();
    ui.change_cursot_to_wait();
    const Ref<PositionList> positions = g.unit_position_list();
    bool quiet = false;  // no storm sound at the next event
    // Governs only what is shown: under fog of war the computer's ships still take their losses,
    // without display or sound.
    const bool visible = !ai_turn || !o.fog_of_war;
    const bool popups = (!ai_turn && messages_popups) || (ai_turn && messages_ai_turn);
    const bool computer_moves = c.axis_turn ? o.axis_ai : !o.axis_ai;
    const Array<std::string> unit_names = unit_type_names();

    for (const MapPosition& p : *positions) {
        const Ref<Unit> u = c.unit_map->item(p);
        if (u.is_void() || !naval(*u) || !(c.axis_turn ? g.axis_unit(u) : g.allied_unit(u))) continue;
        const int32_t zone = c.weather_map->item(p);
        if (!o.weather || zone == 0 || c.tile_map->item(p)->country_id != 0) continue;
        // Zones count from 1, with 0 for none, so the number is checked against the list's length
        // before the lookup.
        if (zone > c.weather_zone_list->count() || c.weather_zone_list->i_th(zone)->sea != 1) continue;
        const bool transport = u->id == kTransport || u->id == kAmphibiousTransport;
        // Row of the damage list, counted from 1: ids 16 to 20 give rows 1 to 5, and transports 22
        // and 23 give 6 and 7. Any other id stays at 0 and is skipped.
        int32_t row = 0;
        if (u->id >= 16 && u->id <= 20) row = u->id - 15;
        if (transport && !(o.ai && (debug_ai || computer_moves))) row = u->id - 16;
        if (row == 0) continue;  // the computer's transports ride the storms out
        const DamageStruct& damage = *c.damage_list->i_th(row);
        // Loss and hit are both drawn before the resource tests that can spare the ship, so
        // testing first would change the sequence of random draws.
        const int32_t loss = g.random_integer(damage.min_strength_loss, damage.max_strength_loss);
        const bool hit = g.random_boolean(damage.trigger);
        if (!hit || loss == 0 || g.has_resource(p) || g.adjacent_resource_type(p, 2, 0, 0, false)) continue;

        if (visible) {
            ui.center_map_on_map_position(p, true);
            ui.wait_milliseconds(250);
            ui.draw_unit_selection_highlight_on_map_surface(p);
            ui.draw_map_to_screen();
            ui.wait_milliseconds(1000);
        }
        // A transport goes by the name of its type even when it has one of its own.
        const std::string name = (u->name.empty() || transport) ? unit_names.item(u->id) : u->name;
        const Ref<Carrier> carrier = u.as<Carrier>();
        // A carrier's loss comes off carrier_strength, so this read and the write further down
        // must choose the same field.
        const int32_t strength = carrier.is_void() ? u->strength : carrier->carrier_strength;
        // At least 1 point must remain: strength 5 survives a loss of 4 but sinks at 5.
        const bool sinks = strength - loss < 1;
        if (visible) {
            if (sound_effects && !quiet) ui.play_storm();
            if (popups) {
                ui.splash_message(3000, name + " " + localized_text(sinks ? "#LOST_AT_SEA=" : "#DAMAGED_AT_SEA="),
                                  u->country_id, "", "");
                ui.draw_map_to_screen();
                ui.wait_milliseconds(250);
            }
            ui.change_cursot_to_wait();
        }
        Country& controller = *g.country(u->control_id);
        // A sinking counts only the strength the ship still had: cost 200 with a loss of 3 gives
        // 60, while strength 2 sunk by a loss of 5 gives 40.
        const int32_t worth =
            round_half_away(static_cast<float>(u->cost) * static_cast<float>(sinks ? strength : loss) / 10.0f);
        history::add_to_last(*controller.losses->mpp_units_lost_list, worth);
        controller.change_morale(-int64_t{worth});
        // Follows the morale change, so that the recorded percentage includes this loss.
        history::set_last(*controller.losses->national_morale_list,
                          morale_percentage(controller.morale, controller.initial_morale));
        const int32_t left = sinks ? 0 : strength - loss;
        if (carrier.is_void())
            u->set_strength(left);
        else
            carrier->set_carrier_strength(left);
        if (sinks) {
            g.remove_unit(p);
            Array<int32_t>& lost_units = *controller.losses->unit_losses_array;
            lost_units.item(u->id) += 1;
            if (transport) {
                // The cargo goes down with its transport and is counted under its own type as
                // well.
                if (const Ref<Unit> cargo = u.cast<Transport>()->unit; !cargo.is_void()) {
                    lost_units.item(cargo->id) += 1;
                    g.build_list_has_unit_name(u->country_id, cargo->id, cargo->name);  // the cargo keeps its name
                }
            } else if (g.build_list_has_unit_name(u->country_id, u->id, u->name)) {
                g.remove_build_list_name(u->country_id, u->id, u->name);
            }
        }
        if (visible) {
            ui.draw_map_layers_on_background();
            ui.draw_map_to_screen();
            ui.wait_milliseconds(250);
        }
        // Drawn after each hit, shown or not, to decide whether the next one is silent.
        quiet = g.random_boolean(50);
    }
    ui.change_cursor_to_default();
} QZ7_TURN_GUARD("handle_naval_damages_at_sea")

}  // namespace qz7
