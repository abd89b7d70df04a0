// Moving a unit other than by clicks: the operational move, which asks for its price and then waits for
// the destination click, and the two sea transports, which put the land unit aboard a new transport at
// once, where a hidden enemy ship next to the transport may show itself and fall on it.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "engine/records/unit_kinds.h"
#include "window/units/unit_command_rules.h"

namespace qz7 {

namespace {

// The fog value of a tile whose unit the side to move cannot see, and the naval kind of the neighbourhood
// queries.
constexpr int32_t kHiddenFog = 1;
constexpr int32_t kNaval = 2;

struct PriceTexts {
    const char* title;
    const char* first;
    const char* second;
};

constexpr PriceTexts kOperateTexts{"#OPERATIONAL_MOVEMENT=", "#OPERATIONAL_MOVEMENT_TEXT_1=",
                                   "#OPERATIONAL_MOVEMENT_TEXT_2="};
constexpr PriceTexts kTransportTexts{"#TRANSPORT_UNIT=", "#TRANSPORT_UNIT_TEXT_1=", "#TRANSPORT_UNIT_TEXT_2="};
constexpr PriceTexts kAmphibiousTexts{"#AMPHIBIOUS_TRANSPORT_UNIT=", "#AMPHIBIOUS_TRANSPORT_UNIT_TEXT_1=",
                                      "#AMPHIBIOUS_TRANSPORT_UNIT_TEXT_2="};

// Asks whether the move is worth its price; the menu counts as closed once the box is answered.
bool price_accepted(MainWindow& w, const PriceTexts& texts, int32_t price) {
    QuestionMessageMainDialog& box = w.question_message_main_dialog();
    box.activate_dialog(w, white, w.localized_text(texts.title), "", "",
                        w.localized_text(texts.first) + " " + std::to_string(price) + " " +
                            w.localized_text(texts.second));
    w.track_menu_popped_up = false;
    return box.result_id() == plat::ui::IDYES;
}

// The transport the land unit goes aboard, made from its side's template, carrying the unit's strength,
// experience and morale; `from` is where the unit stands.
Ref<Transport> make_transport(MainWindow& w, const Ref<Unit>& u, const MapPosition& from, int32_t set,
                              bool amphibious) {
    Game& g = *w.game;
    const int32_t kind = amphibious ? Game::amphibious_transport_id : Game::transport_id;
    const Ref<Transport> t = deep_copy(g.unit_sprite_data_list.read()->i_th(unit_template_index(set, kind))).cast<Transport>();
    if (const Ref<LandUnit> land = u.as<LandUnit>()) land->set_entrenchment(0);
    // A gun's unused strikes travel with it as shells in reserve.
    if (u->id == Game::artillery_id)
        if (const Ref<Artillery> gun = u.as<Artillery>()) gun->set_reserve_shells(gun->strikes);
    t->set_unit(u);
    t->set_country_id(u->country_id);
    t->set_control_id(u->control_id);
    t->set_strength(u->strength);
    t->set_experience(u->experience);
    t->set_morale(u->morale);
    if (amphibious) {
        t->set_supply(10);
        t->set_morale(g.calculate_individual_unit_morale(t));
    }
    t->set_combat_target_info(deep_copy(g.country(u->country_id)->combat_target_info->item(kind)));
    if (amphibious) t->set_action_points(0);
    CombatTargetStruct& ct = *t->combat_target_info;
    ct.o = (ct.ca + ct.na + ct.ua) / 3.0f;
    ct.d = (ct.cd + ct.nd + ct.ud) / 3.0f;
    if (!amphibious) {
        // Supplied by the port it leaves from: a small port sends it out short of its full action points.
        const std::optional<MapPosition> port = g.adjacent_resource_type_position(from, 1, Game::port_id, 5, false);
        t->set_supply(port ? g.resource_at(*port)->strength : 0);
        t->set_action_points(full_action_points(*t));
    }
    const std::string type_name = w.unit_type_names().item(u->id);
    t->set_name(u->name.empty() ? type_name : u->name + " " + type_name);
    return t;
}

}  // namespace

void MainWindow::operate_command() {
    open_unit_command();
    const Ref<Unit> u = game->unit_at(last_unit_position_selected);
    if (!u || !price_accepted(*this, kOperateTexts, game->move_price(*u, Game::operational_move_cost_entry))) {
        end_unit_command(true);
        return;
    }
    // The price is paid when the destination is clicked.
    operating_unit = true;
    unit_operate_list = game->calculate_unit_operate_list(last_unit_position_selected);
    TurnUi& ui = turn_ui();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_mpp_text_to_screen();
    draw_message_text_to_screen(localized_text("#OPERATIONAL_MOVEMENT_TEXT_3="));
    ui.draw_blank_game_menu_buttons_to_screen();
}

void MainWindow::transport_command(bool amphibious) {
    open_unit_command();
    Game& g = *game;
    const MapPosition s = last_unit_position_selected;
    const Ref<Unit> u = g.unit_at(s);
    const int32_t entry = amphibious ? Game::amphibious_transport_cost_entry : Game::transport_cost_entry;
    if (u && price_accepted(*this, amphibious ? kAmphibiousTexts : kTransportTexts, g.move_price(*u, entry))) {
        TurnUi& ui = turn_ui();
        ui.change_cursot_to_wait();
        ui.draw_map_to_screen();
        // The tile is found before anything is paid: with nowhere to go aboard, nothing happens.
        const std::optional<MapPosition> q = embarkation_position(g, s, *u, amphibious);
        const std::optional<int32_t> set = transport_template_set(g, *u);
        if (q && set) {
            Country& payer = *g.country(u->control_id);
            payer.set_mpp(payer.mpp - g.move_price(*u, entry));
            const Ref<Transport> t = make_transport(*this, u, s, *set, amphibious);
            add_unit_and_update_fog_of_war_map(t, *q);
            if (g.options->records_player_actions())
                replay_list->extend(ReplayStruct::make(s, *q, 0, 0, 0, 0, amphibious ? 10 : 9, 0,
                                                       Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
            // Whether a ship the side cannot see lies next to it, asked before the new transport looks around.
            const std::optional<MapPosition> hidden =
                g.adjacent_hidden_unit(*q, kNaval, kHiddenFog)
                    ? g.adjacent_hidden_unit_position(*q, kNaval, kHiddenFog)
                    : std::nullopt;
            animate_spotted_enemy_units(*q);
            animate_spotted_enemy_resources(*q);
            ui.verify_mirror_status_of_unit_map();
            ui.draw_map_layers_on_background();
            ui.draw_map_entry_to_screen(*q);
            g.clear_hq_attached_unit_list_of_old_unit_position(s, u->country_id);
            remove_unit_and_update_fog_of_war_map(s);
            ui.verify_mirror_status_of_unit_map();
            if (hidden) surprise_contact(t, *q, *hidden);
        }
        ui.change_cursor_to_default();
    }
    end_unit_command(true);
}

void MainWindow::surprise_contact(const Ref<Unit>& transport, const MapPosition& q, const MapPosition& h) {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const Ref<Unit> e = g.unit_at(h);
    ui.draw_map_layers_on_background();
    ui.draw_map_entry_to_screen(q);
    ui.draw_unit_selection_highlight_on_map_surface(h);
    ui.draw_map_to_screen();
    if (messages_popups) {
        ui.splash_message(2000, localized_text("#SURPRISE_ENEMY_CONTACT="), e->country_id, "", "");
        ui.draw_map_to_screen();
    }
    // A warship falls on the transport when it expects to lose no more than the transport would.
    if (Game::is_transport_id(e->id) || !g.combatable_units(h, q)) return;
    const int32_t a = g.calculate_estimated_attacker_losses(h, q, true, false, false);
    const int32_t d = g.calculate_estimated_defender_losses(h, q, true, false, true, false);
    if (d < a) return;
    animate_unit_combat_and_tile_control_update(h, q, true, false, true);
    transport->set_action_points(0);
}

}  // namespace qz7
