// The computer's assessment of Europe 1914 at its start, the Axis (the computer's side) to move: the
// power grids and ranked unit lists, the tactical grids of each arm, the threatened lists, and one
// whole pass in the turn's order. Target: a whole pass under 50 ms. The counters give the range fills
// and other counted queries of one pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/query_counters.h"
#include "tests/fixtures/turn/headless_game.h"

namespace {

using qz7::Game;
using qz7::testing::HeadlessGame;

std::unique_ptr<HeadlessGame> europe() {
    auto g = std::make_unique<HeadlessGame>();
    qz7::testing::HeadlessStart how;
    how.axis_ai = true;
    how.settings.weather = true;
    how.settings.fog_of_war = true;
    g->ui->keep_trace = false;
    g->start(qz7::testing::europe_1914_campaign(), how);
    g->campaign().axis_turn = true;
    g->game().calculate_land_connection_map_without_neutral_tiles();
    g->game().set_land_connection_map(g->game().land_connection_map_without_neutral_tiles);
    return g;
}

void power(Game& game) {
    game.calculate_offensive_power_map();
    game.calculate_defensive_power_map();
    game.calculate_sorted_offensive_land_unit_list();
    game.calculate_sorted_defensive_land_unit_list();
    game.calculate_sorted_offensive_naval_unit_list();
    game.calculate_sorted_defensive_naval_unit_list();
    game.calculate_sorted_amphibious_transport_list();
    game.calculate_sorted_naval_fleet_list();
}

void threatened(Game& game) {
    game.calculate_sorted_threatened_city_by_land_list(false);
    game.calculate_sorted_threatened_city_by_air_list(false);
    game.calculate_sorted_threatened_city_by_naval_list();
    game.calculate_sorted_threatened_port_by_land_list();
    game.calculate_sorted_threatened_port_by_air_list(false);
    game.calculate_sorted_threatened_port_by_naval_list(false);
}

void whole_pass(Game& game) {
    power(game);
    game.calculate_tactical_land_maps(false);
    game.calculate_tactical_air_maps();
    game.calculate_tactical_naval_maps(false);
    threatened(game);
}

template <class Step>
void run(benchmark::State& state, Step&& step) {
    auto g = europe();
    Game& game = g->game();
    whole_pass(game);
    qz7::reset_query_counts();
    int64_t rounds = 0;
    for (auto _ : state) {
        step(game);
        ++rounds;
    }
    if (qz7::query_counters_built() && rounds > 0) {
        for (const qz7::QueryCount& q : qz7::query_counts())
            if (q.calls > 0) state.counters[q.name] = static_cast<double>(q.calls) / static_cast<double>(rounds);
    }
}

void PowerMapsAndLists(benchmark::State& state) { run(state, power); }
void TacticalLandMaps(benchmark::State& state) {
    run(state, [](Game& game) { game.calculate_tactical_land_maps(false); });
}
void TacticalAirMaps(benchmark::State& state) {
    run(state, [](Game& game) { game.calculate_tactical_air_maps(); });
}
void TacticalNavalMaps(benchmark::State& state) {
    run(state, [](Game& game) { game.calculate_tactical_naval_maps(false); });
}
void ThreatenedLists(benchmark::State& state) { run(state, threatened); }
void WholeAssessmentPass(benchmark::State& state) { run(state, whole_pass); }
// The plan size test and the assignments ask this for each plan they fill.
void UnitDistanceList(benchmark::State& state) {
    run(state, [](Game& game) {
        benchmark::DoNotOptimize(game.sorted_unit_distance_list_from_position({game.map_width / 2, game.map_height / 2}, false));
    });
}

}  // namespace

BENCHMARK(PowerMapsAndLists)->Unit(benchmark::kMillisecond);
BENCHMARK(TacticalLandMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(TacticalAirMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(TacticalNavalMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(ThreatenedLists)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeAssessmentPass)->Unit(benchmark::kMillisecond);
BENCHMARK(UnitDistanceList)->Unit(benchmark::kMicrosecond);
