// One attack on a full-size 120 x 60 map with a few hundred units and headquarters: the estimate
// the combat box and the computer ask for on every candidate attack, and one resolution as the
// animated combat runs it. Each figure is the time for one call.
#include <benchmark/benchmark.h>


#include "bench/bench_game.h"
#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;
constexpr MapPosition kAttacker{60, 30};
constexpr MapPosition kDefender{60, 29};

Ref<Game> make_combat_game() {
    auto c = testing::CampaignBuilder(kWidth, kHeight).build();
    auto hills = make_ref<Terrain>();
    hills->id = 1;
    c->terrain_defence_list->i_th(3)->sdb = 1;
    for (int32_t x = 0; x < kWidth; ++x) {
        for (int32_t y = 0; y < kHeight; ++y) {
            Tile& t = *c->tile_map->item(x, y);
            t.type_id = 1;
            t.country_id = y < 30 ? 2 : 1;
            t.control_id = t.country_id;
            if ((x + y) % 5 == 0) c->terrain_map->put(hills, x, y);
            if (x < 2 || x > kWidth - 3 || (x * 31 + y * 17) % 19 != 0) continue;
            auto u = testing::make_unit<LandUnit>(3, t.country_id);
            u->action_points = 3;
            u->combat_target_info->sr = 1.0f;
            c->unit_map->put(u, x, y);
        }
    }
    for (int32_t country_id : {1, 2}) {
        auto hq = testing::make_unit<Hq>(0, country_id);
        hq->hq_rating = 5;
        hq->experience = 1.0f;
        hq->attached_unit_list->extend(country_id == 1 ? kAttacker : kDefender);
        c->unit_map->put(hq, country_id == 1 ? MapPosition{20, 50} : MapPosition{100, 10});
    }
    auto attacker = testing::make_unit<LandUnit>(2, 1);
    attacker->combat_target_info->sa = 5.0f;
    attacker->combat_target_info->sr = 1.0f;
    c->unit_map->put(attacker, kAttacker);
    auto defender = testing::make_unit<LandUnit>(3, 2);
    defender->combat_target_info->sd = 3.0f;
    defender->combat_target_info->sr = 1.0f;
    defender->entrenchment = 2;
    c->unit_map->put(defender, kDefender);
    auto river = make_ref<Terrain>();
    river->edge_id = 1 << 4;
    c->river_map->put(river, kDefender);
    auto city = make_ref<Resource>();
    city->id = 4;
    city->strength = 10;
    c->resource_map->put(city, kDefender);
    for (int32_t i = 1; i <= 19; ++i) c->combat_list->put_i_th(2.0f, i);
    c->combat_list->put_i_th(10.0f, 12);

    return bench::start_game_at_war(c, "combat_bench");
}

Game& game() {
    static Ref<Game> g = make_combat_game();
    return *g;
}

// Both estimates of one attack, as the combat box shows them.
void BM_EstimatedLosses(benchmark::State& state) {
    Game& g = game();
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.calculate_estimated_defender_losses(kAttacker, kDefender, false, false, false, false));
        benchmark::DoNotOptimize(g.calculate_estimated_attacker_losses(kAttacker, kDefender, false, false, false));
    }
}
BENCHMARK(BM_EstimatedLosses);

// One resolution; the two units are put back to full strength between calls so every call fights.
void BM_Resolution(benchmark::State& state) {
    Game& g = game();
    const Ref<Unit> attacker = g.unit_at(kAttacker);
    const Ref<Unit> defender = g.unit_at(kDefender);
    for (auto _ : state) {
        attacker->set_strength(10);
        defender->set_strength(10);
        g.calculate_and_update_actual_combat_losses_and_values(kAttacker, kDefender, false, false, false, false, false,
                                                               false);
        benchmark::DoNotOptimize(defender->strength);
    }
}
BENCHMARK(BM_Resolution);

}  // namespace
}  // namespace qz7
