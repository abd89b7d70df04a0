// The sail shared by the phases that move the computer's loaded transports.
#include "ai/sea_transport/transport_sail.h"

#include "ai/common/shared_rules.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

std::string transport_line(MainWindow& w, const Transport& t, const PlanEvent& plan, const char* step) {
    Game& g = *w.game;
    std::string text = w.localized_text("#TRANSPORT=") + step;
    // Returns before the name and the goal are added, so under fog the line gives away neither.
    if (g.options->fog_of_war) return text + w.unit_type_names()[t.id] + " -> ";
    text += (t.name.empty() ? w.unit_type_names()[t.id] : t.name) + " -> ";
    // The goal list must hold at least one position. A goal tile without a resource leaves the
    // line ending at the arrow.
    if (const Ref<Resource> r = g.resource_at(plan.goal_position_list->first()))
        text += r->name.empty() ? w.resource_type_names()[r->id] : r->name;
    return text;
}

// The caller must have filled unit_movement_list with the range of `t` from `p`, and `code` must
// name that same range. Plan marks and waypoints still lie on `p` afterwards, and the caller moves
// them to the tile returned.
std::optional<MapPosition> sail_transport(MainWindow& w, const MapPosition& p, const MapPosition& d,
                                          const Ref<Transport>& t, const PlanEvent& plan, int32_t code,
                                          const char* step, bool landing_craft) {
    Game& g = *w.game;
    const IntLayer& watched = *g.campaign->ai_fog_of_war_map;
    const bool fog = g.options->fog_of_war;
    if (!(fog && watched.item(p) == 1 && watched.item(d) == 1))
        w.turn_ui().draw_working_text_to_screen(transport_line(w, *t, plan, step));
    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(t, p, d, w.unit_movement_list, fog, w.ai_turn);
    // The way may end short of `d`, so the contact, the fighting and the answer all use `end`.
    const MapPosition end = move_end_of_way(g, *way, p);
    std::optional<MapPosition> contact;
    // At most one contact is taken, and a hidden enemy goes before a capital ship in plain sight.
    // Ordinary transports look for the hidden one only.
    if (fog && g.adjacent_hidden_unit(end, t->type_id, 1))
        contact = g.adjacent_hidden_unit_position(end, t->type_id, 1);
    else if (landing_craft &&
             g.adjacent_capital_ship(end, Game::naval_type_id, t->country_id, true, true, true))
        contact = g.adjacent_capital_ship_position(end, Game::naval_type_id, t->country_id, true, true, true);
    w.replay_list->extend(ReplayStruct::make(p, end, code, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    play_and_clear(w);
    // A meeting takes the place of the landing craft's own round of strikes; the two never both
    // happen in one sail.
    if (contact) {
        show_naval_contact(w, *contact);
        naval_ambush(w, *contact, end, false, false);
    } else if (landing_craft) {
        strike_while_strikes_last(w, end, *t, true);
    }
    // Asked of the map after all fighting, because `t` still refers to the unit's record even when
    // the ship is gone.
    if (!g.has_unit(end)) return std::nullopt;
    return end;
}

void strike_while_strikes_last(MainWindow& w, const MapPosition& from, Unit& u, bool after_move) {
    Game& g = *w.game;
    if (g.country(u.country_id)->mobilization != Game::full_mobilization) return;
    // Each search also settles combat_mode, which the working line reads, so the text belongs to
    // the latest search.
    const auto weakest = [&] {
        return g.calculate_weakest_attackable_enemy_position(from, g.calculate_unit_strike_range_list(from),
                                                             after_move);
    };
    std::optional<MapPosition> target = weakest();
    while (u.strikes != 0 && target) {
        w.turn_ui().draw_working_text_to_screen(naval_strike_text(w, u, std::to_string(g.combat_mode)));
        w.animate_unit_combat_and_tile_control_update(from, *target, false, after_move, false, false, false,
                                                      false, false);
        play_and_clear(w);
        w.turn_ui().draw_working_text_to_screen("");
        // Three strikes go to 2, 1 and 0. Anything below 2 becomes exactly 0, which the loop's
        // test against zero relies on to end.
        u.set_strikes(u.strikes < 2 ? 0 : u.strikes - 1);
        // The attacker may have fallen in its own attack; then nothing is left to strike from this
        // tile.
        if (!g.has_unit(from)) break;
        // An enemy that survives stays the target and is struck again. Only an emptied tile starts
        // a new search, and finding nobody ends the loop.
        if (!g.has_unit(*target)) target = weakest();
    }
}

}  // namespace qz7
