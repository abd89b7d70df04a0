// Europe 1914 with the computer against a side whose player only ends his turns and answers every
// question "no", one side and then the other, each war in a process of its own as the War soak plays
// them (QZ7_SOAK_JOBS at once, 6 unless set; the seeds 1 to 10 unless QZ7_SOAK_SEEDS lists others).
// For each war: who won, when and by which victory, the places that fell, and at each half-year the
// land each side holds (its own and the enemy's) with what Germany and France lost of their own.
// A measure of how hard the computer presses a side that does not fight back; it judges nothing.
// --benchmark_filter picks the setting: PassiveSide/computer_axis:1/fog:0 and so on. With
// QZ7_SOAK_TRACE_ODDS set, each half-year adds the computer's land units by the kind of plan that has
// them, how many stand beside an enemy and the odds they see there, its offensive plans by goal, and
// its largest offensive (with QZ7_SOAK_TRACE_GOAL naming a town, the largest aimed at it) unit by unit
// (strength, distance to the goal, action points, entrenchment,
// supply, the town it stands on and that town's strength, the unit's country and the supply map there)
// with every enemy beside it and the terms of an attack on it; and first, for each country of the
// computer's side, its fighting land units (no headquarters, garrisons, anti-air, rail guns, tanks or
// air) by their supply, and where its headquarters stand with their strength and supply, then what each
// of its great powers has spent and collected (with its units waiting to be placed) and its units by kind.
// With QZ7_SOAK_TRACE_GERMANY set, every end between QZ7_SOAK_TRACE_FROM and QZ7_SOAK_TRACE_TO shows
// Germany's lost cells and the computer's units on or beside her ground (below), and with it
// QZ7_SOAK_TRACE the squares it names, cell by cell. One seed in QZ7_SOAK_SEEDS keeps the lines in order.
//
// PassivePlayer plays the computer against a side that only ends its turns, to the end of 1915, and
// fails when the game ended or a great power left the war by then.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ai/common/shared_rules.h"
#include "app/main_window.h"
#include "bench/ai_soak/forked_games.h"
#include "bench/ai_soak/map_trace.h"
#include "bench/once.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/history_steps.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/passive_player.h"
#include "tools/campaign/names.h"

namespace {

using namespace qz7;
using namespace qz7::testing;

constexpr int32_t kPassiveSeeds = 10;
constexpr int32_t kPassiveJobs = 6;
const Date kPassiveEnd = Date::make(1919, 1, 1);  // past the campaign's last turn
// A win by the computer's own conditions counts before these dates: the Entente's before July 1917,
// the Central Powers' before 1917.
const Date kEntenteBy = Date::make(1917, 7, 1);
const Date kCentralBy = Date::make(1917, 1, 1);

std::string date_text(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return text;
}

using qz7::bench::land;

int32_t side_of(Game& g, int32_t country) {
    if (country <= 0) return 0;
    const int32_t a = g.alignment_of(country);
    return a == Game::axis_alignment || a == Game::allied_alignment ? a : 0;
}

// The land of one half-year: what each side holds, what it holds of the other's, and what Germany and
// France hold no longer of their own.
struct HalfYear {
    Date date;
    int32_t axis_held = 0, allied_held = 0;
    int32_t axis_of_allied = 0, allied_of_axis = 0;
    int32_t germany_lost = 0, france_lost = 0;
    int32_t germany_morale = 0, france_morale = 0;  // national morale, in percent
    std::string contacts;
};

// With QZ7_SOAK_TRACE_ODDS set, each half-year also shows where the computer's land units stand and how
// its estimates see the passive side's units beside them (the estimates draw nothing): the units in
// each kind of plan, those beside an enemy land unit and, of those, the best value (the defender's
// estimated losses less the attacker's) they could get from one attack, in bands.
std::string contact_text(Game& g, int32_t side) {
    int32_t units = 0, beside = 0;
    std::map<int32_t, int32_t> by_plan;  // plan kind (-1 none) -> units
    int32_t bands[5] = {};               // best value >= 0, -1..-3, -4..-6, -7..-10, below
    int32_t weak_defenders = 0;          // of those beside, with an enemy of strength 5 or less beside them
    int32_t fair_attacks = 0;            // ... with an attack of value -2 or better, its margin over 5
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Unit> u = g.unit_at(p);
            if (!u || u->type_id != TypeIdConstants::land_type_id || side_of(g, u->control_id) != side) continue;
            if (u->id == Game::hq_id || u->id == Game::garrison_id || u->id >= Game::anti_air_id) continue;
            ++units;
            const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
            ++by_plan[plan ? plan->id : -1];
            bool any = false, weak = false, fair = false;
            int32_t best = -1000;
            for (int32_t ny = y - 1; ny <= y + 1; ++ny)
                for (int32_t nx = x - 2; nx <= x + 2; ++nx) {
                    const MapPosition t{nx, ny};
                    if (nx < 0 || ny < 0 || nx >= g.map_width || ny >= g.map_height || !neighbour_direction(p, t)) continue;
                    const Ref<Unit> d = g.unit_at(t);
                    if (!d || d->type_id != TypeIdConstants::land_type_id || side_of(g, d->control_id) == side ||
                        side_of(g, d->control_id) == 0)
                        continue;
                    any = true;
                    weak = weak || d->strength <= 5;
                    const int32_t v = g.calcluate_defender_minus_attacker_attack_value(p, t, false, false, false);
                    best = std::max(best, v);
                    const int32_t margin = u->strength - g.calculate_estimated_attacker_losses(p, t, false, false, false);
                    fair = fair || (v >= -2 && margin > 5);
                }
            if (!any) continue;
            ++beside;
            weak_defenders += weak ? 1 : 0;
            fair_attacks += fair ? 1 : 0;
            ++bands[best >= 0 ? 0 : best >= -3 ? 1 : best >= -6 ? 2 : best >= -10 ? 3 : 4];
        }
    std::string t;
    {
        std::map<int32_t, std::array<int32_t, 6>> by_country;  // units, strength, sup0, sup1-3, sup4-5, sup6+
        std::string hqs;
        for (int32_t x = 0; x < g.map_width; ++x)
            for (int32_t y = 0; y < g.map_height; ++y) {
                const Ref<Unit> u = g.unit_at({x, y});
                if (!u || u->type_id != TypeIdConstants::land_type_id || side_of(g, u->control_id) != side) continue;
                if (u->id == Game::hq_id) {
                    hqs += " " + std::to_string(u->country_id) + "@" + std::to_string(x) + "," + std::to_string(y) + " s" +
                           std::to_string(u->strength) + " sup" + std::to_string(u->supply) + ";";
                    continue;
                }
                if (u->id == Game::garrison_id || (u->id >= Game::anti_air_id && u->id != Game::artillery_id)) continue;
                auto& a = by_country[u->country_id];
                ++a[0];
                a[1] += u->strength;
                ++a[u->supply == 0 ? 2 : u->supply <= 3 ? 3 : u->supply <= 5 ? 4 : 5];
            }
        t += "\n        supply by country (units str sup0 sup1-3 sup4-5 sup6+):";
        for (const auto& [c, a] : by_country)
            t += " c" + std::to_string(c) + "[" + std::to_string(a[0]) + " " + std::to_string(a[1]) + " " + std::to_string(a[2]) + " " +
                 std::to_string(a[3]) + " " + std::to_string(a[4]) + " " + std::to_string(a[5]) + "]";
        t += "\n        hqs:" + hqs;
        // What each great power of the side has spent so far: units (with their restrengthening),
        // research, reinforcements, and what it collected.
        t += "\n        spent (units research reinforcements / collected, mpp in hand):";
        for (int32_t id = Game::first_major_country_id; id <= Game::last_major_country_id; ++id) {
            if (side_of(g, id) != side) continue;
            const LossesStruct& l = *g.country(id)->losses;
            using history::total;
            t += " c" + std::to_string(id) + "[" + std::to_string(total(*l.mpp_units_spent_list)) + " " +
                 std::to_string(total(*l.mpp_research_spent_list)) + " " +
                 std::to_string(total(*l.mpp_reinforcements_spent_list)) + " / " +
                 std::to_string(total(*l.mpp_collected_list)) + ", " + std::to_string(g.country(id)->mpp) +
                 ", lost " + std::to_string(total(*l.mpp_units_lost_list)) + ", waiting " +
                 std::to_string(g.country(id)->production_list->count()) + "]";
        }
        // Every unit of the side's great powers by kind (land, sea and air): kind x count.
        std::map<int32_t, std::map<int32_t, int32_t>> kinds;
        for (int32_t x = 0; x < g.map_width; ++x)
            for (int32_t y = 0; y < g.map_height; ++y)
                if (const Ref<Unit> u = g.unit_at({x, y}); u && side_of(g, u->control_id) == side &&
                                                           Game::is_major_country_id(u->country_id))
                    ++kinds[u->country_id][u->id];
        t += "\n        units by kind:";
        for (const auto& [c, m] : kinds) {
            t += " c" + std::to_string(c) + "{";
            for (const auto& [k, n] : m) t += " " + std::to_string(k) + "x" + std::to_string(n);
            t += " }";
        }
    }
    t += "\n        units " + std::to_string(units) + " (plans:";
    for (const auto& [kind, n] : by_plan) t += " " + (kind < 0 ? std::string("none") : std::to_string(kind)) + ":" + std::to_string(n);
    t += "), beside an enemy " + std::to_string(beside) + ", best value >=0 " + std::to_string(bands[0]) + ", -1..-3 " +
         std::to_string(bands[1]) + ", -4..-6 " + std::to_string(bands[2]) + ", -7..-10 " + std::to_string(bands[3]) +
         ", below " + std::to_string(bands[4]) + "; beside a unit of strength 5 or less " + std::to_string(weak_defenders) +
         "; with a fair attack " + std::to_string(fair_attacks) + "\n        offensive goals:";
    // The side's offensive plans (its own and the campaign's) by goal: units, turns in force.
    for (const Ref<PlanEvent>& plan : *g.campaign->plan_event_list) {
        if ((plan->id != Game::offensive_plan_id && plan->id != Game::build_up_offensive_plan_id) ||
            side_of(g, plan->country_id) != side || plan->goal_position_list->is_empty())
            continue;
        const MapPosition goal = plan->goal();
        const Ref<Resource> r = g.resource_at(goal);
        t += " " + (r && !r->name.empty() ? r->name : std::to_string(goal.x) + "," + std::to_string(goal.y)) + "(" +
             std::to_string(plan->id) + ":" + std::to_string(plan->size) + "/" + std::to_string(plan->turns_passed) + ")";
    }
    // The largest of them unit by unit: where each stands, its distance to the goal, its strength and the
    // enemies beside it with the value and margin of an attack.
    // QZ7_SOAK_TRACE_GOAL names a town: the largest of those aimed at it instead.
    const char* goal_name = std::getenv("QZ7_SOAK_TRACE_GOAL");
    const auto aimed = [&](const Ref<PlanEvent>& plan) {
        if (!goal_name) return true;
        const Ref<Resource> r = g.resource_at(plan->goal());
        return r && r->name == goal_name;
    };
    Ref<PlanEvent> largest;
    for (const Ref<PlanEvent>& plan : *g.campaign->plan_event_list)
        if (plan->id == Game::offensive_plan_id && side_of(g, plan->country_id) == side && aimed(plan) &&
            (!largest || plan->size > largest->size))
            largest = plan;
    if (!largest) return t;
    t += "\n        largest, goal " + std::to_string(largest->goal().x) + "," + std::to_string(largest->goal().y) +
         " start ratio " + std::to_string(largest->start_ratio) + " defence " + std::to_string(largest->tactical_defence) +
         " threat " + std::to_string(largest->tactical_threat) + ":";
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const MapPosition p{x, y};
            if (g.campaign->plan_map->item(p) != largest) continue;
            const Ref<Unit> u = g.unit_at(p);
            if (!u) continue;
            t += "\n          " + std::to_string(x) + "," + std::to_string(y) + " kind " + std::to_string(u->id) + " s" +
                 std::to_string(u->strength) + " d" +
                 std::to_string(int(g.calculate_distance_between_positions(p, largest->goal()))) + " ap" +
                 std::to_string(u->action_points) + " ent" + std::to_string(u.as<LandUnit>() ? u.as<LandUnit>()->entrenchment : 0) + " sup" + std::to_string(u->supply);
            if (const Ref<Resource> r = g.resource_at(p)) t += " on res" + std::to_string(r->id) + " " + r->name + " rs" + std::to_string(r->strength);
            t += " c" + std::to_string(u->country_id) + " sm" + std::to_string(g.supply_map ? g.supply_map->item(p) : -1);
            t += enemy_ground_can_reach(g, p, u->country_id) ? " reachable" : "";
            if (g.sorted_threatened_city_by_land_list && g.sorted_threatened_city_by_land_list->has(p)) t += " threatened";
            for (int32_t ny = y - 1; ny <= y + 1; ++ny)
                for (int32_t nx = x - 2; nx <= x + 2; ++nx) {
                    const MapPosition q{nx, ny};
                    if (nx < 0 || ny < 0 || nx >= g.map_width || ny >= g.map_height || !neighbour_direction(p, q)) continue;
                    const Ref<Unit> d = g.unit_at(q);
                    if (!d || side_of(g, d->control_id) == side || side_of(g, d->control_id) == 0) continue;
                    const Ref<Resource> r = g.resource_at(q);
                    t += " | enemy " + std::to_string(nx) + "," + std::to_string(ny) + " kind " + std::to_string(d->id) + " s" +
                         std::to_string(d->strength) + (r ? " res" + std::to_string(r->id) : "") + " ent" +
                         std::to_string(d.as<LandUnit>() ? d.as<LandUnit>()->entrenchment : 0) + " sup" + std::to_string(d->supply) + " v" +
                         std::to_string(g.calcluate_defender_minus_attacker_attack_value(p, q, false, false, false)) + " L" +
                         std::to_string(g.calculate_estimated_attacker_losses(p, q, false, false, false)) + " D" +
                         std::to_string(g.calculate_estimated_defender_losses(p, q, false, false, false, false));
                }
        }
    return t;
}

// With QZ7_SOAK_TRACE_GERMANY set (and QZ7_SOAK_TRACE_FROM / QZ7_SOAK_TRACE_TO, 1915-06-01, bounding
// the dates), every end prints Germany's own land lost and each land unit of the computer's side that
// stands on German ground or beside it: its kind, strength, action points, supply and plan (name or
// kind, goal), its price per strength point as last set and its country's MPP in hand, and the German
// units beside it with the value of an attack on each. Only reads: the refill queries set a unit's
// price from research as they go, so they are not asked here.
std::string germany_front_text(Game& g, int32_t side, int32_t germany, int32_t lost) {
    std::string t = "    front " + std::to_string(g.campaign->date.year()) + "-" + std::to_string(g.campaign->date.month()) +
                    "-" + std::to_string(g.campaign->date.day()) + " G-" + std::to_string(lost) + ":";
    const auto german = [&](const MapPosition& q) {
        const Ref<Tile> tile = g.tile_at(q);
        return tile && tile->country_id == germany && land(g, q);
    };
    t += "\n      lost:";
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y)
            if (german({x, y}) && side_of(g, g.tile_at({x, y})->control_id) == side)
                t += " " + std::to_string(x) + "," + std::to_string(y);
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Unit> u = g.unit_at(p);
            if (!u || u->type_id != TypeIdConstants::land_type_id || side_of(g, u->control_id) != side) continue;
            bool near = german(p);
            std::string enemies;
            for (int32_t ny = y - 1; ny <= y + 1; ++ny)
                for (int32_t nx = x - 2; nx <= x + 2; ++nx) {
                    const MapPosition q{nx, ny};
                    if (nx < 0 || ny < 0 || nx >= g.map_width || ny >= g.map_height || !neighbour_direction(p, q)) continue;
                    near = near || german(q);
                    const Ref<Unit> d = g.unit_at(q);
                    if (!d || d->type_id != TypeIdConstants::land_type_id || d->country_id != germany) continue;
                    enemies += " [" + std::to_string(nx) + "," + std::to_string(ny) + " k" + std::to_string(d->id) + " s" +
                               std::to_string(d->strength) + " ent" +
                               std::to_string(d.as<LandUnit>() ? d.as<LandUnit>()->entrenchment : 0) + " v" +
                               std::to_string(g.calcluate_defender_minus_attacker_attack_value(p, q, false, false, false)) +
                               " L" + std::to_string(g.calculate_estimated_attacker_losses(p, q, false, false, false)) + "]";
                }
            if (!near) continue;
            const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
            std::string plan_text = "none";
            if (plan) {
                const Ref<Resource> r = plan->goal_position_list->is_empty() ? Ref<Resource>() : g.resource_at(plan->goal());
                plan_text = (plan->name.empty() ? "kind " + std::to_string(plan->id) : plan->name) + ">" +
                            (r && !r->name.empty() ? r->name : std::to_string(plan->goal().x) + "," + std::to_string(plan->goal().y));
            }
            t += "\n      " + std::to_string(x) + "," + std::to_string(y) + (german(p) ? " on" : " by") + " c" +
                 std::to_string(u->country_id) + " k" + std::to_string(u->id) + " s" + std::to_string(u->strength) + " ap" +
                 std::to_string(u->action_points) + " sup" + std::to_string(u->supply) + " cost" + std::to_string(u->cost) +
                 " mpp" + std::to_string(g.country(u->control_id)->mpp) + " {" + plan_text + "}";
            // A unit on a town or trench that the enemy's ground units can reach holds it.
            if (const Ref<Resource> r = g.resource_at(p))
                t += " on " + (r->name.empty() ? "res" + std::to_string(r->id) : r->name) +
                     (enemy_ground_can_reach(g, p, u->country_id) ? " held" : "");
            t += enemies;
        }
    return t;
}

// The squares QZ7_SOAK_TRACE names, cell by cell.
std::string squares_text(Game& g, MainWindow& window) {
    std::string t;
    for (const bench::TraceSquare& q : bench::trace_squares())
        for (int32_t y = q.y - q.reach; y <= q.y + q.reach; ++y) {
            t += "\n     ";
            for (int32_t x = q.x - q.reach; x <= q.x + q.reach; ++x) t += " [" + bench::trace_cell_text(g, window, {x, y}) + "]";
        }
    return t;
}

HalfYear land_now(Game& g, int32_t germany, int32_t france) {
    HalfYear h;
    h.date = g.campaign->date;
    const auto percent = [&](int32_t id) {
        const Country& c = *g.country(id);
        return morale_percentage(c.morale, c.initial_morale);
    };
    h.germany_morale = percent(germany);
    h.france_morale = percent(france);
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            if (!land(g, {x, y})) continue;
            const Ref<Tile> t = g.tile_at({x, y});
            const int32_t owner = side_of(g, t->country_id), holder = side_of(g, t->control_id);
            if (holder == Game::axis_alignment) ++h.axis_held;
            if (holder == Game::allied_alignment) ++h.allied_held;
            if (owner == 0 || holder == 0 || owner == holder) continue;
            if (holder == Game::axis_alignment) ++h.axis_of_allied;
            else ++h.allied_of_axis;
            if (t->country_id == germany) ++h.germany_lost;
            if (t->country_id == france) ++h.france_lost;
        }
    return h;
}

// One passive war, as its process hands it back.
struct PassiveResult {
    int32_t seed = 0;
    bool own_win_in_time = false;  // the computer won by a victory it took before its date
    bool germany_lost_growing = false;
    std::string text;
};

PassiveResult play_passive_war(int32_t seed, bool computer_axis, bool fog) {
    PassiveResult result;
    result.seed = seed;
    const int32_t germany = *campaign::find_name(campaign::country_names(), "germany");
    const int32_t france = *campaign::find_name(campaign::country_names(), "france");
    std::vector<HalfYear> halves;
    Date next = Date::make(1915, 1, 1);
    // The first end each of these was held by the other side.
    const std::vector<std::string> watched = {"Paris", "London", "Verdun", "Amiens", "Reims", "Warsaw",
                                              "Berlin", "Vienna", "Constantinople", "Sofia", "Budapest", "Metz"};
    std::map<std::string, MapPosition> places;
    std::map<std::string, Date> fell;
    std::string victory_name;
    Date last_date;
    bool dated_victory = false;
    const bool trace_front = std::getenv("QZ7_SOAK_TRACE_GERMANY") != nullptr;
    const int32_t trace_from = bench::trace_day_of("QZ7_SOAK_TRACE_FROM", std::numeric_limits<int32_t>::min());
    const int32_t trace_to = bench::trace_day_of("QZ7_SOAK_TRACE_TO", std::numeric_limits<int32_t>::max());
    PassiveStart start;
    start.computer_axis = computer_axis;
    start.until = bench::once() ? Date::make(1914, 8, 15) : kPassiveEnd;
    start.seed = Time{10, 0, seed};
    start.fog_of_war = fog;
    start.quick_logic = false;
    std::vector<Ref<VictoryEvent>> victories;  // as they stood at the start: the one that ends the war goes
    start.after_end = [&](Game& g, MainWindow& window) {
        if (places.empty())
            for (const Ref<VictoryEvent>& v : *g.campaign->victory_event_list) victories.push_back(v);
        if (places.empty())
            for (int32_t x = 0; x < g.map_width; ++x)
                for (int32_t y = 0; y < g.map_height; ++y)
                    if (const Ref<Resource> r = g.resource_at({x, y}); r && !r->name.empty())
                        for (const std::string& name : watched)
                            if (r->name == name && !places.count(name)) places[name] = {x, y};
        for (const auto& [name, p] : places) {
            const Ref<Tile> t = g.tile_at(p);
            const int32_t owner = side_of(g, t->country_id), holder = side_of(g, t->control_id);
            if (!fell.count(name) && owner != 0 && holder != 0 && holder != owner) fell[name] = g.campaign->date;
        }
        if (trace_front && g.campaign->date.serial() >= trace_from && g.campaign->date.serial() <= trace_to &&
            g.campaign->axis_turn == computer_axis) {
            std::fprintf(stderr, "  seed %d%s\n", seed,
                         germany_front_text(g, computer_axis ? Game::axis_alignment : Game::allied_alignment, germany,
                                            land_now(g, germany, france).germany_lost)
                             .c_str());
            if (std::getenv("QZ7_SOAK_TRACE")) std::fprintf(stderr, "  seed %d map%s\n", seed, squares_text(g, window).c_str());
        }
        if (g.campaign->date >= next || g.campaign->game_over) {
            halves.push_back(land_now(g, germany, france));
            if (std::getenv("QZ7_SOAK_TRACE_ODDS"))
                halves.back().contacts = contact_text(g, computer_axis ? Game::axis_alignment : Game::allied_alignment);
            if (g.campaign->date >= next) next = next.month() == 1 ? Date::make(next.year(), 7, 1) : Date::make(next.year() + 1, 1, 1);
        }
        last_date = g.campaign->date;
        if (!g.campaign->game_over || window.victory_summary_list.empty()) return;
        for (const Ref<VictoryEvent>& v : victories)
            if (v->popup == window.victory_summary_list.front()) {
                victory_name = v->name;
                // The Entente's wins of autumn 1918 wait on their date; the others can come any time
                // their ground is taken.
                dated_victory = v->date.year() >= 1918;
                const bool computers = (v->alignment == Game::axis_alignment) == computer_axis;
                const Date by = computer_axis ? kCentralBy : kEntenteBy;
                result.own_win_in_time = computers && !dated_victory && g.campaign->date < by;
            }
    };
    const PassiveWar war = play_passive_side(start);
    std::string t = "  seed " + std::to_string(seed) + ": " +
                    (war.game_over ? (victory_name.empty() ? war.victory : victory_name) + " on " + date_text(last_date)
                                   : "not over on " + date_text(last_date)) +
                    (dated_victory ? " (dated)" : "") + (result.own_win_in_time ? " [in time]" : "") + ", " +
                    std::to_string(war.ends) + " ends\n    fell:";
    for (const auto& [name, d] : fell) t += " " + name + " " + date_text(d);
    t += "\n    land (axis held/allied held, axis in allied land/allied in axis land, Germany's and France's own land"
         " lost, their national morale):";
    int32_t growing = 0;
    for (size_t i = 0; i < halves.size(); ++i) {
        const HalfYear& h = halves[i];
        char line[160];
        std::snprintf(line, sizeof line, "\n      %s %d/%d %d/%d G-%d F-%d, morale G %d%% F %d%%", date_text(h.date).c_str(),
                      h.axis_held, h.allied_held, h.axis_of_allied, h.allied_of_axis, h.germany_lost, h.france_lost,
                      h.germany_morale, h.france_morale);
        t += line + h.contacts;
        growing += i > 0 && h.germany_lost > halves[i - 1].germany_lost ? 1 : 0;
    }
    result.germany_lost_growing = halves.size() > 1 && growing == int32_t(halves.size()) - 1;
    for (const std::string& e : war.errors) t += "\n    error-log: " + e;
    result.text = t;
    return result;
}

// Each war in a child process, `jobs` at once; the child writes its flags and its text.
std::vector<PassiveResult> play_passive_wars(const std::vector<int32_t>& seeds, bool computer_axis, bool fog,
                                             int32_t jobs) {
    europe_1914_campaign();
    const auto play = [&](int32_t seed) {
        const PassiveResult r = play_passive_war(seed, computer_axis, fog);
        return std::to_string(r.own_win_in_time) + " " + std::to_string(r.germany_lost_growing) + "\n" + r.text;
    };
    const auto read = [](int32_t seed, const std::string* text, const std::string& failure) {
        PassiveResult r;
        r.seed = seed;
        if (text) {
            std::istringstream in(*text);
            in >> r.own_win_in_time >> r.germany_lost_growing;
            in.ignore(1);
            std::stringstream rest;
            rest << in.rdbuf();
            r.text = rest.str();
        } else {
            r.text = "  seed " + std::to_string(seed) + ": " + failure;
        }
        std::fprintf(stderr, "%s\n", r.text.c_str());
        return r;
    };
    return bench::play_in_children<PassiveResult>(seeds, jobs, "qz7_passive", play, read);
}

void PassiveSide(benchmark::State& state) {
    const bool computer_axis = state.range(0) != 0;
    const bool fog = state.range(1) != 0;
    for (auto _ : state) {
        if (bench::once()) {
            // The first turn of one war, in this process.
            if (!computer_axis && fog) std::fprintf(stderr, "%s\n", play_passive_war(1, false, true).text.c_str());
            continue;
        }
        std::fprintf(stderr, "The computer plays the %s against a player who only ends his turns, fog of war %s:\n",
                     computer_axis ? "Central Powers" : "Entente", fog ? "on" : "off");
        const std::vector<PassiveResult> wars = play_passive_wars(bench::soak_seeds(kPassiveSeeds), computer_axis, fog, bench::soak_jobs(kPassiveJobs));
        int32_t in_time = 0, growing = 0;
        for (const PassiveResult& r : wars) {
            in_time += r.own_win_in_time ? 1 : 0;
            growing += r.germany_lost_growing ? 1 : 0;
        }
        std::fprintf(stderr, "  won by its own conditions before %s: %d of %zu", date_text(computer_axis ? kCentralBy : kEntenteBy).c_str(),
                     in_time, wars.size());
        if (!computer_axis) std::fprintf(stderr, "; Germany's lost land grew every half-year: %d of %zu", growing, wars.size());
        std::fprintf(stderr, "\n");
        state.counters["wars"] = double(wars.size());
        state.counters["won_in_time"] = double(in_time);
    }
}

// The computer against a side that only ends its turns, to the end of 1915: the game goes on and every
// great power that went to war still fights. A run that only shows the bench runs plays the first turn
// against the Entente's computer.
void PassivePlayer(benchmark::State& state) {
    const bool computer_axis = state.range(0) != 0;
    for (auto _ : state) {
        if (bench::once() && computer_axis) continue;
        const PassiveWar war =
            play_passive_side(computer_axis, bench::once() ? Date::make(1914, 8, 15) : Date::make(1916, 1, 1));
        std::string missed;
        if (war.game_over) missed += " the game ended (" + war.victory + ");";
        for (const int32_t m : war.left_the_war) missed += " " + war.names[size_t(m)] + " left the war;";
        if (!war.errors.empty()) missed += " an error-log line (" + war.errors.front() + ");";
        state.counters["ends"] = double(war.ends);
        state.counters["great_powers_at_war"] = double(war.went_to_war.size() - war.left_the_war.size());
        std::fprintf(stderr, "the player only ends %s turns: %d ends, %zu great powers went to war, %zu left\n",
                     computer_axis ? "the Entente's" : "the Central Powers'", war.ends, war.went_to_war.size(),
                     war.left_the_war.size());
        if (!missed.empty()) state.SkipWithError(("missed:" + missed).c_str());
    }
}

}  // namespace

BENCHMARK(PassivePlayer)->ArgName("computer_axis")->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(PassiveSide)
    ->ArgNames({"computer_axis", "fog"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
