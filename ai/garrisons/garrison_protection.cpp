// The computer fills the empty positions of its garrison plans: first with the lowest kind, and the
// readiest unit of it, that marches there this turn; then, over the positions still open, it sends the
// unit of the lowest kind that gets nearest by march, moves one there by rail, and at last buys a
// corps on the spot.
#include <optional>
#include <string>

#include "ai/garrisons/garrison_lists.h"
#include "ai/garrisons/protection_rules.h"
#include "ai/garrisons/protective_move.h"
#include "ai/garrisons/protective_purchase.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kLeastStrength = 5;

struct OpenPosition {
    MapPosition target;
    Ref<PlanEvent> plan;
};

bool land_unit_on(Game& g, const MapPosition& p) {
    return static_cast<bool>(g.unit_at(p).as<LandUnit>());
}

bool fit_for_plan(const LandUnit& u, const PlanEvent& plan) {
    return u.action_points != 0 && u.strength >= kLeastStrength && u.country_id == plan.country_id;
}

ProtectiveStep garrison_step(const std::string& label, const OpenPosition& open) {
    ProtectiveStep step;
    step.key = "#PROTECT=";
    step.label = label;
    step.booking = GarrisonBooking::into_plan;
    step.plan = open.plan;
    step.target = open.target;
    return step;
}

// The lowest kind with a unit that marches onto the position this turn, and the readiest of it.
std::optional<MapPosition> marching_garrison(MainWindow& w, const OpenPosition& open) {
    Game& g = *w.game;
    for (int32_t kind = Game::garrison_id; kind <= Game::tank_group_id; kind = next_garrison_kind(g, kind)) {
        ReadiestUnit pick;
        for_each_marcher(w, open.target, kind, [&](const MapPosition& q, const Ref<LandUnit>& u) {
            if (!fit_for_plan(*u, *open.plan) ||
                !g.edge_list_has_map_position(w.unit_movement_list, open.target))
                return;
            if (busy_where_it_stands(*u) || held_by_plan(g, q) || !leaves_place_for_garrison(g, *u, q))
                return;
            pick.offer(g, q, u);
        });
        if (pick.chosen()) return pick.chosen();
    }
    return std::nullopt;
}

void fill_by_march(MainWindow& w, const GarrisonLists& lists, PhaseProgress& progress) {
    Game& g = *w.game;
    for (int32_t i = 1; i <= lists.garrison_position_list->count(); ++i) {
        const OpenPosition open{lists.garrison_position_list->i_th(i), lists.garrison_plan_list->i_th(i)};
        if (land_unit_on(g, open.target)) continue;
        progress.unit_taken_up();
        const std::optional<MapPosition> chosen = marching_garrison(w, open);
        if (!chosen) continue;
        w.unit_movement_list =
            g.calculate_unit_movement_range_list(g.unit_at(*chosen), *chosen, make_ref<PositionList>());
        make_protective_move(w, garrison_step("(1G): ", open), *chosen, open.target, open.target);
    }
}

std::optional<MapPosition> nearest_approach(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& from,
                                            const MapPosition& target) {
    Game& g = *w.game;
    w.unit_operate_list = make_ref<PositionList>();
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, from, make_ref<PositionList>());
    return g.calculate_position_nearest_desired_destination_position(
        from, target, w.unit_movement_list, w.unit_operate_list, 0, 0, 0, false, false, true);
}

// The lowest kind of the plan's country in the position's land region with a unit that gets nearer
// this turn and ends within its action points of it; of that kind the one that ends nearest.
std::optional<MapPosition> approaching_garrison(MainWindow& w, const OpenPosition& open) {
    Game& g = *w.game;
    const MapPosition& target = open.target;
    const Ref<PositionList> candidates = g.sorted_unit_distance_list_from_position(target, false);
    const IntegerMap& regions = *g.land_connection_map;
    const auto distance = [&](const MapPosition& p) {
        return g.calculate_distance_between_land_positions(p, target, true, false);
    };
    std::optional<MapPosition> chosen;
    float best = 1000.0f;
    for (int32_t kind = Game::garrison_id; kind <= Game::tank_group_id && !chosen;
         kind = next_garrison_kind(g, kind)) {
        for (int32_t i = 1; i <= candidates->count(); ++i) {
            const MapPosition q = candidates->i_th(i);
            const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
            if (!u || u->id != kind || !fit_for_plan(*u, *open.plan)) continue;
            if (regions.item(q) != regions.item(target) || busy_where_it_stands(*u)) continue;
            if (held_by_plan(g, q) || !leaves_place_for_garrison(g, *u, q)) continue;
            const float ap = static_cast<float>(u->combat_target_info->ap);
            if (distance(q) > 2.0f * ap) continue;
            const std::optional<MapPosition> d = nearest_approach(w, u, q, target);
            if (!d) continue;
            const float reached = distance(*d);
            if (reached < distance(q) && reached < ap && reached < best) {
                best = reached;
                chosen = q;
            }
        }
    }
    return chosen;
}

// Returns whether a unit was sent.
bool approach(MainWindow& w, const OpenPosition& open) {
    Game& g = *w.game;
    const std::optional<MapPosition> chosen = approaching_garrison(w, open);
    if (!chosen) return false;
    const Ref<LandUnit> u = g.unit_at(*chosen).as<LandUnit>();
    const std::optional<MapPosition> destination = nearest_approach(w, u, *chosen, open.target);
    if (destination)
        make_protective_move(w, garrison_step("(2G): ", open), *chosen, *destination, open.target);
    return true;
}

// The lowest kind of the plan's country with a unit that may go by rail and reaches the position; of
// that kind the readiest.
std::optional<MapPosition> railed_garrison(MainWindow& w, const OpenPosition& open) {
    Game& g = *w.game;
    for (int32_t kind = Game::garrison_id; kind <= Game::tank_group_id; kind = next_garrison_kind(g, kind)) {
        const Ref<PositionList> units = g.unit_position_list();
        ReadiestUnit pick;
        for (int32_t i = 1; i <= units->count(); ++i) {
            const MapPosition q = units->i_th(i);
            w.unit_operate_list = make_ref<PositionList>();
            const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
            if (!u || !fit_for_plan(*u, *open.plan) || !g.friendly_unit(u) || u->id != kind) continue;
            if (held_by_plan(g, q) || !leaves_place_for_garrison(g, *u, q)) continue;
            // may_operate_by_land also asks whether the controlling country can pay.
            if (!may_operate_by_land(w, *u, q) || busy_where_it_stands(*u)) continue;
            w.unit_operate_list = g.calculate_unit_operate_list(q);
            if (w.unit_operate_list->has(open.target)) pick.offer(g, q, u);
        }
        if (pick.chosen()) return pick.chosen();
    }
    return std::nullopt;
}

bool rail_in(MainWindow& w, const OpenPosition& open) {
    const std::optional<MapPosition> chosen = railed_garrison(w, open);
    if (!chosen) return false;
    // No march: the move goes over the operate range.
    prepare_rail_lists(w, *chosen);
    make_protective_move(w, garrison_step("(3G): ", open), *chosen, open.target, open.target);
    return true;
}

// Walks the open positions, taking out of both lists each one `fill` sent a unit to.
template <typename Fill>
void fill_and_strike_off(Game& g, GarrisonLists& lists, PhaseProgress& progress, bool own_land_only,
                         Fill&& fill) {
    List<MapPosition>& positions = *lists.garrison_position_list;
    List<Ref<PlanEvent>>& plans = *lists.garrison_plan_list;
    for (int32_t i = 1; i <= positions.count();) {
        const OpenPosition open{positions.i_th(i), plans.i_th(i)};
        if (land_unit_on(g, open.target) || (own_land_only && !g.friendly_tile(g.tile_at(open.target)))) {
            ++i;
            continue;
        }
        progress.unit_taken_up();
        if (!fill(open)) {
            ++i;
            continue;
        }
        plans.remove_i_th(i);
        positions.remove_i_th(i);
    }
}

void buy_garrisons(MainWindow& w, const GarrisonLists& lists, PhaseProgress& progress) {
    Game& g = *w.game;
    for (int32_t i = 1; i <= lists.garrison_position_list->count() && !g.options->production_delay; ++i) {
        const OpenPosition open{lists.garrison_position_list->i_th(i), lists.garrison_plan_list->i_th(i)};
        if (!g.friendly_tile(g.tile_at(open.target)) || land_unit_on(g, open.target)) continue;
        progress.unit_taken_up();
        if (!g.campaign->purchases) continue;
        const Ref<LandUnit> corps = purchase_protective_corps(w, open.target, {"#PROTECT=", "(4G): ", true});
        if (!corps) continue;
        g.add_entry_to_plan(open.target, open.plan);
        corps->set_action_points(0);
        corps->set_strikes(0);
    }
}

}  // namespace

void MainWindow::animate_protection_of_land_garrison_positions() try {
    Game& g = *game;
    const std::string base = localized_text("#THINKING=") + " " + localized_text("#PROTECT_GARRISON=");
    const auto open = [&](const MapPosition& p) { return !g.has_unit(p); };
    std::optional<PhaseProgress> progress(std::in_place, *this, base);
    fill_by_march(*this, gather_garrison_positions(g, open, {true, false}), *progress);

    progress.emplace(*this, base);
    GarrisonLists lists = gather_garrison_positions(g, open, {false, false});
    fill_and_strike_off(g, lists, *progress, false,
                        [&](const OpenPosition& p) { return approach(*this, p); });
    progress.emplace(*this, base);
    fill_and_strike_off(g, lists, *progress, true, [&](const OpenPosition& p) { return rail_in(*this, p); });
    progress.emplace(*this, base);
    buy_garrisons(*this, lists, *progress);
}
QZ7_TURN_GUARD("animate_protection_of_land_garrison_positions")

}  // namespace qz7
