// Placing the computer's due production: each unit of the side to move whose day has come goes onto
// a tile its rules choose (a garrison goal, a plan's goal, a port in the sea where the enemy is
// strongest, then the safest strong town near it), and arrives through the replay like any of the
// computer's actions. A unit without a tile waits for a later turn.
#include <array>

#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "engine/purchasing/unit_templates.h"
#include "engine/records/replay_types.h"
#include "engine/records/unit_kinds.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Walks the countries of the side to move and settles one due unit at a time: pick a tile, play
// the arrival, then take the unit off the queue. The tile search first fills the window's
// unit_purchase_placement_list, and the sea zone count reads that same member, so the list must be
// built before a zone is asked for. Garrison goals are gathered once per country and used up as
// its units claim them. A search that finds nothing returns a Placement without a tile, and the
// queue entry then stays where it is.
constexpr int32_t kSeaStep = 2;
constexpr int32_t kStrongPort = 5;
// Highest zone number that is counted; the tallies hold kLastZone + 1 entries so that zones 0 to
// 100 can index them directly.
constexpr int32_t kLastZone = 100;
constexpr float kFarAway = 1000.0f;
constexpr int32_t kArrivalPause = 300;

// An empty tile means the unit can't be placed now. The code records which rule chose the tile and
// is shown in the arrival text.
struct Placement {
    std::optional<MapPosition> tile;
    int32_t code = 0;
};

bool garrison_eligible(const Campaign& c, const Unit& u) {
    if (u.type_id != Game::land_type_id) return false;
    switch (u.id) {
        case Game::hq_id:
        case Game::anti_air_id:
        case Game::artillery_id:
        case Game::rail_gun_id:
        case Game::airships_id:
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
            return false;
        case Game::cavalry_id:
            // Cavalry may take a garrison goal only in campaigns where tuvo is off.
            return !c.tuvo;
        default:
            return true;
    }
}

// Copies of the goals of the country's Garrison plans, plans and goals in list order.
PositionList garrison_goals(const Campaign& c, int32_t country_id) {
    PositionList goals;
    for (const Ref<PlanEvent>& plan : *c.plan_event_list)
        if (plan->country_id == country_id && plan->id == Game::garrison_plan_id)
            goals.append(*plan->goal_position_list);
    return goals;
}

// The first free goal, the placement list holding it when asked; taken off the list once chosen.
std::optional<MapPosition> take_garrison_goal(Game& g, PositionList& goals, const PositionList* placement) {
    for (int32_t i = 1; i <= goals.count(); ++i) {
        const MapPosition goal = goals.i_th(i);
        // With a placement list, a goal outside it is passed over but stays in the list, so the
        // later call without one can still find it.
        if ((placement && !placement->has(goal)) || g.has_unit(goal)) continue;
        // Removing the goal keeps the country's next unit this turn from being sent to it too. The
        // plans keep theirs, since this list is a copy.
        goals.remove_i_th(i);
        return goal;
    }
    return std::nullopt;
}

// The first goal of a plan of the kind for the unit's country whose goal tile is of the unit's class.
std::optional<MapPosition> plan_goal(Game& g, const List<Ref<PlanEvent>>& plans, const Unit& u, int32_t kind,
                                     bool from_the_end) {
    for (int32_t k = 1; k <= plans.count(); ++k) {
        // Positions count from 1, so with five plans read from the end, k = 1 gives the fifth and
        // k = 5 the first.
        const PlanEvent& plan = *plans.i_th(from_the_end ? plans.count() + 1 - k : k);
        if (plan.country_id != u.country_id || plan.id != kind) continue;
        // Only the plan's first goal is looked at; if its tile is of another class, the search
        // moves on to the next plan.
        const MapPosition goal = plan.goal_position_list->first();
        if (g.tile_at(goal)->type_id == u.type_id) return goal;
    }
    return std::nullopt;
}

bool threatened_port(Game& g, const MapPosition& p) {
    return g.sorted_threatened_port_by_land_list->has(p) || g.sorted_threatened_port_by_air_list->has(p) ||
           g.sorted_threatened_port_by_naval_list->has(p);
}

// The sea zone of the tile, on the map the zones are numbered on: the one with blocking tiles. Another
// map may give the same waters another number, and the same number to other waters.
int32_t zone_at(Game& g, const MapPosition& p) {
    return g.naval_connection_map_with_blocking_tiles->item(p.x, p.y);
}

// A port of the placement list (test A), or a tile beside a strong friendly port (test B), unthreatened
// and in the zone when one is asked; the code it earns, 0 when neither.
int32_t naval_test(Game& g, const MapPosition& q, std::optional<int32_t> zone, int32_t port_code) {
    // Without a zone every tile passes this part, which lets the same test serve the second, wider
    // search.
    const bool in_zone = !zone || zone_at(g, q) == *zone;
    const Ref<Resource> r = g.resource_at(q);
    if (r && r->id == Game::port_id && in_zone && !threatened_port(g, q)) return port_code;
    // The zone is checked on the tile itself, while the threat is checked below on the port beside
    // it.
    if (!g.adjacent_resource_type(q, kSeaStep, Game::port_id, kStrongPort, false) || !in_zone) return 0;
    const std::optional<MapPosition> port =
        g.adjacent_resource_type_position(q, kSeaStep, Game::port_id, kStrongPort, false);
    return port && !threatened_port(g, *port) ? port_code + 1 : 0;
}

Placement naval_placement(MainWindow& w, const Ref<Unit>& u, const PositionList& placement) {
    Game& g = *w.game;
    Placement chosen;
    const int32_t z = w.seazone_with_the_highest_enemy_unit_ratio();
    if (z != -1) {
        // The comparison is strict, so the earlier tile wins a tie and a target at distance 1000
        // or more is never chosen.
        float best = kFarAway;
        for (const MapPosition& q : placement) {
            const int32_t code = naval_test(g, q, z, 5);
            if (code == 0) continue;
            const std::optional<MapPosition> target =
                u->id == Game::sub_id
                    ? g.calculate_nearest_convoy_port_position(q, u)
                    : g.calculate_nearest_naval_unit_position(q, u->country_id, g.unit_position_list(), true,
                                                              true, true, true, true, 1000);
            // A tile with no target to measure against is skipped; if that happens to all of them,
            // the search without a zone still follows.
            if (!target) continue;
            const float d = g.calculate_distance_between_positions(q, *target);
            if (d < best) {
                best = d;
                chosen = {q, code};
            }
        }
    }
    if (chosen.tile) return chosen;
    // Reached when no zone qualified or none of its tiles did. Distance no longer counts: the
    // first tile passing either test is taken, with code 7 for a port and 8 for a tile beside one.
    for (const MapPosition& q : placement)
        if (const int32_t code = naval_test(g, q, std::nullopt, 7); code != 0) return {q, code};
    return chosen;
}

Placement choose_tile(MainWindow& w, const Ref<Unit>& u, PositionList& goals) {
    Game& g = *w.game;
    const Campaign& c = *g.campaign;
    // Stored on the window, not just locally, because the zone count called from naval_placement
    // reads it there.
    w.unit_purchase_placement_list = g.calculate_unit_purchase_placement_list(u);
    const Ref<PositionList> placement = w.unit_purchase_placement_list;
    if (placement->is_empty()) return {};
    Placement chosen;
    const bool eligible = garrison_eligible(c, *u);
    if (eligible)
        if (const auto goal = take_garrison_goal(g, goals, placement.get())) chosen = {goal, 1};
    if (!chosen.tile && u->type_id == Game::land_type_id) {
        // Defensive plans are searched from the end of the size-sorted list, offensive ones from
        // its start, and the offensive ones only when no defensive plan gave a goal.
        const Ref<List<Ref<PlanEvent>>> plans = g.sorted_plan_list_by_size(c.plan_event_list);
        if (const auto goal = plan_goal(g, *plans, *u, Game::defensive_plan_id, true))
            chosen = {goal, 2};
        else if (const auto goal = plan_goal(g, *plans, *u, Game::offensive_plan_id, false))
            chosen = {goal, 3};
        else if (eligible)
            if (const auto goal = take_garrison_goal(g, goals, nullptr)) chosen = {goal, 4};
    } else if (!chosen.tile && u->type_id == Game::naval_type_id) {
        chosen = naval_placement(w, u, *placement);
    }
    // A goal with code 1 was already checked against the placement list. Any other choice is only
    // a wish, so it is exchanged for the placement tile nearest to it, and its code, say 2 or 6,
    // becomes 9.
    if (chosen.tile && chosen.code != 1)
        chosen = {
            g.calculate_placement_position_nearest_desired_purchase_position(u, *chosen.tile, placement), 9};
    // Last resort when no rule named a tile, which includes units that are neither land nor naval.
    if (!chosen.tile && !placement->is_empty()) chosen = {placement->first(), 10};
    return chosen;
}

Placement choose_tile_from(MainWindow& w, const Ref<Unit>& u, const MapPosition& destination) {
    w.unit_purchase_placement_list =
        w.game->calculate_unit_purchase_placement_list_from_destination_position(u, destination);
    if (w.unit_purchase_placement_list->is_empty()) return {};
    return {w.unit_purchase_placement_list->first(), 12};
}

bool places_production(const Country& k, int32_t id, int32_t side) {
    // Majors produce whatever their mobilization; minors must be fully mobilized.
    if (k.alignment != side || k.surrendered || k.annexed) return false;
    return Game::is_major_country_id(id) ||
           (Game::is_minor_country_id(id) && k.mobilization == Game::full_mobilization);
}

void announce_arrival(MainWindow& w, const Unit& u, const Placement& placed) {
    // Needs a placement with a tile, so the caller must drop empty ones first.
    if (!computer_action_shown(*w.game, *placed.tile)) return;
    const std::string name = u.name.empty() ? w.unit_type_names()[u.id] : u.name;
    w.turn_ui().draw_working_text_to_screen(w.localized_text("#PURCHASING=") + "/" +
                                            w.localized_text("#PLACEMENT=") + "(" +
                                            std::to_string(placed.code) + "): " + name);
}

}  // namespace

void MainWindow::place_due_production() try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    for (int32_t id = Game::first_major_country_id; id <= Game::last_minor_country_id; ++id) {
        Country& country = *g.country(id);
        if (!places_production(country, id, side)) continue;
        PositionList goals = garrison_goals(c, id);
        SortedList<Ref<ProductionStruct>>& queue = *country.production_list;
        int32_t i = 1;
        while (i <= queue.count()) {
            const Ref<ProductionStruct> entry = queue.i_th(i);
            // A unit dated today is due. Later entries are stepped over without ending the walk.
            if (entry->date > c.date) {
                ++i;
                continue;
            }
            const Ref<Unit> u = entry->unit;
            u->set_control_id(country.parent_id);
            u->set_index(unit_template_index(unit_template_set(g, id), u->id) +
                         unit_level_picture_offset(u->id, u->level_1));
            // The campaign holds initial morale in tenths: 75 becomes 7.5. The cast keeps the
            // fraction.
            u->set_morale(static_cast<float>(c.morale->initial_morale) / 10.0f);
            // An entry with its own destination uses neither plans nor garrison goals, so it
            // leaves the goals for the country's other units.
            const Placement placed = entry->destination_position
                                         ? choose_tile_from(*this, u, *entry->destination_position)
                                         : choose_tile(*this, u, goals);
            if (!placed.tile) {
                ++i;
                continue;
            }
            announce_arrival(*this, *u, placed);
            // The replay gets a deep copy, so the unit it carries is separate from the one held by
            // the queue entry.
            replay_list->extend(ReplayStruct::make(placed.tile, std::nullopt, 0, 0, 0, 0,
                                                   replay_type::arrival, 0, Ref<List<MapPosition>>(),
                                                   deep_copy(u), false, false));
            animate_replay_list();
            // Emptied after each arrival, so that the next pass plays only its own and doesn't
            // repeat this one.
            replay_list->wipe_out();
            if (!quick_animation) turn_ui().wait_milliseconds(kArrivalPause);
            // The index stays put because removal shifts the rest down: after taking out entry 2
            // of 3, the old third is the new second.
            queue.remove_i_th(i);
        }
    }
}
// The function body is a try block, so this macro has to supply its handler and must follow
// directly.
QZ7_TURN_GUARD("place_due_production")

int32_t MainWindow::seazone_with_the_highest_enemy_unit_ratio() try {
    Game& g = *game;
    g.set_naval_connection_map(g.naval_connection_map_with_blocking_tiles);
    std::array<int32_t, kLastZone + 1> placements{}, friendly{}, enemy{};
    const auto zone_of = [&](const MapPosition& p) -> std::optional<size_t> {
        const int32_t z = zone_at(g, p);
        // Tiles numbered outside 0 to 100 are left out of the tallies, which also keeps the array
        // index in bounds.
        if (z < 0 || z > kLastZone) return std::nullopt;
        return static_cast<size_t>(z);
    };
    for (const MapPosition& p : *unit_purchase_placement_list)
        if (const auto z = zone_of(p)) ++placements[*z];
    for (int32_t y = 0; y < g.map_height; ++y) {
        for (int32_t x = 0; x < g.map_width; ++x) {
            const Ref<Unit> u = g.unit_at({x, y});
            if (!u || u->type_id != Game::naval_type_id) continue;
            if (const auto z = zone_of({x, y})) ++(g.friendly_unit(u) ? friendly : enemy)[*z];
        }
    }
    const auto best_of = [&](auto&& score) {
        int32_t best = -1, maximum = 0;
        for (size_t i = 0; i <= kLastZone; ++i) {
            // A zone where the unit has no placement tile scores 0 and can't win, however many
            // enemies it holds. Ties go to the lowest zone number, and -1 means that no zone
            // scored.
            const int32_t s = placements[i] != 0 ? score(i) : 0;
            if (s > maximum) {
                maximum = s;
                best = static_cast<int32_t>(i);
            }
        }
        return best;
    };
    // Despite the name this is a difference: 5 enemy ships against 2 friendly score 3, while 4
    // against 4 score 0.
    int32_t best = best_of([&](size_t i) { return friendly[i] < enemy[i] ? enemy[i] - friendly[i] : 0; });
    // When the enemy outnumbers in no reachable zone, the one with the most enemy ships is taken,
    // so the 4 against 4 zone now scores 4.
    if (best == -1) best = best_of([&](size_t i) { return enemy[i]; });
    // Callers get the game back with this map set, whichever one was in use on entry.
    g.set_naval_connection_map(g.naval_connection_map_without_blocking_tiles_and_ports);
    return best;
}
QZ7_TURN_GUARD("seazone_with_the_highest_enemy_unit_ratio")

}  // namespace qz7
