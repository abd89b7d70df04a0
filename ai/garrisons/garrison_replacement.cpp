// The computer relieves its garrisons: a unit holding a garrison position that a weaker one could take
// over goes to work elsewhere (a strong army or tank group against the enemy, the others to a safe
// town), and the weakest unit that reaches the position, by march or else by rail, takes its place.
// A second pass does the same with marches only, and looks at positions in open country too.
#include <optional>
#include <string>

#include "ai/common/shared_rules.h"
#include "ai/garrisons/garrison_lists.h"
#include "ai/garrisons/protective_move.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Carries one garrison position through its relief. The main loop fills it with a position, the
// plan at the same index and the unit standing there; that unit is sent off first, and only when
// this leaves the place empty is a successor sought by march and then, in the first pass, by rail.
// The steps share the window's movement and operate lists, which each search overwrites, so the
// lists are worked out again for a chosen unit before it moves. The reference to the old holder
// outlasts its departure, because its kind still caps who may follow.
struct GarrisonItem {
    MapPosition position;
    Ref<PlanEvent> plan;
    Ref<LandUnit> limit;  // the unit that held the position when the item came up
};

// The null test on the unit also drops positions that have emptied since the lists were gathered,
// so later steps may use the unit without checking it again.
bool may_be_relieved(Game& g, const MapPosition& p, const Ref<LandUnit>& u, bool first_pass) {
    // The first pass serves only positions with a resource of village rank or above; the second
    // drops this test and so reaches open country.
    if (first_pass) {
        const Ref<Resource> r = g.resource_at(p);
        if (!r || r->id < Game::village_id) return false;
    }
    if (!u || u->action_points == 0 || u->id < Game::hq_id || u->id > Game::strategic_bombers_id)
        return false;
    // Engineers with a fortification under way stay, as do prepared paratroops below.
    if (const auto* e = dynamic_cast<const Engineers*>(u.get()); e && e->fortification_start_date)
        return false;
    if (const auto* para = dynamic_cast<const Paratroops*>(u.get()); para && para->prepared) return false;
    return true;
}

// Picks a distant goal, not this turn's destination; the caller turns it into a reachable step. An
// empty result means no goal was found.
std::optional<MapPosition> work_for(Game& g, const MapPosition& p, const LandUnit& u, bool strong) {
    const bool mobilized = g.country(u.country_id)->mobilization == Game::full_mobilization;
    if (strong) {
        std::optional<MapPosition> d = g.calculate_nearest_land_unit_position(
            p, u.country_id, g.unit_position_list(), true, true, mobilized, true, false, true, 0, 5);
        // Each further search runs only when the one before found nothing: the same search with a
        // last bound of 1000 instead of 5, then the nearest city.
        if (!d)
            d = g.calculate_nearest_land_unit_position(p, u.country_id, g.unit_position_list(), true, true,
                                                       mobilized, true, true, false, 0, 1000);
        if (!d) d = g.calculate_nearest_city_position(p, true, true, mobilized, false);
        return d;
    }
    std::optional<MapPosition> d =
        g.calculate_nearest_non_threatened_city_position(p, true, mobilized, false);
    // The nearest safe town can be the very one the unit holds. That is no reason to leave, so the
    // caller gets nothing and looks for a free tile instead.
    if (d == p) d.reset();
    return d;
}

// The garrison unit leaves towards its work when it gets nearer to it this turn.
void send_garrison_away(MainWindow& w, const GarrisonItem& item, const std::string& label) {
    Game& g = *w.game;
    const MapPosition& p = item.position;
    const Ref<LandUnit>& u = item.limit;
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    // Strength must exceed 5: an army of 6 goes to the front, one of 5 is treated like the weaker
    // kinds and looks for a safe town.
    const bool strong = (u->id == Game::army_id || u->id == Game::tank_group_id) && u->strength > 5;
    std::optional<MapPosition> destination = work_for(g, p, *u, strong);
    // Without a goal, the first unoccupied tile in the movement range serves, so the position can
    // still be freed.
    if (!destination) {
        const List<Ref<MapEdge>>& range = *w.unit_movement_list;
        for (int32_t i = 1; i <= range.count() && !destination; ++i)
            if (!g.has_unit(range.i_th(i)->node2)) destination = range.i_th(i)->node2;
    }
    if (!destination) return;
    prepare_operate_list(w, *u, p);
    std::optional<MapPosition> desired = g.calculate_position_nearest_desired_destination_position(
        p, *destination, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, !strong, false, true);
    if (is_air_kind(g, *u) && air_unit_grounded(g, p)) desired.reset();
    // The step must end strictly nearer the goal: from distance 4, a tile at 3 will do and another
    // at 4 will not. A unit that stays keeps the position occupied, and the relief then ends
    // without a successor.
    if (!desired || !reachable_this_turn(w, *desired) ||
        g.calculate_distance_between_land_positions(*desired, *destination, true, false) >=
            g.calculate_distance_between_land_positions(p, *destination, true, false))
        return;
    ProtectiveStep step;
    step.key = "#REORGANIZATION=";
    step.label = label;
    step.booking = GarrisonBooking::clear_mark;
    make_protective_move(w, step, p, *desired, *destination);
}

// Garrisons first, then corps, then armies, always below the kind that held the position; the readiest
// of the first kind with a unit that may come, of the plan's country first, then of the whole side.
template <typename Eligible>
std::optional<MapPosition> readiest_relief(Game& g, const GarrisonItem& item, Eligible&& eligible) {
    // The second round accepts units of any country, but only after each permitted kind of the
    // plan's country has failed, so a higher kind of that country goes before a lower one from
    // elsewhere.
    for (const bool own_country : {true, false}) {
        for (int32_t kind = Game::garrison_id; kind <= Game::army_id; ++kind) {
            // Ends the kinds for this round only. If an army held the place, the search stops
            // before armies; an hq sets no such limit, so its place is open to each kind up to
            // army.
            if (item.limit->id != Game::hq_id && item.limit->id <= kind) break;
            std::optional<MapPosition> chosen;
            float best = 0.0f;
            eligible(kind, own_country, [&](const MapPosition& q, const Ref<LandUnit>& u) {
                const float readiness = g.calculate_unit_readiness(u, q);
                // A unit with readiness 0 is never chosen, and a tie keeps the first one offered:
                // of 0.6, 0.8 and 0.8 the second wins.
                if (readiness > best) {
                    best = readiness;
                    chosen = q;
                }
            });
            if (chosen) return chosen;
        }
    }
    return std::nullopt;
}

// Without the own-country demand, units of the plan's country still qualify; action points are
// needed in both rounds.
bool may_leave_for_garrison(const GarrisonItem& item, const LandUnit& u, bool own_country) {
    return u.action_points != 0 && (!own_country || u.country_id == item.plan->country_id);
}

// Returns whether the position stood empty and no unit could march there.
bool march_relief_in(MainWindow& w, const GarrisonItem& item, const std::string& label) {
    Game& g = *w.game;
    const MapPosition target = item.position;
    const Ref<Tile> tile = g.tile_at(target);
    // False here means there is nothing to fill, either because the tile is not friendly or
    // because the old unit never left. The caller must not try rail in that case.
    if (!g.friendly_tile(tile) || g.has_unit(target)) return false;
    const bool mobilized = g.country(tile->country_id)->mobilization == Game::full_mobilization;
    const std::optional<MapPosition> chosen =
        readiest_relief(g, item, [&](int32_t kind, bool own_country, const auto& offer) {
            // The range query only narrows the field; the movement list worked out below decides
            // whether a unit really gets there.
            if (!g.friendly_units_within_range_of_position(1, target, kind, 1.0f, mobilized, false)) return;
            const Ref<PositionList> near =
                g.friendly_unit_position_within_range_of_position(target, kind, 1.0f, mobilized, false);
            for (int32_t i = 1; i <= near->count(); ++i) {
                const MapPosition q = near->i_th(i);
                const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
                if (!u) continue;
                w.unit_movement_list = g.calculate_unit_movement_range_list(u, q, make_ref<PositionList>());
                if (!may_leave_for_garrison(item, *u, own_country)) continue;
                if (!g.edge_list_has_map_position(w.unit_movement_list, target)) continue;
                if (held_by_plan(g, q) || holds_threatened_place(g, *u, q)) continue;
                offer(q, u);
            }
        });
    // The only path that returns true, and so the only one that lets the first pass go on to rail.
    if (!chosen) return true;
    w.unit_movement_list =
        g.calculate_unit_movement_range_list(g.unit_at(*chosen), *chosen, make_ref<PositionList>());
    ProtectiveStep step;
    step.key = "#PROTECT=";
    step.label = label;
    step.booking = GarrisonBooking::into_plan;
    step.plan = item.plan;
    step.target = target;
    make_protective_move(w, step, *chosen, target, target);
    return false;
}

void rail_relief_in(MainWindow& w, const GarrisonItem& item) {
    Game& g = *w.game;
    const MapPosition target = item.position;
    const std::optional<MapPosition> chosen =
        readiest_relief(g, item, [&](int32_t kind, bool own_country, const auto& offer) {
            const Ref<PositionList> units = g.unit_position_list();
            for (int32_t i = 1; i <= units->count(); ++i) {
                const MapPosition q = units->i_th(i);
                // Emptied for each candidate, so that one rejected early does not leave the
                // previous unit's range behind.
                w.unit_operate_list = make_ref<PositionList>();
                const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
                if (!u || !may_leave_for_garrison(item, *u, own_country)) continue;
                // The list holds units of every kind and side, so both are tested here, unlike in
                // the march search, whose query already asks for them.
                if (!g.friendly_unit(u) || u->id != kind) continue;
                if (held_by_plan(g, q) || holds_threatened_place(g, *u, q) || !may_operate_by_land(w, *u, q))
                    continue;
                w.unit_operate_list = g.calculate_unit_operate_list(q);
                if (w.unit_operate_list->has(target)) offer(q, u);
            }
        });
    if (!chosen) return;
    // No march: the move goes over the operate range.
    prepare_rail_lists(w, *chosen);
    ProtectiveStep step;
    step.key = "#PROTECT=";
    step.label = "(R1b): ";
    step.booking = GarrisonBooking::into_plan;
    step.plan = item.plan;
    step.target = target;
    make_protective_move(w, step, *chosen, target, target);
}

}  // namespace

void MainWindow::animate_replacement_of_garrisoned_positions() try {
    Game& g = *game;
    const std::string base = localized_text("#THINKING=") + " (Replace Garrison)";
    std::optional<PhaseProgress> progress(std::in_place, *this, base);
    // Gathered once for both passes, with the default gathering: friendly tiles, plans not on
    // hold, and a unit present at this moment.
    const GarrisonLists lists =
        gather_garrison_positions(g, [&](const MapPosition& p) { return g.has_unit(p); });
    for (const bool first_pass : {true, false}) {
        if (!first_pass) progress.emplace(*this, base);
        for (int32_t i = 1; i <= lists.garrison_position_list->count(); ++i) {
            GarrisonItem item{lists.garrison_position_list->i_th(i), lists.garrison_plan_list->i_th(i), {}};
            // Read afresh for each item, since earlier moves may have changed who stands there. A
            // position left empty by the first pass is skipped in the second unless some unit has
            // since moved in.
            item.limit = g.unit_at(item.position).as<LandUnit>();
            if (!may_be_relieved(g, item.position, item.limit, first_pass)) continue;
            // Asked before anyone leaves, so that a holder is not sent off from a position that
            // fails this test.
            if (!bumpable_land_garrison_position(item.position, item.plan->country_id, first_pass)) continue;
            progress->unit_taken_up();
            send_garrison_away(*this, item, first_pass ? "(R1): " : "(R2): ");
            const bool unfilled = march_relief_in(*this, item, first_pass ? "(R1a): " : "(R2a): ");
            if (unfilled && first_pass) rail_relief_in(*this, item);
        }
    }
}
// The function body is itself a try block, so this macro has to supply its handler and must follow
// the closing brace directly.
QZ7_TURN_GUARD("animate_replacement_of_garrisoned_positions")

}  // namespace qz7
