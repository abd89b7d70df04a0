// The computer's warships leave the open sea where the enemy's ships or aircraft outweigh them twice
// over, and its ships leave ports that enemy troops stand beside.
#include "ai/defence/defence_rules.h"
#include "ai/defence/naval_steps.h"
#include "ai/defence/ship_moves.h"
#include "ai/naval_moves/fleet_voyages.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

// Both sweeps run through one routine: sweep_ships walks the held tiles, and withdraw puts each to
// chosen_for and sends the ship that passes towards a port with the helpers of ship_moves. The
// step decides which ships qualify and how they are made ready. The window's unit_movement_list is
// the shared state, filled for the current ship before the port is sought and read until the
// voyage is over. The enum's values are printed as the step number on the ship's line.
enum class Withdrawal { open_sea = 7, touched_port = 8 };

// Either comparison is enough by itself: ships and aircraft are weighed separately and never added
// up.
bool outweighed_at_sea(Game& g, const MapPosition& p) {
    return exceeds(g.tactical_naval_threat_map->item(p), 2.0f, g.tactical_naval_defence_map->item(p)) ||
           exceeds(g.tactical_air_threat_map->item(p), 2.0f, g.tactical_air_defence_map->item(p));
}

bool chosen_for(Game& g, Withdrawal step, const MapPosition& p, const Ref<Unit>& u) {
    if (!u || !g.friendly_unit(u)) return false;
    const bool transport = u->id == Game::transport_id || u->id == Game::amphibious_transport_id;
    const bool in_port = static_cast<bool>(g.resource_at(p));
    if (step == Withdrawal::open_sea) {
        if (in_port || u->type_id != Game::naval_type_id || u->action_points == 0) return false;
        if (transport || u->id == Game::sub_id) return false;
        // A ship whose tile is marked in the plan map stays with its plan, however strong the
        // threat; the port step below has no such test and takes submarines too.
        return outweighed_at_sea(g, p) && !g.campaign->plan_map->item(p);
    }
    if (!in_port || transport || u->type_id != Game::naval_type_id || u->action_points == 0) return false;
    return g.adjacent_units(1, p, 2, 1, u->country_id, true, true, true);
}

void withdraw(MainWindow& w, Withdrawal step, const MapPosition& p, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(p);
    if (!chosen_for(g, step, p, u)) return;
    TurnUi& ui = w.turn_ui();
    if (step == Withdrawal::open_sea) {
        if (const Ref<Carrier> carrier = u.as<Carrier>()) carrier->set_mode(0);
        ui.draw_map_layers_on_background();
        ui.draw_map_entry_to_screen(p);
    } else if (const Ref<Sub> sub = u.as<Sub>()) {
        dive_submarine(*sub);
    }
    progress.unit_taken_up();
    ui.process_pending_message();
    // The range has to be ready before the port is sought, since safe_port_for and every step
    // after it read this list.
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());

    const std::optional<MapPosition> port = safe_port_for(w, *u, p);
    // A ship that gives up here or for want of a tile below keeps its action points and strikes;
    // only one that sailed is spent.
    if (!port || !worth_sailing(w, p, *port)) return;
    const std::optional<MapPosition> destination = tile_towards_port(w, p, *port);
    if (!destination) return;
    draw_ship_line(w, static_cast<int32_t>(step), *u, p, *destination, *port);
    sail_to_safety(w, p, *destination);
    // Comes last, since the voyage may still use strikes, and takes the old tile p, where the
    // plan's mark would be.
    spend_ship(w, u, p);
}

void sweep_ships(MainWindow& w, Withdrawal step, PhaseProgress& progress) {
    // Only a tile with a ship of the side is looked at: the held tiles as the walk meets them.
    walk_held_tiles(*w.game, [&](const MapPosition& p) {
        if (p.x < w.map_width && p.y < w.map_height) withdraw(w, step, p, progress);  // the window's map
    });
}

}  // namespace

void withdraw_threatened_warships(MainWindow& w, PhaseProgress& progress) {
    sweep_ships(w, Withdrawal::open_sea, progress);
}

void clear_touched_ports(MainWindow& w, PhaseProgress& progress) {
    sweep_ships(w, Withdrawal::touched_port, progress);
}

}  // namespace qz7
