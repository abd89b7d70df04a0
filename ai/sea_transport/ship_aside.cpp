// The quiet move of a unit that makes room for a transport.
#include "ai/sea_transport/ship_aside.h"

#include "ai/common/shared_rules.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"

namespace qz7 {

// The move is recorded and played before any fighting, so that the playback shows the unit
// arriving first. The unit's owner may be anyone, which is why mobilization is asked of its own
// country.
MapPosition move_unit_aside_at_sea(MainWindow& w, const MapPosition& from, const MapPosition& aside,
                                   const Ref<List<Ref<MapEdge>>>& range) {
    Game& g = *w.game;
    const Ref<Unit> s = g.unit_at(from);
    const bool fog = g.options->fog_of_war;
    const Ref<PositionList> way =
        g.calculate_shortest_unit_movement_path(s, from, aside, range, fog, w.ai_turn);
    const MapPosition end = move_end_of_way(g, *way, from);
    // Stays empty without fog; only a hidden enemy beside the end tile counts as a contact here.
    std::optional<MapPosition> contact;
    if (fog && g.adjacent_hidden_unit(end, s->type_id, 1))
        contact = g.adjacent_hidden_unit_position(end, s->type_id, 1);
    // Stopped on its own tile, the unit is spent there all the same: the next transport finds it done.
    w.replay_list->extend(ReplayStruct::make(from, end, 0, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
    play_and_clear(w);
    bool struck = false;
    if (contact) {
        show_naval_contact(w, *contact);
        struck = naval_ambush(w, *contact, end, false, false);
    }
    // Made only when no ambush was struck, and only if the unit is still on its end tile.
    if (!struck && g.has_unit(end) && g.country(s->country_id)->mobilization == Game::full_mobilization)
        naval_counter_strike(w, end);
    return end;
}

void clear_disembark_position(MainWindow& w, const MapPosition& d, const Ref<List<MapPosition>>& scratch) {
    Game& g = *w.game;
    Map<Ref<PlanEvent>>& marks = *g.campaign->plan_map;
    const Ref<Unit> b = g.unit_at(d);
    // Nothing is moved when the tile is empty, or when its unit is spent, is a transport or stands
    // outside the transport's range.
    if (!b || b->action_points == 0 || Game::is_transport_id(b->id) ||
        !g.edge_list_has_map_position(w.unit_movement_list, d))
        return;
    // Kept in a local list: the window's unit_movement_list still holds the transport's range,
    // which the caller sails over next.
    const Ref<List<Ref<MapEdge>>> range = g.calculate_unit_movement_range_list(b, d, scratch);
    const std::optional<MapPosition> aside = g.calculate_nearest_unit_bump_position(d, range);
    if (!aside) return;
    const MapPosition end = move_unit_aside_at_sea(w, d, *aside, range);
    // The mark is copied to the end tile before the old one is removed. If the unit was lost,
    // nothing is copied and its plan entry simply goes.
    if (g.has_unit(end)) marks.put(marks.item(d), end);
    if (marks.item(d)) g.remove_entry_from_plan(d);
}

}  // namespace qz7
