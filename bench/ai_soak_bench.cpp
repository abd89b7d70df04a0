// Europe 1914 with the computer on both sides to the campaign's end, twenty seeds each with and without
// fog of war, headless, every stage of its turns run (the developer's switch), the playback's waits on
// the fake clock. Whether it plays as a war: the land tiles the other side holds, the towns and
// fortresses that change hands, the surrenders of the end of turn, what each major spends on units and
// research in each year of its war (idle in research: a year it bought no chit and held none), the
// chits each courting script places (and whether a silent one stayed silent past its chances), the
// works its early fortification scripts get built, the plans put in force and taken out; and whether
// it plays as the First World War: the bands of the war's shape below, each printed with the seeds
// that miss it.
// A game that breaks a rule every game must keep (an error-log line, MPP below 0, a unit on two tiles,
// a country that fights on losing its land in one end without a fight, a replay that goes otherwise)
// reports it as an error of its setting; the shape of the war is judged over the seeds of a setting
// and only printed. The figures go to the standard error stream; each game's give its median and
// longest end of turn and the time of all its ends together, the whole war's (the goal: under 15 s
// with one game at a time, QZ7_SOAK_JOBS=1).
//
// The games of a setting run in processes of their own, QZ7_SOAK_JOBS at once (6 unless set); the
// seeds are 1 to 20 unless QZ7_SOAK_SEEDS lists others ("1-5", "3,7,12-14"); --benchmark_filter picks
// the setting (War/fog:0, War/fog:1). Run it from an optimised build; a run that only shows the bench
// runs to its end plays two ends of the first seed with fog of war, in its own process.
// To follow a front in a war, QZ7_SOAK_TRACE names squares of the map ("58,38,3;62,41,2": each a
// centre and the cells either side) whose cells are printed after every end, with their holder, town
// and land unit (its own country, name, strength, "dug" and its entrenchment, "sup" and its supply,
// and the plan that has it), between QZ7_SOAK_TRACE_FROM and QZ7_SOAK_TRACE_TO (1915-06-01) if given; with
// QZ7_SOAK_TRACE_PLANS set, the campaign's plans in force too (kind/units/turns in force; garrisons
// and fortifications left out). Each end's lines show the map after the other side's computer turn
// that the end brought. With one seed in QZ7_SOAK_SEEDS and one setting, the lines stay in order.
// With QZ7_SOAK_TRACE_ODDS set as well, each print before the Axis moves adds, for every Axis land
// unit beside a square's centre held by an Allied unit (or, for the guns, with it in their strike
// range), what its computer would weigh in an attack on it: the estimated losses of both sides, their
// balance, the balance of the whole exchange with the defender's answer (the return fire), a river
// between, the unit's supply, action points and strikes and its plan (the estimates draw nothing, so
// the war is the same).
// The computer against a side that only ends its turns is played in ai_soak/passive_side.cpp.
// SavedWar plays the first seed's war with fog of war without a break and, from its first save on, with
// a save and a load into a fresh game every twentieth end, and compares every end's digest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ai_soak/forked_games.h"
#include "bench/ai_soak/map_trace.h"
#include "bench/once.h"
#include "bench/war_bands.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/diplomacy_price.h"
#include "engine/records/history_steps.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/names.h"
#include "tests/fixtures/turn/unit_ledger.h"

namespace {

using namespace qz7;
using namespace qz7::testing;
using namespace qz7::soak;
using Clock = std::chrono::steady_clock;

constexpr int32_t kSeeds = 20;
constexpr int32_t kJobs = 6;
constexpr int32_t kCheckpoints[] = {10, 25, 50, 100, 150};
constexpr int32_t kFrontEnd = 10;       // by this end the fronts have moved ...
constexpr int32_t kLeastCaptured = 20;  // ... by this many land tiles
constexpr int32_t kLateEnd = 25;        // a town changing hands after this end counts
constexpr int32_t kLastEarlyYear = 1915;  // fortification scripts dated up to this year ...
// Of every ten seeds played: a town changes hands late in this many, a country surrenders in an end of
// turn in this many, half the early fortification scripts are built in this many.
constexpr int32_t kTenthsWithLateTown = 8;
constexpr int32_t kTenthsWithSurrender = 6;
constexpr int32_t kTenthsWithHalfBuilt = 5;
constexpr int32_t kSnapshotEvery = 10;  // ends between the snapshots a replay may start from
// A major's year of war is judged by what it spent when it played this many of its turns at war in it
// (a quarter of a year of two-week turns): a year it entered late has too few turns to tell, when a
// turn's scripts may buy nothing one time in three.
constexpr int32_t kLeastTurnsAtWar = 6;

bool mpp_sound(Game& g) {
    for (int32_t id = 1; id <= 65; ++id)
        if (g.country(id)->mpp < 0) return false;
    return true;
}

bool fighting_side(int32_t alignment) {
    return alignment == Game::axis_alignment || alignment == Game::allied_alignment;
}

// Land tiles whose holder fights on the other side from their owner.
int32_t captured_tiles(Game& g) {
    int32_t n = 0;
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const Ref<Tile> t = g.tile_at({x, y});
            if (!t || t->country_id <= 0 || t->control_id <= 0) continue;
            const int32_t owner = g.alignment_of(t->country_id);
            const int32_t holder = g.alignment_of(t->control_id);
            n += fighting_side(owner) && fighting_side(holder) && owner != holder ? 1 : 0;
        }
    return n;
}

// The holders of the cities, fortresses and capitals.
std::map<std::pair<int32_t, int32_t>, int32_t> town_holders(Game& g) {
    std::map<std::pair<int32_t, int32_t>, int32_t> out;
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const Ref<Resource> r = g.resource_at({x, y});
            if (r && (r->id == Game::city_id || r->id == Game::fortress_id || r->id == Game::capital_id))
                out[{x, y}] = g.tile_at({x, y})->control_id;
        }
    return out;
}

// What a major has spent so far: units (with their restrengthening), research, and the rest
// (reinforcements, upgrades, diplomacy); the worth of the strength its units lost, and what it collected.
struct Spending {
    int64_t units = 0;
    int64_t research = 0;
    int64_t other = 0;
    int64_t lost = 0;
    int64_t collected = 0;
};
Spending spending(Game& g, int32_t major) {
    const LossesStruct& l = *g.country(major)->losses;
    using history::total;
    return {total(*l.mpp_units_spent_list), total(*l.mpp_research_spent_list),
            total(*l.mpp_reinforcements_spent_list) + total(*l.mpp_upgrades_spent_list) +
                total(*l.mpp_diplomacy_spent_list),
            total(*l.mpp_units_lost_list), total(*l.mpp_collected_list)};
}

// A courting script and the chits its country placed on its target over the game. It is open in a
// turn of its country when it could be taken up there: its date reached, its country at war, the
// target not yet, neither of them surrendered or annexed, its country conditions met. Of its open
// turns, those that took it up (a copy of it in the working list after the turn), those of them its
// country still had a chit free for (a chit placed, or fewer than it may hold after the turn: chits
// only grow in the turn once those on countries at war are withdrawn), and of those the ones whose
// price the country had in hand (its MPP after the turn, which only fall after the chits, cover it)
// and still placed none.
struct Courting {
    Ref<DiplomacyEvent> script;  // held: the replay at the end puts another campaign in place
    int32_t placed = 0;
    int32_t open_turns = 0;
    int32_t taken = 0;
    int32_t taken_with_chit_free = 0;
    int32_t paid_for_and_not_placed = 0;
};

// A courting script is taken up at its trigger's chance in each open turn; once taken up with a chit
// free it places one at least 15 times in 100 (a chit given free to a country short of MPP). A script
// that stays silent for longer than both allow, one game in ten thousand, is a fault: at one in a
// thousand the eighteen scripts of forty games would trip it about once by chance alone.
constexpr double kSilenceOdds = 0.0001;

bool chance_of_silence_below_odds(double each_time, int32_t times) {
    return each_time > 0.0 && std::pow(1.0 - each_time, times) < kSilenceOdds;
}

bool can_court(const Country& investor, const Country& target) {
    return !investor.surrendered && !investor.annexed && investor.mobilization == Game::full_mobilization &&
           !target.surrendered && !target.annexed && target.mobilization != Game::full_mobilization;
}

// After a tick: the side whose computer turn it played (the hand-off ran it), and whether it played
// one (the game may end in the end of turn before it).
int32_t side_that_moved(Game& g) { return g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment; }

void follow_courting(Game& g, Courting& c, int32_t chits_before) {
    const DiplomacyEvent& e = *c.script;
    const Country& investor = *g.country(e.country_id);
    const Diplomacy& d = *investor.diplomacy;
    const int32_t now = d.chit_array->item(e.diplomacy_id);
    const bool placed = now > chits_before;
    c.placed += std::max(0, now - chits_before);
    if (investor.alignment != side_that_moved(g) || g.campaign->date < e.date ||
        !can_court(investor, *g.country(e.diplomacy_id)) || g.diplomacy_variable_condition_failure(c.script))
        return;
    ++c.open_turns;
    const List<Ref<DiplomacyEvent>>& working = *g.campaign->diplomacy_event_list;
    const bool taken = std::any_of(working.begin(), working.end(), [&](const Ref<DiplomacyEvent>& w) {
        return w->country_id == e.country_id && w->diplomacy_id == e.diplomacy_id;
    });
    if (!taken) return;
    ++c.taken;
    if (!placed && d.total_chits() >= d.max_chits) return;
    ++c.taken_with_chit_free;
    if (!placed && investor.mpp >= diplomatic_chit_price(g, e.country_id, e.diplomacy_id)) ++c.paid_for_and_not_placed;
}

// Why a courting script's silence is a fault, or empty: never taken up, or never placing, in more
// turns than its chances allow, or not placing a chit it had a free place and the price for.
std::string courting_fault(const Courting& c) {
    if (c.paid_for_and_not_placed > 0)
        return "placed none when taken up with a chit free and its price in hand " +
               std::to_string(c.paid_for_and_not_placed) + " times";
    if (c.placed > 0) return "";
    if (c.taken == 0 && chance_of_silence_below_odds(c.script->trigger / 100.0, c.open_turns))
        return "never taken up in " + std::to_string(c.open_turns) + " open turns";
    if (chance_of_silence_below_odds(kFreeChitPercent / 100.0, c.taken_with_chit_free))
        return "placed none when taken up with a chit free " + std::to_string(c.taken_with_chit_free) + " times";
    return "";
}

// An early fortification script, and whether works came to stand on its goal, bare at the start, at
// the end of some end: the script's or a trench the units dug there.
struct EarlyWorks {
    Ref<PlanEvent> script;  // held, as a courting script is
    bool bare_at_start = false;
    bool built = false;
};

bool works_on(Game& g, const MapPosition& p) {
    const Ref<Resource> r = g.resource_at(p);
    return (r && r->id == Game::fortification_id) || g.campaign->trench_map->item(p);
}

// The removal codes of the planning log ("|S| Germany:  ... -> x,y"), counted.
std::map<std::string, int32_t> removal_codes() {
    std::map<std::string, int32_t> out;
    std::istringstream in(read_program_file("DEBUGLOGS\\planning.log"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '|' && line.find(" -> ") != std::string::npos)
            ++out[line.substr(0, line.find(' '))];
    return out;
}

// --- The shape of the war ---------------------------------------------------------------------------

int32_t country_named(std::string_view name) { return *campaign::find_name(campaign::country_names(), name); }

using qz7::bench::land;

// The side that holds a tile: Axis, Allied, or 0 for a neutral holder and the sea.
int32_t holder_side(Game& g, const MapPosition& p) {
    const int32_t id = g.tile_at(p)->control_id;
    if (id <= 0) return 0;
    const int32_t a = g.alignment_of(id);
    return a == Game::axis_alignment || a == Game::allied_alignment ? a : 0;
}

int32_t other_side(int32_t side) { return side == Game::axis_alignment ? Game::allied_alignment : Game::axis_alignment; }

// Land tiles within `steps` neighbour steps of a land tile owned by one of `countries`.
std::set<std::pair<int32_t, int32_t>> near_countries(Game& g, const std::set<int32_t>& countries, int32_t steps) {
    std::set<std::pair<int32_t, int32_t>> reached;
    std::vector<MapPosition> front;
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y)
            if (land(g, {x, y}) && countries.count(g.tile_at({x, y})->country_id)) {
                reached.insert({x, y});
                front.push_back({x, y});
            }
    for (int32_t s = 0; s < steps; ++s) {
        std::vector<MapPosition> next;
        for (const MapPosition& p : front)
            for (const Direction d : walk_order) {
                const MapPosition n = neighbour(p, d);
                if (n.x < 0 || n.y < 0 || n.x >= g.map_width || n.y >= g.map_height || !land(g, n)) continue;
                if (reached.insert({n.x, n.y}).second) next.push_back(n);
            }
        front = std::move(next);
    }
    return reached;
}

std::optional<MapPosition> place_named(Game& g, const std::string& name) {
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y)
            if (const Ref<Resource> r = g.resource_at({x, y}); r && r->name == name) return MapPosition{x, y};
    return std::nullopt;
}


// The cells QZ7_SOAK_TRACE asks for, printed after each end of the dates asked.
class MapTrace {
  public:
    MapTrace(Game& g, MainWindow& window, int32_t seed, bool fog)
        : g_(g), window_(window), squares_(bench::trace_squares()) {
        if (squares_.empty()) return;
        plans_ = std::getenv("QZ7_SOAK_TRACE_PLANS") != nullptr;
        from_ = bench::trace_day_of("QZ7_SOAK_TRACE_FROM", std::numeric_limits<int32_t>::min());
        to_ = bench::trace_day_of("QZ7_SOAK_TRACE_TO", std::numeric_limits<int32_t>::max());
        odds_ = std::getenv("QZ7_SOAK_TRACE_ODDS") != nullptr;
        head_ = "seed " + std::to_string(seed) + (fog ? " fog" : " no fog");
    }

    void after_end() {
        const int32_t today = g_.campaign->date.serial();
        if (squares_.empty() || today < from_ || today > to_) return;
        std::string out = head_ + " " + date_text(today) + (g_.campaign->axis_turn ? ", Axis to move\n" : ", Allies to move\n");
        for (const bench::TraceSquare& q : squares_)
            for (int32_t y = q.y - q.reach; y <= q.y + q.reach; ++y) {
                out += " ";
                for (int32_t x = q.x - q.reach; x <= q.x + q.reach; ++x) out += " [" + cell_text({x, y}) + "]";
                out += "\n";
            }
        if (odds_ && g_.campaign->axis_turn)
            for (const bench::TraceSquare& q : squares_) out += odds_text({q.x, q.y});
        if (plans_) {
            // The campaign's own plans in force, with their kind, units and turns in force.
            out += "  plans:";
            for (const Ref<PlanEvent>& plan : *g_.campaign->plan_event_list)
                if (!plan->name.empty() && plan->id != Game::garrison_plan_id && plan->id != Game::fortify_plan_id)
                    out += " [" + window_.country_names().item(plan->country_id) + " " + plan->name + " " +
                           std::to_string(plan->id) + "/" + std::to_string(plan->size) + "/" +
                           std::to_string(plan->turns_passed) + "]";
            out += "\n";
        }
        std::fputs(out.c_str(), stderr);
    }

  private:
    // The Axis land units beside an Allied-held centre, each with the terms of an attack on it.
    std::string odds_text(const MapPosition& t) {
        std::string text;
        if (t.x < 0 || t.y < 0 || t.x >= g_.map_width || t.y >= g_.map_height) return text;
        const Ref<Unit> d = g_.unit_at(t);
        if (!d || g_.alignment_of(d->control_id) != Game::allied_alignment) return text;
        for (int32_t y = t.y - 3; y <= t.y + 3; ++y)
            for (int32_t x = t.x - 6; x <= t.x + 6; ++x) {
                const MapPosition a{x, y};
                if (x < 0 || y < 0 || x >= g_.map_width || y >= g_.map_height || a == t) continue;
                const Ref<Unit> u = g_.unit_at(a);
                if (!u || u->type_id != TypeIdConstants::land_type_id ||
                    g_.alignment_of(u->control_id) != Game::axis_alignment)
                    continue;
                // Beside it, or within the reach of a unit that strikes from afar (the guns).
                if (!neighbour_direction(a, t) &&
                    !(u->combat_target_info->sr > 1.0f &&
                      g_.calculate_distance_between_positions(a, t) <= u->combat_target_info->sr))
                    continue;
                const Ref<PlanEvent> plan = g_.campaign->plan_map->item(a);
                text += "  odds " + cell_text(a) + " -> " + cell_text(t) + ": attacker loses " +
                        std::to_string(g_.calculate_estimated_attacker_losses(a, t, false, false, false)) +
                        ", defender " +
                        std::to_string(g_.calculate_estimated_defender_losses(a, t, false, false, false, false)) +
                        ", value " +
                        std::to_string(g_.calcluate_defender_minus_attacker_attack_value(a, t, false, false, false)) +
                        ", return fire " + std::to_string(g_.calcluate_return_fire_value(a, t, false, false)) +
                        (g_.is_attack_across_a_river(a, t, u) ? ", across a river" : "") + "; supply " +
                        std::to_string(u->supply) + ", action points " +
                        std::to_string(u->action_points) + ", strikes " + std::to_string(u->strikes) + ", plan " +
                        (plan ? "\"" + plan->name + "\" (kind " + std::to_string(plan->id) + ")" : std::string("none")) +
                        "\n";
            }
        return text;
    }

    std::string cell_text(const MapPosition& p) { return bench::trace_cell_text(g_, window_, p); }

    Game& g_;
    MainWindow& window_;
    std::vector<bench::TraceSquare> squares_;
    int32_t from_ = 0, to_ = 0;
    bool odds_ = false;
    bool plans_ = false;  // QZ7_SOAK_TRACE_PLANS: the scripted plans in force too
    std::string head_;
};

// Watches a game end by end for what the war's bands ask.
class WarWatch {
  public:
    WarWatch(Game& g, MainWindow& window) : g_(g), window_(window) {
        belgium_ = country_named("belgium");
        germany_ = country_named("germany");
        france_ = country_named("france");
        russia_ = country_named("russia");
        entries_ = {{country_named("bulgaria"), &r_.bulgaria}, {country_named("romania"), &r_.romania},
                    {country_named("italy"), &r_.italy}, {country_named("ottoman_empire"), &r_.ottoman},
                    {country_named("usa"), &r_.usa}, {country_named("greece"), &r_.greece},
                    {country_named("portugal"), &r_.portugal}};
        serbia_ = country_named("serbia");
        montenegro_ = country_named("montenegro");
        greece_ = country_named("greece");
        ottoman_ = country_named("ottoman_empire");
        italy_ = country_named("italy");
        bulgaria_ = country_named("bulgaria");
        for (const auto& [id, at] : entries_) in_war_[id] = entered(id);
        north_east_france_ = near_countries(g, {belgium_, germany_, country_named("luxembourg")}, 2);
        std::erase_if(north_east_france_,
                      [&](const auto& p) { return g.tile_at({p.first, p.second})->country_id != france_; });
        const std::set<int32_t> west = {france_, belgium_, country_named("luxembourg")};
        for (const auto& p : near_countries(g, west, 4))
            if (const int32_t owner = g.tile_at({p.first, p.second})->country_id; west.count(owner) || owner == germany_)
                western_front_.push_back({p.first, p.second});
        for (const char* name : {"Brussels", "Paris", "London", "Warsaw", "Bucharest", "Sofia", "Athens", "Cairo",
                                 "Belgrade", "Luxembourg", "Nis", "Vienna"})
            places_[name] = *place_named(g, name);
        // Every country's capital at the start, by its place.
        for (int32_t id = 1; id <= 65; ++id) {
            const Country& c = *g.country(id);
            if (!c.capitals_list->is_empty()) capitals_[id] = {c.capitals_list->first(), 0};
            was_at_war_[id] = entered(id);
        }
        for (auto& [id, capital] : capitals_) capital.second = g.tile_at(capital.first)->control_id;
        last_control_ = control_grid();
        luxembourg_ = country_named("luxembourg");
        for (int32_t x = 0; x < g.map_width; ++x)
            for (int32_t y = 0; y < g.map_height; ++y)
                luxembourg_tiles_ += land(g, {x, y}) && g.tile_at({x, y})->country_id == luxembourg_ ? 1 : 0;
        for (const Ref<VictoryEvent>& v : *g.campaign->victory_event_list) victories_.push_back(v);
        for (const Ref<DecisionEvent>& d : *g.campaign->decision_event_list) decisions_.push_back(d);
        year_ = g.campaign->date.year();
    }

    // After each end: `turn_date` is the date of the turn the end closed.
    void after_end(int32_t end, const Date& turn_date) {
        const int32_t day = turn_date.serial();
        const auto axis_holds = [&](const char* place) { return holder_side(g_, places_[place]) == Game::axis_alignment; };
        r_.ends = end;
        if (day <= serial(1914, 9, 30)) {
            r_.brussels_by_september = axis_holds("Brussels");
            r_.brussels_held = r_.brussels_by_september;
        } else if (day < serial(1918, 1, 1) && !axis_holds("Brussels")) {
            if (r_.brussels_held) r_.brussels_lost = day;
            r_.brussels_held = false;
        }
        if (day <= serial(1914, 12, 31)) {
            r_.belgium_1914 = held_by(Game::axis_alignment, [&](const Tile& t) { return t.country_id == belgium_; });
            r_.north_east_france_1914 = 0;
            for (const auto& p : north_east_france_)
                r_.north_east_france_1914 += holder_side(g_, {p.first, p.second}) == Game::axis_alignment ? 1 : 0;
            r_.germany_lost_1914 = held_by(Game::allied_alignment, [&](const Tile& t) { return t.country_id == germany_; });
            r_.brussels_1914 = axis_holds("Brussels");
        }
        if (day <= serial(1915, 12, 31)) r_.warsaw_1915 = axis_holds("Warsaw");
        if (day < serial(1918, 1, 1) && r_.paris_or_london_fell == 0 && (axis_holds("Paris") || axis_holds("London")))
            r_.paris_or_london_fell = day;
        if (end == 25) west_at_25_ = western_holders();
        if (end == 75 && !west_at_25_.empty()) {
            const std::vector<int32_t> now = western_holders();
            r_.west_changes = 0;
            for (size_t i = 0; i < now.size(); ++i) r_.west_changes += now[i] != west_at_25_[i] ? 1 : 0;
        }
        const Country& russia = *g_.country(russia_);
        if (r_.russia_out == 0 && (russia.surrendered || russia.mobilization != Game::full_mobilization)) r_.russia_out = day;
        for (const auto& [id, at] : entries_) {
            // The first entry only, with the side it took.
            if (!in_war_[id] && entered(id) && *at == 0) {
                *at = day;
                entry_sides_[id] = g_.alignment_of(id);
            }
            in_war_[id] = entered(id);
        }
        r_.bulgaria_side = entry_sides_[country_named("bulgaria")];
        r_.romania_side = entry_sides_[country_named("romania")];
        r_.greece_side = entry_sides_[country_named("greece")];
        if (r_.romania != 0 && r_.bucharest_fell == 0 && axis_holds("Bucharest")) r_.bucharest_fell = day;
        other_fronts(day, axis_holds);
        taken_out_of_war(day);
        out_of_war(day);
        if (const int32_t lost = lost_tiles(france_); lost > r_.france_most_lost) {
            r_.france_most_lost = lost;
            r_.france_most_lost_day = day;
            r_.france_most_lost_morale = morale_percentage(g_.country(france_)->morale, g_.country(france_)->initial_morale);
        }
        const std::vector<int32_t> held = controlled_tiles();
        for (size_t m = 0; m < held.size(); ++m)
            if (held[m] > peak_held_[m]) {
                peak_held_[m] = held[m];
                peak_day_[m] = day;
                peak_control_[m] = control_map();
            }
        if (g_.campaign->date.year() != year_) {
            year_ = g_.campaign->date.year();
            r_.morale += " " + std::to_string(year_) + ":" + morale_text();
            r_.units += " " + std::to_string(year_) + ":" + units_text();
        }
    }

    // After the last end: how the game ended.
    WarRecord finish(int32_t seed, const Date& turn_date) {
        r_.seed = seed;
        r_.morale += " end:" + morale_text();
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
            r_.lost += " " + window_.country_names().item(m) + ":" + std::to_string(lost_tiles(m));
        // The answers of the campaign's decisions (0 not asked, 1 no, 2 yes).
        for (const Ref<DecisionEvent>& d : decisions_)
            r_.decisions += " " + d->name + ":" + std::to_string(g_.campaign->decision_variables_array->item(d->decision));
        r_.greece_central_end = held_by(Game::axis_alignment, [&](const Tile& t) { return t.country_id == greece_; });
        std::map<int32_t, int32_t> greek_holders;
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y)
                if (land(g_, {x, y}) && g_.tile_at({x, y})->country_id == greece_ &&
                    holder_side(g_, {x, y}) == Game::axis_alignment)
                    ++greek_holders[g_.tile_at({x, y})->control_id];
        for (const auto& [holder, n] : greek_holders)
            r_.greece_holders += " " + window_.country_names().item(holder) + ":" + std::to_string(n);
        if (!g_.campaign->game_over) return r_;
        // The date the war ended on: the victory of an end of turn is declared after its date moved on.
        r_.over = std::max(turn_date.serial(), std::min(g_.campaign->date.serial(), g_.campaign->end_date.serial()));
        r_.outcome = "stalemate";
        const std::string said = window_.victory_summary_list.empty() ? "" : window_.victory_summary_list.front();
        for (const Ref<VictoryEvent>& v : victories_) {
            if (v->popup != said) continue;
            r_.victory = v->name;
            r_.outcome = v->alignment == Game::allied_alignment ? "entente" : "central powers";
            const std::vector<int32_t> held = controlled_tiles();
            for (const Ref<NationalMoraleTriggerStruct>& t : *v->national_morale_trigger_list) {
                if (!Game::is_major_country_id(t->country_id)) continue;
                // Ground lost: what it held at its widest less what it holds now.
                const int32_t lost = peak_held_[size_t(t->country_id)] - held[size_t(t->country_id)];
                r_.broken += " " + window_.country_names().item(t->country_id) + " (" + std::to_string(lost) +
                             " tiles lost from its widest, " + std::to_string(lost_tiles(t->country_id)) +
                             " of its own; widest " + date_text(peak_day_[size_t(t->country_id)]) +
                             since_widest(t->country_id) + ")";
                r_.broken_least_lost = r_.broken_least_lost < 0 ? lost : std::min(r_.broken_least_lost, lost);
                if (t->country_id == france_) r_.france_broke_lost = lost_tiles(france_);
            }
        }
        // A win by Bulgaria's armistice speaks of a Bulgaria still at war.
        if (r_.victory.find("Bulgaria's armistice") != std::string::npos && g_.country(bulgaria_)->surrendered)
            r_.out_of_war += std::string(r_.out_of_war.empty() ? "" : ",") +
                             "bulgaria asked for an armistice after her surrender@" + date_text(r_.over);
        return r_;
    }

  private:
    template <class Holds>
    void other_fronts(int32_t day, const Holds& axis_holds) {
        const auto allied_holds = [&](const char* place) {
            return holder_side(g_, places_[place]) == Game::allied_alignment;
        };
        const auto held_by_country = [&](int32_t holder, int32_t owner) {
            int32_t n = 0;
            for (int32_t x = 0; x < g_.map_width; ++x)
                for (int32_t y = 0; y < g_.map_height; ++y) {
                    const Ref<Tile> t = g_.tile_at({x, y});
                    n += land(g_, {x, y}) && t->country_id == owner && t->control_id == holder ? 1 : 0;
                }
            return n;
        };
        if (day < serial(1918, 1, 1)) {
            const int32_t held = held_by_country(ottoman_, russia_);
            r_.ottoman_in_russia = std::max(r_.ottoman_in_russia, held);
            if (held > 20 && r_.ottoman_past_20 == 0) r_.ottoman_past_20 = day;
        }
        if (day >= serial(1916, 1, 1) && day < serial(1917, 1, 1) && held_by_country(russia_, ottoman_) > 0)
            r_.russia_in_ottoman_1916 = true;
        if (r_.bulgaria_broken == 0 && day < serial(1918, 9, 1) &&
            (g_.country(bulgaria_)->surrendered || allied_holds("Sofia")))
            r_.bulgaria_broken = day;
        if (r_.athens_or_cairo == 0 && (axis_holds("Athens") || axis_holds("Cairo"))) r_.athens_or_cairo = day;
        if (r_.belgrade_fell == 0 && day < serial(1915, 9, 1) && axis_holds("Belgrade")) r_.belgrade_fell = day;
        if (r_.luxembourg_lost == 0 &&
            held_by(Game::axis_alignment, [&](const Tile& t) { return t.country_id == luxembourg_; }) < luxembourg_tiles_)
            r_.luxembourg_lost = day;
        if (r_.belgium_fell == 0 &&
            (g_.country(belgium_)->surrendered ||
             held_by(Game::allied_alignment, [&](const Tile& t) { return t.country_id == belgium_; }) == 0))
            r_.belgium_fell = day;
        if (r_.belgium_surrendered == 0 && g_.country(belgium_)->surrendered) r_.belgium_surrendered = day;
        // Dated by the game's own calendar: the end that closes the second side's turn moves it on, and
        // the first side's turn played after it (where the Central Powers storm a town) bears the new date.
        const int32_t today = g_.campaign->date.serial();
        if (r_.montenegro_surrendered == 0 && g_.country(montenegro_)->surrendered) r_.montenegro_surrendered = today;
        const bool serbia_down = g_.country(serbia_)->surrendered;
        if (r_.serbia_surrendered == 0 && serbia_down) r_.serbia_surrendered = today;
        if (serbia_down != serbia_down_) {
            // The end just played closed the turn of the side that is not to move now.
            const bool allied_end = g_.campaign->axis_turn;
            if (serbia_down) {
                if (serbia_freed_ && !freed_by_entente_1918_) ++r_.serbia_falls_again;
                r_.serbia_course += " surrendered " + date_text(today);
            } else {
                serbia_freed_ = true;
                freed_by_entente_1918_ = allied_end && g_.campaign->date.year() == 1918;
                r_.serbia_course += " liberated " + date_text(today) + (allied_end ? " (allied end)" : " (axis end)");
            }
            serbia_down_ = serbia_down;
        }
        if (r_.serbia_surrendered == 0 && r_.belgrade_fought == 0 && axis_holds("Belgrade"))
            r_.belgrade_fought = today;
        if (r_.serbia_surrendered == 0 && r_.nis_fought == 0 && axis_holds("Nis")) r_.nis_fought = today;
        const auto taker = [&](const char* place) {
            return std::string(" ") + place + " to " +
                   window_.country_names().item(g_.tile_at(places_[place])->control_id);
        };
        if (r_.cairo_fell == 0 && axis_holds("Cairo")) {
            r_.cairo_fell = day;
            r_.cairo_vienna_taker += taker("Cairo");
        }
        if (r_.vienna_fell == 0 && allied_holds("Vienna")) {
            r_.vienna_fell = day;
            r_.cairo_vienna_taker += taker("Vienna");
        }
        // A country that surrendered and later fights again, on the other side.
        for (int32_t id = 1; id <= Game::last_minor_country_id; ++id) {
            const Country& c = *g_.country(id);
            if (c.surrendered && !side_at_surrender_.count(id)) side_at_surrender_[id] = g_.alignment_of(id);
            const auto was = side_at_surrender_.find(id);
            if (was == side_at_surrender_.end() || c.surrendered || c.mobilization != Game::full_mobilization) continue;
            const int32_t now = g_.alignment_of(id);
            if (fighting_side(now) && fighting_side(was->second) && now != was->second && !changed_.count(id)) {
                changed_.insert(id);
                r_.changed_sides += (r_.changed_sides.empty() ? "" : ",") + window_.country_names().item(id) + "@" +
                                    date_text(day);
            }
        }
        const Country& italy = *g_.country(italy_);
        if (entered(italy_)) {
            const int32_t pct = morale_percentage(italy.morale, italy.initial_morale);
            r_.italy_least_morale = r_.italy_least_morale < 0 ? pct : std::min(r_.italy_least_morale, pct);
            if (r_.italy_broke == 0 && italy.morale <= 0) r_.italy_broke = day;
        }
        // Caporetto: of the tiles Italy held on 1 October 1917, her own land and the Austrian ground she
        // had taken on the Isonzo and in the Alps, those the Central Powers held at their furthest in
        // October and November (the battle took back all of Italy's Isonzo gains with Friuli, Carnia,
        // Cadore and Belluno).
        if (day < serial(1917, 10, 1)) {
            italy_held_.clear();
            for (int32_t x = 0; x < g_.map_width; ++x)
                for (int32_t y = 0; y < g_.map_height; ++y)
                    if (land(g_, {x, y}) && g_.tile_at({x, y})->control_id == italy_) italy_held_.push_back({x, y});
        } else if (day < serial(1917, 12, 1) && entered(italy_)) {
            int32_t taken = 0, own = 0;
            for (const MapPosition& p : italy_held_)
                if (holder_side(g_, p) == Game::axis_alignment) {
                    ++taken;
                    own += g_.tile_at(p)->country_id == italy_ ? 1 : 0;
                }
            if (taken > r_.caporetto) r_.caporetto = taken, r_.caporetto_own = own;
        }
    }
    // Every tile whose holder is now a country that was out of the war at the last end and still is:
    // out by an armistice (below full mobilization since) or a surrender.
    void taken_out_of_war(int32_t day) {
        const std::vector<int32_t> now = control_grid();
        luxembourg_changes(now, day);
        const auto out_still = [&](int32_t id) {
            if (id < 1 || id > 65) return false;
            const Country& c = *g_.country(id);
            if (armistice_[id] != 0) return !entered(id) && !c.surrendered;
            return surrendered_now_[id] && c.surrendered;
        };
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y) {
                const size_t i = size_t(x) * size_t(g_.map_height) + size_t(y);
                if (now[i] == last_control_[i] || !out_still(now[i])) continue;
                if (++r_.out_of_war_taken <= 6)
                    r_.out_of_war_tiles += (r_.out_of_war_tiles.empty() ? "" : ", ") +
                                           window_.country_names().item(now[i]) + " (" + std::to_string(x) + "," +
                                           std::to_string(y) + ") " + date_text(day);
            }
        last_control_ = now;
    }
    // A tile of Luxembourg that changed hands since the last end with no land unit of its new holder's
    // side on it or beside it.
    void luxembourg_changes(const std::vector<int32_t>& now, int32_t day) {
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y) {
                const size_t i = size_t(x) * size_t(g_.map_height) + size_t(y);
                const MapPosition p{x, y};
                if (now[i] == last_control_[i] || !land(g_, p) || g_.tile_at(p)->country_id != luxembourg_) continue;
                const int32_t side = g_.alignment_of(now[i]);
                bool army = false;
                const Ref<PositionList> near = g_.calculate_range_list_from_position(p, 1, g_.tile_at(p)->type_id, true, false);
                near->extend(p);
                for (const MapPosition& q : *near) {
                    const Ref<Unit> u = g_.unit_at(q);
                    army = army || (u && land(g_, q) && g_.alignment_of(u->control_id) == side);
                }
                if (army) continue;
                ++r_.luxembourg_untaken;
                r_.luxembourg_untaken_tiles += " (" + std::to_string(x) + "," + std::to_string(y) + ") to " +
                                               window_.country_names().item(now[i]) + " " + date_text(day);
            }
    }
    std::vector<int32_t> control_grid() {
        std::vector<int32_t> out;
        out.reserve(size_t(g_.map_width) * size_t(g_.map_height));
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y) out.push_back(g_.tile_at({x, y})->control_id);
        return out;
    }
    // A country leaves the war by armistice when it was at war at the last end and stands below full
    // mobilization now without having surrendered; by surrender when it stands surrendered.
    void out_of_war(int32_t day) {
        const auto fault = [&](int32_t id, const std::string& what) {
            r_.out_of_war += (r_.out_of_war.empty() ? "" : ",") + window_.country_names().item(id) + " " + what + "@" +
                             date_text(day);
        };
        for (int32_t id = 1; id <= 65; ++id) {
            const Country& c = *g_.country(id);
            const bool at_war = entered(id);
            if (c.surrendered && !surrendered_now_[id]) {
                // Liberated, back at war and conquered again is the rule's own course; a country that
                // falls again without having fought again is not.
                if (armistice_[id] != 0) fault(id, "surrendered after its armistice");
                else if (surrenders_[id] > 0 && !fought_again_[id]) fault(id, "surrendered again");
                ++surrenders_[id];
                fought_again_[id] = false;
            }
            if (!c.surrendered && surrenders_[id] > 0 && at_war) fought_again_[id] = true;
            surrendered_now_[id] = c.surrendered;
            if (armistice_[id] != 0 && at_war && !c.surrendered && !reentered_.count(id)) {
                reentered_.insert(id);
                fault(id, "back at war after its armistice");
            }
            if (armistice_[id] == 0 && was_at_war_[id] && !at_war && !c.surrendered) armistice_[id] = day;
            if (at_war && !c.surrendered) {
                const int32_t side = g_.alignment_of(id);
                if (fought_on_[id] != 0 && fought_on_[id] != side)
                    r_.side_changes += (r_.side_changes.empty() ? "" : ",") + window_.country_names().item(id) +
                                       "@" + date_text(day);
                fought_on_[id] = side;
            }
            was_at_war_[id] = at_war;
        }
        for (auto& [owner, capital] : capitals_) {
            const int32_t holder = g_.tile_at(capital.first)->control_id;
            if (holder != capital.second && holder >= 1 && holder <= 65 &&
                (armistice_[holder] != 0 || g_.country(holder)->surrendered))
                fault(holder, "took the capital of " + window_.country_names().item(owner));
            capital.second = holder;
        }
    }
    bool entered(int32_t id) {
        const Country& c = *g_.country(id);
        return c.mobilization == Game::full_mobilization &&
               (c.alignment == Game::axis_alignment || c.alignment == Game::allied_alignment);
    }
    int32_t held_by(int32_t side, const std::function<bool(const Tile&)>& counted) {
        int32_t n = 0;
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y)
                if (land(g_, {x, y}) && counted(*g_.tile_at({x, y})) && holder_side(g_, {x, y}) == side) ++n;
        return n;
    }
    // A country's own land tiles that the side it fights holds.
    int32_t lost_tiles(int32_t country) {
        const int32_t side = g_.alignment_of(country);
        if (side != Game::axis_alignment && side != Game::allied_alignment) return 0;
        return held_by(other_side(side), [&](const Tile& t) { return t.country_id == country; });
    }
    // Each land tile's controller, column by column (-1 for the sea).
    std::vector<int32_t> control_map() {
        std::vector<int32_t> out;
        out.reserve(size_t(g_.map_width) * size_t(g_.map_height));
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y)
                out.push_back(land(g_, {x, y}) ? g_.tile_at({x, y})->control_id : -1);
        return out;
    }
    // What a major gained and lost since its widest, by the country the tiles belong to.
    std::string since_widest(int32_t major) {
        const std::vector<int32_t>& then = peak_control_[size_t(major)];
        if (then.empty()) return "";
        const std::vector<int32_t> now = control_map();
        std::map<int32_t, int32_t> gained, lost, passed;
        const int32_t enemy = other_side(g_.alignment_of(major));
        size_t i = 0;
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y, ++i) {
                if ((then[i] == major) == (now[i] == major)) continue;
                const int32_t owner = g_.tile_at({x, y})->country_id;
                if (now[i] == major) ++gained[owner];
                else ++(holder_side(g_, {x, y}) == enemy ? lost : passed)[owner];
            }
        // +: won since, -: lost to the enemy, ~: passed to an ally or out of the war.
        std::string out;
        for (const auto& [owner, n] : gained) out += " +" + window_.country_names().item(owner) + ":" + std::to_string(n);
        for (const auto& [owner, n] : lost) out += " -" + window_.country_names().item(owner) + ":" + std::to_string(n);
        for (const auto& [owner, n] : passed) out += " ~" + window_.country_names().item(owner) + ":" + std::to_string(n);
        return out.empty() ? out : ", since:" + out;
    }
    // The land tiles each major controls, by country id.
    std::vector<int32_t> controlled_tiles() {
        std::vector<int32_t> out(size_t(Game::last_major_country_id + 1), 0);
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y)
                if (const int32_t c = g_.tile_at({x, y})->control_id; Game::is_major_country_id(c) && land(g_, {x, y}))
                    ++out[size_t(c)];
        return out;
    }
    std::vector<int32_t> western_holders() {
        std::vector<int32_t> out;
        for (const MapPosition& p : western_front_) out.push_back(holder_side(g_, p));
        return out;
    }
    // The land units each major controls on the map.
    std::string units_text() {
        std::vector<int32_t> n(size_t(Game::last_major_country_id + 1), 0);
        for (int32_t x = 0; x < g_.map_width; ++x)
            for (int32_t y = 0; y < g_.map_height; ++y)
                if (const Ref<Unit> u = g_.unit_at({x, y});
                    u && u->type_id == TypeIdConstants::land_type_id && Game::is_major_country_id(u->control_id))
                    ++n[size_t(u->control_id)];
        std::string s;
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
            s += (s.empty() ? "" : ",") + window_.country_names().item(m).substr(0, 3) + std::to_string(n[size_t(m)]);
        return s;
    }
    std::string morale_text() {
        std::string s;
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
            const Country& k = *g_.country(m);
            s += (s.empty() ? "" : ",") + window_.country_names().item(m).substr(0, 3) +
                 std::to_string(morale_percentage(k.morale, k.initial_morale)) + "%" + std::to_string(k.morale);
        }
        return s;
    }

    Game& g_;
    MainWindow& window_;
    WarRecord r_;
    int32_t belgium_ = 0, germany_ = 0, france_ = 0, russia_ = 0, year_ = 0;
    int32_t ottoman_ = 0, italy_ = 0, bulgaria_ = 0, serbia_ = 0, montenegro_ = 0, greece_ = 0;
    int32_t luxembourg_ = 0, luxembourg_tiles_ = 0;  // the Grand Duchy and its land tiles
    std::map<int32_t, std::pair<MapPosition, int32_t>> capitals_;  // by country: its first capital and holder
    std::map<int32_t, bool> was_at_war_, surrendered_now_;
    std::map<int32_t, bool> fought_again_;  // liberated and at war again since its last surrender
    std::map<int32_t, int32_t> fought_on_;   // the side it was last seen at war on
    std::map<int32_t, int32_t> armistice_, surrenders_;  // the day of its armistice; its surrenders so far
    std::set<int32_t> reentered_;
    std::vector<MapPosition> italy_held_;  // the land tiles Italy held at the last end before October 1917
    std::vector<int32_t> last_control_;    // every tile's holder at the last end, x outer
    bool serbia_down_ = false, serbia_freed_ = false, freed_by_entente_1918_ = false;
    std::map<int32_t, int32_t> side_at_surrender_;
    std::set<int32_t> changed_;
    std::vector<std::pair<int32_t, int32_t*>> entries_;
    std::map<int32_t, bool> in_war_;
    std::map<int32_t, int32_t> entry_sides_;
    std::set<std::pair<int32_t, int32_t>> north_east_france_;
    std::vector<MapPosition> western_front_;
    std::vector<int32_t> west_at_25_;
    std::map<std::string, MapPosition> places_;
    std::vector<Ref<VictoryEvent>> victories_;
    std::vector<Ref<DecisionEvent>> decisions_;
    std::vector<int32_t> peak_held_ = std::vector<int32_t>(size_t(Game::last_major_country_id + 1), 0);
    std::vector<int32_t> peak_day_ = std::vector<int32_t>(size_t(Game::last_major_country_id + 1), 0);
    std::vector<std::vector<int32_t>> peak_control_ =
        std::vector<std::vector<int32_t>>(size_t(Game::last_major_country_id + 1));
};

// Each band over the games of one setting, with the seeds that miss it.
std::string band_report(const std::vector<WarRecord>& games) {
    std::string out;
    for (const Band& b : war_bands()) {
        int32_t asked = 0, shown = 0;
        std::string misses;
        for (const WarRecord& r : games) {
            if (b.asked && !b.asked(r)) continue;
            ++asked;
            if (b.measure(r)) {
                ++shown;
                continue;
            }
            const std::string note = b.note ? b.note(r) : "";
            misses += " " + std::to_string(r.seed) + (note.empty() ? "" : "(" + note + ")");
        }
        const bool met = shown >= b.rate(asked);
        out += "  " + std::string(met ? "met   " : "MISSED") + " " + b.name + ": " + std::to_string(shown) + " of " +
               std::to_string(asked) + (misses.empty() ? "" : "; missed by" + misses) + "\n";
    }
    // The Entente's wins over the games: spread over several ends of turn, not all on the first date
    // the victory scripts allow.
    std::map<int32_t, std::vector<int32_t>> wins_on;  // seeds by the date of the win
    int32_t wins = 0;
    for (const WarRecord& r : games)
        if (r.outcome == "entente") {
            wins_on[r.over].push_back(r.seed);
            ++wins;
        }
    size_t most = 0;
    std::string dates;
    for (const auto& [day, seeds] : wins_on) {
        most = std::max(most, seeds.size());
        dates += " " + date_text(day) + ":" + std::to_string(seeds.size());
    }
    const bool spread = 2 * int32_t(most) <= wins;
    out += "  " + std::string(spread ? "met   " : "MISSED") +
           " the end: no more than half the Entente's wins in one end of turn: " + std::to_string(most) + " of " +
           std::to_string(wins) + " in one;" + dates + "\n";
    return out;
}

std::string war_line(const WarRecord& r) {
    return "  war: " + (r.outcome.empty() ? std::string("not over") : r.outcome + " " + date_text(r.over) + " (" + r.victory + ")") +
           (r.broken.empty() ? "" : ", broken:" + r.broken) + "; Brussels " +
           (r.brussels_by_september ? (r.brussels_held ? "taken and held" : "taken, lost") : "not taken") +
           "; end 1914 Belgium " + std::to_string(r.belgium_1914) + " NE France " + std::to_string(r.north_east_france_1914) +
           " Germany lost " + std::to_string(r.germany_lost_1914) + "; west changes 25-75 " + std::to_string(r.west_changes) +
           "; Paris/London " + date_text(r.paris_or_london_fell) + "; Warsaw 1915 " + (r.warsaw_1915 ? "axis" : "allied") +
           "; Russia out " + date_text(r.russia_out) + "\n  entries: ottoman " + date_text(r.ottoman) + " italy " +
           date_text(r.italy) + " bulgaria " + side_date(r.bulgaria, r.bulgaria_side) + " romania " + side_date(r.romania, r.romania_side) +
           " (Bucharest " + date_text(r.bucharest_fell) + ") usa " + date_text(r.usa) + "\n  morale %:" + r.morale +
           "\n  land units:" + r.units + "\n  decisions:" + r.decisions + "\n  own tiles lost at the end:" + r.lost +
           "\n  other fronts: Ottoman in Russia " + std::to_string(r.ottoman_in_russia) + ", Russia in Ottoman land 1916 " +
           (r.russia_in_ottoman_1916 ? "yes" : "no") + ", Bulgaria broken " + date_text(r.bulgaria_broken) +
           ", Athens/Cairo " + date_text(r.athens_or_cairo) + ", greece " + side_date(r.greece, r.greece_side) +
           ", Belgrade " + date_text(r.belgrade_fell) + ", Luxembourg lost " + date_text(r.luxembourg_lost) +
           ", Belgium fell " + date_text(r.belgium_fell) + " (surrendered " + date_text(r.belgium_surrendered) + ")" + ", Caporetto " + caporetto_text(r) +
           ", Italy least morale " + std::to_string(r.italy_least_morale) + "%" +
           ", France's most lost " + std::to_string(r.france_most_lost) + " (" + date_text(r.france_most_lost_day) +
           ", morale " + std::to_string(r.france_most_lost_morale) + "%)" +
           (r.changed_sides.empty() ? "" : ", changed sides " + r.changed_sides) + "\n  Serbia: Belgrade " +
           date_text(r.belgrade_fought) + " Nis " + date_text(r.nis_fought) + " surrendered " +
           date_text(r.serbia_surrendered) + (r.serbia_course.empty() ? "" : " (" + r.serbia_course + " )") +
           "; Montenegro surrendered " + date_text(r.montenegro_surrendered) + "; portugal " + date_text(r.portugal) + "; Greek tiles Central at the end " +
           std::to_string(r.greece_central_end) + "; Cairo " + date_text(r.cairo_fell) + " Vienna " +
           date_text(r.vienna_fell) + (r.out_of_war.empty() ? "" : "; out of the war: " + r.out_of_war) +
           (r.side_changes.empty() ? "" : "; changed sides at war: " + r.side_changes);
}

// --- One game -----------------------------------------------------------------------------------------

constexpr int32_t kMostEnds = 1000;  // a game to the campaign's end takes about 200

// What one game showed, passed from the process that played it.
struct GameResult {
    int32_t seed = 0;
    std::string figures;  // printed as they are
    std::string missed;   // the rules of every game it broke
    int32_t ends = 0, median_ms = 0, max_ms = 0;
    int32_t late_town_changes = 0, surrenders = 0, early_built = 0, early_scripts = 0;
    WarRecord war;

    template <class Io>
    void fields(Io& io) {
        io(seed), io(figures), io(missed), io(ends), io(median_ms), io(max_ms), io(late_town_changes);
        io(surrenders), io(early_built), io(early_scripts);
        war.fields(io);
    }
};

struct Writer {
    std::string text;
    void operator()(const int32_t& v) { text += std::to_string(v) + "\n"; }
    void operator()(const bool& v) { (*this)(int32_t(v ? 1 : 0)); }
    void operator()(const std::string& s) { text += std::to_string(s.size()) + "\n" + s; }
};

struct Reader {
    std::istream& in;
    void operator()(int32_t& v) {
        in >> v;
        in.ignore(1);
    }
    void operator()(bool& b) {
        int32_t v = 0;
        (*this)(v);
        b = v != 0;
    }
    void operator()(std::string& s) {
        size_t n = 0;
        in >> n;
        in.ignore(1);
        s.resize(n);
        in.read(s.data(), std::streamsize(n));
    }
};

GameResult play_game(int32_t seed, bool fog) {
    GameResult result;
    result.seed = seed;
    HeadlessGame g;
    HeadlessStart how = computer_against_computer();
    how.seed = Time{10, 0, seed};
    how.settings.fog_of_war = fog;
    g.ui->keep_trace = false;
    g.start(europe_1914_campaign(), how);
    g.window.debug_logs = true;
    Game& game = g.game();
    const int32_t ends = bench::once() ? 2 : kMostEnds;
    const std::string surrendered_text = " " + g.window.localized_text("#SURRENDERED=");
    WarWatch war(game, g.window);
    MapTrace trace(game, g.window, seed, fog);

    std::vector<double> times;
    std::vector<double> axis_times, allied_times;  // the same, by the side whose end it was
    int32_t bad_mpp = 0;
    std::string first_bad_mpp;  // "end 12: serbia -40"
    std::string surrendered;    // "serbia@14 belgium@20(script)"
    std::string game_end;
    // The units in play after every end (tests/fixtures/turn/unit_ledger.h).
    UnitLedger ledger(game);
    int32_t units_unsound = 0;
    std::string first_unit_fault;
    int32_t surrenders = 0;
    int32_t late_town_changes = 0;
    std::map<int32_t, int32_t> captured_at;
    std::map<int32_t, std::string> morale_at;              // the majors' national morale, in percent
    std::map<int32_t, std::map<int32_t, Spending>> spent;  // by major, then year
    std::map<int32_t, std::set<int32_t>> at_war_in;        // by major, the years it fought in
    // By major and year, its own turns at war: a year with fewer is too short to judge its spending.
    std::map<int32_t, std::map<int32_t, int32_t>> turns_at_war;
    // By major, the years at some end of which it held a research chit: a chit rolls at every end
    // until it gives its level, and a major whose funding ceiling takes one chit buys none meanwhile.
    std::map<int32_t, std::set<int32_t>> researching_in;
    std::vector<Courting> courting;
    for (const Ref<DiplomacyEvent>& e : *game.campaign->master_diplomacy_event_list)
        courting.push_back({e});
    std::vector<EarlyWorks> early_works;
    // The start gathered every plan script into one list.
    for (const Ref<PlanEvent>& p : *game.campaign->master_plan_event_list)
        if (p->id == Game::fortify_plan_id && p->date.year() <= kLastEarlyYear)
            early_works.push_back({p, !works_on(game, p->goal()), false});
    std::map<int32_t, int32_t> activated;  // by plan kind
    // Held by reference, not by address: a plan that ends is freed, and a plan activated later may
    // be given its address.
    std::set<std::shared_ptr<PlanEvent>> in_force;
    for (const Ref<PlanEvent>& p : *game.campaign->plan_event_list) in_force.insert(p.shared());
    auto holders = town_holders(game);
    // The two latest snapshots, each with the ends played before it: the replay starts from one at
    // least two ends before the last.
    std::vector<std::pair<int32_t, std::shared_ptr<const GameSnapshot>>> saved;
    int32_t played = 0;
    Date last_turn = game.campaign->date;
    for (int32_t e = 1; e <= ends && !g.campaign().game_over; ++e) {
        if ((e - 1) % kSnapshotEvery == 0 || e == ends - 1) {
            saved.emplace_back(e - 1, g.snapshot());
            if (saved.size() > 2) saved.erase(saved.begin());
        }
        std::vector<bool> was_surrendered;
        for (int32_t id = 1; id <= 65; ++id) was_surrendered.push_back(game.country(id)->surrendered);
        std::map<int32_t, Spending> before;
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
            before[m] = spending(game, m);
        last_turn = game.campaign->date;
        std::vector<int32_t> chits_before;
        for (const Courting& c : courting)
            chits_before.push_back(
                game.country(c.script->country_id)->diplomacy->chit_array->item(c.script->diplomacy_id));

        const Clock::time_point start = Clock::now();
        if (!g.tick()) {
            result.missed += " the computer's turn did not ask for its end;";
            break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // The tick ends the last side's turn and plays the other side's computer turn up to its end.
        (game.campaign->axis_turn ? axis_times : allied_times).push_back(times.back());
        played = e;
        // What the tick spent its computer turn spent, on the date the end of turn moved on to.
        const int32_t year = game.campaign->date.year();
        const bool turn_played = !g.campaign().game_over;
        war.after_end(e, last_turn);
        trace.after_end();
        if (!mpp_sound(game)) {
            ++bad_mpp;
            for (int32_t id = 1; id <= 65 && first_bad_mpp.empty(); ++id)
                if (game.country(id)->mpp < 0)
                    first_bad_mpp = "end " + std::to_string(e) + ": " + g.window.country_names().item(id) + " " +
                                    std::to_string(game.country(id)->mpp);
        }
        const std::vector<std::string> unit_faults = ledger.check(g.window);
        if (!unit_faults.empty() && first_unit_fault.empty())
            first_unit_fault = "end " + std::to_string(e) + ": " + unit_faults.front();
        units_unsound += unit_faults.empty() ? 0 : 1;

        // Surrenders of the end of turn only: the campaign's scripted ones come in a passive game too.
        for (int32_t id = 1; id <= 65; ++id) {
            if (was_surrendered[size_t(id - 1)] || !game.country(id)->surrendered) continue;
            const std::string entry = g.window.country_names().item(id) + surrendered_text;
            const auto shown = [&](const SummaryList& summary) {
                return std::any_of(summary.begin(), summary.end(), [&](const SummaryEntry& a) { return a.text == entry; });
            };
            const bool end_of_turn = shown(g.window.activity_summary_list) || shown(g.window.old_activity_summary_list);
            surrenders += end_of_turn ? 1 : 0;
            surrendered += " " + g.window.country_names().item(id) + "@" + std::to_string(e) +
                           (end_of_turn ? "" : "(script)");
        }
        for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
            const Spending now = spending(game, m);
            spent[m][year].units += now.units - before[m].units;
            spent[m][year].research += now.research - before[m].research;
            spent[m][year].other += now.other - before[m].other;
            spent[m][year].lost += now.lost - before[m].lost;
            spent[m][year].collected += now.collected - before[m].collected;
            const Country& major = *game.country(m);
            if (major.mobilization == Game::full_mobilization) at_war_in[m].insert(year);
            if (turn_played && major.mobilization == Game::full_mobilization && !major.surrendered &&
                major.alignment == side_that_moved(game))
                ++turns_at_war[m][year];
            if (game.country(m)->research->total_chit_cost() > 0) researching_in[m].insert(year);
        }
        if (turn_played)
            for (size_t i = 0; i < courting.size(); ++i) follow_courting(game, courting[i], chits_before[i]);
        for (EarlyWorks& w : early_works) w.built = w.built || (w.bare_at_start && works_on(game, w.script->goal()));
        for (const Ref<PlanEvent>& p : *game.campaign->plan_event_list)
            if (in_force.insert(p.shared()).second) ++activated[p->id];
        const auto now_holders = town_holders(game);
        if (e > kLateEnd)
            for (const auto& [at, holder] : now_holders) late_town_changes += holders[at] != holder ? 1 : 0;
        holders = now_holders;
        for (const int32_t c : kCheckpoints)
            if (e == c) {
                captured_at[c] = captured_tiles(game);
                for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
                    const Country& k = *game.country(m);
                    morale_at[c] += " " + g.window.country_names().item(m) + ":" +
                                    std::to_string(k.initial_morale == 0 ? 0 : 100 * k.morale / k.initial_morale);
                }
            }
    }
    if (!bench::once() && !g.campaign().game_over) result.missed += " the game did not end;";
    if (g.campaign().game_over)
        game_end = " game over after end " + std::to_string(played) + " (" +
                   (g.window.victory_summary_list.empty() ? "" : g.window.victory_summary_list.front()) + ")";
    result.war = war.finish(seed, last_turn);
    const uint64_t last = g.digest();
    bool same = true;
    for (auto s = saved.rbegin(); s != saved.rend(); ++s) {
        if (s->first > played - 2) continue;
        g.restore(s->second);
        for (int32_t e = s->first; e < played && !g.campaign().game_over; ++e) g.tick();
        same = g.digest() == last;
        break;
    }
    const std::vector<std::string> errors = g.error_log_lines();

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    const double longest = sorted.empty() ? 0.0 : sorted.back();
    result.ends = int32_t(times.size());
    result.median_ms = int32_t(median);
    result.max_ms = int32_t(longest);
    result.surrenders = surrenders;
    result.late_town_changes = late_town_changes;

    std::string figures = "seed " + std::to_string(seed) + ": ends " + std::to_string(played) + ", surrenders " +
                          std::to_string(surrenders) + ", towns changing hands after " + std::to_string(kLateEnd) +
                          ": " + std::to_string(late_town_changes) + ", captured";
    for (const auto& [c, n] : captured_at) figures += " " + std::to_string(c) + ":" + std::to_string(n);
    double war_ms = 0.0;
    for (const double t : times) war_ms += t;
    figures += ", median " + std::to_string(median) + " ms, max " + std::to_string(longest) + " ms, all ends " +
               std::to_string(war_ms / 1000.0) + " s" + game_end;
    // The two sides' ends apart, by the side whose computer turn the end played.
    const auto side_ends = [](const char* side, const std::vector<double>& t) {
        double sum = 0.0;
        for (const double v : t) sum += v;
        return std::string(side) + " ends " + std::to_string(t.size()) + ", " + std::to_string(sum / 1000.0) +
               " s, mean " + std::to_string(t.empty() ? 0.0 : sum / double(t.size())) + " ms";
    };
    figures += "\n  " + side_ends("axis", axis_times) + "; " + side_ends("allied", allied_times);
    for (const auto& [c, text] : morale_at) figures += "\n  morale % at end " + std::to_string(c) + ":" + text;
    figures += "\n  surrendered:" + (surrendered.empty() ? std::string(" none") : surrendered);
    if (!first_bad_mpp.empty()) figures += "\n  first MPP below 0: " + first_bad_mpp;
    if (!first_unit_fault.empty()) figures += "\n  first ledger fault: " + first_unit_fault;
    figures += "\n  spent (units/research/other), lost and collected by major and year, * at war (judged with " +
               std::to_string(kLeastTurnsAtWar) + " of its turns at war):";
    std::string idle;  // "France 1916 research; "
    for (const auto& [m, years] : spent) {
        const std::string name = g.window.country_names().item(m);
        figures += "\n   " + name;
        for (const auto& [y, s] : years) {
            const bool at_war = at_war_in[m].count(y) != 0;
            const bool judged = turns_at_war[m][y] >= kLeastTurnsAtWar;
            figures += " " + std::to_string(y) + (at_war ? "*" : "") + ":" + std::to_string(s.units) + "/" +
                       std::to_string(s.research) + "/" + std::to_string(s.other) + " " + std::to_string(s.lost) + " " +
                       std::to_string(s.collected);
            if (judged && s.units == 0) idle += name + " " + std::to_string(y) + " units; ";
            if (judged && s.research == 0 && researching_in[m].count(y) == 0)
                idle += name + " " + std::to_string(y) + " research; ";
        }
    }
    figures += "\n  chits placed by courting script:";
    std::string silent;  // " germany>romania 12/3/0"
    std::string courting_faults;  // " russia>bulgaria never taken up in 40 open turns;"
    for (const Courting& c : courting) {
        const std::string pair = g.window.country_names().item(c.script->country_id) + ">" +
                                 g.window.country_names().item(c.script->diplomacy_id);
        figures += " " + pair + ":" + std::to_string(c.placed) + (c.open_turns > 0 ? "" : "(closed)");
        if (c.open_turns > 0 && c.placed == 0)
            silent += " " + pair + " " + std::to_string(c.open_turns) + "/" + std::to_string(c.taken) + "/" +
                      std::to_string(c.taken_with_chit_free);
        const std::string fault = courting_fault(c);
        if (!fault.empty()) courting_faults += " " + pair + " " + fault + ";";
    }
    if (!silent.empty())
        figures += "\n  silent courting scripts, its country's turns open/taken up/taken up with a chit free:" + silent;
    int32_t built = 0;
    std::string unbuilt;
    for (const EarlyWorks& w : early_works) {
        built += w.built ? 1 : 0;
        if (!w.built) unbuilt += " " + w.script->name + ";";
    }
    result.early_built = built;
    result.early_scripts = int32_t(early_works.size());
    figures += "\n  fortification scripts of 1914-" + std::to_string(kLastEarlyYear) + " built: " +
               std::to_string(built) + " of " + std::to_string(early_works.size()) +
               (unbuilt.empty() ? "" : ", not:" + unbuilt);
    figures += "\n  plans in force by kind:";
    for (const auto& [kind, n] : activated) figures += " " + std::to_string(kind) + ":" + std::to_string(n);
    figures += "\n  plans taken out by code:";
    for (const auto& [code, n] : removal_codes()) figures += " " + code + ":" + std::to_string(n);
    figures += "\n" + war_line(result.war);
    result.figures = figures;

    if (!errors.empty()) result.missed += " an error-log line (" + errors.front() + ");";
    if (bad_mpp > 0) result.missed += " MPP below 0;";
    if (units_unsound > 0) result.missed += " a unit in play twice or gone unexplained, or land lost without a fight;";
    if (!same) result.missed += " the replay from a snapshot went otherwise;";
    if (bench::once()) return result;
    if (captured_at[kFrontEnd] < kLeastCaptured)
        result.missed += " fewer than " + std::to_string(kLeastCaptured) + " land tiles taken by end " +
                         std::to_string(kFrontEnd) + ";";
    if (median >= 1000.0 || longest >= 5000.0) result.missed += " the computer's turn too slow;";
    if (!idle.empty()) result.missed += " a major at war spent nothing on: " + idle;
    if (!courting_faults.empty()) result.missed += " a courting script silent past its chances:" + courting_faults;
    return result;
}

// --- The games of a setting, in processes of their own -------------------------------------------------

// Each game in a child process of its own (each with its own program folder), `jobs` at once; a game
// whose process failed comes back with only that said. The campaign is compiled once, before the
// first game starts, so that every game of the run plays the same data.
std::vector<GameResult> play_games(const std::vector<int32_t>& seeds, bool fog, int32_t jobs) {
    europe_1914_campaign();
    const auto play = [&](int32_t seed) {
        GameResult r = play_game(seed, fog);
        Writer w;
        r.fields(w);
        return w.text;
    };
    const auto read = [](int32_t seed, const std::string* text, const std::string& failure) {
        GameResult r;
        if (text) {
            std::istringstream in(*text);
            Reader reader{in};
            r.fields(reader);
        }
        if (r.seed != seed) {
            r = GameResult{};
            r.seed = seed;
            r.missed = " " + failure + ";";
        }
        std::fprintf(stderr, "%s%s\n", r.figures.c_str(), r.missed.empty() ? "" : ("\n  missed:" + r.missed).c_str());
        return r;
    };
    return qz7::bench::play_in_children<GameResult>(seeds, jobs, "qz7_soak", play, read);
}

void War(benchmark::State& state) {
    const bool fog = state.range(0) != 0;
    for (auto _ : state) {
        if (bench::once()) {
            if (!fog) continue;
            // Two ends of the first seed, in this process.
            const GameResult r = play_game(1, fog);
            std::fprintf(stderr, "%s\n", r.figures.c_str());
            if (!r.missed.empty()) state.SkipWithError(("missed:" + r.missed).c_str());
            continue;
        }
        const std::vector<GameResult> games = play_games(qz7::bench::soak_seeds(kSeeds), fog, qz7::bench::soak_jobs(kJobs));
        const int32_t n = int32_t(games.size());
        std::string missed;
        int32_t late_town = 0, surrender = 0, half_built = 0, ends = 0, median = 0, longest = 0;
        std::vector<WarRecord> wars;
        for (const GameResult& r : games) {
            if (!r.missed.empty()) missed += " seed " + std::to_string(r.seed) + ":" + r.missed;
            late_town += r.late_town_changes > 0 ? 1 : 0;
            surrender += r.surrenders > 0 ? 1 : 0;
            half_built += 2 * r.early_built >= r.early_scripts ? 1 : 0;
            ends += r.ends;
            median = std::max(median, r.median_ms);
            longest = std::max(longest, r.max_ms);
            wars.push_back(r.war);
        }
        const auto tenths = [n](int32_t k) { return (k * n + 9) / 10; };
        if (late_town < tenths(kTenthsWithLateTown))
            missed += " a town changed hands after end " + std::to_string(kLateEnd) + " in only " +
                      std::to_string(late_town) + " seeds;";
        if (surrender < tenths(kTenthsWithSurrender))
            missed += " a country surrendered in only " + std::to_string(surrender) + " seeds;";
        if (half_built < tenths(kTenthsWithHalfBuilt))
            missed += " half the early fortification scripts were built in only " + std::to_string(half_built) +
                      " seeds;";
        state.counters["games"] = double(n);
        state.counters["ends"] = double(ends);
        state.counters["worst_median_ms"] = double(median);
        state.counters["max_ms"] = double(longest);
        std::fprintf(stderr, "The war's shape over %d games, fog of war %s:\n%s", n, fog ? "on" : "off",
                     band_report(wars).c_str());
        if (!missed.empty()) state.SkipWithError(("missed:" + missed).c_str());
    }
}

// --- A war left and taken up again -----------------------------------------------------------------

constexpr int32_t kReloadEvery = 20;

// Every end's digest of the first seed's war with fog of war, played without a break and with a save
// every twentieth end loaded into a fresh game, as a player who quits and comes back; and the figures
// of those saves. Up to the first save the two wars are one game, so the broken war goes on from the
// unbroken war's save of that end.
struct SavedWarRun {
    std::vector<uint64_t> unbroken, broken;
    int32_t reloads = 0;
    double most_save_ms = 0, most_load_ms = 0;
    size_t most_bytes = 0;
};

SavedWarRun play_saved_war(int32_t most_ends) {
    SavedWarRun run;
    HeadlessStart how = computer_against_computer();
    how.seed = Time{10, 0, 1};
    const auto fresh_game = [] {
        auto g = std::make_unique<HeadlessGame>();
        g->ui->keep_trace = false;
        return g;
    };
    const auto save = [&run](HeadlessGame& g) {
        const auto t0 = Clock::now();
        std::vector<uint8_t> saved = g.save_bytes();
        run.most_save_ms = std::max(run.most_save_ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        run.most_bytes = std::max(run.most_bytes, saved.size());
        return saved;
    };
    const auto load = [&](const std::vector<uint8_t>& saved) {
        auto g = fresh_game();
        const auto t0 = Clock::now();
        g->load_bytes(saved, how);
        run.most_load_ms = std::max(run.most_load_ms, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++run.reloads;
        return g;
    };
    // Plays on from end `from` to `most_ends` or the war's end; the broken war (`reload`) is saved and
    // loaded again at every twentieth end after `from`, the unbroken one only saved at the first.
    const auto play = [&](std::unique_ptr<HeadlessGame>& g, int32_t from, bool reload, std::vector<uint64_t>& ends,
                          std::vector<uint8_t>* first_save) {
        for (int32_t e = from; e < most_ends && !g->campaign().game_over; ++e) {
            if (e > from && e % kReloadEvery == 0) {
                if (reload) g = load(save(*g));
                else if (first_save && first_save->empty()) *first_save = save(*g);
            }
            if (!g->tick()) break;
            ends.push_back(g->end_digest());
        }
        ends.push_back(g->digest());
    };
    std::vector<uint8_t> first_save;
    auto g = fresh_game();
    g->start(europe_1914_campaign(), how);
    play(g, 0, false, run.unbroken, &first_save);
    if (first_save.empty()) {
        run.broken = run.unbroken;  // the war ended before its first save
    } else {
        run.broken.assign(run.unbroken.begin(), run.unbroken.begin() + kReloadEvery);
        g = load(first_save);
        play(g, kReloadEvery, true, run.broken, nullptr);
    }
    return run;
}

// The whole war with a save and a load every twentieth end gives the unbroken war's digests, end for
// end. A run that only shows the bench plays to the first reload and one end past it.
void SavedWar(benchmark::State& state) {
    for (auto _ : state) {
        const SavedWarRun run = play_saved_war(bench::once() ? kReloadEvery + 1 : kMostEnds);
        state.counters["ends"] = double(run.unbroken.size() - 1);
        state.counters["reloads"] = double(run.reloads);
        state.counters["most_save_ms"] = run.most_save_ms;
        state.counters["most_load_ms"] = run.most_load_ms;
        state.counters["most_file_MB"] = double(run.most_bytes) / 1e6;
        std::string missed;
        for (size_t i = 0; i < std::min(run.unbroken.size(), run.broken.size()) && missed.empty(); ++i)
            if (run.unbroken[i] != run.broken[i]) missed = " end " + std::to_string(i + 1) + " differs from the unbroken war's";
        if (missed.empty() && run.unbroken.size() != run.broken.size())
            missed = " the war ended after another number of ends";
        if (!missed.empty()) state.SkipWithError(("missed:" + missed).c_str());
    }
}

}  // namespace

BENCHMARK(SavedWar)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(War)->ArgName("fog")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
