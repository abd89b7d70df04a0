// How a unit behaves when the player does not move it (submarine, artillery, air, carrier and
// headquarters modes, raiders, paratroops ready to drop, engineers building), sleep and cancel, the
// units a headquarters commands, and the replacement of a headquarters' commander.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/fortify/fortify_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "window/units/command_ids.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

namespace {

// The record type of a mode change.
constexpr int32_t kModeRecord = 19;

// The paratroops' readiness to drop, taken or withdrawn. Ready troops have spent the turn; withdrawn while
// they could still act, they keep one action and one strike.
void toggle_preparation(Paratroops& p) {
    p.set_prepared(!p.prepared);
    if (p.prepared || p.action_points == 0) {
        p.set_action_points(0);
        p.set_strikes(0);
    } else {
        p.set_action_points(1);
        p.set_strikes(1);
    }
}

// Applies mode command `id` to the unit; answers the record's value_1 and value_2.
std::pair<int32_t, int32_t> change_mode(const Ref<Unit>& u, int32_t id) {
    const Ref<Sub> sub = u.as<Sub>();
    const Ref<Artillery> gun = u.as<Artillery>();
    const Ref<AirFleet> air = u.as<AirFleet>();
    const Ref<Carrier> carrier = u.as<Carrier>();
    const Ref<Hq> hq = u.as<Hq>();
    switch (id) {
        case command::hunt:
            if (sub) {
                sub->set_mode(0);
                sub->set_action_points(full_action_points(*sub));
            }
            return {0, 0};
        case command::silent:
            // Running silent costs a third of the action points left.
            if (sub) {
                sub->set_mode(1);
                sub->set_action_points(2 * sub->action_points / 3 + 1);
            } else if (gun) {
                gun->set_mode(1);
            }
            return {1, 0};
        case command::automatic:
        case command::intercept:
        case command::escort:
        case command::ground: {
            const int32_t mode = id - command::automatic;
            if (air)
                air->set_mode(mode);
            else if (carrier)
                carrier->set_cap_mode(mode);
            else if (hq && mode == 0)
                hq->set_mode(0);
            else if (gun && mode == 0)
                gun->set_mode(0);
            return {mode, 0};
        }
        case command::hq_auto_assisted:
        case command::hq_manual:
            // Assisted is mode 1, manual mode 2.
            if (hq) hq->set_mode(id - command::hq_auto_assisted + 1);
            return {id - command::hq_auto_assisted + 1, 0};
        case command::carrier_fighter:
        case command::carrier_naval_tactical:
        case command::carrier_mix:
            if (carrier) carrier->set_mode(id - command::carrier_fighter);
            return {-1, id - command::carrier_fighter};
        default:
            return {0, 0};
    }
}

}  // namespace

void MainWindow::record_unit_mode(const Ref<Unit>& a_unit, int32_t value_1, int32_t value_2) {
    if (!game->options->records_player_actions()) return;
    replay_list->extend(ReplayStruct::make(last_unit_position_selected, std::nullopt, value_1, value_2, 0, 0,
                                           kModeRecord, 0, Ref<List<MapPosition>>(), shallow_copy(a_unit), false,
                                           false));
}

void MainWindow::unit_mode_command(int32_t id) {
    open_unit_command();
    Game& g = *game;
    const Ref<Unit> u = g.unit_at(last_unit_position_selected);
    if (u && id == command::raider) {
        u->set_raider(!u->raider);
        end_unit_command(true);
        // The raider's mark stands in the resource box.
        turn_ui().draw_resource_box_to_screen();
        return;
    }
    if (u && id == command::prepare) {
        if (const Ref<Paratroops> p = u.as<Paratroops>()) toggle_preparation(*p);
        record_unit_mode(u, 0, 0);
    } else if (u && id == command::fortify) {
        if (const Ref<Engineers> e = u.as<Engineers>()) {
            if (!e->fortification_start_date) {
                turn_ui().change_cursot_to_wait();
                stop_active_units_flashing(true);
                FortifyDialog& dialog = fortify_dialog();
                dialog.activate_dialog(e, false);
                if (dialog.result_id() == 1) {
                    e->set_fortification_edge_id(dialog.fortification_edge_id);
                    e->set_fortification_start_date(g.campaign->date);
                }
                turn_ui().change_cursor_to_default();
            } else {
                // A second order calls the job off; engineers that could still act keep one action.
                e->set_fortification_edge_id(0);
                e->set_fortification_start_date(std::nullopt);
                if (e->action_points != 0) {
                    e->set_action_points(1);
                    e->set_strikes(1);
                }
            }
        }
        record_unit_mode(u, 1, 0);
    } else if (u) {
        const auto [value_1, value_2] = change_mode(u, id);
        record_unit_mode(u, value_1, value_2);
    }
    end_unit_command(true);
}

void MainWindow::attach_detach_command(bool attach) {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    ui.change_cursot_to_wait();
    const Ref<Unit> a = g.unit_at(unit_attach_detach_position);
    const Ref<Hq> h = g.unit_at(last_unit_position_selected).as<Hq>();
    if (a && h) {
        // A unit answers to one headquarters: it leaves the old one first.
        g.clear_hq_attached_unit_list_of_old_unit_position(unit_attach_detach_position, a->country_id);
        if (attach) h->attached_unit_list->extend(unit_attach_detach_position);
        if (g.campaign->axis_turn)
            g.calculate_axis_hq_attachment_range_lists();
        else
            g.calculate_allied_hq_attachment_range_lists();
    }
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.change_cursor_to_default();
    if (attach) track_menu_popped_up = false;
}

void MainWindow::sleep_command() {
    open_unit_command();
    if (const Ref<Unit> u = game->unit_at(last_unit_position_selected)) u->set_asleep(!u->asleep);
    end_unit_command(true);
}

void MainWindow::cancel_command() {
    open_unit_command();
    end_unit_command(false);
}

void MainWindow::hq_sack_replace_menu_helper(int32_t k) try {
    open_unit_command();
    Game& g = *game;
    const Ref<Unit> u = g.unit_at(last_unit_position_selected);
    const Ref<LandUnit> hq = u.as<LandUnit>();
    const std::vector<Ref<HqStruct>> candidates = hq ? sack_candidates(g, *hq) : std::vector<Ref<HqStruct>>{};
    // The menu names only candidates; an id past them names no one and changes nothing.
    if (k >= 1 && k <= static_cast<int32_t>(candidates.size())) {
        const HqStruct& e = *candidates[static_cast<size_t>(k - 1)];
        const int32_t price = commander_price(g, *hq, e);
        Country& payer = *g.country(hq->control_id);
        if (payer.mpp > price) {
            QuestionMessageMainDialog& box = question_message_main_dialog();
            box.activate_dialog(*this, white, localized_text("#SACK_HQ="), "", "",
                                localized_text("#SACK_HQ_TEXT_1=") + " " + std::to_string(price) + " " +
                                    localized_text("#SACK_HQ_TEXT_2=") + " " + hq->name + " " +
                                    localized_text("#SACK_HQ_TEXT_3=") + " " + e.name +
                                    localized_text("#SACK_HQ_TEXT_4="));
            if (box.result_id() == plat::ui::IDYES) {
                payer.set_mpp(payer.mpp - price);
                hq->set_name(e.name);
                hq->set_hq_rating(e.rating);
                hq->set_action_points(0);
                turn_ui().draw_mpp_text_to_screen();
            }
        } else {
            // Paying must leave something over.
            information_message_main_dialog().activate_dialog(*this, white, localized_text("#SACK_HQ="), "", "",
                                                              localized_text("#GAME_RESEARCH_WARNING_1="));
        }
    }
    end_unit_command(true);
}
QZ7_WINDOW_GUARD("hq_sack_replace_menu_helper")

}  // namespace qz7
