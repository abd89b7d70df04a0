// Units under way in sea loops: their turns counted at each start of their side's turn, and their
// arrival at a free exit once their time has come, or their return beside an entry once the loop has
// failed them.
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "turn/arrival_readiness.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kArrivalReplay = 13;
// Index into the research arrays. It has the same value as the replay tag above but no connection
// with it, so either can change alone.
constexpr int32_t kAmphibiousWarfare = 13;
constexpr int32_t kIce = 2;

// Supply topped up, action points, strikes and intercepts as a unit coming out of a loop has them.
void refresh_travelling_unit(Game& g, const Ref<Unit>& a_unit) {
    Unit& u = *a_unit;
    // Raises low supply to 5 and leaves a higher value as it is.
    if (u.supply < 5) u.set_supply(5);
    const CombatTargetStruct& cti = *u.combat_target_info;
    if (u.id == Game::amphibious_transport_id) {
        g.set_updated_unit_research_values(a_unit, false, false, 0);
        const Country& own = *g.country(u.country_id);
        const bool parent_researches =
            !Game::is_major_country_id(u.country_id) && own.mobilization == 100 && own.research->upgradeable_minors;
        // A fully mobilized minor uses its parent's research when its own research record has
        // upgradeable_minors set; otherwise the unit's own country counts.
        const Research& r = *g.country(parent_researches ? own.parent_id : u.country_id)->research;
        // The increment is rounded before it is multiplied by the level: base 4, increment 1 and
        // level 2 give 6, while an increment of 0.4 adds nothing at any level.
        u.set_action_points(cti.ap + round_half_away(r.increment_array->item(kAmphibiousWarfare)) *
                                         r.level_array->item(kAmphibiousWarfare));
    } else {
        u.set_action_points(cti.ap);
    }
    // Works on the points set just above, so it must follow them: a sub in mode 1 with 6 points is
    // left with 2 * 6 / 3 + 1 = 5.
    if (const Ref<Sub> sub = a_unit.as<Sub>(); sub && sub->mode == 1) u.set_action_points(2 * u.action_points / 3 + 1);
    refresh_strikes_and_intercepts(g, u);
}

// Whether the loop's side holds its control tile; a loop without one always runs.
bool control_held(Game& g, const LoopCircuit& loop) {
    const LoopEvent& e = *loop.loop_event;
    if (!e.map_position) return true;
    const Ref<Tile> tile = g.tile_at(*e.map_position);
    if (g.axis_country(e.country_id)) return g.axis_tile(tile);
    if (g.allied_country(e.country_id)) return g.allied_tile(tile);
    // A loop whose country is on neither side never holds its control tile.
    return false;
}

// A free exit for the unit: the first exit itself, else a neighbour of exits taken at random.
std::optional<MapPosition> exit_position(Game& g, const LoopCircuit& loop, const Unit& u) {
    if (!loop.finish_list) return std::nullopt;
    // The search strikes out exits as it tries them, so it works on a copy and leaves the loop's
    // own list whole.
    List<MapPosition> exits = *loop.finish_list;
    // A tile must be empty, and either water or controlled by the unit's own alignment.
    const auto acceptable = [&](const MapPosition& q) {
        if (g.has_unit(q)) return false;
        const Ref<Tile> tile = g.tile_at(q);
        return tile->type_id == Game::water_tile_type_id || g.alignment_of(tile->control_id) == g.alignment_of(u.control_id);
    };
    if (exits.is_empty()) return std::nullopt;
    if (acceptable(exits.first())) return exits.first();
    std::optional<MapPosition> found;
    // Positions in the list count from 1. The draw is repeated after each removal, but only while
    // an exit is left, since a range from 1 to 0 has no member. Each exit is tried at most once,
    // so the search ends.
    int32_t r = g.random_integer(1, exits.count());
    while (!exits.is_empty() && !found) {
        const MapPosition p = exits.i_th(r);
        const Ref<PositionList> around = g.calculate_range_list_from_position(p, 1, g.tile_at(p)->type_id, true, false);
        for (const MapPosition& q : *around) {
            if (acceptable(q)) {
                found = q;
                break;
            }
        }
        exits.remove_i_th(r);
        if (!exits.is_empty()) r = g.random_integer(1, exits.count());
    }
    return found;
}

// A free neighbour of the first entry that has one.
std::optional<MapPosition> return_position(Game& g, const LoopCircuit& loop) {
    for (const MapPosition& e : *loop.start_list) {
        // Unlike the exits, entries are tried in list order and the controller of the tile is not
        // looked at. The entry itself is passed over even when free.
        const Ref<PositionList> around = g.calculate_range_list_from_position(e, 1, g.tile_at(e)->type_id, true, false);
        for (const MapPosition& q : *around)
            if (!g.has_unit(q) && !(q == e)) return q;
    }
    return std::nullopt;
}

}  // namespace

// Runs in the hand-off after axis_turn has flipped, so it counts for the side about to move and
// before that side's arrivals are handled. Units of the other side keep their count.
void MainWindow::handle_loop_increments() try {
    turn_ui().handler_called("handle_loop_increments", 0);
    Game& g = *game;
    const bool axis = g.campaign->axis_turn;
    for (const Ref<LoopCircuit>& loop : *g.campaign->loop_list) {
        for (const Ref<LoopStruct>& s : *loop->unit_list) {
            if (axis ? g.axis_unit(s->unit) : g.allied_unit(s->unit)) s->turns_passed += 1;
        }
    }
} QZ7_TURN_GUARD("handle_loop_increments")

void MainWindow::handle_loop_arrivals() try {
    const FreshMovementAnswers fresh(*game);
    turn_ui().handler_called("handle_loop_arrivals", 0);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    // Shared by both passes, so the view jumps only to the first visible unit of the run.
    bool centred = false;

    // Puts the travelling unit down; an arrival (pass 1) takes the tile as a move would, a return
    // (pass 2) tells the player of the failed loop when it is the first thing the run shows.
    const auto place = [&](const LoopStruct& s, const MapPosition& p, bool arrival) {
        const Ref<Unit>& u = s.unit;
        const bool visible = (!ai_turn && g.friendly_unit(u)) || !g.options->fog_of_war;
        bool centred_here = false;
        if (visible && !centred) {
            ui.center_map_on_map_position(p, true);
            ui.wait_milliseconds(500);
            centred = centred_here = true;
        }
        if (!arrival && centred_here) {
            if (messages_shown(*this)) {
                ui.splash_message(5000, localized_text("#LOOP_FAILED="), u->country_id, "", "");
                ui.draw_map_layers_on_background();
                ui.draw_map_to_screen();
                ui.wait_milliseconds(250);
            }
            ui.change_cursot_to_wait();
        }
        // Zone 0 means no weather zone and must not be looked up in the list. Ice cuts the points
        // to 1, which holds only because the unit was refreshed before being placed.
        if (const int32_t zone = c.weather_map->item(p); zone != 0 && c.weather_zone_list->i_th(zone)->sea == kIce)
            u->set_action_points(1);
        add_unit_and_update_fog_of_war_map(u, p);
        if (arrival) {
            if (u->type_id == Game::land_type_id) {
                // The control update takes a path, so a landing is given as one that starts and
                // ends on the same tile.
                auto path = make_ref<List<MapPosition>>();
                path->extend(p);
                path->extend(p);
                animate_tile_control_update_after_land_unit_move(path);
            }
            if (const Ref<Transport> t = u.as<Transport>()) t->set_moved(false);
        }
        if (s.plan) {
            // The plan may have left the campaign's list while the unit was under way; it is put
            // back before the entry is added.
            if (!g.has_plan(s.plan)) c.plan_event_list->extend(s.plan);
            g.add_entry_to_plan(p, s.plan);
        }
        // Waypoints are handed on only on arrival; a unit sent back loses them.
        if (arrival && s.waypoint_list) c.waypoint_map->put(s.waypoint_list, p);
        if (g.options->email || g.options->network) {
            // The replay gets a deep copy, so later changes to the unit do not alter the record.
            replay_list->extend(ReplayStruct::make(p, std::nullopt, 0, 0, 0, 0, kArrivalReplay, 0,
                                                   Ref<List<MapPosition>>(), deep_copy(u), false, false));
        }
        // The state changes are finished by here; a unit the player may not see skips only the
        // drawing.
        if (!visible) return;
        ui.draw_map_layers_on_background();
        if (arrival) {
            ui.draw_unit_selection_highlight_on_map_surface(p);
            ui.draw_map_to_screen();
            animate_spotted_enemy_units(p);
            animate_spotted_enemy_resources(p);
            ui.wait_milliseconds(500);
        } else {
            ui.draw_map_entry_to_screen(p);
            animate_spotted_enemy_units(p);
        }
    };

    // The first pass takes the loops of both sides and puts down units whose time has come.
    for (const Ref<LoopCircuit>& loop : *c.loop_list) {
        List<Ref<LoopStruct>>& units = *loop->unit_list;
        int32_t i = 1;
        // The index moves on only when a unit stays in the loop, because a removal shifts the next
        // one into the same place.
        while (i <= units.count()) {
            const Ref<LoopStruct> s = units.i_th(i);
            const bool held = control_held(g, *loop);
            // With delay 2 and failed_delay 5 a unit may arrive at counts 2 to 5. If the exits are
            // blocked it stays in the loop and tries again on the next run, until the count
            // reaches 6.
            if (held && loop->delay <= s->turns_passed && s->turns_passed <= loop->failed_delay) {
                refresh_travelling_unit(g, s->unit);
                if (const std::optional<MapPosition> p = exit_position(g, *loop, *s->unit)) {
                    place(*s, *p, true);
                    units.remove_i_th(i);
                    continue;
                }
            } else if (!held) {
                // Losing the control tile fails the unit at once: the count is pushed past the
                // limit, so the second pass can return it in this same run.
                s->turns_passed = loop->failed_delay + 1;
            }
            ++i;
        }
    }
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();

    for (const Ref<LoopCircuit>& loop : *c.loop_list) {
        const int32_t country_id = loop->loop_event->country_id;
        // Failed units go back only on their own side's turn; the other side's wait in their loop.
        if (!(c.axis_turn ? g.axis_country(country_id) : g.allied_country(country_id))) continue;
        List<Ref<LoopStruct>>& units = *loop->unit_list;
        int32_t i = 1;
        while (i <= units.count()) {
            const Ref<LoopStruct> s = units.i_th(i);
            if (s->turns_passed > loop->failed_delay) {
                refresh_travelling_unit(g, s->unit);
                // With no free tile beside any entry the unit remains in the loop and is tried
                // again later.
                if (const std::optional<MapPosition> p = return_position(g, *loop)) {
                    place(*s, *p, false);
                    units.remove_i_th(i);
                    continue;
                }
            }
            ++i;
        }
    }

    // Emptied loops are dropped only now, since removing them inside the passes would change the
    // list being iterated.
    List<Ref<LoopCircuit>>& loops = *c.loop_list;
    int32_t i = 1;
    while (i <= loops.count()) {
        if (loops.i_th(i)->unit_list->is_empty()) loops.remove_i_th(i);
        else ++i;
    }
} QZ7_TURN_GUARD("handle_loop_arrivals")

}  // namespace qz7
