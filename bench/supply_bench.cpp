// The end-of-turn supply and fog of war on a full-size 120 x 60 map with a few hundred units of both
// sides: the supply map of the side to move, the unit supply of both sides, and the fog-of-war maps of
// both sides, each alone and all together as the end of a turn runs them.
#include <benchmark/benchmark.h>


#include "bench/bench_game.h"
#include "engine/game.h"
#include "engine/supply/supply_grid.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

struct SupplyBench {
    Ref<Game> game;
    int32_t units = 0;
    int32_t sources = 0;
};

SupplyBench& bench() {
    static SupplyBench b = [] {
        SupplyBench r;
        auto c = testing::CampaignBuilder(kWidth, kHeight).build();
        auto hills = make_ref<Terrain>();
        hills->movement_cost = 1;
        for (int32_t side = 1; side <= 2; ++side) {
            Country& country = *c->country_array->item(side);
            country.max_hq_attachments = 6;
            country.max_hq_attachment_range = 5;
            for (int32_t kind = 24; kind <= 31; ++kind) {
                country.combat_target_info->item(kind)->sl = 1;
                country.combat_target_info->item(kind)->sn = 1;
            }
        }
        auto unit = [&](auto made, int32_t sl, int32_t sn, int32_t x, int32_t y) {
            made->combat_target_info->sl = sl;
            made->combat_target_info->sn = sn;
            made->supply = 5;
            c->unit_map->put(made, x, y);
            ++r.units;
        };
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t y = 0; y < kHeight; ++y) {
                Tile& t = *c->tile_map->item(x, y);
                const bool sea = y < 12 || (x * 7 + y * 13) % 29 == 0;
                t.type_id = sea ? 2 : (y == 12 ? 3 : 1);
                t.country_id = sea ? 0 : (x < kWidth / 2 ? 1 : 2);
                t.control_id = t.country_id;
                t.movement_cost = 1;
                t.edge_id = 0;
                if (!sea && (x + y) % 7 == 0) c->terrain_map->put(hills, x, y);
                if (x < 2 || x > kWidth - 3 || y > kHeight - 3) continue;
                const int32_t owner = x < kWidth / 2 ? 1 : 2;
                if (t.type_id == 3 && x % 10 == 4) {
                    auto port = make_ref<Resource>();
                    port->id = 0;
                    port->strength = 8;
                    c->resource_map->put(port, x, y);
                    ++r.sources;
                } else if (!sea && (x * 13 + y * 7) % 41 == 0) {
                    auto city = make_ref<Resource>();
                    city->id = (x + y) % 3 == 0 ? 5 : 4;
                    city->strength = 10;
                    c->resource_map->put(city, x, y);
                    ++r.sources;
                }
                if (!sea && (x * 31 + y * 17) % 23 == 0) {
                    unit(testing::make_unit<LandUnit>(3, owner), 2, 1, x, y);
                } else if (!sea && (x * 11 + y * 5) % 97 == 0) {
                    auto hq = testing::make_unit<Hq>(0, owner);
                    hq->mode = (x + y) % 3;
                    hq->hq_rating = 6;
                    unit(hq, 2, 1, x, y);
                } else if (!sea && (x * 13 + y * 7) % 89 == 0) {
                    unit(testing::make_unit<AirFleet>(13, owner), 4, 2, x, y);
                } else if (sea && y > 2 && (x * 5 + y * 3) % 37 == 0) {
                    unit(testing::make_unit<Unit>(17, owner), 1, 3, x, y);
                }
            }
        }
        auto options = make_ref<Options>();
        options->weather = true;
        options->fog_of_war = true;
        r.game = bench::start_game_at_war(c, "supply_bench", options);
        return r;
    }();
    return b;
}

void count_units(benchmark::State& state, const SupplyBench& b) {
    state.counters["units"] = b.units;
    state.counters["sources"] = b.sources;
}

void BM_SupplyMap(benchmark::State& state) {
    SupplyBench& b = bench();
    for (auto _ : state) b.game->calculate_map_supply(b.game->campaign->axis_turn);
    count_units(state, b);
}
BENCHMARK(BM_SupplyMap)->Unit(benchmark::kMillisecond);

void BM_UnitSupplyOfBothSides(benchmark::State& state) {
    SupplyBench& b = bench();
    for (auto _ : state) {
        b.game->calculate_axis_supply();
        b.game->calculate_allied_supply();
    }
    count_units(state, b);
}
BENCHMARK(BM_UnitSupplyOfBothSides)->Unit(benchmark::kMillisecond);

void BM_FogOfWarMapsOfBothSides(benchmark::State& state) {
    SupplyBench& b = bench();
    for (auto _ : state) {
        b.game->calculate_fog_of_war(true);
        b.game->calculate_ai_fog_of_war(true);
    }
    count_units(state, b);
}
BENCHMARK(BM_FogOfWarMapsOfBothSides)->Unit(benchmark::kMillisecond);

// The whole supply and fog work of one end of turn: the supply phase (its three calculations share one
// copy of the tiles, as the turn runs them), then the fog maps rebuilt twice (after the unit attributes,
// and as the next side's turn begins).
void BM_EndOfTurnSupplyAndFog(benchmark::State& state) {
    SupplyBench& b = bench();
    Game& g = *b.game;
    for (auto _ : state) {
        {
            SupplyRun run(g);
            g.calculate_map_supply(g.campaign->axis_turn);
            g.calculate_axis_supply();
            g.calculate_allied_supply();
        }
        for (int32_t i = 0; i < 2; ++i) {
            g.calculate_fog_of_war(true);
            g.calculate_ai_fog_of_war(true);
        }
    }
    count_units(state, b);
}
BENCHMARK(BM_EndOfTurnSupplyAndFog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
