// The computer's turn on Europe 1914, headless, the computer on both sides (the developer's switch),
// its moves unshown and the playback's waits on the fake clock. Until the campaign has scripts of its
// own, each major at war gets a purchase, a research, a diplomacy and a garrison script here, and
// plans: the defence of its capital, an offensive built up against an enemy capital, a fleet and a
// transport built up at one of its ports.
// - ComputerTurns: 20 ends of turn (QZ7_AI_TURNS sets another count), each a computer's turn; counters:
//   median and longest end of turn (targets under 1 s and 5 s; goal a median under 100 ms), the median of the
//   processor time the turns took (the measure on a loaded machine) and of the Axis's and the Allies' turns
//   apart (the Allies' within a tenth of the Axis's), the longest stretch between two pending messages
//   handled (goal under 50 ms), the growth of the peak resident size over the 20 turns (under 64 MB) and the
//   resident size after turn 20 against turn 2 (within 16 MB). The wall time of each stage, and of each phase
//   that takes a millisecond or more, and their counted queries and those of the whole turn, as a mean per
//   turn, are printed after the run, and so are the purchases' time per turn (the scripted selection, the
//   buying and the placing), the units placed and the placement lists filled per unit placed, the two plan
//   steps of the computer's own plans (the removals, the secondary assignment): their time and the town, port
//   and unit distance lists they build, per plan pass; also per plan pass, the plan size tests tried, the
//   transport and coastal embarkation searches and the land distances computed; and the economy's tail
//   (research, diplomacy, restrengthening, upgrades and trenches) per turn with the reinforcement points it
//   gave. One pass of the assessment alone is bench/assessment_bench.cpp, the land war's position searches
//   bench/ai_positions_bench.cpp. The naval combat group's phases are printed apart: how often each runs per
//   turn (the reruns of the rechecks among them), its time, and its best-attack searches, target choices and
//   the careful naval ranges of its ships; so are the naval regrouping and the two fleet phases, with the
//   raider survey and convoy station searches of the submarine war and the enemy-reach tests made in them;
//   and the phases of troops by sea (boarding, voyages, landings), with the searches for where the troops go
//   aboard, where the transports sail to, where they land and where a blocker steps aside, per phase and over
//   the whole turn. After the plan steps come the side of each timed turn, the longest stretches between
//   two pending messages by the routines at their ends, and the phases the Allies spend most on beyond
//   the Axis, each side's time per turn of its own.
// Run it from an optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/once.h"
#include "bench/process_memory.h"
#include "bench/turn_timing.h"
#include "engine/core/query_counters.h"
#include "engine/records/replay_types.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/compiler.h"

namespace {

using namespace qz7;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int32_t kTurns = 20;

// Per major at war: units bought for its capital, research in the sciences of the trenches, the
// courting of Italy every turn, and a garrison of its capital.
constexpr const char* kScripts = R"(
[[ai.purchase]]
country_id = "{country}"
map_position = "{capital}"
unit_array = { corps = [60, 1], artillery = [20, 1] }

[[ai.research]]
country_id = "{country}"
research_array = { trench_warfare = 50, artillery_weapons = 40, infantry_weapons = 30 }

[[ai.diplomacy]]
country_id = "{country}"
diplomacy_id = "italy"
type = 2

[[ai.garrison]]
country_id = "{country}"
goal_position_list = ["{capital}"]
min_size = 1
max_size = 2

[[ai.plan]]
name = "Hold {capital}"
country_id = "{country}"
id = 9
goal_position_list = ["{capital}"]
min_size = 1
max_size = 3

[[ai.plan]]
name = "Drive on {target}"
country_id = "{country}"
id = 2
goal_position_list = ["{target}"]
friendly_position_list = ["{capital}"]
min_size = 2
max_size = 4
build_length = 2
steal = 3

[[ai.plan]]
name = "Fleet at {port}"
country_id = "{country}"
id = 7
goal_position_list = ["{port}"]
friendly_position_list = ["{port}"]
min_size = 1
max_size = 3
build_length = 2

[[ai.plan]]
name = "Convoy from {port}"
country_id = "{country}"
id = 4
goal_position_list = ["{port}"]
friendly_position_list = ["{capital}"]
min_size = 1
max_size = 2
build_length = 2
)";

struct Major {
    const char* country;
    const char* capital;
    const char* target;
    const char* port;
};
constexpr Major kMajors[] = {{"germany", "Berlin", "Paris", "Wilhelmshaven"},
                             {"austria_hungary", "Vienna", "Petrograd", "Pola"},
                             {"france", "Paris", "Berlin", "Brest"},
                             {"uk", "London", "Berlin", "Portsmouth"},
                             {"russia", "Petrograd", "Vienna", "Sevastopol"}};

// What a plan pass computes, reported per pass.
constexpr const char* kPlanQueries[] = {"plan_size_failure", "calculate_nearest_transport_position",
                                        "calculate_nearest_coastal_embarkation_position",
                                        "calculate_distance_between_land_positions",
                                        "calculate_land_distance_field"};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

Ref<Campaign> scripted_europe() {
    const fs::path source = fs::path(QZ7_DATA_DIR) / "campaigns" / "europe1914";
    const fs::path copy = fs::temp_directory_path() / ("qz7_ai_turn_bench_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(source, copy, fs::copy_options::recursive);
    {
        std::ofstream ai(copy / "ai.toml", std::ios::app);
        for (const Major& m : kMajors)
            ai << replaced(
                replaced(replaced(replaced(kScripts, "{country}", m.country), "{capital}", m.capital),
                         "{target}", m.target),
                "{port}", m.port);
    }
    Ref<Campaign> c = campaign::compile_campaign_file(copy / "main.toml");
    fs::remove_all(copy);
    return c;
}

// Times each pending message handled.
class TimedTurnUi : public RecordingTurnUi {
  public:
    void process_pending_message() override {
        RecordingTurnUi::process_pending_message();
        const Clock::time_point now = Clock::now();
        const std::string here = phase ? *phase : std::string();
        if (pumped) {
            const Clock::duration gap = now - last_pump;
            const std::string where = last_pump_phase == here ? here : last_pump_phase + " to " + here;
            if (gap > longest_gap) {
                longest_gap = gap;
                longest_gap_phases = where;
            }
            Clock::duration& longest_there = longest_gap_by_phases[where];
            longest_there = std::max(longest_there, gap);
        }
        last_pump = now;
        last_pump_phase = here;
        pumped = true;
    }
    bool pumped = false;
    Clock::time_point last_pump;
    Clock::duration longest_gap{};
    // The routine the driver was in at each end of the longest stretch, to tell where to look.
    const std::string* phase = nullptr;
    std::string last_pump_phase, longest_gap_phases;
    // The longest stretch between the same two routines, for each pair.
    std::map<std::string, Clock::duration> longest_gap_by_phases;
};

using bench::median;
using bench::ms;
using bench::thread_cpu_ms;

int32_t turns_asked() {
    const char* asked = std::getenv("QZ7_AI_TURNS");
    const int32_t n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : kTurns;
}

double sum_ms(const std::vector<double>& turns) {
    double total = 0;
    for (double t : turns) total += t;
    return total;
}

struct Stage {
    Clock::duration time{};
    std::map<std::string, int64_t> queries;
    int64_t runs = 0;
};

// The naval combat group's phases, and the searches each makes for every ship it takes up.
constexpr const char* kNavalGroup[] = {"animate_destroyer_unit_combat", "animate_carrier_unit_combat",
                                       "animate_naval_combat"};
constexpr const char* kNavalQueries[] = {"calculate_best_attack_position",
                                         "calculate_weakest_attackable_enemy_position",
                                         "calculate_unit_movement_range_list_for_ai_naval_units"};
// The naval regrouping and the fleets' voyages, and what the submarine war's searches cost in them.
constexpr const char* kNavalMoves[] = {"handle_naval_unit_reorganization", "animate_fleet_staging",
                                       "animate_fleet_movement"};
constexpr const char* kNavalMoveQueries[] = {
    "calculate_raider_helper_data", "calculate_nearest_convoy_path_position",
    "enemy_units_within_range_of_position", "calculate_unit_movement_range_list_for_ai_naval_units"};
// The boarding, voyages and landings of troops by sea, and the searches for where they go aboard,
// where they sail to and where they land, with the searches for a tile to move a blocker aside to.
constexpr const char* kTransportPhases[] = {"animate_amphibious_transport",
                                            "animate_sea_transport",
                                            "animate_amphibious_transport_move_and_unload",
                                            "animate_amphibious_transport_move",
                                            "animate_sea_transport_move_and_unload",
                                            "animate_sea_transport_move"};
constexpr const char* kTransportQueries[] = {"calculate_best_amphibious_unload_position",
                                             "calculate_best_transport_unload_position",
                                             "calculate_best_unload_position",
                                             "calculate_best_amphibious_disembark_position",
                                             "calculate_best_transport_disembark_position",
                                             "calculate_nearest_unit_bump_position",
                                             "calculate_nearest_transport_position",
                                             "calculate_nearest_coastal_embarkation_position"};

// One line per phase: its runs and time per turn and the named queries it made per turn.
template <size_t M, size_t Q>
void print_phases(const char* title, const char* const (&members)[M], const char* const (&queries)[Q],
                  std::map<std::string, Stage, std::less<>>& phases, double n) {
    std::printf("%-12s runs/turn  ms/turn  queries per turn\n", title);
    for (const char* member : members) {
        const Stage& p = phases[member];
        std::printf("%s %.1f %.2f", member, double(p.runs) / n, ms(p.time) / n);
        for (const char* query : queries) {
            const auto at = p.queries.find(query);
            std::printf(" %s %.1f", query, at == p.queries.end() ? 0.0 : double(at->second) / n);
        }
        std::printf("\n");
    }
}

// The removals and the secondary assignment of every plan pass, each from its step to the next step.
class PlanSteps {
  public:
    void step(std::string_view routine) {
        if (open_ >= 0) {
            steps_[size_t(open_)].time += Clock::now() - start_;
            for (const char* q : kLists) steps_[size_t(open_)].lists[q] += query_count(q) - before_[q];
            open_ = -1;
        }
        if (routine == "handle_plan_removals") open_ = 0;
        if (routine == "handle_plan_secondary_assignment") open_ = 1;
        if (open_ < 0) return;
        ++steps_[size_t(open_)].passes;
        start_ = Clock::now();
        for (const char* q : kLists) before_[q] = query_count(q);
    }
    void print() const {
        std::printf("plan step            passes  ms/pass  lists built per pass\n");
        const char* names[] = {"removals", "secondary assignment"};
        for (size_t s = 0; s < 2; ++s) {
            const double n = std::max<double>(1.0, double(steps_[s].passes));
            std::printf("%-20s %6lld %8.2f ", names[s], static_cast<long long>(steps_[s].passes),
                        ms(steps_[s].time) / n);
            for (const auto& [name, calls] : steps_[s].lists)
                std::printf(" %s %.1f", name.c_str(), double(calls) / n);
            std::printf("\n");
        }
    }

  private:
    static constexpr const char* kLists[] = {"friendly_city_position_list", "enemy_city_position_list",
                                             "friendly_port_position_list", "enemy_port_position_list",
                                             "sorted_unit_distance_list_from_position"};
    struct Step {
        int64_t passes = 0;
        Clock::duration time{};
        std::map<std::string, int64_t> lists;
    };
    Step steps_[2];
    int32_t open_ = -1;
    Clock::time_point start_;
    std::map<std::string, int64_t> before_;
};

std::unique_ptr<testing::HeadlessGame> computer_game(TimedTurnUi*& timed) {
    auto g = std::make_unique<testing::HeadlessGame>();
    auto ui = std::make_unique<TimedTurnUi>();
    timed = ui.get();
    ui->keep_trace = false;
    g->install_ui(std::move(ui));
    g->start(scripted_europe(), testing::computer_against_computer());
    return g;
}

void ComputerTurns(benchmark::State& state) {
    for (auto _ : state) {
        TimedTurnUi* ui = nullptr;
        auto g = computer_game(ui);
        std::vector<Stage> stages(9);
        // The phases by routine name, the land combat pass and the opportunity pass among them.
        std::map<std::string, Stage, std::less<>> phases;
        int32_t stage = -1;
        std::string phase;
        ui->phase = &phase;
        Clock::time_point since;
        // The purchases run from the scripted selection to the research that follows them.
        Clock::duration purchase_time{};
        int64_t placed = 0, fills = 0, plan_passes = 0, reinforcement_points = 0;
        // The tail's steps, and the protective step that restrengthens one unit.
        const auto tail_phase = [](std::string_view routine) {
            return routine.starts_with("handle_ai_research_assignment") ||
                   routine.starts_with("handle_ai_diplomacy_assignment") ||
                   routine.starts_with("animate_restrengthening_") ||
                   routine.starts_with("animate_upgrades_") || routine == "animate_entrenchment";
        };
        Clock::duration tail_time{};
        // The counts stay running for the plan steps; each phase takes what came since the last one.
        std::map<std::string, int64_t, std::less<>> counted;
        // Each side's time per phase, and outside the phases (the end of turn), to tell what one side
        // pays that the other does not.
        std::map<std::string, Clock::duration> side_phases[2];
        const auto close_phase = [&] {
            const Clock::duration spent = Clock::now() - since;
            side_phases[g->campaign().axis_turn ? 0 : 1][phase.empty() ? "(outside the phases)" : phase] += spent;
            const bool purchase_phase = phase == "handle_ai_purchases" || phase == "animate_purchases";
            if (purchase_phase) purchase_time += spent;
            if (tail_phase(phase)) tail_time += spent;
            if (stage >= 0) stages[size_t(stage)].time += spent;
            if (!phase.empty()) phases[phase].time += spent;
            for (const QueryCount& q : query_counts()) {
                const int64_t calls = q.calls - counted[q.name];
                counted[q.name] = q.calls;
                if (stage >= 0) stages[size_t(stage)].queries[q.name] += calls;
                if (!phase.empty()) phases[phase].queries[q.name] += calls;
                if (purchase_phase &&
                    (q.name == "calculate_unit_purchase_placement_list" ||
                     q.name == "calculate_unit_purchase_placement_list_from_destination_position"))
                    fills += calls;
            }
            since = Clock::now();
        };
        g->window.replay_tap = [&](const Ref<ReplayStruct>& r) {
            placed += r->type == replay_type::arrival;
            if (r->type == replay_type::reinforcement) reinforcement_points += r->value_1;
        };
        PlanSteps plan_steps;
        g->window.ai_step_override = [&](std::string_view routine) {
            plan_steps.step(routine);
            close_phase();
            if (routine == "handle_plan_primary_assignment") ++plan_passes;
            if (routine == "animate_artificial_intelligence") {
                stage = -1;
                phase.clear();
                return false;
            }
            if (routine == "calculate_offensive_power_map") ++stage;
            phase = std::string(routine);
            ++phases[phase].runs;
            return false;
        };
        std::vector<double> turns, cpu_turns, axis_turns, allied_turns;
        // The side whose computer's turn each end of turn timed: X the Axis, A the Allies.
        std::string sides;
        long resident_after_2 = 0;
        bench::reset_peak();
        const long resident_before = bench::status_kb("VmRSS");
        // A run that only shows the bench runs to its end (under the sanitizers, in CI) plays a few turns.
        const int32_t last_turn = bench::once() ? 4 : turns_asked();
        since = Clock::now();
        for (int32_t t = 1; t <= last_turn && !g->campaign().game_over; ++t) {
            ui->pumped = false;
            const Clock::time_point start = Clock::now();
            const double cpu_start = thread_cpu_ms();
            if (!g->tick()) {
                state.SkipWithError("the computer's turn did not ask for its end");
                return;
            }
            turns.push_back(ms(Clock::now() - start));
            cpu_turns.push_back(thread_cpu_ms() - cpu_start);
            // The end of turn hands the game to the other side, whose computer's turn it times.
            (g->campaign().axis_turn ? axis_turns : allied_turns).push_back(cpu_turns.back());
            sides += g->campaign().axis_turn ? 'X' : 'A';
            close_phase();
            stage = -1;
            phase.clear();
            if (t == 2) resident_after_2 = bench::status_kb("VmRSS");
        }
        const long peak = bench::status_kb("VmHWM");
        const long resident_after = bench::status_kb("VmRSS");
        if (!g->error_log_lines().empty()) state.SkipWithError(g->error_log_lines().front().c_str());
        std::vector<double> sorted = turns;
        std::sort(sorted.begin(), sorted.end());
        state.counters["turns"] = double(turns.size());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["max_ms"] = sorted.back();
        state.counters["median_cpu_ms"] = median(cpu_turns);
        state.counters["axis_median_cpu_ms"] = median(axis_turns);
        state.counters["allied_median_cpu_ms"] = median(allied_turns);
        state.counters["longest_pump_gap_ms"] = ms(ui->longest_gap);
        state.SetLabel("longest pump gap in " + ui->longest_gap_phases);
        state.counters["peak_growth_MB"] = double(peak - resident_before) / 1024.0;
        state.counters["resident_20_vs_2_MB"] = double(resident_after - resident_after_2) / 1024.0;
        const double n = double(turns.size());
        state.counters["purchases_ms_per_turn"] = ms(purchase_time) / n;
        state.counters["units_placed"] = double(placed);
        state.counters["tail_ms_per_turn"] = ms(tail_time) / n;
        state.counters["tail_share_percent"] = 100.0 * ms(tail_time) / std::max(1.0, sum_ms(turns));
        state.counters["reinforcement_points"] = double(reinforcement_points);
        state.counters["placement_fills_per_placed_unit"] = placed > 0 ? double(fills) / double(placed) : 0.0;
        std::printf("stage  ms/turn  queries per turn\n");
        for (size_t s = 0; s < stages.size(); ++s) {
            if (stages[s].time == Clock::duration{}) continue;
            std::printf("%5zu %8.1f ", s + 1, ms(stages[s].time) / n);
            for (const auto& [name, calls] : stages[s].queries)
                if (calls > 0) std::printf(" %s %.0f", name.c_str(), double(calls) / n);
            std::printf("\n");
        }
        std::printf("phase  ms/turn  queries per turn\n");
        for (const auto& [name, p] : phases) {
            if (ms(p.time) / n < 1.0) continue;
            std::printf("%s %.1f ", name.c_str(), ms(p.time) / n);
            for (const auto& [query, calls] : p.queries)
                if (calls > 0) std::printf(" %s %.0f", query.c_str(), double(calls) / n);
            std::printf("\n");
        }
        std::map<std::string, int64_t> whole_turn;
        for (const Stage& s : stages)
            for (const auto& [name, calls] : s.queries) whole_turn[name] += calls;
        std::printf("turn         ");
        for (const auto& [name, calls] : whole_turn)
            if (calls > 0) std::printf(" %s %.1f", name.c_str(), double(calls) / n);
        std::printf("\n");
        // Each group after the first in a turn is a recheck's rerun.
        print_phases("naval group", kNavalGroup, kNavalQueries, phases, n);
        print_phases("naval moves", kNavalMoves, kNavalMoveQueries, phases, n);
        print_phases("transport", kTransportPhases, kTransportQueries, phases, n);
        // The embarkation searches are the plan pass's; the others may come from any phase.
        std::printf("transport searches per turn, whole turn:");
        for (const char* name : kTransportQueries)
            std::printf(" %s %.1f", name, double(whole_turn[name]) / n);
        std::printf("\n");
        double transport_ms = 0;
        for (const char* name : kTransportPhases) transport_ms += ms(phases[name].time);
        state.counters["transport_ms_per_turn"] = transport_ms / n;
        state.counters["naval_regrouping_ms_per_turn"] =
            ms(phases["handle_naval_unit_reorganization"].time) / n;
        state.counters["naval_group_runs_per_turn"] = double(phases["animate_naval_combat"].runs) / n;
        // The ships' defensive moves often take less than the phase table's millisecond.
        const Stage& naval_defence = phases["animate_protective_movement_of_naval_units"];
        std::printf("naval defence %.1f runs/turn %.3f ms/turn\n", double(naval_defence.runs) / n,
                    ms(naval_defence.time) / n);
        plan_steps.print();
        std::printf("sides of the turns: %s\n", sides.c_str());
        {
            std::vector<std::pair<Clock::duration, std::string>> gaps;
            for (const auto& [where, gap] : ui->longest_gap_by_phases) gaps.emplace_back(gap, where);
            std::sort(gaps.begin(), gaps.end(), std::greater<>());
            std::printf("longest stretches between two pending messages, ms:\n");
            for (size_t i = 0; i < gaps.size() && i < 8; ++i)
                std::printf("  %.1f %s\n", ms(gaps[i].first), gaps[i].second.c_str());
        }
        {
            // Per phase, the Allies' time per turn against the Axis's, the widest gaps first.
            const double axis_n = std::max<double>(1.0, double(axis_turns.size()));
            const double allied_n = std::max<double>(1.0, double(allied_turns.size()));
            std::vector<std::tuple<double, std::string, double, double>> gaps;
            std::map<std::string, int> names;
            for (const auto& side : side_phases)
                for (const auto& [name, t] : side) names[name] = 0;
            for (const auto& [name, unused] : names) {
                const double axis = ms(side_phases[0][name]) / axis_n;
                const double allied = ms(side_phases[1][name]) / allied_n;
                gaps.emplace_back(allied - axis, name, axis, allied);
            }
            std::sort(gaps.begin(), gaps.end(), std::greater<>());
            std::printf("phase, Axis ms and Allied ms per own turn, the Allies' widest extra first:\n");
            for (size_t i = 0; i < gaps.size() && i < 12; ++i)
                std::printf("  %s %.2f %.2f\n", std::get<1>(gaps[i]).c_str(), std::get<2>(gaps[i]),
                            std::get<3>(gaps[i]));
        }
        const double passes = double(std::max<int64_t>(plan_passes, 1));
        state.counters["plan_passes"] = double(plan_passes);
        std::printf("per plan pass (%lld passes, %zu plans in force at the end):", (long long)plan_passes,
                    size_t(g->campaign().plan_event_list->count()));
        for (const char* name : kPlanQueries)
            std::printf(" %s %.1f", name, double(whole_turn[name]) / passes);
        std::printf("\n");

        // The strikes before and after the land war, and the paratroops' drops: per phase the target
        // choices and strike ranges, then the lookups of the fire a flyer meets on the way (covering
        // anti-air, interceptors, escorts; the target choice's loss estimates ask them too), then the
        // map scans those lookups make, one per country asked. The units able to strike that stand on
        // the map at the end tell whether a quiet table means no strikers or nothing to strike.
        constexpr const char* kStrikePhases[] = {
            "animate_bomber_unit_combat",    "animate_tactical_bomber_unit_combat",
            "animate_air_fleet_unit_combat", "animate_airship_unit_combat",
            "animate_artillery_unit_combat", "animate_paratroop_unit_combat"};
        constexpr const char* kStrikeQueries[] = {"calculate_weakest_attackable_enemy_position",
                                                  "calculate_unit_strike_range_list"};
        constexpr const char* kStrikeFireLookups[] = {"enemy_anti_air_within_range_of_position",
                                                      "enemy_anti_air_position_within_range_of_position",
                                                      "enemy_air_fleet_within_range_of_position",
                                                      "enemy_air_fleet_position_within_range_of_position",
                                                      "friendly_air_fleet_within_range_of_position",
                                                      "friendly_air_fleet_position_within_range_of_position"};
        constexpr const char* kStrikeFireScans[] = {
            "anti_air_within_range_of_position", "anti_air_position_within_range_of_position",
            "air_fleet_within_range_of_position", "air_fleet_position_list_within_range_of_position"};
        print_phases("strikes", kStrikePhases, kStrikeQueries, phases, n);
        print_phases("strike fire", kStrikePhases, kStrikeFireLookups, phases, n);
        print_phases("fire scans", kStrikePhases, kStrikeFireScans, phases, n);
        double strike_ms = 0;
        for (const char* name : kStrikePhases) strike_ms += ms(phases[name].time);
        state.counters["strikes_ms_per_turn"] = strike_ms / n;
        struct Striker {
            int32_t id;
            const char* name;
            int32_t count = 0;
        };
        Striker strikers[] = {{Game::strategic_bombers_id, "strategic bombers"},
                              {Game::tactical_bombers_id, "tactical bombers"},
                              {Game::air_fleet_id, "air fleets"},
                              {Game::airships_id, "airships"},
                              {Game::artillery_id, "artillery"},
                              {Game::rail_gun_id, "rail guns"},
                              {Game::paratroops_id, "paratroops"}};
        Game& game = g->game();
        for (int32_t x = 0; x < game.map_width; ++x)
            for (int32_t y = 0; y < game.map_height; ++y)
                if (game.has_unit({x, y}))
                    for (Striker& s : strikers) s.count += game.unit_at({x, y})->id == s.id;
        std::printf("strikers on the map after turn %zu:", turns.size());
        for (const Striker& s : strikers) std::printf(" %s %d", s.name, s.count);
        std::printf("\n");
    }
}

}  // namespace

BENCHMARK(ComputerTurns)->Unit(benchmark::kMillisecond)->Iterations(1);
