// The computer sends land units towards its capitals that the enemy threatens by land, counting what
// each arrival adds to the defence, until the defence meets the threat.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ai/defence/defence_rules.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/paths/land_distance_floor.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

const MoveVariant& capital_move() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.announced = false;
        m.attacks = AttacksAfterMove::series;
        m.plan_upkeep = PlanUpkeep::by_phase;
        m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
        return m;
    }();
    return v;
}

// The side's fully mobilized countries, and the surrendered ones a country of the side occupies.
std::vector<int32_t> capital_countries(Game& g) {
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    std::vector<int32_t> out;
    for (int32_t i = 1; i < Game::country_count; ++i) {
        const Ref<Country> c = g.country(i);
        if (!c || !c->capitals_list || c->capitals_list->count() == 0) continue;
        const bool own = c->mobilization == Game::full_mobilization && c->alignment == side;
        const bool held =
            c->surrendered && g.country(c->occupier_id) && g.country(c->occupier_id)->alignment == side;
        if (own || held) out.push_back(i);
    }
    return out;
}

bool fit_to_send(Game& g, const Ref<LandUnit>& u, const MapPosition& p, const MapPosition& capital,
                 const Country& owner, bool hq_sent, LandDistanceFloor& floor) {
    if (!u) return false;
    const Ref<Resource> r = g.resource_at(p);
    if (r && r->id >= Game::village_id) return false;
    if (u->action_points == 0 || u->strength <= 5) return false;
    if (u->control_id != owner.parent_id) return false;
    if (u->id == Game::hq_id && hq_sent) return false;
    if (u->id == Game::airships_id && !g.campaign->tuvo) return false;
    if (u->id >= Game::air_fleet_id && u->id <= Game::strategic_bombers_id) return false;
    if (const auto* e = dynamic_cast<const Engineers*>(u.get()); e && e->fortification_start_date)
        return false;
    if (const auto* t = dynamic_cast<const Paratroops*>(u.get()); t && t->prepared) return false;
    if (g.land_connection_map->item(p) != g.land_connection_map->item(capital)) return false;
    // More than five: six or more, which the floor often tells without measuring.
    if (!floor.at_least(p, 6.0f) && !(g.calculate_distance_between_land_positions(p, capital, false, false) > 5.0f))
        return false;
    if (const Ref<PlanEvent> plan = g.campaign->plan_map->item(p)) {
        const Ref<Resource> aim = g.resource_at(plan->goal_position_list->i_th(1));
        if (!aim || aim->id == Game::capital_id) return false;
    }
    return true;
}

// The line of a move towards a capital; answers whether it was shown.
bool draw_capital_line(MainWindow& w, const Unit& u, const MapPosition& from, const MapPosition& to,
                       const Ref<Resource>& capital) {
    Game& g = *w.game;
    const bool fog = g.options->fog_of_war;
    const IntLayer& watched = *g.campaign->ai_fog_of_war_map;
    if (fog && watched.item(from) == 1 && watched.item(to) == 1) return false;
    const std::string unit = u.name.empty() ? w.unit_type_names()[u.id] : u.name;
    if (fog) {
        w.turn_ui().draw_working_text_to_screen(w.localized_text("#PROTECT=") + ": " + unit + " -> ");
        return true;
    }
    // A capital drawn on a tile without a resource is still a capital by name.
    const std::string target = !capital                ? w.localized_text("#CAPITAL=")
                               : capital->name.empty() ? w.resource_type_names()[capital->id]
                                                       : capital->name;
    w.turn_ui().draw_working_text_to_screen(w.localized_text("#PROTECT_CAPITALS=") + "(" +
                                            w.localized_text("#LAND=") + "): " + unit + " -> " + target);
    return true;
}

// The units that hold a capital's own tile: what the capital protection sends is strong enough to
// matter there, and a unit no stronger than that is the weak holder a strong one relieves.
constexpr int32_t kWeakHolderStrength = 5;

const MoveVariant& relief_move(PlanUpkeep upkeep) {
    static const auto make = [](PlanUpkeep u) {
        MoveVariant m;
        m.announced = false;
        m.attacks = AttacksAfterMove::none;
        m.plan_upkeep = u;
        m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
        return m;
    };
    static const MoveVariant by_phase = make(PlanUpkeep::by_phase);
    static const MoveVariant following = make(PlanUpkeep::mark_follows_unit);
    return upkeep == PlanUpkeep::by_phase ? by_phase : following;
}

// A unit beside the capital that may take over its tile: a fighting unit of the capital's country,
// stronger than the holder and strong enough to be sent, free to move, on no town of its own (towns
// keep their holders), and of no plan bound for another capital (a plan bound for this one is served
// by standing on it).
bool fit_to_relieve(Game& g, const Ref<LandUnit>& u, const MapPosition& q, const MapPosition& capital,
                    const Country& owner, const LandUnit& holder) {
    if (!u || !g.friendly_unit(u) || !counts_for_plan_strength(g, *u)) return false;
    if (u->id == Game::garrison_id) return false;
    if (u->action_points == 0 || u->strength <= kWeakHolderStrength || u->strength <= holder.strength)
        return false;
    if (u->control_id != owner.parent_id) return false;
    const Ref<Resource> r = g.resource_at(q);
    if (r && r->id >= Game::village_id) return false;
    if (const auto* e = dynamic_cast<const Engineers*>(u.get()); e && e->fortification_start_date)
        return false;
    if (const auto* t = dynamic_cast<const Paratroops*>(u.get()); t && t->prepared) return false;
    if (const Ref<PlanEvent> plan = g.campaign->plan_map->item(q)) {
        const MapPosition goal = plan->goal_position_list->i_th(1);
        const Ref<Resource> aim = g.resource_at(goal);
        if (!aim || (aim->id == Game::capital_id && goal != capital)) return false;
    }
    return true;
}

// The free tile beside the capital, within the holder's reach, where the enemy weighs least; the
// first of the reach list among equals.
std::optional<MapPosition> holders_step_aside(MainWindow& w, const MapPosition& capital) {
    Game& g = *w.game;
    std::optional<MapPosition> best;
    float least = 0.0f;
    for (const Ref<MapEdge>& e : *w.unit_movement_list) {
        const MapPosition t = e->node2;
        if (t == capital || g.has_unit(t) || !g.position_within_range_of_other_position(t, capital, 1, 1))
            continue;
        const float threat = g.tactical_land_threat_map->item(t);
        if (!best || threat < least) {
            best = t;
            least = threat;
        }
    }
    return best;
}

// A threatened capital whose own tile is held by one weak unit while a strong unit of its country
// stands beside it: the weak unit steps aside onto a free tile by the capital and the strong one
// takes the capital's tile, as a player relieves a home guard before the enemy at the gates. The
// strongest neighbour relieves, the first of the defensive list among equals, and the next one when
// its range does not take it onto the capital; the weak unit steps aside only when some neighbour
// can move at all.
void relieve_weak_holder(MainWindow& w, const Country& owner, const MapPosition& capital) {
    Game& g = *w.game;
    const Ref<LandUnit> holder = g.unit_at(capital).as<LandUnit>();
    if (!holder || !g.friendly_unit(holder) || holder->action_points == 0 ||
        holder->strength > kWeakHolderStrength)
        return;
    if (holder->id >= Game::air_fleet_id && holder->id <= Game::strategic_bombers_id) return;
    const Ref<PositionList> units = g.sorted_defensive_land_unit_list;
    std::vector<MapPosition> reliefs;
    for (int32_t i = 1; i <= units->count(); ++i) {
        const MapPosition q = units->i_th(i);
        if (q == capital || !g.position_within_range_of_other_position(q, capital, 1, 1)) continue;
        if (fit_to_relieve(g, g.unit_at(q).as<LandUnit>(), q, capital, owner, *holder)) reliefs.push_back(q);
    }
    std::stable_sort(reliefs.begin(), reliefs.end(), [&](const MapPosition& a, const MapPosition& b) {
        return g.unit_at(a)->strength > g.unit_at(b)->strength;
    });
    // The range always holds the unit's own tile; one that holds nothing else leaves it where it is.
    const auto can_move = [&](const MapPosition& q) {
        const Ref<List<Ref<MapEdge>>> range =
            g.calculate_unit_movement_range_list(g.unit_at(q), q, make_ref<PositionList>());
        for (const Ref<MapEdge>& e : *range)
            if (e->node2 != q) return true;
        return false;
    };
    if (std::none_of(reliefs.begin(), reliefs.end(), can_move)) return;
    w.unit_movement_list = g.calculate_unit_movement_range_list(holder, capital, make_ref<PositionList>());
    w.unit_operate_list = make_ref<PositionList>();
    const std::optional<MapPosition> aside = holders_step_aside(w, capital);
    if (!aside) return;
    move_computer_unit(w, relief_move(PlanUpkeep::by_phase), capital, *aside, capital);
    leave_plan_after_move(g, *holder, capital, false);
    for (const MapPosition& q : reliefs) {
        const Ref<LandUnit> incoming = g.unit_at(q).as<LandUnit>();
        w.unit_movement_list = g.calculate_unit_movement_range_list(incoming, q, make_ref<PositionList>());
        w.unit_operate_list = make_ref<PositionList>();
        if (!g.edge_list_has_map_position(w.unit_movement_list, capital)) continue;
        const Ref<PlanEvent> plan = g.campaign->plan_map->item(q);
        const bool serves_plan = plan && plan->goal_position_list->i_th(1) == capital;
        move_computer_unit(w, relief_move(serves_plan ? PlanUpkeep::mark_follows_unit : PlanUpkeep::by_phase),
                           q, capital, capital);
        if (!serves_plan) leave_plan_after_move(g, *incoming, q, true);
        return;
    }
}

void protect_capital(MainWindow& w, const Country& owner, const MapPosition& capital,
                     PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Resource> named = g.resource_at(capital);
    const Ref<PositionList> units = g.sorted_defensive_land_unit_list;
    const float threat = g.tactical_land_threat_map->item(capital);
    float defence = g.tactical_land_defence_map->item(capital);
    if (threat > defence) relieve_weak_holder(w, owner, capital);
    bool hq_sent = false;
    // Taken again after every move, which may change the tiles' control.
    std::optional<LandDistanceFloor> floor;
    for (int32_t i = 1; i <= units->count() && threat > defence; ++i) {
        const MapPosition p = units->i_th(i);
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        if (!floor) floor.emplace(g, capital, false, false);
        if (!fit_to_send(g, u, p, capital, owner, hq_sent, *floor)) continue;
        progress.unit_taken_up();
        // Each unit's reach and destination search the map: the window stays live between them.
        w.turn_ui().process_pending_message();
        if (p == capital ||
            (g.position_within_range_of_other_position(p, capital, 1, 1) && g.has_unit(capital)))
            continue;
        prepare_land_reach_lists(w, u, p);
        const std::optional<MapPosition> d = closing_in_destination(w, p, capital);
        if (!d) continue;
        if (draw_capital_line(w, *u, p, *d, named) && u->id == Game::hq_id) hq_sent = true;
        const KernelMove m = move_computer_unit(w, capital_move(), p, *d, capital);
        floor.reset();
        leave_plan_after_move(g, *u, p, true);
        const float hexes = std::round(g.calculate_distance_between_positions(capital, m.end));
        if (hexes == 0.0f) break;
        defence += g.defensive_power_map->item(p) / hexes;
    }
}

}  // namespace

void MainWindow::animate_protection_of_capitals() try {
    Game& g = *game;
    const std::vector<int32_t> countries = capital_countries(g);
    PhaseProgress progress(*this, localized_text("#THINKING=") + " " + localized_text("#PROTECT_CAPITALS="));
    for (const int32_t id : countries) {
        const Country& owner = *g.country(id);
        const MapPosition capital = owner.capitals_list->i_th(1);
        if (!g.sorted_threatened_city_by_land_list->has(capital)) continue;
        protect_capital(*this, owner, capital, progress);
    }
}
QZ7_TURN_GUARD("animate_protection_of_capitals")

}  // namespace qz7
