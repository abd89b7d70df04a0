// The computer's ships in the defensive stage: transports waiting in port put their troops ashore,
// and damaged warships and idle transports make for the nearest safe port, a transport landing its
// troops where it arrives. The phase's frame runs all four sweeps.
#include "ai/common/shared_rules.h"
#include "ai/defence/landing_tile.h"
#include "ai/defence/naval_steps.h"
#include "ai/defence/ship_moves.h"
#include "ai/naval_moves/fleet_voyages.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

enum class UnloadStep { in_port = 5, after_voyage = 6 };

bool port_iced(Game& g, const MapPosition& p) {
    if (!g.options->weather) return false;
    const int32_t zone = g.campaign->weather_map->item(p);
    return zone != 0 && g.campaign->weather_zone_list->i_th(zone)->sea == 2;
}

bool player_may_see(Game& g, const MapPosition& a, const MapPosition& b) {
    const IntLayer& watched = *g.campaign->ai_fog_of_war_map;
    return !g.options->fog_of_war || watched.item(a) != 1 || watched.item(b) != 1;
}

std::string ship_label(MainWindow& w, const Unit& u) {
    return u.name.empty() ? w.unit_type_names()[u.id] : u.name;
}

void land_cargo(MainWindow& w, const Transport& t, const MapPosition& p, const MapPosition& l,
                UnloadStep step) {
    Game& g = *w.game;
    if (player_may_see(g, p, l)) {
        TurnUi& ui = w.turn_ui();
        ui.draw_working_text_to_screen(w.localized_text("#UNLOAD=") + ": " + ship_label(w, t));
        if (step == UnloadStep::in_port) {
            std::string line =
                w.localized_text("#PROTECTIVE_MOVEMENT=") + "(5): " + ship_label(w, t) + " -> ";
            const Ref<Resource> r = g.resource_at(p);
            if (!g.options->fog_of_war && r)
                line += r->name.empty() ? w.resource_type_names()[r->id] : r->name;
            ui.draw_working_text_to_screen(line);
        }
    }
    w.replay_list->extend(ReplayStruct::make(p, l, 0, 0, 0, 0, replay_type::unloading, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    w.animate_replay_list();
    w.replay_list->wipe_out();
}

// The transport on p puts its troops ashore beside it: a transport from a port that is not iced over,
// onto the first free neighbour its owner may use; an amphibious one onto the first tile of its unload
// list, from the open sea or such a port.
void unload_ai_transport(MainWindow& w, const Ref<Transport>& t, const MapPosition& p, UnloadStep step) {
    Game& g = *w.game;
    const Ref<Resource> r = g.resource_at(p);
    const Ref<PositionList> unload = g.calculate_unit_unload_list(p, t, true, false);
    // An empty transport has nothing to put ashore; its unload would fail the whole turn.
    if (t->action_points == 0 || !t->unit) return;
    const bool open_port =
        r && r->id == Game::port_id && g.adjacent_empty_tile(p, 2, 1, false) && !port_iced(g, p);
    if (t->id == Game::transport_id) {
        if (!open_port) return;
        const bool mobilized = fully_mobilized(g, t->country_id);
        const Ref<PositionList> shore = g.adjacent_empty_tile_list(p, 2, 1, false);
        for (const MapPosition& l : *shore) {
            const int32_t land_owner = g.tile_at(l)->country_id;
            if ((fully_mobilized(g, land_owner) && mobilized) || land_owner == t->country_id) {
                land_cargo(w, *t, p, l, step);
                return;
            }
        }
        return;
    }
    if (t->id == Game::amphibious_transport_id && !unload->is_empty() && (!r || open_port))
        land_cargo(w, *t, p, unload->first(), step);
}

bool unmarked(Game& g, const MapPosition& p) {
    return !g.campaign->plan_map->item(p);
}

// A healthy ship of the side with its turn still to make, in the port the damaged ship makes for and
// in its reach, leaves the berth to it.
void clear_berth(MainWindow& w, const MapPosition& port, const Ref<PositionList>& scratch) {
    Game& g = *w.game;
    const Ref<Unit> o = g.unit_at(port);
    if (!o || !g.edge_list_has_map_position(w.unit_movement_list, port)) return;
    if (o->action_points == 0 || o->strength < 8) return;
    if (o->id == Game::transport_id || o->id == Game::amphibious_transport_id) return;
    if (!g.calculate_nearest_unit_bump_position(port, g.calculate_unit_movement_range_list(o, port, scratch)))
        return;
    w.unit_movement_list = g.calculate_unit_movement_range_list(o, port, scratch);
    const std::optional<MapPosition> b = g.calculate_nearest_unit_bump_position(port, w.unit_movement_list);
    if (!b) return;
    sail_to_safety(w, port, *b);
    spend_ship(w, o, port);
}

void send_ship_to_port(MainWindow& w, const MapPosition& p, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(p);
    if (!u || !g.friendly_unit(u) || u->type_id != Game::naval_type_id || u->action_points == 0) return;
    const Ref<Transport> transport = u.as<Transport>();
    if (transport && transport->moved) return;
    const Ref<Carrier> carrier = u.as<Carrier>();
    const bool idle = transport && unmarked(g, p);
    if (!(carrier && carrier->carrier_strength <= 5) && u->strength > 5 && !idle) return;
    // A damaged warship in port is where it should be.
    if (g.resource_at(p) && !idle) return;

    if (carrier) carrier->set_mode(0);
    if (const Ref<Sub> sub = u.as<Sub>()) dive_submarine(*sub);
    TurnUi& ui = w.turn_ui();
    ui.draw_map_layers_on_background();
    ui.draw_map_entry_to_screen(p);
    progress.unit_taken_up();
    ui.process_pending_message();

    const Ref<PositionList> scratch = make_ref<PositionList>();
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, scratch);
    const std::optional<MapPosition> port = safe_port_for(w, *u, p);
    if (!port) return;
    clear_berth(w, *port, scratch);

    std::optional<MapPosition> destination;
    if (worth_sailing(w, p, *port)) {
        w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
        destination = tile_towards_port(w, p, *port);
        // A free port in reach is better than the tile short of it.
        if (destination != port && !g.has_unit(*port) &&
            g.edge_list_has_map_position(w.unit_movement_list, *port))
            destination = port;
    }
    if (!destination) {
        if (transport) unload_ai_transport(w, transport, p, UnloadStep::after_voyage);
        return;
    }
    draw_ship_line(w, 6, *u, p, *destination, *port);
    const MapPosition end = sail_to_safety(w, p, *destination);
    if (!g.has_unit(end) || !transport || transport->action_points <= 0) return;
    if (!g.adjacent_empty_tile(end, 2, 1, false))
        free_ai_landing_tile(w, end, LandingTileRules::protective());
    unload_ai_transport(w, transport, end, UnloadStep::after_voyage);
}

}  // namespace

void unload_transports_in_port(MainWindow& w, PhaseProgress& progress) {
    Game& g = *w.game;
    walk_held_tiles(g, [&](const MapPosition& p) {
        if (p.x >= w.map_width || p.y >= w.map_height) return;  // the window's map, as the walk
        const Ref<Unit> u = g.unit_at(p);
        if (!g.resource_at(p) || !u || !g.friendly_unit(u) || u->action_points == 0) return;
        const Ref<Transport> t = u.as<Transport>();
        if (!t || t->moved || !unmarked(g, p)) return;
        progress.unit_taken_up();
        w.turn_ui().process_pending_message();
        if (!g.adjacent_empty_tile(p, 2, 1, false))
            free_ai_landing_tile(w, p, LandingTileRules::protective());
        unload_ai_transport(w, t, p, UnloadStep::in_port);
    });
}

void send_damaged_ships_to_port(MainWindow& w, PhaseProgress& progress) {
    // The weakest ships first: the list runs from the strongest.
    const Ref<PositionList> ships = w.game->sorted_offensive_naval_unit_list;
    for (int32_t i = ships->count(); i >= 1; --i) send_ship_to_port(w, ships->i_th(i), progress);
}

void MainWindow::animate_protective_movement_of_naval_units() try {
    const std::string stage = localized_text("#THINKING=") + " " + localized_text("#PROTECT_NAVAL=");
    {
        PhaseProgress progress(*this, stage);
        unload_transports_in_port(*this, progress);
    }
    {
        PhaseProgress progress(*this, stage);
        send_damaged_ships_to_port(*this, progress);
    }
    {
        PhaseProgress progress(*this, stage);
        withdraw_threatened_warships(*this, progress);
    }
    PhaseProgress progress(*this, stage);
    clear_touched_ports(*this, progress);
}
QZ7_TURN_GUARD("animate_protective_movement_of_naval_units")

}  // namespace qz7
