// Europe 1914 with the computer on both sides for 100 ends of turn, one case per seed, headless, every
// stage of its turns run (the developer's switch), the playback's waits on the fake clock. Whether
// it plays as a war: the land tiles the other side holds, the towns and fortresses that change hands,
// the surrenders of the end of turn, what each major spends on units and research in each year of its
// war, the chits each courting script places, the works its early fortification scripts get built,
// the plans put in force and taken out.
// A case that misses what a game of the war must show reports it as an error; the thresholds over
// all seeds are judged by the last case. The figures go to the standard error stream as well. Run it
// from an optimised build; a run that only shows the bench runs to its end plays two ends of the
// first seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/once.h"
#include "engine/game.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tests/fixtures/turn/unit_ledger.h"

namespace {

using namespace qz7;
using namespace qz7::testing;
using Clock = std::chrono::steady_clock;

constexpr int32_t kEnds = 100;
constexpr int32_t kSeeds = 10;
constexpr int32_t kCheckpoints[] = {10, 25, 50, 100};
constexpr int32_t kFrontEnd = 10;       // by this end the fronts have moved ...
constexpr int32_t kLeastCaptured = 20;  // ... by this many land tiles
constexpr int32_t kLateEnd = 25;        // a town changing hands after this end counts
constexpr int32_t kSeedsWithLateTown = 8;
constexpr int32_t kSeedsWithSurrender = 6;
constexpr int32_t kLastEarlyYear = 1915;    // fortification scripts dated up to this year ...
constexpr int32_t kSeedsWithHalfBuilt = 5;  // ... half of them built in this many seeds

// What the seeds tell together, judged after the last.
int32_t g_seeds_with_late_town = 0;
int32_t g_seeds_with_surrender = 0;
int32_t g_seeds_with_half_built = 0;
int32_t g_seeds_played = 0;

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

int64_t total(const List<int32_t>& history) {
    int64_t n = 0;
    for (const int32_t v : history) n += v;
    return n;
}

// What a major has spent so far: units (with their restrengthening), research, and the rest
// (reinforcements, upgrades, diplomacy).
struct Spending {
    int64_t units = 0;
    int64_t research = 0;
    int64_t other = 0;
};
Spending spending(Game& g, int32_t major) {
    const LossesStruct& l = *g.country(major)->losses;
    return {total(*l.mpp_units_spent_list), total(*l.mpp_research_spent_list),
            total(*l.mpp_reinforcements_spent_list) + total(*l.mpp_upgrades_spent_list) +
                total(*l.mpp_diplomacy_spent_list)};
}

// A courting script and the chits its country placed on its target over the game; it could place
// some when, at an end on or after its date, the target was still out of the war.
struct Courting {
    const DiplomacyEvent* script = nullptr;
    int32_t placed = 0;
    bool open = false;
};

// An early fortification script, and whether works came to stand on its goal, bare at the start, at
// the end of some end: the script's or a trench the units dug there.
struct EarlyWorks {
    const PlanEvent* script = nullptr;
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

void ComputerAgainstComputer(benchmark::State& state) {
    const int32_t seed = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        if (bench::once() && seed > 1) continue;
        HeadlessGame g;
        HeadlessStart how;
        how.seed = Time{10, 0, seed};
        how.debug_ai = true;
        how.computer_plays = true;
        how.fake_clock = true;
        how.settings.weather = true;
        how.settings.research = true;
        how.settings.diplomacy = true;
        how.settings.fog_of_war = true;
        g.ui->keep_trace = false;
        g.start(europe_1914_campaign(), how);
        g.window.debug_logs = true;
        Game& game = g.game();
        const int32_t ends = bench::once() ? 2 : kEnds;
        const std::string surrendered_text = " " + g.window.localized_text("#SURRENDERED=");

        std::vector<double> times;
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
        std::vector<Courting> courting;
        for (const Ref<DiplomacyEvent>& e : *game.campaign->master_diplomacy_event_list)
            courting.push_back({e.get(), 0, false});
        std::vector<EarlyWorks> early_works;
        // The start gathered every plan script into one list.
        for (const Ref<PlanEvent>& p : *game.campaign->master_plan_event_list)
            if (p->id == Game::fortify_plan_id && p->date.year() <= kLastEarlyYear)
                early_works.push_back({p.get(), !works_on(game, p->goal()), false});
        std::map<int32_t, int32_t> activated;  // by plan kind
        std::set<const PlanEvent*> in_force;
        for (const Ref<PlanEvent>& p : *game.campaign->plan_event_list) in_force.insert(p.get());
        auto holders = town_holders(game);
        std::shared_ptr<const GameSnapshot> saved;
        int32_t played = 0;
        for (int32_t e = 1; e <= ends && !g.campaign().game_over; ++e) {
            if (e == ends - 1) saved = g.snapshot();
            std::vector<bool> was_surrendered;
            for (int32_t id = 1; id <= 65; ++id) was_surrendered.push_back(game.country(id)->surrendered);
            std::map<int32_t, Spending> before;
            for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
                before[m] = spending(game, m);
            const int32_t year = game.campaign->date.year();
            std::vector<int32_t> chits_before;
            for (const Courting& c : courting)
                chits_before.push_back(
                    game.country(c.script->country_id)->diplomacy->chit_array->item(c.script->diplomacy_id));

            const Clock::time_point start = Clock::now();
            if (!g.tick()) {
                state.SkipWithError("the computer's turn did not ask for its end");
                return;
            }
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            played = e;
            if (!mpp_sound(game)) {
                ++bad_mpp;
                for (int32_t id = 1; id <= 65 && first_bad_mpp.empty(); ++id)
                    if (game.country(id)->mpp < 0)
                        first_bad_mpp = "end " + std::to_string(e) + ": " +
                                        g.window.country_names().item(id) + " " +
                                        std::to_string(game.country(id)->mpp);
            }
            const std::vector<std::string> unit_faults = ledger.check(game);
            if (!unit_faults.empty() && first_unit_fault.empty())
                first_unit_fault = "end " + std::to_string(e) + ": " + unit_faults.front();
            units_unsound += unit_faults.empty() ? 0 : 1;

            // Surrenders of the end of turn only: the campaign's scripted ones come in a passive game too.
            for (int32_t id = 1; id <= 65; ++id) {
                if (was_surrendered[size_t(id - 1)] || !game.country(id)->surrendered) continue;
                const std::string entry = g.window.country_names().item(id) + surrendered_text;
                const auto shown = [&](const SummaryList& summary) {
                    return std::any_of(summary.begin(), summary.end(),
                                       [&](const SummaryEntry& a) { return a.text == entry; });
                };
                const bool end_of_turn =
                    shown(g.window.activity_summary_list) || shown(g.window.old_activity_summary_list);
                surrenders += end_of_turn ? 1 : 0;
                surrendered += " " + g.window.country_names().item(id) + "@" + std::to_string(e) +
                               (end_of_turn ? "" : "(script)");
            }
            for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
                const Spending now = spending(game, m);
                spent[m][year].units += now.units - before[m].units;
                spent[m][year].research += now.research - before[m].research;
                spent[m][year].other += now.other - before[m].other;
                if (game.country(m)->mobilization == Game::full_mobilization) at_war_in[m].insert(year);
            }
            for (size_t i = 0; i < courting.size(); ++i) {
                Courting& c = courting[i];
                const int32_t now =
                    game.country(c.script->country_id)->diplomacy->chit_array->item(c.script->diplomacy_id);
                c.placed += std::max(0, now - chits_before[i]);
                c.open =
                    c.open || (game.campaign->date >= c.script->date &&
                               game.country(c.script->diplomacy_id)->mobilization != Game::full_mobilization);
            }
            for (EarlyWorks& w : early_works)
                w.built = w.built || (w.bare_at_start && works_on(game, w.script->goal()));
            for (const Ref<PlanEvent>& p : *game.campaign->plan_event_list)
                if (in_force.insert(p.get()).second) ++activated[p->id];
            const auto now_holders = town_holders(game);
            if (e > kLateEnd)
                for (const auto& [at, holder] : now_holders)
                    late_town_changes += holders[at] != holder ? 1 : 0;
            holders = now_holders;
            for (const int32_t c : kCheckpoints)
                if (e == c) {
                    captured_at[c] = captured_tiles(game);
                    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
                        const Country& k = *game.country(m);
                        morale_at[c] +=
                            " " + g.window.country_names().item(m) + ":" +
                            std::to_string(k.initial_morale == 0 ? 0 : 100 * k.morale / k.initial_morale);
                    }
                }
        }
        if (g.campaign().game_over)
            game_end = " game over after end " + std::to_string(played) + " (" +
                       (g.window.victory_summary_list.empty() ? "" : g.window.victory_summary_list.front()) +
                       ")";
        const uint64_t last = g.digest();
        bool same = true;
        if (saved) {
            g.restore(saved);
            for (int32_t e = 0; e < 2 && !g.campaign().game_over; ++e) g.tick();
            same = g.digest() == last;
        }
        const std::vector<std::string> errors = g.error_log_lines();

        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
        const double longest = sorted.empty() ? 0.0 : sorted.back();
        state.counters["ends"] = double(times.size());
        state.counters["median_ms"] = median;
        state.counters["max_ms"] = longest;
        state.counters["error_lines"] = double(errors.size());
        state.counters["ends_mpp_below_0"] = double(bad_mpp);
        state.counters["ends_units_unsound"] = double(units_unsound);
        state.counters["replay_same"] = same ? 1.0 : 0.0;
        state.counters["surrenders"] = double(surrenders);
        state.counters["late_town_changes"] = double(late_town_changes);
        for (const auto& [c, n] : captured_at) state.counters["captured_" + std::to_string(c)] = double(n);

        std::string figures = "seed " + std::to_string(seed) + ": ends " + std::to_string(played) +
                              ", surrenders " + std::to_string(surrenders) + ", towns changing hands after " +
                              std::to_string(kLateEnd) + ": " + std::to_string(late_town_changes) +
                              ", captured";
        for (const auto& [c, n] : captured_at) figures += " " + std::to_string(c) + ":" + std::to_string(n);
        figures +=
            ", median " + std::to_string(median) + " ms, max " + std::to_string(longest) + " ms" + game_end;
        for (const auto& [c, text] : morale_at)
            figures += "\n  morale % at end " + std::to_string(c) + ":" + text;
        figures += "\n  surrendered:" + (surrendered.empty() ? std::string(" none") : surrendered);
        if (!first_bad_mpp.empty()) figures += "\n  first MPP below 0: " + first_bad_mpp;
        if (!first_unit_fault.empty()) figures += "\n  first unit fault: " + first_unit_fault;
        figures += "\n  spent (units/research/other) by major and year, * at war:";
        std::string idle;  // "France 1916 research; "
        for (const auto& [m, years] : spent) {
            const std::string name = g.window.country_names().item(m);
            figures += "\n   " + name;
            for (const auto& [y, s] : years) {
                const bool war = at_war_in[m].count(y) != 0;
                figures += " " + std::to_string(y) + (war ? "*" : "") + ":" + std::to_string(s.units) + "/" +
                           std::to_string(s.research) + "/" + std::to_string(s.other);
                if (war && s.units == 0) idle += name + " " + std::to_string(y) + " units; ";
                if (war && s.research == 0) idle += name + " " + std::to_string(y) + " research; ";
            }
        }
        int32_t courting_silent = 0;
        figures += "\n  chits placed by courting script:";
        for (const Courting& c : courting) {
            figures += " " + g.window.country_names().item(c.script->country_id) + ">" +
                       g.window.country_names().item(c.script->diplomacy_id) + ":" +
                       std::to_string(c.placed) + (c.open ? "" : "(closed)");
            courting_silent += c.open && c.placed == 0 ? 1 : 0;
        }
        int32_t built = 0;
        std::string unbuilt;
        for (const EarlyWorks& w : early_works) {
            built += w.built ? 1 : 0;
            if (!w.built) unbuilt += " " + w.script->name + ";";
        }
        figures += "\n  fortification scripts of 1914-" + std::to_string(kLastEarlyYear) +
                   " built: " + std::to_string(built) + " of " + std::to_string(early_works.size()) +
                   (unbuilt.empty() ? "" : ", not:" + unbuilt);
        state.counters["courting_silent"] = double(courting_silent);
        state.counters["early_works_built"] = double(built);
        figures += "\n  plans in force by kind:";
        for (const auto& [kind, n] : activated)
            figures += " " + std::to_string(kind) + ":" + std::to_string(n);
        figures += "\n  plans taken out by code:";
        for (const auto& [code, n] : removal_codes()) figures += " " + code + ":" + std::to_string(n);
        std::fprintf(stderr, "%s\n", figures.c_str());

        if (bench::once()) continue;
        ++g_seeds_played;
        g_seeds_with_late_town += late_town_changes > 0 ? 1 : 0;
        g_seeds_with_surrender += surrenders > 0 ? 1 : 0;
        g_seeds_with_half_built += 2 * built >= int32_t(early_works.size()) ? 1 : 0;
        std::string missed;
        if (!errors.empty()) missed += " an error-log line;";
        if (bad_mpp > 0) missed += " MPP below 0;";
        if (units_unsound > 0) missed += " a unit in play twice or gone unexplained;";
        if (!same) missed += " the replay from a snapshot went otherwise;";
        if (captured_at[kFrontEnd] < kLeastCaptured)
            missed += " fewer than " + std::to_string(kLeastCaptured) + " land tiles taken by end " +
                      std::to_string(kFrontEnd) + ";";
        if (median >= 1000.0 || longest >= 5000.0) missed += " the computer's turn too slow;";
        if (!idle.empty()) missed += " a major at war spent nothing on: " + idle;
        if (courting_silent > 0)
            missed += " " + std::to_string(courting_silent) + " courting scripts placed no chit;";
        if (seed == kSeeds && g_seeds_played == kSeeds) {
            if (g_seeds_with_late_town < kSeedsWithLateTown)
                missed += " a town changed hands after end " + std::to_string(kLateEnd) + " in only " +
                          std::to_string(g_seeds_with_late_town) + " seeds;";
            if (g_seeds_with_surrender < kSeedsWithSurrender)
                missed +=
                    " a country surrendered in only " + std::to_string(g_seeds_with_surrender) + " seeds;";
            if (g_seeds_with_half_built < kSeedsWithHalfBuilt)
                missed += " half the early fortification scripts were built in only " +
                          std::to_string(g_seeds_with_half_built) + " seeds;";
        }
        if (!missed.empty()) state.SkipWithError(("missed:" + missed).c_str());
    }
}

}  // namespace

BENCHMARK(ComputerAgainstComputer)->DenseRange(1, kSeeds)->Unit(benchmark::kMillisecond)->Iterations(1);
