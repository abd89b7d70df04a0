// A rebuild of the fog of war answers the views of a spotter from the widest one it has made, and a view
// asks its step once for every tile it leaves; the lists must come out as views made one by one, each
// step asked of every neighbour, make them. Checked on rough maps: water, fortifications and fortresses
// of both sides, land units, aircraft, ships, submarines and resources with mixed ranges, and the
// computer's bonus widening some ranges of the side it plays.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fog/spotting_fill.h"
#include "engine/hex/hex_grid.h"
#include "tests/engine/fog/fog_fixture.h"
#include "tests/fixtures/draws.h"
#include "tests/fixtures/reference_supply_fills.h"

namespace qz7::testing {
namespace {

class SpottingViews : public FogGame {
  public:
    void rough_map(uint32_t seed) {
        surface_map(20, 14, 1);
        Draws next(seed);
        ally(1, 1);
        ally(2, 2);
        game->options->ai = true;
        game->options->axis_ai = next(2) == 0;
        game->options->difficulty = 2;
        for (int32_t kind = 0; kind < 8; ++kind) {
            resource_ranges(1, kind, 1 + static_cast<int32_t>(next(3)), 1 + static_cast<int32_t>(next(3)));
            resource_ranges(2, kind, 1 + static_cast<int32_t>(next(3)), 1 + static_cast<int32_t>(next(3)));
        }
        auto range = [&] { return 1 + static_cast<int32_t>(next(3)); };
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const P p{x, y};
                const int32_t side = 1 + static_cast<int32_t>(next(2));
                if (next(5) == 0) {
                    water(p);
                    const uint32_t what = next(8);
                    if (what == 0) spotter(16, side, p, range(), range());
                    if (what == 1) spotter<Sub>(20, side, p, range(), range())->mode = static_cast<int32_t>(next(2));
                    if (what == 2) spotter(18, side, p, range(), range());
                    continue;
                }
                owned_and_held(p, side);
                if (next(4) == 0) held_by(p, 3 - side);
                if (next(9) == 0) {
                    auto fort = make_ref<Fortification>();
                    fort->id = 6;
                    game->campaign->trench_map->put(fort, p);
                }
                const uint32_t what = next(12);
                if (what == 0) {
                    resource(next(3) == 0 ? 7 : 4, p);
                } else if (what <= 3) {
                    spotter<LandUnit>(3, side, p, range(), range());
                } else if (what == 4) {
                    spotter<AirFleet>(13, side, p, range(), range());
                }
            }
        }
    }

    // What a unit or resource at p sees, asked in the given order: its spotted units and resources, and
    // the land and sea it watches.
    std::vector<std::string> views(P p, bool friendly_view, bool widest_last) {
        std::vector<std::string> out(4);
        auto ask = [&](int32_t which) {
            switch (which) {
                case 0:
                    out[0] = text(game->calculate_spotted_unit_list(p, friendly_view));
                    break;
                case 1:
                    out[1] = text(game->calculate_spotted_resource_list(p, friendly_view));
                    break;
                case 2:
                    out[2] = text(game->calculate_spotting_range_land_list(p, friendly_view));
                    break;
                default:
                    out[3] = text(game->calculate_spotting_range_naval_list(p, friendly_view));
            }
        };
        for (int32_t i = 0; i < 4; ++i) ask(widest_last ? 3 - i : i);
        return out;
    }

    template <class Each>
    void each_spotter(Each&& each) {
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const P p{x, y};
                if (game->campaign->unit_map->item(p) || game->campaign->resource_map->item(p)) each(p);
            }
        }
    }
};

TEST_F(SpottingViews, ARebuildSeesWhatSingleViewsSee) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        rough_map(seed);
        int32_t spotted = 0;
        each_spotter([&](P p) {
            for (const bool friendly_view : {true, false}) {
                const std::vector<std::string> alone = views(p, friendly_view, false);
                for (const bool widest_last : {false, true}) {
                    SpottingRun run(*game);
                    EXPECT_EQ(views(p, friendly_view, widest_last), alone)
                        << "seed " << seed << " at " << p.x << "," << p.y << (widest_last ? " narrow first" : "");
                }
                spotted += !alone[0].empty();
            }
        });
        EXPECT_GT(spotted, 20) << "seed " << seed << ": the spotters should see one another";
    }
}

TEST_F(SpottingViews, AViewTakesTheTilesEveryStepAdmits) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        rough_map(seed);
        each_spotter([&](P seed_at) {
            const Ref<Unit> u = game->campaign->unit_map->item(seed_at);
            for (const bool friendly_view : {true, false}) {
                for (const int32_t range : {1, 2, 4}) {
                    for (const bool land : {true, false}) {
                        // The view as the game's step, asked of every new neighbour, builds it.
                        const reference::Visits expected =
                            reference::spotting_fill(*game, seed_at, u, land, range, friendly_view);
                        reference::Visits got;
                        spotting_fill(
                            *game, seed_at,
                            [&](const P& current, float here) {
                                return land ? spotting_land_step(*game, u.get(), range, current, here, friendly_view)
                                            : spotting_open_step(*game, range, current, here, friendly_view);
                            },
                            [&](const P& p, int32_t distance) { got.emplace_back(p, distance); });
                        ASSERT_EQ(got, expected) << "seed " << seed << " at " << seed_at.x << "," << seed_at.y
                                                 << " range " << range << (land ? " land" : " open");
                        if (!land) continue;
                        std::vector<P> seen;
                        land_view(*game, seed_at, u, range, friendly_view, [&](const P& p) { seen.push_back(p); });
                        std::vector<P> taken;
                        for (const auto& v : expected) taken.push_back(v.first);
                        EXPECT_EQ(seen, taken) << "seed " << seed << " at " << seed_at.x << "," << seed_at.y
                                               << " range " << range;
                    }
                }
            }
        });
    }
}

// A run keeps the view it made and widens it in place when the same spotter looks further, so views
// asked narrow to wide must each be the fill of their own range.
TEST_F(SpottingViews, AViewWidenedInARunIsTheWiderFill) {
    const std::vector<std::vector<int32_t>> widenings = {{1, 2, 4}, {1, 4}, {2, 3}, {3, 1, 5}};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        rough_map(seed);
        each_spotter([&](P seed_at) {
            const Ref<Unit> u = game->campaign->unit_map->item(seed_at);
            for (const bool friendly_view : {true, false}) {
                for (const bool land : {true, false}) {
                    for (const std::vector<int32_t>& ranges : widenings) {
                        SpottingRun run(*game);
                        for (const int32_t range : ranges) {
                            std::vector<P> expected;
                            const reference::Visits fill =
                                reference::spotting_fill(*game, seed_at, u, land, range, friendly_view);
                            for (const auto& v : fill) expected.push_back(v.first);
                            std::vector<P> seen;
                            auto see = [&](const P& p) { seen.push_back(p); };
                            if (land) {
                                land_view(*game, seed_at, u, range, friendly_view, see);
                            } else {
                                open_view(*game, seed_at, range, friendly_view, see);
                            }
                            ASSERT_EQ(seen, expected) << "seed " << seed << " at " << seed_at.x << ","
                                                      << seed_at.y << " range " << range
                                                      << (land ? " land" : " open");
                        }
                    }
                }
            }
        });
    }
}

}  // namespace
}  // namespace qz7::testing
