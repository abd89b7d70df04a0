// The computer sends land units towards its capitals that the enemy threatens by land, counting what
// each arrival adds to the defence, until the defence meets the threat.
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

// The lambda builds the variant on the first call and every later move of the pass shares it.
// Nothing in it may therefore depend on the campaign; a setting that varies would have to be built
// for each call.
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
    // The pass works for the side whose turn it is, and both tests below compare alignments with
    // this value.
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    std::vector<int32_t> out;
    for (int32_t i = 1; i < Game::country_count; ++i) {
        const Ref<Country> c = g.country(i);
        // Countries without a capital drop out here, which is what lets the caller read the first
        // entry of the list without asking again.
        if (!c || !c->capitals_list || c->capitals_list->count() == 0) continue;
        const bool own = c->mobilization == Game::full_mobilization && c->alignment == side;
        // A surrendered country counts through its occupier: the occupier must exist and belong to
        // the side, but its mobilization is not asked.
        const bool held =
            c->surrendered && g.country(c->occupier_id) && g.country(c->occupier_id)->alignment == side;
        if (own || held) out.push_back(i);
    }
    return out;
}

// The null test comes first because units have moved since the list was sorted, so a listed
// position may hold no land unit. The distance is asked only after the cheap refusals.
bool fit_to_send(Game& g, const Ref<LandUnit>& u, const MapPosition& p, const MapPosition& capital,
                 const Country& owner, bool hq_sent, LandDistanceFloor& floor) {
    if (!u) return false;
    const Ref<Resource> r = g.resource_at(p);
    if (r && r->id >= Game::village_id) return false;
    // A strength of exactly 5 is still too weak to be sent.
    if (u->action_points == 0 || u->strength <= 5) return false;
    // Control is compared with the threatened country's parent, also when the country is listed
    // because it has surrendered.
    if (u->control_id != owner.parent_id) return false;
    if (u->id == Game::hq_id && hq_sent) return false;
    if (u->id == Game::airships_id && !g.campaign->tuvo) return false;
    if (u->id >= Game::air_fleet_id && u->id <= Game::strategic_bombers_id) return false;
    // Engineers with a job begun, and below them paratroops already prepared, are left where they
    // are.
    if (const auto* e = dynamic_cast<const Engineers*>(u.get()); e && e->fortification_start_date)
        return false;
    if (const auto* t = dynamic_cast<const Paratroops*>(u.get()); t && t->prepared) return false;
    // Both tiles must carry the same land connection number, so no distance by land is measured
    // between unconnected areas.
    if (g.land_connection_map->item(p) != g.land_connection_map->item(capital)) return false;
    // More than five: six or more, which the floor often tells without measuring.
    if (!floor.at_least(p, 6.0f) && !(g.calculate_distance_between_land_positions(p, capital, false, false) > 5.0f))
        return false;
    // A unit in a plan is taken only when the plan's first goal has a resource other than a
    // capital. A goal without a resource keeps the unit in its plan.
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
    // Under fog the line is dropped only when both ends of the move are marked 1; one end marked
    // otherwise is enough to show it. The fog text further down names the unit but not the
    // capital.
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

// The threat is read once and the defence is a running sum kept here; neither map is read again
// for this capital. With a threat of 10 and a defence of 6, a unit of power 8 that ends 2 hexes
// away adds 4, and 10 against 10 ends the loop.
void protect_capital(MainWindow& w, const Country& owner, const MapPosition& capital,
                     PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Resource> named = g.resource_at(capital);
    const Ref<PositionList> units = g.sorted_defensive_land_unit_list;
    const float threat = g.tactical_land_threat_map->item(capital);
    float defence = g.tactical_land_defence_map->item(capital);
    bool hq_sent = false;
    // Taken again after every move, which may change the tiles' control.
    std::optional<LandDistanceFloor> floor;
    for (int32_t i = 1; i <= units->count() && threat > defence; ++i) {
        const MapPosition p = units->i_th(i);
        const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
        // Built only when a unit is really examined, so a capital whose defence already suffices
        // costs nothing.
        if (!floor) floor.emplace(g, capital, false, false);
        if (!fit_to_send(g, u, p, capital, owner, hq_sent, *floor)) continue;
        progress.unit_taken_up();
        // Each unit's reach and destination search the map: the window stays live between them.
        w.turn_ui().process_pending_message();
        if (p == capital ||
            (g.position_within_range_of_other_position(p, capital, 1, 1) && g.has_unit(capital)))
            continue;
        // This must come before the destination is chosen, which reads the window's two reach
        // lists and would otherwise see those of an earlier unit.
        prepare_land_reach_lists(w, u, p);
        const std::optional<MapPosition> d = closing_in_destination(w, p, capital);
        if (!d) continue;
        // The line is drawn for every kind of unit because that call stands first in the
        // condition. A headquarters whose move was not shown does not count as sent.
        if (draw_capital_line(w, *u, p, *d, named) && u->id == Game::hq_id) hq_sent = true;
        const KernelMove m = move_computer_unit(w, capital_move(), p, *d, capital);
        floor.reset();
        // The plan is looked up by the old tile, so the unit's former position is passed here and
        // not the end of the move.
        leave_plan_after_move(g, *u, p, true);
        const float hexes = std::round(g.calculate_distance_between_positions(capital, m.end));
        // A unit that ends on the capital gives a distance of zero. Leaving the loop avoids the
        // division below and ends the work for this capital.
        if (hexes == 0.0f) break;
        // The power is the map's value for the tile the unit came from, and it counts less the
        // farther from the capital the unit stopped.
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
        // Only the first capital of a country's list is protected, and only if it is among the
        // cities threatened by land.
        const MapPosition capital = owner.capitals_list->i_th(1);
        if (!g.sorted_threatened_city_by_land_list->has(capital)) continue;
        protect_capital(*this, owner, capital, progress);
    }
}
QZ7_TURN_GUARD("animate_protection_of_capitals")

}  // namespace qz7
