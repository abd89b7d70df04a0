// The position searches of the computer's land war on Europe 1914, headless, the Axis to move: a
// German corps on the Western Front.
// - NearestDestination/N: the tile nearest Paris for the corps, with an operate list of N free
//   German land tiles (500, 2,000) beside its movement range; the operate pass asks the land distance
//   of each operate tile.
// - BestAttackPosition: the target and the tile to attack it from over a movement range of 60 tiles,
//   a French corps in reach.
// Each figure is the time of one search; the counters are the counted queries of one search. Run it
// from an optimised build.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/deep.h"
#include "engine/core/query_counters.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/campaign_defaults.h"

namespace {

using namespace qz7;
using Edges = List<Ref<MapEdge>>;

constexpr int32_t kGermany = 6;
constexpr int32_t kFrance = 2;

struct Front {
    std::unique_ptr<testing::HeadlessGame> headless;
    MapPosition corps;
    MapPosition paris;
};

Game& game_of(Front& f) {
    return f.headless->game();
}

// The French capital and a free German tile nearest it for the corps, on a fresh Europe 1914.
Front& front() {
    static Front f = [] {
        Front r;
        r.headless = std::make_unique<testing::HeadlessGame>();
        r.headless->ui->keep_trace = false;
        r.headless->start(testing::europe_1914_campaign());
        Game& g = r.headless->game();
        g.campaign->axis_turn = true;
        r.paris = g.country(kFrance)->capitals_list->first();
        float best = 1000.0f;
        for (int32_t x = 0; x < g.map_width; ++x) {
            for (int32_t y = 0; y < g.map_height; ++y) {
                const MapPosition p{x, y};
                const Ref<Tile> t = g.tile_at(p);
                if (t->type_id != 1 || t->control_id != kGermany || g.has_unit(p)) continue;
                const float d = g.calculate_distance_between_positions(p, r.paris);
                if (d < best) {
                    best = d;
                    r.corps = p;
                }
            }
        }
        Ref<Unit> u = campaign::make_unit(Game::corps_id);
        u->country_id = kGermany;
        u->control_id = kGermany;
        u->combat_target_info = deep_copy(g.country(kGermany)->combat_target_info->item(Game::corps_id));
        u->action_points = u->combat_target_info->ap;
        u->strikes = u->combat_target_info->srk;
        u->strength = 10;
        g.add_unit(u, r.corps);
        return r;
    }();
    return f;
}

void print_counts(benchmark::State& state, int64_t searches) {
    for (const QueryCount& q : query_counts())
        if (q.calls > 0) state.counters[q.name] = double(q.calls) / double(searches);
}

void NearestDestination(benchmark::State& state) {
    Front& f = front();
    Game& g = game_of(f);
    const Ref<Edges> moves =
        g.calculate_unit_movement_range_list(g.unit_at(f.corps), f.corps, make_ref<PositionList>());
    auto operate = make_ref<PositionList>();
    for (int32_t x = 0; x < g.map_width && operate->count() < state.range(0); ++x) {
        for (int32_t y = 0; y < g.map_height && operate->count() < state.range(0); ++y) {
            const MapPosition p{x, y};
            const Ref<Tile> t = g.tile_at(p);
            if (t->type_id == 2 || g.has_unit(p) || g.edge_list_has_map_position(moves, p)) continue;
            operate->extend(p);
        }
    }
    if (operate->count() < state.range(0)) {
        state.SkipWithError("the map has too few free land tiles");
        return;
    }
    reset_query_counts();
    int64_t searches = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.calculate_position_nearest_desired_destination_position(
            f.corps, f.paris, moves, operate, 0, 0, 5, false, false, true));
        ++searches;
    }
    print_counts(state, searches);
}

void BestAttackPosition(benchmark::State& state) {
    Front& f = front();
    Game& g = game_of(f);
    // A French corps two steps from the German one, so that it is in reach only after a move.
    std::optional<MapPosition> enemy;
    const Ref<PositionList> ring = g.calculate_range_list_from_position(f.corps, 2, 1, true, false);
    for (const MapPosition& p : *ring)
        if (!g.has_unit(p) && g.calculate_distance_between_positions(p, f.corps) == 2.0f) enemy = p;
    if (!enemy) {
        state.SkipWithError("no free tile two steps from the corps");
        return;
    }
    Ref<Unit> french = campaign::make_unit(Game::corps_id);
    french->country_id = kFrance;
    french->control_id = kFrance;
    french->combat_target_info = deep_copy(g.country(kFrance)->combat_target_info->item(Game::corps_id));
    french->strength = 4;
    g.add_unit(french, *enemy);
    const Ref<Unit> u = g.unit_at(f.corps);
    const int32_t action_points = u->action_points;
    u->set_action_points(20);
    const Ref<Edges> all = g.calculate_unit_movement_range_list(u, f.corps, make_ref<PositionList>());
    u->set_action_points(action_points);
    auto range = make_ref<Edges>();
    for (const Ref<MapEdge>& e : *all)
        if (range->count() < 60) range->extend(e);
    reset_query_counts();
    int64_t searches = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.calculate_best_attack_position(f.corps, f.corps, range));
        ++searches;
    }
    print_counts(state, searches);
    state.counters["range"] = double(range->count());
    g.remove_unit(*enemy);
}

}  // namespace

BENCHMARK(NearestDestination)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BestAttackPosition)->Unit(benchmark::kMillisecond);
